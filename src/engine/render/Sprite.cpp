#include "engine/render/Sprite.h"

namespace chalk {

Texture* TextureSource::Get() {
  if (!texture_ && !failed_) {
    texture_ = load_();
    if (!texture_)
      failed_ = true;
    else
      texture_->SetKeepPixels(keep_pixels_);
  }
  return texture_.get();
}

}  // namespace chalk
