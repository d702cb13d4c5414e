// Renders paragraphs with the engine's text layout and glyph atlas into a PNG at device resolution, so glyph
// quality (sharpness, outlines, line breaking) can be judged by eye. Usage:
//   textshot OUT.png [UI_FONT_FILE [HAND_FONT_FILE]]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "common/ToolLog.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

// Layout units become device pixels by this factor: TextLayout::Build gets it to rasterize glyphs,
// and Draw and Frame apply it to positions. Canvas::Fill does not, so its callers pass device
// pixels.
constexpr float kScale = 2;

// Pixels are rows from the top, three floats each. The rgb vector must be sized to width * height
// * 3 before the first Fill or Draw, as neither resizes it.
struct Canvas {
  int width, height;
  std::vector<float> rgb;  // straight colour, opaque background

  // The rectangle is half-open, so x1 and y1 are excluded, and it is clipped to the canvas; an
  // empty or fully outside one paints nothing.
  void Fill(float r, float g, float b, int x0, int y0, int x1, int y1) {
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
        float* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
      }
    }
  }

  // Draws a layout whose rectangle's bottom-left sits at canvas pixel (left, bottom), y down in the picture.
  void Draw(const chalk::TextLayout& layout, float left, float bottom) {
    // Quads are painted in list order, so a later one covers an earlier one where they overlap.
    for (const auto& quad : layout.quads) {
      const chalk::Texture& page = *layout.pages[quad.page];
      int sx = static_cast<int>(std::lround(quad.u0 * page.Width()));
      int sy = static_cast<int>(std::lround(quad.v0 * page.Height()));
      // The atlas size of the quad is also its size on the canvas: texels are copied one to one
      // without resampling, which holds only for layouts built with kScale.
      int w = static_cast<int>(std::lround((quad.u1 - quad.u0) * page.Width()));
      int h = static_cast<int>(std::lround((quad.v1 - quad.v0) * page.Height()));
      int dx = static_cast<int>(std::lround((left + quad.x0) * kScale));
      // Quad y grows upward from the rectangle's bottom, so y1 is the top edge. With bottom 50 and
      // y1 20 the first row is (50 - 20) * 2 = 60.
      int dy = static_cast<int>(std::lround((bottom - quad.y1) * kScale));
      const auto* c = reinterpret_cast<const uint8_t*>(&quad.color);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          int tx = dx + x, ty = dy + y;
          if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
          float coverage =
              static_cast<float>(page.Pixels()[static_cast<size_t>(sy + y) * page.Width() + sx + x] >> 24) /
              255.0f;
          float* p = &rgb[(static_cast<size_t>(ty) * width + tx) * 3];
          float alpha = coverage * c[3] / 255.0f;
          // The source term is scaled by coverage and not by alpha, so the colour bytes are taken
          // as already multiplied by their own alpha. White at coverage 0.5 over 0.96 gives 0.48 +
          // 0.5 = 0.98.
          for (int k = 0; k < 3; ++k) p[k] = p[k] * (1 - alpha) + coverage * c[k] / 255.0f;
        }
      }
    }
  }

  // Outlines a layout rectangle with lines one device pixel thick, kept inside it. Left 10 and
  // width 540 give x0 = 20 and x1 = 1100, so the side lines fill columns 20 and 1099.
  void Frame(float left, float bottom, float w, float h) {
    int x0 = static_cast<int>(left * kScale), x1 = static_cast<int>((left + w) * kScale);
    int y0 = static_cast<int>((bottom - h) * kScale), y1 = static_cast<int>(bottom * kScale);
    Fill(0.8f, 0.4f, 0.4f, x0, y0, x1, y0 + 1);
    Fill(0.8f, 0.4f, 0.4f, x0, y1 - 1, x1, y1);
    Fill(0.8f, 0.4f, 0.4f, x0, y0, x0 + 1, y1);
    Fill(0.8f, 0.4f, 0.4f, x1 - 1, y0, x1, y1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  chalk::tool::LogToStandardError();  // standard output says only what was written
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "-h" || first == "--help") {
    std::printf("usage: textshot OUT.png [UI_FONT [HAND_FONT]]\n");
    return 0;
  }
  // A leading dash is refused so that an unknown option does not become the name of the output
  // file.
  if (argc < 2 || first.starts_with('-')) {
    std::fprintf(stderr, "usage: textshot OUT.png [UI_FONT [HAND_FONT]]\n");
    return 2;
  }
  std::string ui_path = argc > 2 ? argv[2] : "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
  std::string hand_path = argc > 3 ? argv[3] : "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
  std::string error;
  chalk::FontLibrary fonts;
  auto ui = chalk::Font::LoadFile(ui_path, "Noto Sans CJK SC", &error);
  if (!ui) return std::fprintf(stderr, "%s: %s\n", ui_path.c_str(), error.c_str()), 1;
  fonts.Add("ui", ui);
  // Unlike the UI font, this one is optional: if it fails to load, "hand" stays unregistered and
  // the run goes on.
  if (auto hand = chalk::Font::LoadFile(hand_path, {}, &error)) fonts.Add("hand", hand);
  chalk::GlyphAtlas atlas;

  Canvas canvas{1136 * 2, 1000 * 2, {}};
  canvas.rgb.assign(static_cast<size_t>(canvas.width) * canvas.height * 3, 0.96f);
  // These are device rows: 1420 corresponds to 710 in the layout units used for y below.
  canvas.Fill(0.18f, 0.30f, 0.24f, 0, 1420, canvas.width, 2000);  // a blackboard

  const std::string paragraph =
      "欢迎回来！今天的数学课，老师要讲“分数的加法”。同学们，请把课本翻到第三十二页。Chalk Days 1.0";
  float y = 10;
  for (int size : {16, 20, 24, 32, 40}) {
    chalk::TextStyle style;
    style.size = static_cast<float>(size);
    style.color = {0.29f, 0.18f, 0.10f, 1};
    // The height the paragraph needs when wrapped at 540 sizes both boxes of the row and the step
    // to the next one.
    float h = chalk::MeasureText(paragraph, style, fonts, 540).y;
    auto layout = chalk::TextLayout::Build(paragraph, style, {540, h}, fonts, &atlas, kScale);
    canvas.Frame(10, y + h, 540, h);
    canvas.Draw(layout, 10, y + h);

    // The left layout is already built, so these changes affect only the outlined sample on the
    // right.
    style.color = chalk::Color::White();
    style.outline_width = size >= 24 ? 3 : 2;
    style.outline_color = {0.36f, 0.20f, 0.08f, 1};
    style.align = chalk::TextAlign::MiddleCenter;
    auto outlined = chalk::TextLayout::Build("<b>双倍领取</b> <color=#FFD34D>+1200</color> <i>金币</i>",
                                             style, {540, h}, fonts, &atlas, kScale);
    canvas.Frame(580, y + h, 540, h);
    canvas.Draw(outlined, 580, y + h);
    y += h + 12;
  }

  chalk::TextStyle fit;
  fit.best_fit = true;
  fit.min_size = 12;
  fit.max_size = 40;
  fit.color = {0.29f, 0.18f, 0.10f, 1};
  fit.align = chalk::TextAlign::MiddleCenter;
  auto shrunk =
      chalk::TextLayout::Build("这一行字太长了，要缩小才能放进框里", fit, {300, 40}, fonts, &atlas, kScale);
  canvas.Frame(10, y + 40, 300, 40);
  canvas.Draw(shrunk, 10, y + 40);
  // The same style now tests the other way of handling overflow: a fixed size of 20 with the end
  // cut, keeping the colour and centring set above.
  fit.best_fit = false;
  fit.ellipsis = true;
  fit.size = 20;
  auto cut = chalk::TextLayout::Build("这段说明太长了，放不下的部分用省略号代替，后面还有很多很多字", fit,
                                      {300, 56}, fonts, &atlas, kScale);
  canvas.Frame(340, y + 56, 300, 56);
  canvas.Draw(cut, 340, y + 56);

  chalk::TextStyle chalk_style;
  chalk_style.font = "hand";
  chalk_style.size = 36;
  chalk_style.color = {0.95f, 0.95f, 0.9f, 1};
  auto board = chalk::TextLayout::Build("今日作业：\n1. 背诵《静夜思》\n2. 练习册第 12 页，3/4 + 1/4 = ?",
                                        chalk_style, {1100, 300}, fonts, &atlas, kScale);
  canvas.Draw(board, 20, 900);
  float x = 20;
  for (int size : {16, 20, 24}) {
    chalk_style.size = static_cast<float>(size);
    auto note =
        chalk::TextLayout::Build("便条：放学后来办公室。", chalk_style, {360, 40}, fonts, &atlas, kScale);
    canvas.Draw(note, x, 990);
    // The notes start at 20, 390 and 760; each is 360 wide, which leaves a gap of 10.
    x += 370;
  }

  // Cost of a layout once its glyphs are cached, and of measuring alone.
  {
    chalk::TextStyle style;
    const int rounds = 2000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
      chalk::TextLayout::Build(paragraph, style, {540, 200}, fonts, &atlas, kScale);
    auto middle = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) chalk::MeasureText(paragraph, style, fonts, 540, kScale);
    auto end = std::chrono::steady_clock::now();
    // Gives the mean time of one call in microseconds; the middle time stamp ends the first loop
    // and starts the second.
    const auto micros = [&](auto a, auto b) {
      return std::chrono::duration<double, std::micro>(b - a).count() / rounds;
    };
    std::printf("layout %.1f us, measure %.1f us (%zu code points)\n", micros(start, middle),
                micros(middle, end), chalk::CodePointCount(paragraph));
  }

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, canvas.width, canvas.height, 24, SDL_PIXELFORMAT_RGB24);
  for (int row = 0; row < canvas.height; ++row) {
    // Rows are addressed by pitch because SDL may pad them beyond width * 3 bytes.
    auto* out = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(row) * surface->pitch;
    for (int x = 0; x < canvas.width * 3; ++x) {
      // Clamping comes before the narrowing to a byte, which would otherwise wrap. The 0.96
      // background becomes 244.8, rounded to 245.
      out[x] = static_cast<uint8_t>(std::lround(
          std::clamp(canvas.rgb[static_cast<size_t>(row) * canvas.width * 3 + x], 0.0f, 1.0f) * 255));
    }
  }
  // Zero means success here; the result is kept so the surface can be freed before it decides the
  // exit status.
  int result = IMG_SavePNG(surface, argv[1]);
  SDL_FreeSurface(surface);
  std::printf("%s: %zu glyphs in %zu atlas pages\n", argv[1], atlas.GlyphCount(), atlas.Pages().size());
  return result == 0 ? 0 : 1;
}
