#pragma once
// A picture the renderer can draw from: premultiplied RGBA pixels kept on the CPU side until the back end
// uploads them. Glyph atlases change in place and mark the changed region, so only that is sent again, and
// keep their pixels; pictures from bundles (sprite pages, large pictures) drop theirs after upload, and are
// unloaded when nothing shows them. An unloaded texture stays the same object, so whatever points at it
// (a mesh, a particle burst, a trail) never dangles: its source fills it again when it is shown.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec4.hpp>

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
  // Where the pixels can be had again once dropped (the picture decoded anew), for a grey region.
  void SetReload(std::function<std::shared_ptr<Texture>()> reload) { reload_ = std::move(reload); }

  // Drops the pixels and the back end's object (its grey sheets stay): nothing of the picture is held until
  // Refill. The object itself stays valid for whatever points at it.
  void Unload();
  bool Unloaded() const { return unloaded_; }
  // Takes the pixels (and size) of a fresh decode of the same picture after Unload; to be uploaded again.
  void Refill(Texture& fresh);
  // Fills an unloaded texture again from where its pixels can be had; whether it holds its picture now.
  bool LoadAgain();

  // A desaturated copy of the region `uv` (u0, v0 top-left to u1, v1 bottom-right) of this picture, for
  // the grey material, made on first use from the pixels (read again when they were dropped). The copies of
  // one picture share a few small sheets, so greyed sprites of a page still draw in one batch; `uv` becomes
  // the region's place on its sheet. Itself (and `uv` unchanged) when the pixels cannot be had.
  Texture* Grey(glm::vec4& uv);
  // The grey copy of that region if it was made, without making it; null otherwise.
  Texture* FindGrey(glm::vec4& uv) const;

  // Regions written since the last upload, for textures whose pixels are not kept whole (grey sheets): the
  // back end sends each and drops it.
  struct Patch {
    PixelRect rect;
    std::vector<uint32_t> pixels;
  };
  std::vector<Patch>& Patches() { return patches_; }

  // The back end's own object, created at the first draw.
  void* backend = nullptr;
  void (*release_backend)(void*) = nullptr;
  // Frame of the last draw, for unloading pictures nobody shows.
  int64_t last_drawn_frame = 0;
  // Counts uploads, for tests and benchmarks.
  static int64_t UploadCount();
  static void CountUpload();

  // What the textures alive now hold: pixels on the CPU side and what their back-end objects hold (4 bytes a
  // pixel), for benchmarks and tests.
  struct Totals {
    int textures = 0;
    int uploaded = 0;
    size_t cpu_bytes = 0;
    size_t backend_bytes = 0;
  };
  static Totals Live();
  // Calls `visit` for every texture alive (main thread; for benchmarks and tests).
  static void ForEachLive(const std::function<void(const Texture&)>& visit);

 private:
  void ReleaseBackend();
  std::tuple<int, int, int, int> RegionOf(const glm::vec4& uv) const;
  static glm::vec4 Turned(const glm::vec4& uv, glm::vec4 inner);
  struct GreySheet;
  int width_;
  int height_;
  std::string name_;
  std::vector<uint32_t> pixels_;
  std::vector<Patch> patches_;
  PixelRect dirty_;
  bool keep_pixels_ = true;
  bool unloaded_ = false;
  std::function<std::shared_ptr<Texture>()> reload_;
  std::vector<std::unique_ptr<GreySheet>> grey_sheets_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace chalk
