#include "engine/render/Texture.h"

#include "engine/render/DrawnFrame.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_set>

namespace chalk {
namespace {
std::atomic<int64_t> g_uploads{0};
int64_t g_drawn_frame = 0;

// Every texture alive, for Live and ForEachLive; pictures are made on worker threads.
std::mutex g_live_lock;
std::unordered_set<const Texture*>& LiveTextures() {
  static auto* live = new std::unordered_set<const Texture*>();
  return *live;
}

// The side of a grey sheet: a few buttons or covers fit one; a larger region gets a sheet of its own size.
constexpr int kSheetSide = 512;
// Pixels around each region on a sheet, copied from around it on the page (where the packer repeated the
// sprite's edge): linear filtering reads one pixel past the edge.
constexpr int kSheetPad = 1;

uint32_t GreyOf(uint32_t p) {
  uint32_t r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff, a = p >> 24;
  // Premultiplied stays premultiplied: luminance of premultiplied channels is premultiplied luminance.
  uint32_t y = (r * 77 + g * 150 + b * 29) >> 8;
  return y | (y << 8) | (y << 16) | (a << 24);
}
}  // namespace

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

// Regions of one picture greyed so far, packed in rows from the top.
struct Texture::GreySheet {
  std::unique_ptr<Texture> texture;
  int row_x = 0, row_y = 0, row_height = 0;
  // By region on the picture (x, y, w, h): where it is on this sheet.
  std::map<std::tuple<int, int, int, int>, glm::vec4> regions;

  // Room for a w x h block, placed at (x, y); false when the sheet is full.
  bool Place(int w, int h, int& x, int& y) {
    int side_w = texture->Width(), side_h = texture->Height();
    if (row_x + w > side_w) {
      row_y += row_height;
      row_x = 0;
      row_height = 0;
    }
    if (w > side_w || row_y + h > side_h) return false;
    x = row_x;
    y = row_y;
    row_x += w;
    row_height = std::max(row_height, h);
    return true;
  }
};

Texture::Texture(int width, int height, std::string name)
    : width_(width),
      height_(height),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width) * height, 0) {
  MarkAllDirty();
  std::lock_guard guard(g_live_lock);
  LiveTextures().insert(this);
}

Texture::~Texture() {
  ReleaseBackend();
  std::lock_guard guard(g_live_lock);
  LiveTextures().erase(this);
}

void Texture::ReleaseBackend() {
  if (backend && release_backend) release_backend(backend);
  backend = nullptr;
}

void Texture::MarkDirty(const PixelRect& region) { dirty_.Include(region); }

void Texture::Unload() {
  ReleaseBackend();
  pixels_.clear();
  pixels_.shrink_to_fit();
  patches_.clear();
  patches_.shrink_to_fit();
  unloaded_ = true;
  MarkAllDirty();
}

void Texture::Refill(Texture& fresh) {
  if (&fresh != this) {
    width_ = fresh.width_;
    height_ = fresh.height_;
    pixels_ = std::move(fresh.pixels_);
    fresh.pixels_ = {};
  }
  unloaded_ = false;
  MarkAllDirty();
}

bool Texture::LoadAgain() {
  if (!unloaded_ || !reload_) return !unloaded_;
  if (std::shared_ptr<Texture> fresh = reload_()) Refill(*fresh);
  return !unloaded_;
}

Texture* Texture::FindGrey(glm::vec4& uv) const {
  auto key = RegionOf(uv);
  for (const auto& sheet : grey_sheets_)
    if (auto found = sheet->regions.find(key); found != sheet->regions.end()) {
      uv = Turned(uv, found->second);
      return sheet->texture.get();
    }
  return nullptr;
}

std::tuple<int, int, int, int> Texture::RegionOf(const glm::vec4& uv) const {
  int x0 = static_cast<int>(std::lround(std::min(uv.x, uv.z) * width_));
  int x1 = static_cast<int>(std::lround(std::max(uv.x, uv.z) * width_));
  int y0 = static_cast<int>(std::lround(std::min(uv.y, uv.w) * height_));
  int y1 = static_cast<int>(std::lround(std::max(uv.y, uv.w) * height_));
  x0 = std::clamp(x0, 0, width_);
  x1 = std::clamp(x1, x0, width_);
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, y0, height_);
  return {x0, y0, x1 - x0, y1 - y0};
}

glm::vec4 Texture::Turned(const glm::vec4& uv, glm::vec4 inner) {
  if (uv.x > uv.z) std::swap(inner.x, inner.z);
  if (uv.y > uv.w) std::swap(inner.y, inner.w);
  return inner;
}

Texture* Texture::Grey(glm::vec4& uv) {
  if (Texture* made = FindGrey(uv)) return made;
  auto key = RegionOf(uv);
  auto [x0, y0, rw, rh] = key;
  int x1 = x0 + rw, y1 = y0 + rh;
  if (rw <= 0 || rh <= 0) return this;
  std::shared_ptr<Texture> again;
  if (pixels_.empty() && reload_) again = reload_();
  const std::vector<uint32_t>& pixels =
      again && again->width_ == width_ && again->height_ == height_ ? again->pixels_ : pixels_;
  if (pixels.size() != static_cast<size_t>(width_) * height_ || pixels.empty()) return this;
  int px0 = std::max(0, x0 - kSheetPad), py0 = std::max(0, y0 - kSheetPad);
  int px1 = std::min(width_, x1 + kSheetPad), py1 = std::min(height_, y1 + kSheetPad);
  int w = px1 - px0, h = py1 - py0;
  GreySheet* sheet = nullptr;
  int at_x = 0, at_y = 0;
  for (const auto& candidate : grey_sheets_)
    if (candidate->Place(w, h, at_x, at_y)) {
      sheet = candidate.get();
      break;
    }
  if (!sheet) {
    auto made = std::make_unique<GreySheet>();
    int side_w = std::max(kSheetSide, w), side_h = std::max(kSheetSide, h);
    made->texture =
        std::make_unique<Texture>(side_w, side_h, name_ + "#grey" + std::to_string(grey_sheets_.size()));
    // The sheet holds no copy of its pixels: each region is sent as a patch of its own.
    made->texture->pixels_ = {};
    made->texture->keep_pixels_ = false;
    made->texture->ClearDirty();
    made->Place(w, h, at_x, at_y);
    sheet = made.get();
    grey_sheets_.push_back(std::move(made));
  }
  Patch patch{{at_x, at_y, w, h}, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  for (int row = 0; row < h; ++row) {
    const uint32_t* from = pixels.data() + static_cast<size_t>(py0 + row) * width_ + px0;
    uint32_t* to = patch.pixels.data() + static_cast<size_t>(row) * w;
    for (int col = 0; col < w; ++col) to[col] = GreyOf(from[col]);
  }
  sheet->texture->patches_.push_back(std::move(patch));
  float sw = static_cast<float>(sheet->texture->Width()), sh = static_cast<float>(sheet->texture->Height());
  float ix = static_cast<float>(at_x + (x0 - px0)), iy = static_cast<float>(at_y + (y0 - py0));
  glm::vec4 inner{ix / sw, iy / sh, (ix + static_cast<float>(x1 - x0)) / sw,
                  (iy + static_cast<float>(y1 - y0)) / sh};
  sheet->regions[key] = inner;
  uv = Turned(uv, inner);
  return sheet->texture.get();
}

int64_t DrawnFrame() { return g_drawn_frame; }
void SetDrawnFrame(int64_t frame) { g_drawn_frame = frame; }

int64_t Texture::UploadCount() { return g_uploads.load(); }
void Texture::CountUpload() { ++g_uploads; }

Texture::Totals Texture::Live() {
  Totals totals;
  std::lock_guard guard(g_live_lock);
  for (const Texture* texture : LiveTextures()) {
    ++totals.textures;
    totals.cpu_bytes += texture->pixels_.capacity() * sizeof(uint32_t);
    for (const Patch& patch : texture->patches_)
      totals.cpu_bytes += patch.pixels.capacity() * sizeof(uint32_t);
    if (texture->backend) {
      ++totals.uploaded;
      totals.backend_bytes += static_cast<size_t>(texture->width_) * texture->height_ * 4;
    }
  }
  return totals;
}

void Texture::ForEachLive(const std::function<void(const Texture&)>& visit) {
  // Under the lock, so a picture decoding on a worker thread cannot go meanwhile; `visit` makes none.
  std::lock_guard guard(g_live_lock);
  for (const Texture* texture : LiveTextures()) visit(*texture);
}

}  // namespace chalk
