#pragma once
// A font face loaded from bytes in memory (fonts come out of a bundle), and the registry of fonts by name.
// Metrics are in design units scaled linearly by the size, so measuring needs no rasterising; glyphs are
// rasterised only for the atlas. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace chalk {

// One rasterised glyph: 8-bit coverage, rows from the top; `left` and `top` place its top-left corner
// relative to the pen on the baseline, in device pixels, y up.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> coverage;
};

class Font {
 public:
  // Loads a face from a font file or a collection. With a family name, the face of the collection whose
  // family matches it (ignoring letter case) is taken; without one, the first face. Returns null and fills
  // `error` when the bytes are no font or the family is not in them.
  static std::shared_ptr<Font> Load(std::vector<uint8_t> bytes, std::string_view family = {},
                                    std::string* error = nullptr);
  // The same over bytes owned elsewhere (a font mapped from its bundle), which `keep` holds alive.
  static std::shared_ptr<Font> Load(const uint8_t* bytes, size_t size, std::shared_ptr<const void> keep,
                                    std::string_view family = {}, std::string* error = nullptr);
  static std::shared_ptr<Font> LoadFile(const std::string& path, std::string_view family = {},
                                        std::string* error = nullptr);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Family() const { return family_; }
  // A number unique to this font in the process, for cache keys.
  uint32_t Id() const { return id_; }

  // The glyph for a code point, 0 when the font has none.
  uint32_t GlyphIndex(char32_t code_point) const;
  // Horizontal advance at a size in pixels (an em of `size` pixels), unhinted.
  float Advance(uint32_t glyph, float size) const;
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // positive, below the baseline
  float LineHeight(float size) const { return line_height_ * size; }

  // Faux styles, as fractions of the em: how much wider a bold glyph gets, and the slant of italics.
  static constexpr float kBoldStrength = 0.045f;
  static constexpr float kItalicSlant = 0.2f;

  // Rasterises a glyph at a pixel size; `outline` (device pixels, > 0) gives the glyph grown by that width
  // instead, drawn behind the fill as its outline. False when FreeType fails.
  bool Rasterize(uint32_t glyph, int pixel_size, bool bold, bool italic, float outline,
                 GlyphBitmap& out) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  std::string family_;
  uint32_t id_ = 0;
  float units_per_em_ = 1000;
  float ascent_ = 0.8f, descent_ = 0.2f, line_height_ = 1.2f;
  mutable std::unordered_map<char32_t, uint32_t> glyph_of_;
  mutable std::unordered_map<uint32_t, float> advance_of_;  // in ems
};

using FontPtr = std::shared_ptr<Font>;

// Fonts by name ("ui", "hand"). A code point missing from the wanted font is looked up in the others, in the
// order they were added.
class FontLibrary {
 public:
  // Adds or replaces a font under a name.
  void Add(const std::string& name, FontPtr font);
  // The font of a name, or null.
  const Font* Find(std::string_view name) const;
  // The named font, or the first one added (with a warning, once per name) when the name is unknown.
  const Font* FindOrDefault(std::string_view name);
  bool Empty() const { return fonts_.empty(); }

  struct Resolved {
    const Font* font = nullptr;
    uint32_t glyph = 0;  // 0: no font has it, and the wanted font's missing-glyph box is shown
  };
  // The font and glyph that show a code point. A code point that no font has is logged once, at debug level.
  Resolved Resolve(const Font* wanted, char32_t code_point);

 private:
  std::vector<std::pair<std::string, FontPtr>> fonts_;
  std::unordered_set<char32_t> reported_missing_;
  std::unordered_set<std::string> reported_unknown_;
};

}  // namespace chalk
