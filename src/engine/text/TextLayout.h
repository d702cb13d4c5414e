#pragma once
// Lays a UTF-8 text out in a rectangle: rich-text tags, line breaking (Chinese breaks between characters and
// keeps closing punctuation off a line's start), alignment, ellipsis, shrink-to-fit, outline. The result is
// quads for the renderer plus line and glyph metrics and the preferred size.
//
// Coordinates: canvas pixels in the rectangle's local space, y up, origin at the rectangle's BOTTOM-LEFT
// corner; the rectangle spans (0, 0)..(width, height). A caller whose origin is the pivot subtracts
// pivot * size. Texture coordinates are normalised, v down from the top of the page.
//
// Text is counted in code points: `index` values are code point positions in the source text, tags included,
// so they point back into what the caller passed.
//
// Layout is a pure function of (text, style, rectangle, render scale) apart from the shared caches of glyphs:
// callers cache the result and build again only when one of those changes.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace chalk {

class FontLibrary;
class GlyphAtlas;

enum class TextAlign : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextStyle {
  std::string font = "ui";  // a name in the FontLibrary
  float size = 24;          // em in canvas pixels
  Color color = Color::White();
  TextAlign align = TextAlign::UpperLeft;
  float line_spacing = 1;  // multiplies the distance between baselines
  bool rich = true;        // <b> <i> <size=N> <color=#rrggbb> <#rrggbb>, in any letter case
  bool wrap = true;        // break lines at the rectangle's width (if it is above 0)
  bool ellipsis = false;   // cut what does not fit and end with "…"; otherwise text overflows the rectangle
  // Shrink to fit: the largest whole-pixel size in min_size..max_size at which the text fits the rectangle
  // (the smallest when none does). <size=N> tags scale along, by the chosen size over `size`.
  bool best_fit = false;
  float min_size = 10, max_size = 40;
  Color outline_color = Color::Black();
  float outline_width = 0;  // canvas pixels; 0 for none. The outline is drawn behind the fill.
  bool bold = false, italic = false;

  bool operator==(const TextStyle&) const = default;
};

struct TextQuad {
  float x0, y0, x1, y1;  // local space, y up: (x0, y0) bottom-left
  float u0, v0, u1, v1;  // (u0, v0) top-left of the glyph in the page
  uint32_t color;        // premultiplied, as Color::PackPremultiplied
  int page;              // index into TextLayout::pages
};

struct TextLine {
  float baseline = 0;  // y of the baseline
  float ascent = 0, descent = 0;
  float height = 0;                    // distance to the next baseline (ascent + descent for the last line)
  float x = 0;                         // left end after alignment
  float width = 0;                     // without trailing spaces
  int first_index = 0;                 // code point index of the line's first character
  int glyph_begin = 0, glyph_end = 0;  // range in TextLayout::glyphs
};

struct TextGlyph {
  int index = 0;  // code point index in the source text
  char32_t code_point = 0;
  int line = 0;
  float advance = 0;
  float x0 = 0, y0 = 0, x1 = 0,
        y1 = 0;  // the glyph's cell: pen .. pen + advance, descent .. ascent of the line
};

struct TextLayout {
  std::vector<TextQuad> quads;    // every outline quad first, then the fills
  std::vector<TexturePtr> pages;  // the atlas pages the quads use
  std::vector<TextLine> lines;
  std::vector<TextGlyph> glyphs;  // every shown character but line breaks, in order
  glm::vec2 preferred{0, 0};      // width with no wrapping; height at the rectangle's width
  float font_size = 0;            // the size used (shrink-to-fit's choice)
  int visible_count = 0;          // code points of the text without tags
  bool truncated = false;         // the ellipsis cut something

  // Lays the text out. Without an atlas only metrics are computed (no quads). `render_scale` is device pixels
  // per canvas pixel: glyphs are rasterised at that density and placed on its pixel grid.
  static TextLayout Build(std::string_view text, const TextStyle& style, glm::vec2 rect, FontLibrary& fonts,
                          GlyphAtlas* atlas, float render_scale = 2);
};

// Preferred size without rasterising anything: the width of the unwrapped text, and its height when wrapped
// at `width` (unwrapped when infinite or when the style does not wrap). Shrink-to-fit is not applied: the
// style's size is used.
glm::vec2 MeasureText(std::string_view text, const TextStyle& style, FontLibrary& fonts,
                      float width = std::numeric_limits<float>::infinity(), float render_scale = 2);

}  // namespace chalk
