/*
 * Turns text, optionally with rich tags, into positioned glyphs, lines and textured quads. Parse
 * produces styled characters with their fonts and break opportunities; Wrap then measures and
 * breaks them at one base size, and can run many times on the same Parsed. Build chooses the size,
 * cuts overflow with an ellipsis and places the lines with y going up from the bottom of the
 * rectangle. MeasureText uses the same Parse and Wrap, so its sizes agree with the layout. Lengths
 * are in layout units; multiplying by the scale gives device pixels.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <optional>
#include <utility>

#include <linebreak.h>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Utf8.h"

namespace chalk {
namespace {

// Slack for comparisons of summed floats, so text given exactly the width it was measured at does
// not wrap or shrink through rounding.
constexpr float kEpsilon = 1e-3f;
constexpr char32_t kEllipsis = 0x2026;
std::once_flag g_linebreak_ready;

// The tags in force over a run of characters. These are only overrides: Wrap and Build combine
// them with the TextStyle.
struct RunStyle {
  float size = 0;  // from a <size> tag; 0 for the base size
  std::optional<Color> color;
  bool bold = false, italic = false;
};

struct Char {
  char32_t code_point;
  // Counted in code points with the tags included, so in "<b>A</b>" the A has index 3.
  int index;  // in the source text
  // Position in Parsed::styles.
  int style;
  // Stays null for line breaks and invisible characters, which then take no width and give no
  // quad.
  const Font* font = nullptr;
  uint32_t glyph = 0;
  bool can_break_after = false;
};

// Control characters, the soft hyphen, zero-width and joining characters, variation selectors and
// the byte order mark. A carriage return counts as one, so "\r\n" breaks the line once.
bool IsInvisible(char32_t c) {
  return (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F) || c == 0xAD ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF || (c >= 0xE0100 && c <= 0xE01EF);
}
// These are the spaces that may hang over the line end. A no-break space (0xA0) is not among them,
// so it is treated like a drawn character.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool Draws(char32_t c) { return c != '\n' && !IsSpace(c) && !IsInvisible(c); }

// The tag between '<' and '>' as lower-case ASCII; nothing when it holds anything else.
std::optional<std::string> TagText(std::u32string_view body) {
  std::string tag;
  for (char32_t c : body) {
    // A line break or other control character inside the brackets makes the whole thing plain
    // text. The limit to ASCII also keeps tolower within its valid range.
    if (c >= 0x80 || c < 0x20) return std::nullopt;
    tag.push_back(static_cast<char>(std::tolower(static_cast<int>(c))));
  }
  return tag;
}

std::optional<Color> TagColor(std::string_view value) {
  // Quotes are removed only as a matching pair, so both "red" in quotes and bare red work.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  // The colour names rich text knows besides "#rrggbb" and "#rrggbbaa".
  static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
      {"red", "#ff0000"},    {"green", "#00ff00"}, {"blue", "#0000ff"},   {"yellow", "#ffff00"},
      {"white", "#ffffff"},  {"black", "#000000"}, {"orange", "#ffa500"}, {"purple", "#a020f0"},
      {"grey", "#808080"},   {"gray", "#808080"},  {"cyan", "#00ffff"},   {"magenta", "#ff00ff"},
      {"brown", "#a52a2a"},  {"lime", "#00ff00"},  {"navy", "#000080"},   {"teal", "#008080"},
      {"maroon", "#800000"}, {"olive", "#808000"}, {"silver", "#c0c0c0"}, {"aqua", "#00ffff"}};
  // Only the value is lowered, as the table is already in lower case.
  for (const auto& [name, hex] : kNamed)
    if (value.size() == name.size() &&
        std::equal(value.begin(), value.end(), name.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
      return Color::FromHex(hex);
  if (value.empty() || value.front() != '#') return std::nullopt;
  return Color::FromHex(value);
}

// Accepts "24" or "24px", above 0 and up to 1000.
std::optional<float> TagSize(std::string_view value) {
  if (value.size() >= 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
  if (value.empty() || value.size() > 12) return std::nullopt;
  // strtof needs a terminated string, which a view does not promise.
  std::string digits(value);
  char* end = nullptr;
  float size = std::strtof(digits.c_str(), &end);
  // The number must use up the whole text, so "12abc" is refused. Writing the test as !(size > 0)
  // also refuses NaN.
  if (end != digits.c_str() + digits.size() || !(size > 0) || size > 1000) return std::nullopt;
  return size;
}

struct Parsed {
  std::vector<Char> chars;
  std::vector<RunStyle> styles;
  const Font* font = nullptr;  // the style's font
};

// Splits the text into characters with their styles; a tag that is not understood stays as text.
Parsed Parse(std::string_view source, const TextStyle& style, FontLibrary& fonts) {
  Parsed parsed;
  std::u32string text = DecodeUtf8(source);
  // Style 0 has no tags in force and is what text before the first tag uses.
  parsed.styles.emplace_back();
  RunStyle current;
  // Bold and italic count their open tags, so one "</b>" inside two "<b>" leaves the text bold.
  // Each kind has its own counter or stack, so tags of different kinds may overlap without
  // nesting.
  int bold = 0, italic = 0;
  std::vector<float> sizes;
  std::vector<Color> colors;
  const auto restyle = [&] {
    current.bold = bold > 0;
    current.italic = italic > 0;
    current.size = sizes.empty() ? 0 : sizes.back();
    current.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    // Appended rather than changed in place, because earlier characters refer to their style by
    // index.
    parsed.styles.push_back(current);
  };
  // Applies a tag, or returns false when it is none of ours (or closes nothing).
  const auto apply = [&](const std::string& tag) {
    if (tag == "b") return ++bold, restyle(), true;
    if (tag == "i") return ++italic, restyle(), true;
    // The left side refuses a closing tag with nothing open. Otherwise the comma expression
    // changes the state first, then restyle records it, then the result is true.
    if (tag == "/b") return bold > 0 && (--bold, restyle(), true);
    if (tag == "/i") return italic > 0 && (--italic, restyle(), true);
    if (tag == "/size") return !sizes.empty() && (sizes.pop_back(), restyle(), true);
    if (tag == "/color") return !colors.empty() && (colors.pop_back(), restyle(), true);
    if (tag.starts_with("size=")) {
      auto size = TagSize(std::string_view(tag).substr(5));
      return size && (sizes.push_back(*size), restyle(), true);
    }
    std::optional<Color> color;
    if (tag.starts_with("color=")) color = TagColor(std::string_view(tag).substr(6));
    // "<#ff0000>" is a short form of the colour tag and goes on the same stack, so "</color>" ends
    // it.
    if (tag.starts_with("#")) color = TagColor(tag);
    return color && (colors.push_back(*color), restyle(), true);
  };

  parsed.chars.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (style.rich && c == '<') {
      size_t close = i + 1;
      while (close < text.size() && close - i < 40 && text[close] != '>' && text[close] != '<') ++close;
      // The search gives up after 39 characters of tag text or at another '<'. In "a < b <i>c" the
      // first '<' therefore stays as text and the second still opens a tag.
      if (close < text.size() && text[close] == '>') {
        auto tag = TagText(std::u32string_view(text).substr(i + 1, close - i - 1));
        if (tag && apply(*tag)) {
          // Jumps to the '>' and the loop steps past it. No character is stored, which is why
          // stored indexes can skip.
          i = close;
          continue;
        }
      }
    }
    // Line and paragraph separators become '\n', the one break character Wrap looks for.
    if (c == 0x2028 || c == 0x2029) c = '\n';
    parsed.chars.push_back({c, static_cast<int>(i), static_cast<int>(parsed.styles.size()) - 1});
  }

  parsed.font = fonts.FindOrDefault(style.font);
  for (Char& ch : parsed.chars) {
    if (!Draws(ch.code_point) && ch.code_point != ' ' && ch.code_point != '\t' && ch.code_point != 0x3000)
      continue;
    // A tab borrows the glyph of the space, and Wrap makes it four times as wide. Spaces are
    // resolved too, because their advance is needed although they are not drawn.
    auto resolved = fonts.Resolve(parsed.font, ch.code_point == '\t' ? U' ' : ch.code_point);
    ch.font = resolved.font;
    ch.glyph = resolved.glyph;
  }

  if (!parsed.chars.empty()) {
    std::call_once(g_linebreak_ready, [] { init_linebreak(); });
    std::vector<utf32_t> points(parsed.chars.size());
    // Breaks are found on the text without its tags, so a tag in the middle of a word does not
    // create a place to break.
    for (size_t i = 0; i < points.size(); ++i) points[i] = parsed.chars[i].code_point;
    std::vector<char> breaks(points.size());
    set_linebreaks_utf32(points.data(), points.size(), "zh", breaks.data());
    for (size_t i = 0; i < points.size(); ++i)
      parsed.chars[i].can_break_after = breaks[i] == LINEBREAK_ALLOWBREAK;
  }
  return parsed;
}

struct Line {
  // Half open: [0, 3) covers characters 0, 1 and 2.
  int begin = 0, end = 0;  // characters; a line break that ends the line is not in the range
  float width = 0;
  // `lead` is the part of the font's line height beyond ascent and descent.
  float ascent = 0, descent = 0, lead = 0;
};

// The characters' sizes and advances at one base size, and the lines they wrap into.
struct Pass {
  float base = 0;
  // Both have one entry per character of Parsed::chars.
  std::vector<float> size, advance;
  std::vector<Line> lines;
  float width = 0;   // widest line
  float height = 0;  // first ascent to last descent
};

float SnapSize(float size, float scale) { return std::max(1.0f, std::round(size * scale)) / scale; }

// Distance between two baselines. A descent of 4, leads of 1 and 2 and an ascent of 16 give 22, or
// 33 at a spacing of 1.5.
float Gap(const Line& above, const Line& below, float spacing) {
  return spacing * (above.descent + std::max(above.lead, below.lead) + below.ascent);
}

// Trailing spaces do not count, so a line whose spaces run over the edge still fits and aligns by
// its visible end. Leading spaces do count.
float ContentWidth(const Pass& pass, const std::vector<Char>& chars, int begin, int end) {
  while (end > begin && (IsSpace(chars[end - 1].code_point) || IsInvisible(chars[end - 1].code_point))) --end;
  float width = 0;
  for (int i = begin; i < end; ++i) width += pass.advance[i];
  return width;
}

// Fills lines greedily from left to right. The result has at least one line, even for empty text,
// and later code relies on that.
Pass Wrap(const Parsed& parsed, const TextStyle& style, float base, float max_width, float scale) {
  Pass pass;
  pass.base = base;
  const auto& chars = parsed.chars;
  const int count = static_cast<int>(chars.size());
  pass.size.resize(count);
  pass.advance.resize(count);
  for (int i = 0; i < count; ++i) {
    const Char& ch = chars[i];
    const RunStyle& run = parsed.styles[ch.style];
    // A tag's size shrinks or grows with the base: with a style size of 20 and a tag of 30, a base
    // of 10 gives 15.
    float size = SnapSize(run.size > 0 && style.size > 0 ? run.size * base / style.size : base, scale);
    pass.size[i] = size;
    if (!ch.font) continue;
    float advance = ch.font->Advance(ch.glyph, size);
    if (ch.code_point == '\t') advance *= 4;
    // Makes room for the growth that Rasterize gives a bold glyph.
    if ((run.bold || style.bold) && Draws(ch.code_point)) advance += size * Font::kBoldStrength;
    pass.advance[i] = advance;
  }

  const bool wrap = style.wrap && std::isfinite(max_width) && max_width > 0;
  int start = 0, last_break = -1;
  float x = 0;
  // `end` closes the current line and `next` starts the following one. They differ only for '\n',
  // which belongs to neither.
  const auto finish = [&](int end, int next) {
    pass.lines.push_back({start, end});
    start = next;
    last_break = -1;
    x = 0;
  };
  for (int i = 0; i < count; ++i) {
    const char32_t c = chars[i].code_point;
    if (c == '\n') {
      finish(i, i + 1);
      continue;
    }
    // Spaces do not trigger a wrap; they hang over the edge. Requiring i > start gives each
    // wrapped line at least one character, so a glyph wider than the limit cannot produce endless
    // empty lines.
    if (wrap && i > start && !IsSpace(c) && x + pass.advance[i] > max_width + kEpsilon) {
      if (last_break >= start) {
        finish(last_break + 1, last_break + 1);
        // What follows the break moves down and is measured again. In "ab cde" with advances of 10
        // and a limit of 45, 'd' would reach 50: the line ends after the space, 'c' carries over
        // with x = 10, and 'd' is added to that.
        for (int j = start; j < i; ++j) x += pass.advance[j];
      }
      // No break opportunity on the line (a long word): break inside it.
      if (i > start && x + pass.advance[i] > max_width + kEpsilon) finish(i, i);
    }
    x += pass.advance[i];
    // Noted after the width test, so a break after this character is only used by a later one that
    // does not fit.
    if (chars[i].can_break_after) last_break = i;
  }
  // The last line is added even when empty, so "a\n" has two lines.
  pass.lines.push_back({start, count});

  for (Line& line : pass.lines) {
    line.width = ContentWidth(pass, chars, line.begin, line.end);
    // Heights come from the style's font even where a fallback font supplies the glyph, so a
    // foreign character does not push lines apart.
    const Font* font = parsed.font;
    if (!font) continue;
    bool any = false;
    for (int i = line.begin; i < line.end; ++i) {
      if (IsInvisible(chars[i].code_point)) continue;
      float size = pass.size[i];
      line.ascent = std::max(line.ascent, font->Ascent(size));
      line.descent = std::max(line.descent, font->Descent(size));
      line.lead = std::max(line.lead, font->LineHeight(size) - font->Ascent(size) - font->Descent(size));
      any = true;
    }
    // An empty line takes the height of the base size instead of collapsing.
    if (!any) {
      float size = SnapSize(base, scale);
      line.ascent = font->Ascent(size);
      line.descent = font->Descent(size);
      line.lead = font->LineHeight(size) - line.ascent - line.descent;
    }
  }
  for (size_t i = 0; i < pass.lines.size(); ++i) {
    pass.width = std::max(pass.width, pass.lines[i].width);
    // Spacing applies only between baselines, so a single line has the same height at any
    // line_spacing.
    pass.height += i == 0 ? pass.lines[i].ascent : Gap(pass.lines[i - 1], pass.lines[i], style.line_spacing);
  }
  pass.height += pass.lines.back().descent;
  if (chars.empty()) pass.height = 0;
  return pass;
}

// A width of 0 or less means unlimited; the height is checked in any case.
bool Fits(const Pass& pass, glm::vec2 rect) {
  return pass.height <= rect.y + kEpsilon && (rect.x <= 0 || pass.width <= rect.x + kEpsilon);
}

// One character as it is finally shown.
struct Shown {
  char32_t code_point;
  int index, style;
  const Font* font;
  uint32_t glyph;
  float size, advance;
};

}  // namespace

// Without an atlas the lines and glyph boxes are still computed, but no quads. Without a font only
// visible_count is filled in.
TextLayout TextLayout::Build(std::string_view text, const TextStyle& style, glm::vec2 rect,
                             FontLibrary& fonts, GlyphAtlas* atlas, float render_scale) {
  TextLayout layout;
  const float scale = render_scale > 0 ? render_scale : 1;
  Parsed parsed = Parse(text, style, fonts);
  layout.visible_count = static_cast<int>(parsed.chars.size());
  if (!parsed.font) return layout;

  float base = style.size;
  Pass pass;
  if (style.best_fit) {
    // Whole sizes only: limits of 10.2 and 20.8 give 11 to 20. Swapped limits are put in order,
    // and the smallest size tried is 1.
    int low = static_cast<int>(std::ceil(std::min(style.min_size, style.max_size)));
    int high = static_cast<int>(std::floor(std::max(style.min_size, style.max_size)));
    low = std::max(low, 1);
    high = std::max(high, low);
    // Binary search for the largest size that fits; the smallest when none does.
    int best = low;
    std::optional<Pass> best_pass;
    int lo = low, hi = high;
    while (lo <= hi) {
      // For sizes 10 to 20 where 16 is the largest that fits, this tries 15, 18, 16 and 17. It
      // assumes that if a size fits, the smaller ones do too.
      int mid = lo + (hi - lo) / 2;
      Pass trial = Wrap(parsed, style, static_cast<float>(mid), rect.x, scale);
      if (Fits(trial, rect)) {
        best = mid;
        best_pass = std::move(trial);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    base = static_cast<float>(best);
    // The pass of the best size is kept from the search; wrapping again is needed only when
    // nothing fitted.
    pass = best_pass ? std::move(*best_pass) : Wrap(parsed, style, base, rect.x, scale);
  } else {
    pass = Wrap(parsed, style, base, rect.x, scale);
  }
  layout.font_size = base;
  // The preferred width is that of the text without wrapping, whereas the preferred height belongs
  // to the lines as wrapped here.
  const bool wraps = style.wrap && rect.x > 0;
  layout.preferred = {
      wraps ? Wrap(parsed, style, base, std::numeric_limits<float>::infinity(), scale).width : pass.width,
      pass.height};

  // The characters of each line, cut with an ellipsis where the rectangle is too small.
  const auto& chars = parsed.chars;
  // Copies, so the ellipsis step can remove and add characters while `pass` stays as measured.
  std::vector<std::vector<Shown>> shown(pass.lines.size());
  for (size_t l = 0; l < pass.lines.size(); ++l) {
    for (int i = pass.lines[l].begin; i < pass.lines[l].end; ++i) {
      const Char& ch = chars[i];
      shown[l].push_back(
          {ch.code_point, ch.index, ch.style, ch.font, ch.glyph, pass.size[i], pass.advance[i]});
    }
  }
  size_t kept = pass.lines.size();
  std::vector<float> widths;
  for (const Line& line : pass.lines) widths.push_back(line.width);
  if (style.ellipsis) {
    float height = 0;
    for (size_t l = 0; l < pass.lines.size(); ++l) {
      height += l == 0 ? pass.lines[l].ascent : Gap(pass.lines[l - 1], pass.lines[l], style.line_spacing);
      // The first line is kept however low the rectangle is, so `kept` is at least 1 and the
      // lookup of line kept - 1 below is valid.
      if (l > 0 && height + pass.lines[l].descent > rect.y + kEpsilon) {
        kept = l;
        break;
      }
    }
    for (size_t l = 0; l < kept; ++l) {
      // The last kept line gets an ellipsis when lines below it were dropped, even if it is short.
      // Other lines get one only when they are too wide.
      const bool cut_below = l + 1 == kept && kept < pass.lines.size();
      const bool too_wide = rect.x > 0 && widths[l] > rect.x + kEpsilon;
      if (!cut_below && !too_wide) continue;
      auto& line = shown[l];
      int cut_index = l + 1 < pass.lines.size() ? pass.lines[l + 1].begin : pass.lines[l].end;
      cut_index =
          cut_index < static_cast<int>(chars.size()) ? chars[cut_index].index : static_cast<int>(text.size());
      // A copy, because trimming may remove the very character it comes from. The ellipsis takes
      // its size and style from here.
      const Shown model = line.empty() ? Shown{' ', 0, 0, nullptr, 0, SnapSize(base, scale), 0} : line.back();
      auto ellipsis = fonts.Resolve(parsed.font, kEllipsis);
      float ellipsis_advance = ellipsis.font ? ellipsis.font->Advance(ellipsis.glyph, model.size) : 0;
      const auto width_of = [&] {
        float width = 0;
        for (const Shown& s : line) width += s.advance;
        return width;
      };
      const auto trim = [&] {
        while (!line.empty() && (IsSpace(line.back().code_point) || IsInvisible(line.back().code_point))) {
          line.pop_back();
        }
      };
      // Removes spaces first, so the ellipsis follows the last visible character directly.
      trim();
      // With advances of 10, an ellipsis of 10 and a width of 45, three characters remain, for a
      // total of 40. If even the ellipsis is too wide, it is still shown alone.
      while (!line.empty() && rect.x > 0 && width_of() + ellipsis_advance > rect.x + kEpsilon) {
        cut_index = line.back().index;
        line.pop_back();
        trim();
      }
      line.push_back(
          {kEllipsis, cut_index, model.style, ellipsis.font, ellipsis.glyph, model.size, ellipsis_advance});
      // Alignment below must use the shortened width.
      widths[l] = width_of();
      layout.truncated = true;
    }
    if (kept < pass.lines.size()) layout.truncated = true;
  }

  // Place the lines.
  float total = 0;
  for (size_t l = 0; l < kept; ++l) {
    total += l == 0 ? pass.lines[l].ascent : Gap(pass.lines[l - 1], pass.lines[l], style.line_spacing);
  }
  total += pass.lines[kept - 1].descent;
  // The alignments count row by row, three to a row: value 5 is row 1, column 2, the middle row at
  // the right.
  const int row = static_cast<int>(style.align) / 3, column = static_cast<int>(style.align) % 3;
  // The y of the block's upper edge. In a rectangle 100 high, a block of 40 starts at 100, 70 or
  // 40, so its lower edge is at 60, 30 or 0.
  float top = row == 0 ? rect.y : row == 1 ? (rect.y + total) / 2 : total;
  const auto snap = [&](float value) { return std::round(value * scale) / scale; };

  std::vector<TextQuad> outlines, fills;
  const bool outlined = style.outline_width > 0;
  float baseline = top;
  for (size_t l = 0; l < kept; ++l) {
    const Line& source = pass.lines[l];
    // The running value stays unrounded and each line rounds its own copy, so rounding errors do
    // not add up down the block.
    baseline -= l == 0 ? source.ascent : Gap(pass.lines[l - 1], source, style.line_spacing);
    TextLine line;
    line.baseline = snap(baseline);
    line.ascent = source.ascent;
    line.descent = source.descent;
    line.height =
        l + 1 < kept ? Gap(source, pass.lines[l + 1], style.line_spacing) : source.ascent + source.descent;
    line.width = widths[l];
    // Negative when the line is too wide or the rectangle has no width; a centred line then sticks
    // out equally on both sides.
    float free = rect.x - line.width;
    line.x = snap(column == 0 ? 0 : column == 1 ? free / 2 : free);
    // A line that begins past the last character, as after a final '\n', gets the index just past
    // the end of the source.
    line.first_index = source.begin < static_cast<int>(chars.size()) ? chars[source.begin].index
                       : chars.empty()                               ? 0
                                                                     : static_cast<int>(CodePointCount(text));
    if (!shown[l].empty()) line.first_index = shown[l].front().index;
    line.glyph_begin = static_cast<int>(layout.glyphs.size());

    float pen = line.x;
    const float device_baseline = line.baseline * scale;
    for (const Shown& s : shown[l]) {
      TextGlyph glyph;
      glyph.index = s.index;
      glyph.code_point = s.code_point;
      glyph.line = static_cast<int>(l);
      glyph.advance = s.advance;
      // Each shown character gets a box, spaces and invisible ones included. Its height is that of
      // the line, not of the ink.
      glyph.x0 = pen;
      glyph.x1 = pen + s.advance;
      glyph.y0 = line.baseline - line.descent;
      glyph.y1 = line.baseline + line.ascent;
      layout.glyphs.push_back(glyph);

      if (atlas && s.font && Draws(s.code_point)) {
        const RunStyle& run = parsed.styles[s.style];
        const bool bold = run.bold || style.bold, italic = run.italic || style.italic;
        // The size was already snapped to whole pixels, so rounding only removes float error that
        // a plain cast could turn into one pixel less.
        const int pixels = static_cast<int>(std::lround(s.size * scale));
        Color color = run.color ? *run.color : style.color;
        // A tag replaces the colour but not the fade: a tag alpha of 0.5 under a style alpha of
        // 0.8 gives 0.4.
        if (run.color) color.a *= style.color.a;
        // Only the drawn position is rounded. `pen` keeps its fraction, so the glyphs do not drift
        // from the measured width.
        const float device_pen = std::round(pen * scale);
        const auto emit = [&](const AtlasGlyph& g, uint32_t packed, std::vector<TextQuad>& out) {
          // Blank and failed glyphs have no page to index.
          if (g.page < 0) return;
          const Texture& page = *atlas->Pages()[g.page];
          TextQuad quad;
          quad.x0 = (device_pen + static_cast<float>(g.left)) / scale;
          quad.x1 = quad.x0 + static_cast<float>(g.rect.w) / scale;
          quad.y1 = (device_baseline + static_cast<float>(g.top)) / scale;
          quad.y0 = quad.y1 - static_cast<float>(g.rect.h) / scale;
          quad.u0 = static_cast<float>(g.rect.x) / static_cast<float>(page.Width());
          // v0 is the glyph's top row in the page, while y0 is its bottom edge on screen, since y
          // goes up.
          quad.v0 = static_cast<float>(g.rect.y) / static_cast<float>(page.Height());
          quad.u1 = static_cast<float>(g.rect.x + g.rect.w) / static_cast<float>(page.Width());
          quad.v1 = static_cast<float>(g.rect.y + g.rect.h) / static_cast<float>(page.Height());
          quad.color = packed;
          quad.page = g.page;
          out.push_back(quad);
        };
        if (outlined) {
          Color outline = style.outline_color;
          // The outline fades together with its glyph.
          outline.a *= color.a;
          emit(atlas->Get(*s.font, s.glyph, pixels, bold, italic, style.outline_width * scale),
               outline.PackPremultiplied(), outlines);
        }
        emit(atlas->Get(*s.font, s.glyph, pixels, bold, italic, 0), color.PackPremultiplied(), fills);
      }
      pen += s.advance;
    }
    line.glyph_end = static_cast<int>(layout.glyphs.size());
    layout.lines.push_back(line);
  }
  // Outlines come before all fills in the list, so drawing in order keeps a glyph's outline from
  // covering its neighbour's fill.
  layout.quads = std::move(outlines);
  layout.quads.insert(layout.quads.end(), fills.begin(), fills.end());
  // Taken last, because the Get calls above may have added pages that the quads refer to.
  if (atlas) layout.pages = atlas->Pages();
  return layout;
}

// The width returned is the unwrapped one even when `width` limits the lines; only the height
// reflects the wrapping. It measures at style.size and applies neither best fit nor ellipsis.
glm::vec2 MeasureText(std::string_view text, const TextStyle& style, FontLibrary& fonts, float width,
                      float render_scale) {
  const float scale = render_scale > 0 ? render_scale : 1;
  Parsed parsed = Parse(text, style, fonts);
  if (!parsed.font) return {0, 0};
  const float infinite = std::numeric_limits<float>::infinity();
  Pass unwrapped = Wrap(parsed, style, style.size, infinite, scale);
  // With no usable limit the unwrapped pass already gives both values, so a second Wrap is saved.
  if (!style.wrap || !std::isfinite(width) || width <= 0) return {unwrapped.width, unwrapped.height};
  return {unwrapped.width, Wrap(parsed, style, style.size, width, scale).height};
}

}  // namespace chalk
