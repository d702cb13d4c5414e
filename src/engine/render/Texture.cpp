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
    : width_(width),
      height_(height),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width) * height, 0) {
  MarkAllDirty();
}

Texture::~Texture() {
  if (backend && release_backend) release_backend(backend);
}

void Texture::MarkDirty(const PixelRect& region) { dirty_.Include(region); }

Texture* Texture::Grey() {
  if (grey_) return grey_.get();
  std::shared_ptr<Texture> again;
  if (pixels_.empty() && reload_) again = reload_();
  const std::vector<uint32_t>& pixels =
      again && again->width_ == width_ && again->height_ == height_ ? again->pixels_ : pixels_;
  if (pixels.empty()) return this;
  grey_ = std::make_unique<Texture>(width_, height_, name_ + "#grey");
  grey_->keep_pixels_ = keep_pixels_;
  grey_->grey_of_ = this;
  for (size_t i = 0; i < pixels.size(); ++i) {
    uint32_t p = pixels[i];
    uint32_t r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff, a = p >> 24;
    // Premultiplied stays premultiplied: luminance of premultiplied channels is premultiplied luminance.
    uint32_t y = (r * 77 + g * 150 + b * 29) >> 8;
    grey_->pixels_[i] = y | (y << 8) | (y << 16) | (a << 24);
  }
  return grey_.get();
}

int64_t Texture::UploadCount() { return g_uploads.load(); }
void Texture::CountUpload() { ++g_uploads; }

}  // namespace chalk
