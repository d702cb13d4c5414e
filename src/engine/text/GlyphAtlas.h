#pragma once
// Rasterised glyphs packed into texture pages. A glyph is keyed by font, glyph, size in device pixels, faux
// bold and italic and outline width; it is rasterised once and kept. Pages hold premultiplied white on
// transparent, so the vertex colour tints them; a full page is followed by a new one, and every glyph added
// marks its region dirty for upload. Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace chalk {

class Font;

struct AtlasGlyph {
  int page = -1;   // -1: nothing to draw (a space, or a glyph that failed to rasterise)
  PixelRect rect;  // in the page, device pixels
  int left = 0;    // top-left corner relative to the pen on the baseline, device pixels, y up
  int top = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  // Blank pixels kept around each glyph, so filtering never picks up a neighbour.
  static constexpr int kPadding = 1;

  explicit GlyphAtlas(int page_size = kPageSize);

  // The glyph, rasterised on first use. `pixel_size` is the em in device pixels, `outline` the outline width
  // in device pixels (0 for the fill). The reference stays valid for the atlas' life.
  const AtlasGlyph& Get(const Font& font, uint32_t glyph, int pixel_size, bool bold, bool italic,
                        float outline);

  const std::vector<TexturePtr>& Pages() const { return pages_; }
  size_t GlyphCount() const { return glyphs_.size(); }
  // Coverage pixels copied into the pages so far.
  int64_t PixelsWritten() const { return pixels_written_; }

 private:
  struct Key {
    uint32_t font, glyph;
    int pixel_size;
    int outline_64;  // outline width in 1/64 device pixel
    bool bold, italic;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int next_y = 0;
  };

  bool Place(int width, int height, int& page, int& x, int& y);
  bool PlaceOn(int page_index, int width, int height, int& x, int& y);

  int page_size_;
  std::vector<TexturePtr> pages_;
  std::vector<Page> page_shelves_;
  std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
  int64_t pixels_written_ = 0;
};

}  // namespace chalk
