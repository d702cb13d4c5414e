#include "engine/render/DrawList.h"

namespace chalk {

int DrawList::Begin(Texture* texture, int /*vertex_count*/, int index_count) {
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back({texture, static_cast<int>(indices_.size()), 0});
  batches_.back().index_count += index_count;
  return static_cast<int>(vertices_.size());
}

void DrawList::AddQuad(Texture* texture, const Vertex (&corners)[4]) {
  int base = Begin(texture, 4, 6);
  for (const Vertex& corner : corners) vertices_.push_back(corner);
  for (int offset : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + offset);
}

}  // namespace chalk
