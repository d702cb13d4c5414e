#pragma once
// A picture the renderer can draw from: premultiplied RGBA pixels kept on the CPU side until the back end
// uploads them. Glyph atlases change in place and mark the changed region, so only that is sent again, and
// keep their pixels; pictures from bundles (sprite pages, large pictures) drop theirs after upload, and large
// pictures are released when nothing shows them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace chalk {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  void Include(const PixelRect& other);
};

class Texture {
 public:
  Texture(int width, int height, std::string name);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }

  // Premultiplied RGBA, row-major from the top; empty once uploaded when KeepPixels is false.
  std::vector<uint32_t>& Pixels() { return pixels_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  // Marks a region for upload (atlas updates).
  void MarkDirty(const PixelRect& region);
  void MarkAllDirty() { MarkDirty({0, 0, width_, height_}); }
  const PixelRect& Dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = {}; }
  // Atlases keep their pixels to add to them; pictures can drop theirs after upload.
  bool KeepPixels() const { return keep_pixels_; }
  void SetKeepPixels(bool keep) { keep_pixels_ = keep; }
  // Where the pixels can be had again once dropped (the picture decoded anew), for the grey copy.
  void SetReload(std::function<std::shared_ptr<Texture>()> reload) { reload_ = std::move(reload); }

  // A desaturated copy for the grey material, made on first use from the pixels (read again when they were
  // dropped); itself when they cannot be had. It drops its pixels after upload as this one does.
  Texture* Grey();

  // The back end's own object, created at the first draw.
  void* backend = nullptr;
  void (*release_backend)(void*) = nullptr;
  // Frame of the last draw, for releasing large pictures nobody shows.
  int64_t last_drawn_frame = 0;
  // Notes a draw in `frame`; a grey copy's draw counts for the picture it was made from.
  void MarkDrawn(int64_t frame) {
    last_drawn_frame = frame;
    if (grey_of_) grey_of_->last_drawn_frame = frame;
  }
  // Counts uploads, for tests and benchmarks.
  static int64_t UploadCount();
  static void CountUpload();

 private:
  int width_;
  int height_;
  std::string name_;
  std::vector<uint32_t> pixels_;
  PixelRect dirty_;
  bool keep_pixels_ = true;
  std::function<std::shared_ptr<Texture>()> reload_;
  std::unique_ptr<Texture> grey_;
  Texture* grey_of_ = nullptr;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace chalk
