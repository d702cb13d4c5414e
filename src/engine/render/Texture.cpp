#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace chalk {
namespace {
std::atomic<int64_t> g_uploads{0};
}

void PixelRect::Include(const PixelRect& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  int x1 = std::min(x, other.x), y1 = std::min(y, other.y);
  int x2 = std::max(x + w, other.x + other.w), y2 = std::max(y + h, other.y + other.h);
  *this = {x1, y1, x2 - x1, y2 - y1};
}

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)), pixels_(static_cast<size_t>(width) * height, 0) {
  MarkAllDirty();
}

Texture::~Texture() {
  if (backend && release_backend) release_backend(backend);
}

void Texture::MarkDirty(const PixelRect& region) { dirty_.Include(region); }

int64_t Texture::UploadCount() { return g_uploads.load(); }
void Texture::CountUpload() { ++g_uploads; }

}  // namespace chalk
