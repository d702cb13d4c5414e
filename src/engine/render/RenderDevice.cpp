/*
 * Does the upload bookkeeping of a back end without sending anything: pending changes are cleared
 * once counted, so a texture shared by several batches counts one upload a frame.
 */
#include "engine/render/RenderDevice.h"

namespace chalk {

void NullRenderDevice::Draw(const DrawList& list, const Color&) {
  stats_ = {};
  for (const Batch& batch : list.Batches()) {
    if (batch.texture && !batch.texture->Unloaded() &&
        (!batch.texture->Dirty().Empty() || !batch.texture->Patches().empty())) {
      batch.texture->ClearDirty();
      batch.texture->Patches().clear();
      Texture::CountUpload();
      stats_.uploads++;
    }
    stats_.draw_calls++;
  }
  stats_.vertices = static_cast<int>(list.Vertices().size());
}

}  // namespace chalk
