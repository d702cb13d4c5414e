// Text: code points, fonts, line breaking, wrapping, shrink-to-fit, tags, ellipsis, outline and the atlas.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "support/LogGuard.h"

namespace chalk {
namespace {

// A font collection holding several families, which is why loading it takes a family name to
// choose the face.
constexpr const char* kUiFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kHandFont = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
constexpr float kInf = std::numeric_limits<float>::infinity();

class TextTest : public testing::Test {
 protected:
  // The fonts are loaded once and shared by the suite's tests, since reading them is the costly
  // part.
  static void SetUpTestSuite() {
    std::string error;
    ui_ = Font::LoadFile(kUiFont, "Noto Sans CJK SC", &error);
    ASSERT_TRUE(ui_) << error;
    hand_ = Font::LoadFile(kHandFont, {}, &error);
    ASSERT_TRUE(hand_) << error;
  }
  static void TearDownTestSuite() { ui_.reset(), hand_.reset(); }

  // The test framework makes a new fixture object for each test, so the library and atlas start
  // empty and glyph counts begin at zero. The order matters: "ui" is added first and stands in for
  // unknown font names.
  void SetUp() override {
    fonts_.Add("ui", ui_);
    fonts_.Add("hand", hand_);
  }

  TextLayout Build(std::string_view text, const TextStyle& style, glm::vec2 rect) {
    return TextLayout::Build(text, style, rect, fonts_, &atlas_);
  }
  // The shown characters of each line.
  static std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const TextLine& line : layout.lines) {
      std::u32string text;
      // The glyph range is half open, so an empty line has equal ends and yields an empty string.
      for (int g = line.glyph_begin; g < line.glyph_end; ++g) text += layout.glyphs[g].code_point;
      lines.push_back(text);
    }
    return lines;
  }
  static TextStyle Plain(float size = 20) {
    TextStyle style;
    style.size = size;
    return style;
  }

  static inline FontPtr ui_, hand_;
  FontLibrary fonts_;
  GlyphAtlas atlas_;
};

TEST(Utf8Test, CountsCodePoints) {
  struct Case {
    std::string text;
    size_t count;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"粉笔时光", 4},
      {"\xF0\x9F\x98\x80", 1},                  // one emoji outside the basic plane
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 2},  // thumbs up and a skin tone: two code points
      {"a\xE4\xB8\xAD\xF0\x9F\x98\x80!", 4},    // ASCII, CJK, emoji
      {"\xE4\xB8", 2},                          // truncated: one replacement per byte
      {"\xC0\xAF", 2},                          // overlong
      {"\xED\xA0\x80", 3},                      // a surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePointCount(c.text), c.count) << c.text;
    EXPECT_EQ(DecodeUtf8(c.text).size(), c.count) << c.text;
  }
  EXPECT_EQ(DecodeUtf8("\xE4\xB8"), std::u32string(2, U'\uFFFD'));
  const std::string mixed = "a\xE4\xB8\xAD\xF0\x9F\x98\x80!";
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(mixed)), mixed);
  // Two code points take four bytes here, one for the letter and three for the Chinese character,
  // so the cut falls between characters and not inside one.
  EXPECT_EQ(Utf8Prefix(mixed, 2), "a\xE4\xB8\xAD");
  // A count beyond the end returns the whole text.
  EXPECT_EQ(Utf8Prefix(mixed, 10), mixed);
}

TEST_F(TextTest, LoadsTheFaceOfTheNamedFamily) {
  EXPECT_EQ(ui_->Family(), "Noto Sans CJK SC");
  std::string error;
  EXPECT_TRUE(Font::LoadFile(kUiFont, "noto sans cjk sc", &error)) << "family names ignore letter case";
  EXPECT_FALSE(Font::LoadFile(kUiFont, "Noto Sans CJK XX", &error));
  // A failed lookup names the families the file does hold, which tells the caller what to ask for.
  EXPECT_NE(error.find("Noto Sans CJK TC"), std::string::npos) << error;
  EXPECT_FALSE(Font::Load({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, {}, &error));
  EXPECT_FALSE(error.empty());
  // The SC face draws the simplified forms: 骨 differs between the faces, so the glyphs do too.
  auto jp = Font::LoadFile(kUiFont, "Noto Sans CJK JP");
  ASSERT_TRUE(jp);
  EXPECT_NE(ui_->GlyphIndex(U'骨'), jp->GlyphIndex(U'骨'));
}

TEST_F(TextTest, IndicesCountCodePointsOfTheSource) {
  // a, emoji, 中, then <b>b</b>: the tag's code points count in the source but are not shown.
  auto layout = Build("a\xF0\x9F\x98\x80\xE4\xB8\xAD<b>b</b>", Plain(), {1000, 100});
  EXPECT_EQ(layout.visible_count, 4);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[0].index, 0);
  EXPECT_EQ(layout.glyphs[1].index, 1);
  EXPECT_EQ(layout.glyphs[1].code_point, U'\U0001F600');
  EXPECT_EQ(layout.glyphs[2].index, 2);
  // The source counts a as 0, the emoji as 1, 中 as 2 and the three characters of the opening tag
  // as 3 to 5, so the shown b is 6.
  EXPECT_EQ(layout.glyphs[3].index, 6);
  // No font has the emoji: it shows as a box (logged at debug level, so no warning fails the test).
  EXPECT_GT(layout.glyphs[1].advance, 0);
}

TEST_F(TextTest, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
  // Every character here is one em wide, so the width is a count of characters.
  const TextStyle style = Plain(20);
  // In the bracket case the second line has room for 思, but 》 would then start the third line, so
  // both move down. In the quote case the opening “ would fit as the fifth character of the first
  // line, but it may not end a line.
  struct Case {
    std::string text;
    float ems;
    std::vector<std::u32string> lines;
  } cases[] = {
      {"我们今天去公园玩", 4, {U"我们今天", U"去公园玩"}},
      // A comma would start the second line: the character before it goes down with it.
      {"我们今天去公园，然后回家。", 7, {U"我们今天去公", U"园，然后回家。"}},
      // Closing quote and full stop stay together and off the line start.
      {"老师说：“好。”大家笑了", 5, {U"老师说：", U"“好。”大", U"家笑了"}},
      // An opening bracket never ends a line, a closing one never starts one.
      {"请背诵《静夜思》", 4, {U"请背诵", U"《静夜", U"思》"}},
      // Explicit breaks, and an empty line between them.
      {"上课\n\n下课", 10, {U"上课", U"", U"下课"}},
  };
  for (const auto& c : cases) {
    // The rectangle is far taller than the text, so only its width shapes the result.
    auto layout = Build(c.text, style, {c.ems * 20, 1000});
    EXPECT_EQ(Lines(layout), c.lines) << c.text;
  }
}

TEST_F(TextTest, LatinWrapsAtSpacesAndSplitsOnlyWordsTooLongForALine) {
  const TextStyle style = Plain(20);
  // One extra pixel keeps rounding from pushing the last word down, while leaving too little room
  // for the next word.
  auto words = Build("chalk days are here", style, {MeasureText("chalk days", style, fonts_).x + 1, 1000});
  // The space at the break stays in the first line as a glyph, though the line's width leaves it
  // out.
  EXPECT_EQ(Lines(words), (std::vector<std::u32string>{U"chalk days ", U"are here"}));
  EXPECT_FLOAT_EQ(words.lines[0].width, MeasureText("chalk days", style, fonts_).x)
      << "trailing space not counted";
  // Room for five letters and half a pixel: with no space to break at, the word is split after the
  // last letter that fits.
  auto long_word = Build("blackboard", style, {MeasureText("black", style, fonts_).x + 0.5f, 1000});
  ASSERT_GE(long_word.lines.size(), 2u);
  EXPECT_EQ(Lines(long_word)[0], U"black");
}

TEST_F(TextTest, WrappedLinesNeverExceedTheWidthAndLoseNothing) {
  const std::string text =
      "欢迎回来！今天的数学课，老师要讲“分数的加法”。Chalk Days is an idle school game, 粉笔时光。"
      "同学们，请把课本翻到第 32 页（练习三）。";
  std::u32string visible = DecodeUtf8(text);
  for (float width : {31.0f, 47.5f, 90.0f, 133.0f, 200.0f, 333.3f}) {
    for (TextAlign align : {TextAlign::UpperLeft, TextAlign::MiddleCenter, TextAlign::LowerRight}) {
      TextStyle style = Plain(24);
      style.align = align;
      auto layout = Build(text, style, {width, 2000});
      std::u32string joined;
      for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, width + 1e-3f) << width;
        EXPECT_GE(line.x, -1e-3f);
        EXPECT_LE(line.x + line.width, width + 0.5f) << "placed inside, up to pixel snapping";
      }
      for (const TextGlyph& glyph : layout.glyphs) joined += glyph.code_point;
      // Holds only because spaces at line ends remain glyphs; dropping them at a break would lose
      // characters from the joined text.
      EXPECT_EQ(joined, visible) << width;
      // Every fill quad stays in the rectangle, give or take the glyph's own overhang.
      for (const TextQuad& quad : layout.quads) {
        // Coordinates are relative to the rectangle's left edge. The two spare pixels allow for
        // glyph shapes that reach past their advance and for snapping.
        EXPECT_GE(quad.x0, -2.0f);
        EXPECT_LE(quad.x1, width + 2.0f);
      }
      // The preferred width is that of the text without wrapping, whatever the rectangle, while
      // the preferred height is that of the text wrapped to the rectangle's width.
      EXPECT_EQ(layout.preferred.x, MeasureText(text, style, fonts_).x);
      EXPECT_FLOAT_EQ(layout.preferred.y, MeasureText(text, style, fonts_, width).y);
    }
  }
}

TEST_F(TextTest, AlignsVerticallyInTheRectangle) {
  const TextStyle base = Plain(20);
  const float ascent = ui_->Ascent(20), descent = ui_->Descent(20);
  // Baselines are measured upwards from the bottom edge and descent is a positive distance. Two
  // lines form a block of 2 * (ascent + descent), and the first baseline lies one ascent below the
  // top of that block.
  struct Case {
    TextAlign align;
    float first_baseline;
  } cases[] = {
      {TextAlign::UpperLeft, 100 - ascent},
      {TextAlign::MiddleLeft, (100 + 2 * (ascent + descent)) / 2 - ascent},
      {TextAlign::LowerLeft, 2 * (ascent + descent) - ascent},
  };
  for (const auto& c : cases) {
    TextStyle style = base;
    style.align = c.align;
    auto layout = Build("第一行\n第二行", style, {200, 100});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.lines[0].baseline, c.first_baseline, 0.5f);
    EXPECT_NEAR(layout.lines[0].baseline - layout.lines[1].baseline, ascent + descent, 0.5f);
  }
  TextStyle spaced = base;
  spaced.line_spacing = 1.5f;
  auto loose = Build("第一行\n第二行", spaced, {200, 100});
  EXPECT_NEAR(loose.lines[0].baseline - loose.lines[1].baseline, 1.5f * (ascent + descent), 0.5f);
  // Spacing stretches the distance between baselines but not the first line's own height: two
  // lines take 1 + 1.5 line heights, not 3.
  EXPECT_NEAR(loose.preferred.y, 2.5f * (ascent + descent), 0.01f);
  TextStyle right = base;
  right.align = TextAlign::UpperRight;
  auto layout = Build("右", right, {200, 100});
  EXPECT_NEAR(layout.lines[0].x + layout.lines[0].width, 200, 0.5f);
}

TEST_F(TextTest, ShrinkToFitPicksTheLargestSizeThatFits) {
  const std::string text = "这一行字太长了，要缩小才能放进框里";
  struct Case {
    glm::vec2 rect;
    bool wrap;
  } cases[] = {{{300, 40}, true}, {{300, 40}, false}, {{120, 200}, true}, {{500, 30}, true}};
  for (const auto& c : cases) {
    TextStyle style = Plain();
    style.wrap = c.wrap;
    style.best_fit = true;
    style.min_size = 8;
    style.max_size = 60;
    auto layout = Build(text, style, c.rect);
    const float chosen = layout.font_size;
    ASSERT_GE(chosen, 8);
    ASSERT_LE(chosen, 60);
    // Builds the text again at a fixed size as an independent check of the search. The width comes
    // from the laid out lines, because the preferred width ignores wrapping.
    const auto fits = [&](float size) {
      TextStyle fixed = style;
      fixed.best_fit = false;
      fixed.size = size;
      auto sized = Build(text, fixed, c.rect);
      float widest = 0;
      for (const auto& line : sized.lines) widest = std::max(widest, line.width);
      return sized.preferred.y <= c.rect.y + 1e-3f && widest <= c.rect.x + 1e-3f;
    };
    EXPECT_TRUE(fits(chosen)) << c.rect.x << "x" << c.rect.y;
    // At the upper limit a larger size is not allowed, so there is nothing to compare. Below it,
    // one size up must fail, which shows that the choice is the largest whole step and not merely
    // one that fits.
    if (chosen < 60) {
      EXPECT_FALSE(fits(chosen + 1)) << c.rect.x << "x" << c.rect.y;
    }
  }
  TextStyle style = Plain();
  style.best_fit = true;
  style.min_size = 12;
  style.max_size = 30;
  EXPECT_EQ(Build("短", style, {500, 500}).font_size, 30) << "room to spare: the largest";
  // The lower limit wins over the rectangle: the text keeps size 12 and overflows.
  EXPECT_EQ(Build(text, style, {10, 5}).font_size, 12) << "nothing fits: the smallest";
}

TEST_F(TextTest, TagsInAnyLetterCase) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  TextStyle style = Plain(20);
  auto layout = Build("<B>粗</b><I>斜</I><SIZE=30>大</Size><Color=#FF0000>红</COLOR><#00ff00>绿</color>白",
                      style, {1000, 100});
  EXPECT_EQ(Lines(layout), (std::vector<std::u32string>{U"粗斜大红绿白"}));
  // Bold widens the advance by a fixed share of the font size; italic, checked next, leaves it at
  // one em.
  EXPECT_NEAR(layout.glyphs[0].advance, 20 * (1 + Font::kBoldStrength), 1e-3f);
  EXPECT_FLOAT_EQ(layout.glyphs[1].advance, 20);
  EXPECT_FLOAT_EQ(layout.glyphs[2].advance, 30);
  // One quad for each shown character, so quads 3 to 5 are the two coloured characters and the
  // plain one after them. That last one shows that closing a tag restores the style's own colour.
  ASSERT_EQ(layout.quads.size(), 6u);
  EXPECT_EQ(layout.quads[3].color, red.PackPremultiplied());
  EXPECT_EQ(layout.quads[4].color, green.PackPremultiplied());
  EXPECT_EQ(layout.quads[5].color, Color::White().PackPremultiplied());
  auto named = Build("<Color=red>0</Color>/3", style, {1000, 100});
  ASSERT_EQ(named.quads.size(), 3u);
  EXPECT_EQ(named.quads[0].color, red.PackPremultiplied());

  // Text that does not form a valid tag must come through character for character. Valid tags
  // vanish even when nested or left open.
  struct Case {
    std::string text;
    std::u32string shown;
  } kept[] = {
      {"<u>下</u>", U"<u>下</u>"},  // unknown tags stay as text
      {"a</b>b", U"a</b>b"},        // closes nothing
      {"<size=big>x</size>", U"<size=big>x</size>"},
      {"<color=blush>x", U"<color=blush>x"},  // #rrggbb colours and the common names
      {"1 < 2 > 0", U"1 < 2 > 0"},
      {"<b>未闭合", U"未闭合"},  // an open tag just runs to the end
      {"<b><b>x</b>y</b>z", U"xyz"},
  };
  for (const auto& c : kept) {
    auto shown = Build(c.text, style, {1000, 100});
    std::u32string joined;
    for (const auto& glyph : shown.glyphs) joined += glyph.code_point;
    EXPECT_EQ(joined, c.shown) << c.text;
  }
  style.rich = false;
  // Three characters for the opening tag, one for the letter and four for the closing tag.
  EXPECT_EQ(Build("<b>x</b>", style, {1000, 100}).glyphs.size(), 8u) << "rich text off: tags are text";
}

TEST_F(TextTest, EllipsisCutsWhatDoesNotFit) {
  TextStyle style = Plain(20);
  style.ellipsis = true;
  const std::string text = "这段说明太长了，放不下的部分用省略号代替，后面还有很多很多字";
  const float line = ui_->Ascent(20) + ui_->Descent(20);
  // Height for two lines and one spare pixel, so a third line cannot fit.
  auto two_lines = Build(text, style, {200, line * 2 + 1});
  EXPECT_TRUE(two_lines.truncated);
  ASSERT_EQ(two_lines.lines.size(), 2u);
  EXPECT_EQ(two_lines.glyphs.back().code_point, U'…');
  EXPECT_LE(two_lines.lines[1].width, 200 + 1e-3f);
  // The ellipsis points at the first code point it hides.
  const int hidden = two_lines.glyphs.back().index;
  // The last shown character's index plus one, so no character is skipped between the visible text
  // and the ellipsis. This simple sum works because the text has no tags.
  EXPECT_EQ(hidden, two_lines.glyphs[two_lines.glyphs.size() - 2].index + 1);

  // Without wrapping the width decides the cut, although the rectangle is tall enough for more
  // lines.
  style.wrap = false;
  auto one_line = Build(text, style, {150, 100});
  ASSERT_EQ(one_line.lines.size(), 1u);
  EXPECT_LE(one_line.lines[0].width, 150 + 1e-3f);
  EXPECT_EQ(one_line.glyphs.back().code_point, U'…');

  auto fits = Build("短句", style, {150, 100});
  EXPECT_FALSE(fits.truncated);
  EXPECT_EQ(Lines(fits), (std::vector<std::u32string>{U"短句"}));

  style.ellipsis = false;
  auto overflow = Build(text, style, {150, 100});
  EXPECT_GT(overflow.lines[0].width, 150) << "without ellipsis the text overflows";
}

TEST_F(TextTest, OutlineIsDrawnBehindTheFill) {
  TextStyle style = Plain(24);
  style.outline_width = 3;
  style.outline_color = {0.4f, 0.2f, 0.1f, 1};
  auto layout = Build("金币 ab", style, {500, 100});
  ASSERT_EQ(layout.quads.size(), 8u) << "four outlines, then four fills; no quad for the space";
  // All outlines precede all fills, so the outline of one character cannot cover the fill of its
  // neighbour. Quad i and quad i + 4 belong to the same character.
  for (int i = 0; i < 4; ++i) {
    const TextQuad &outline = layout.quads[i], &fill = layout.quads[i + 4];
    EXPECT_EQ(outline.color, style.outline_color.PackPremultiplied());
    EXPECT_EQ(fill.color, Color::White().PackPremultiplied());
    // The outline reaches 3 units further on each side. The tolerance leaves room for the two
    // quads being rounded to pixels separately.
    EXPECT_NEAR(outline.x0, fill.x0 - 3, 0.6f);
    EXPECT_NEAR(outline.y1, fill.y1 + 3, 0.6f);
  }
}

TEST_F(TextTest, AtlasRasterisesEachGlyphOnce) {
  TextStyle style = Plain(20);
  auto first = Build("好好学习", style, {500, 100});
  EXPECT_EQ(atlas_.GlyphCount(), 3u) << "好 twice is one glyph";
  const int64_t pixels = atlas_.PixelsWritten();
  EXPECT_GT(pixels, 0);
  auto again = Build("学习好", style, {300, 50});
  EXPECT_EQ(atlas_.PixelsWritten(), pixels) << "known glyphs add no pixels";
  EXPECT_EQ(atlas_.GlyphCount(), 3u);
  // Same uv for the same glyph.
  EXPECT_EQ(first.quads[0].u0, again.quads[2].u0);
  EXPECT_EQ(first.quads[0].v0, again.quads[2].v0);

  // Another size, bold, italic, outline or font is another glyph.
  for (auto change : std::initializer_list<void (*)(TextStyle&)>{
           [](TextStyle& s) { s.size = 21; }, [](TextStyle& s) { s.bold = true; },
           [](TextStyle& s) { s.italic = true; }, [](TextStyle& s) { s.outline_width = 2; },
           [](TextStyle& s) { s.font = "hand"; }}) {
    TextStyle changed = style;
    change(changed);
    const size_t before = atlas_.GlyphCount();
    // The layout itself is dropped; building it matters for the glyphs it adds to the atlas.
    Build("好", changed, {100, 100});
    EXPECT_GT(atlas_.GlyphCount(), before);
  }
  // The render scale sets the raster size: at 1x the glyph is about half as tall as at 2x.
  auto dense = TextLayout::Build("好", style, {100, 100}, fonts_, &atlas_, 2);
  auto plain = TextLayout::Build("好", style, {100, 100}, fonts_, &atlas_, 1);
  const auto texels = [](const TextQuad& q, const TextLayout& l) {
    // Texture coordinates are fractions of the page, so multiplying by the page height gives the
    // glyph's height in texels.
    return (q.v1 - q.v0) * l.pages[q.page]->Height();
  };
  EXPECT_NEAR(texels(dense.quads[0], dense), 2 * texels(plain.quads[0], plain), 2);
  // The scale changes only the raster: on the layout side both quads have the same size, apart
  // from rounding to their different pixel grids.
  EXPECT_NEAR(dense.quads[0].y1 - dense.quads[0].y0, plain.quads[0].y1 - plain.quads[0].y0, 1.01f);
}

TEST_F(TextTest, AtlasMarksDirtyRegionsAndGrowsByPages) {
  // Pages of 128 by 128 are small enough for a short text to fill more than one, and they give the
  // factor used below to turn texture coordinates into pixels.
  GlyphAtlas small(128);
  auto first = TextLayout::Build("粉", Plain(20), {100, 100}, fonts_, &small);
  ASSERT_EQ(small.Pages().size(), 1u);
  Texture& page = *small.Pages()[0];
  // Forgets the upload region of 粉, so what is dirty after the next build comes from 笔 alone.
  page.ClearDirty();
  auto layout = TextLayout::Build("粉笔", Plain(20), {100, 100}, fonts_, &small);
  ASSERT_EQ(layout.quads.size(), 2u);
  const TextQuad& added = layout.quads[1];
  // Rounding to the nearest integer matters here: a plain cast could turn a product just below a
  // whole pixel into the pixel before it.
  PixelRect rect{static_cast<int>(std::lround(added.u0 * 128)), static_cast<int>(std::lround(added.v0 * 128)),
                 static_cast<int>(std::lround((added.u1 - added.u0) * 128)),
                 static_cast<int>(std::lround((added.v1 - added.v0) * 128))};
  EXPECT_EQ(page.Dirty().x, rect.x);
  EXPECT_EQ(page.Dirty().y, rect.y);
  EXPECT_EQ(page.Dirty().w, rect.w);
  EXPECT_EQ(page.Dirty().h, rect.h);
  // Premultiplied white: every channel equals the coverage.
  int covered = 0;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
      uint32_t p = page.Pixels()[static_cast<size_t>(y) * 128 + x];
      // Alpha is the top byte; repeating it in the other three gives the only value that
      // premultiplied white may have.
      uint32_t a = p >> 24;
      EXPECT_EQ(p, a | (a << 8) | (a << 16) | (a << 24));
      covered += a > 0;
    }
  }
  // Empty pixels also pass the channel check, so this demands that more than an eighth of the
  // rectangle is inked.
  EXPECT_GT(covered, rect.w * rect.h / 8);
  page.ClearDirty();
  TextLayout::Build("粉笔", Plain(20), {100, 100}, fonts_, &small);
  EXPECT_TRUE(page.Dirty().Empty()) << "nothing new, nothing to upload";

  // Many glyphs spill onto more pages, never overlapping on one.
  auto many = TextLayout::Build("天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏", Plain(30), {2000, 100},
                                fonts_, &small);
  EXPECT_GT(small.Pages().size(), 1u);
  EXPECT_EQ(many.pages.size(), small.Pages().size());
  for (size_t i = 0; i < many.quads.size(); ++i) {
    for (size_t j = i + 1; j < many.quads.size(); ++j) {
      const TextQuad &a = many.quads[i], &b = many.quads[j];
      if (a.page != b.page) continue;
      // Two rectangles are apart if they are separated along either axis. Shared edges are
      // allowed, and glyphs on different pages are skipped, since their coordinates do not
      // compare.
      bool apart = a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
}

TEST_F(TextTest, MissingGlyphsFallBackToTheOtherFonts) {
  // A code point the handwriting font lacks but the UI font has.
  char32_t only_ui = 0;
  // Searches for a suitable code point instead of fixing one, so the test does not depend on one
  // exact character set. The loop stops at the first match.
  for (char32_t c = 0x2000; c < 0x3000 && !only_ui; ++c) {
    if (!hand_->GlyphIndex(c) && ui_->GlyphIndex(c)) only_ui = c;
  }
  ASSERT_NE(only_ui, 0u);
  auto resolved = fonts_.Resolve(hand_.get(), only_ui);
  EXPECT_EQ(resolved.font, ui_.get());
  EXPECT_EQ(resolved.glyph, ui_->GlyphIndex(only_ui));
  // No font covers this private use code point, so the answer is the requested font with glyph 0,
  // the missing glyph, rather than an empty result.
  auto none = fonts_.Resolve(hand_.get(), 0x10FFFD);
  EXPECT_EQ(none.font, hand_.get());
  EXPECT_EQ(none.glyph, 0u);

  TextStyle style = Plain();
  style.font = "nope";
  // Announced before the build because the lookup of the unknown name logs while the layout is
  // made.
  test::ExpectLog("unknown font \"nope\"");
  auto layout = Build("字", style, {100, 100});
  EXPECT_EQ(layout.quads.size(), 1u) << "the first font stands in";
}

TEST_F(TextTest, EmptyTextHasOneLineForACaret) {
  auto layout = Build("", Plain(20), {100, 100});
  EXPECT_EQ(layout.preferred, glm::vec2(0, 0));
  // The line exists and has an ascent, which gives a caret its height, yet the preferred size
  // remains zero, so an empty text takes no room in a layout.
  ASSERT_EQ(layout.lines.size(), 1u);
  EXPECT_GT(layout.lines[0].ascent, 0);
  EXPECT_TRUE(layout.glyphs.empty());
  EXPECT_EQ(MeasureText("", Plain(20), fonts_), glm::vec2(0, 0));
}

}  // namespace
}  // namespace chalk
