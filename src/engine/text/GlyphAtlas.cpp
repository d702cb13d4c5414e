/*
 * Caches rasterised glyphs and packs them into fixed-size square pages. Get looks a glyph up by
 * its full key; on a miss it rasterises, asks Place for room and copies the coverage in. Each page
 * is divided into horizontal shelves filled from left to right, and space once given out is not
 * taken back.
 */
#include "engine/text/GlyphAtlas.h"

#include <cmath>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/text/Font.h"

namespace chalk {

// Each step multiplies what came before, so equal values in different fields hash differently. The
// two flags add 0 to 3, one value per combination. The last shift mixes high bits into the low
// ones.
size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  uint64_t h = key.font;
  h = h * 0x9E3779B97F4A7C15ull + key.glyph;
  h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(key.pixel_size);
  h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(key.outline_64);
  h = h * 0x9E3779B97F4A7C15ull + (key.bold ? 1 : 0) + (key.italic ? 2 : 0);
  return static_cast<size_t>(h ^ (h >> 29));
}

GlyphAtlas::GlyphAtlas(int page_size) : page_size_(page_size) {}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t glyph, int pixel_size, bool bold, bool italic,
                                  float outline) {
  // The outline width is rounded to 1/64 pixel and negatives become 0, so 1.5 is stored as 96.
  // Rasterize gets the rounded value back, so equal keys mean equal bitmaps.
  Key key{font.Id(), glyph, pixel_size, static_cast<int>(std::lround(std::max(0.0f, outline) * 64)),
          bold,      italic};
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  // Inserted before rasterising, so a glyph that fails or is blank is remembered with page -1 and
  // not tried again. References into an unordered_map survive later inserts.
  AtlasGlyph& entry = glyphs_[key];

  GlyphBitmap bitmap;
  if (!font.Rasterize(glyph, pixel_size, bold, italic, key.outline_64 / 64.0f, bitmap)) {
    spdlog::debug("glyph {} of {} did not rasterise at {} px", glyph, font.Family(), pixel_size);
    return entry;
  }
  entry.left = bitmap.left;
  entry.top = bitmap.top;
  if (bitmap.width <= 0 || bitmap.height <= 0) return entry;
  int page = 0, x = 0, y = 0;
  if (!Place(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding, page, x, y)) {
    spdlog::warn("glyph {} of {} at {} px is larger than an atlas page", glyph, font.Family(), pixel_size);
    return entry;
  }
  entry.page = page;
  // Place returned the corner of the padded box, so the glyph starts one padding further in.
  entry.rect = {x + kPadding, y + kPadding, bitmap.width, bitmap.height};

  Texture& texture = *pages_[page];
  auto& pixels = texture.Pixels();
  for (int row = 0; row < bitmap.height; ++row) {
    const uint8_t* source = &bitmap.coverage[static_cast<size_t>(row) * bitmap.width];
    uint32_t* target = &pixels[static_cast<size_t>(entry.rect.y + row) * page_size_ + entry.rect.x];
    for (int column = 0; column < bitmap.width; ++column) {
      // Premultiplied white: every channel carries the coverage.
      uint32_t a = source[column];
      target[column] = a | (a << 8) | (a << 16) | (a << 24);
    }
  }
  pixels_written_ += static_cast<int64_t>(bitmap.width) * bitmap.height;
  texture.MarkDirty(entry.rect);
  return entry;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
  // PlaceOn does not check the width when it opens a shelf, so it relies on this test.
  if (width > page_size_ || height > page_size_) return false;
  for (int index = 0; index < static_cast<int>(pages_.size()); ++index) {
    if (PlaceOn(index, width, height, x, y)) {
      page = index;
      return true;
    }
  }
  // `pages_` and `page_shelves_` grow together, as one index is used for both.
  pages_.push_back(
      std::make_shared<Texture>(page_size_, page_size_, "glyphs_" + std::to_string(pages_.size())));
  page_shelves_.emplace_back();
  page = static_cast<int>(pages_.size()) - 1;
  return PlaceOn(page, width, height, x, y);
}

bool GlyphAtlas::PlaceOn(int page_index, int width, int height, int& x, int& y) {
  Page& page = page_shelves_[page_index];
  // The lowest shelf that takes the glyph without wasting much of its height.
  Shelf* best = nullptr;
  for (Shelf& shelf : page.shelves) {
    // The second test limits wasted height: a glyph 12 high accepts shelves up to 18, since 18 * 3
    // = 54 is within 12 * 4 + 8 = 56.
    if (shelf.height >= height && shelf.height * 3 <= height * 4 + 8 && shelf.x + width <= page_size_ &&
        (!best || shelf.height < best->height)) {
      best = &shelf;
    }
  }
  if (!best) {
    if (page.next_y + height > page_size_) return false;
    page.shelves.push_back({page.next_y, height, 0});
    page.next_y += height;
    // Taken after push_back, which may move the shelves.
    best = &page.shelves.back();
  }
  x = best->x;
  y = best->y;
  best->x += width;
  return true;
}

}  // namespace chalk
