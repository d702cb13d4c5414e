// Pictures nothing shows are unloaded before the next screen's load, and come back the same when shown again;
// whatever still points at an unloaded one (a burst of particles, a trail, a mesh not built again) stays
// valid. Grey sprites draw from small sheets of their own regions, not from a grey copy of their page; a
// window that shows no more than one pixel per canvas pixel gets pictures at half size.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/PictureScale.h"
#include "engine/canvas/CanvasFixture.h"
#include "engine/canvas/effects/Effects.h"
#include "support/ZipFile.h"

using namespace chalk;
namespace fs = std::filesystem;

namespace {

// A bundle of two pages, "one.png" with sprite "first" and "two.png" with sprite "second".
class PictureRelease : public test::CanvasFixture {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() / ("chalk-release-" + std::to_string(getpid()) + ".zip");
    const std::string atlas = R"({"sprites": {
      "first": {"size": [20, 20], "page": "one.png", "rect": [0, 0, 2, 2], "page_size": [2, 2]},
      "second": {"size": [20, 20], "page": "two.png", "rect": [0, 0, 2, 2], "page_size": [2, 2]}}})";
    ASSERT_TRUE(test::WriteZip(
        path_, {{"atlas.json", atlas}, {"one.png", test::kTinyPicture}, {"two.png", test::kTinyPicture}}));
    ASSERT_TRUE(Assets::Instance().Mount(path_.string(), "releasing"));
  }
  void TearDown() override {
    Assets::Instance().Unmount("releasing");
    fs::remove(path_);
  }
  static TextureSource& Source(const char* sprite) {
    return *Assets::Instance().FindSpriteIn(sprite, "releasing")->source;
  }
  Image* Showing(const char* name, const char* sprite) {
    Image* image = Box(name, nullptr, {20, 20})->GetComponent<Image>();
    image->SetSprite(std::string(sprite));
    return image;
  }
  const std::vector<Batch>& Batches() { return canvas_.LastDrawList().Batches(); }
  fs::path path_;
};

// Draws one quad of a texture, building its mesh once: nothing but the canvas notices the texture unloaded.
class StillQuad : public Graphic {
 public:
  Texture* texture = nullptr;

 protected:
  void BuildMesh(Mesh& mesh) override { mesh.AddQuad(texture, GetNode()->LocalRect(), {0, 0, 1, 1}, color); }
};

}  // namespace

TEST_F(PictureRelease, ThePreviousScreensPageIsUnloadedBeforeTheNextLoadsAndComesBackTheSame) {
  Image* first = Showing("First", "first");
  Frames(2);
  Texture* one = Source("first").Peek();
  ASSERT_TRUE(one && Source("first").Loaded());
  const std::vector<uint32_t> pixels = one->Pixels();
  ASSERT_EQ(pixels.size(), 4u);
  // The first screen closes; a frame later the second opens, and its page loads.
  first->GetNode()->SetActive(false);
  Frames();
  Image* second = Showing("Second", "second");
  Frames();
  EXPECT_TRUE(one->Unloaded()) << "unseen in the last frame, unloaded before the new page loads";
  EXPECT_TRUE(one->Pixels().empty());
  EXPECT_TRUE(Source("second").Loaded());
  // The first comes back while the second is still shown: it loads into the same texture, as it was.
  first->GetNode()->SetActive(true);
  Frames();
  EXPECT_FALSE(Source("second").Peek()->Unloaded()) << "drawn in the last frame, so kept";
  ASSERT_TRUE(Source("first").Loaded());
  EXPECT_EQ(Source("first").Peek(), one);
  EXPECT_EQ(one->Pixels(), pixels);
  ASSERT_EQ(Batches().size(), 2u);
  EXPECT_EQ(Batches()[0].texture, one);
  // Shown all the while, nothing is unloaded by the engine's pass either; unseen long enough, it is.
  second->GetNode()->SetActive(false);
  Frames();
  int64_t drawn = scene_.GetTime().frame - 1;  // the frame just drawn
  EXPECT_EQ(Assets::Instance().ReleaseUnused(drawn, 600), 0);
  EXPECT_GE(Assets::Instance().ReleaseUnused(drawn + 600, 600), 1) << "the second, unseen for 601 frames";
  EXPECT_TRUE(Source("second").Peek()->Unloaded());
  EXPECT_FALSE(one->Unloaded());
}

TEST_F(PictureRelease, WhatStillPointsAtAnUnloadedPageDrawsItFilledAgain) {
  Node* node = Node::Create("Burst", canvas_.Root());
  auto* burst = node->AddComponent<Particles>();
  burst->sprite = "first";
  burst->count = 3;
  burst->lifetime = {10, 10};
  Node* moving = Node::Create("Trail", canvas_.Root());
  auto* trail = moving->AddComponent<Trail>();
  trail->sprite = "second";
  trail->minDistance = 1;
  for (int i = 0; i < 3; ++i) {
    moving->SetAnchoredPosition({i * 10.0f, 0});
    Frames();
  }
  Texture* one = Source("first").Peek();
  Texture* two = Source("second").Peek();
  ASSERT_TRUE(one && two);
  ASSERT_EQ(Batches().size(), 2u);
  // Unloaded between frames (the engine's pass) while the last frame's list still points at both; the list
  // drawn again (a screenshot does so) skips what has nothing to show.
  Source("first").Release();
  Source("second").Release();
  canvas_.DrawLast();
  Frames();
  EXPECT_EQ(Source("first").Peek(), one);
  EXPECT_EQ(Source("second").Peek(), two);
  EXPECT_FALSE(one->Unloaded());
  EXPECT_FALSE(two->Unloaded());
  EXPECT_EQ(one->Pixels().size(), 4u);
  ASSERT_EQ(Batches().size(), 2u);
  EXPECT_EQ(Batches()[0].texture, one);

  // A mesh made once, never built again: the canvas fills its page again when it is drawn.
  node->SetActive(false);
  moving->SetActive(false);
  Node* still = Node::Create("Still", canvas_.Root());
  still->SetSizeDelta({20, 20});
  auto* quad = still->AddComponent<StillQuad>();
  quad->texture = one;
  Frames();
  Source("first").Release();
  Frames();
  EXPECT_FALSE(one->Unloaded());
  EXPECT_TRUE(Source("first").Loaded());
  EXPECT_EQ(one->Pixels().size(), 4u);
}

TEST(GreySprite, RegionsOfAPageShareASheetAndMatchTheWholePageGreyed) {
  // A 64 x 32 page: two 16 x 16 sprites in different colours, with a border of their own around each.
  int loads = 0;
  auto paint = [](Texture& page) {
    for (int y = 0; y < page.Height(); ++y)
      for (int x = 0; x < page.Width(); ++x)
        page.Pixels()[y * page.Width() + x] = x < 32 ? 0xff2080c0u + static_cast<uint32_t>(y) : 0x80402010u;
  };
  auto source = std::make_shared<TextureSource>(
      "page",
      [&loads, paint] {
        ++loads;
        auto page = std::make_shared<Texture>(64, 32, "page");
        paint(*page);
        return page;
      },
      false);
  Texture* page = source->Get();
  ASSERT_TRUE(page);
  const std::vector<uint32_t> colours = page->Pixels();
  glm::vec4 left{8 / 64.0f, 8 / 32.0f, 24 / 64.0f, 24 / 32.0f},
      right{40 / 64.0f, 8 / 32.0f, 56 / 64.0f, 24 / 32.0f};
  glm::vec4 left_uv = left, right_uv = right;
  Texture* sheet = page->Grey(left_uv);
  ASSERT_NE(sheet, page);
  EXPECT_EQ(page->Grey(right_uv), sheet) << "greyed sprites of one page draw in one batch";
  EXPECT_LE(sheet->Width() * sheet->Height(), 512 * 512) << "a sheet, not a copy of the page";
  EXPECT_TRUE(sheet->Pixels().empty()) << "the sheet keeps no copy; its regions wait for upload as patches";
  ASSERT_EQ(sheet->Patches().size(), 2u);
  // Every pixel of each region, and of the pixel around it, is the page's own greyed.
  struct Expected {
    glm::vec4 uv;
    const Texture::Patch* patch;
    int page_x;  // left of the region's padding on the page
  };
  for (const Expected& region :
       {Expected{left_uv, &sheet->Patches()[0], 7}, Expected{right_uv, &sheet->Patches()[1], 39}}) {
    const Texture::Patch& patch = *region.patch;
    EXPECT_EQ(patch.rect.x, static_cast<int>(std::lround(region.uv.x * sheet->Width())) - 1);
    EXPECT_EQ(patch.rect.y, static_cast<int>(std::lround(region.uv.y * sheet->Height())) - 1);
    ASSERT_EQ(patch.rect.w, 18);
    ASSERT_EQ(patch.rect.h, 18);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) {
        uint32_t p = colours[(7 + y) * 64 + region.page_x + x];
        uint32_t r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff;
        uint32_t grey = (r * 77 + g * 150 + b * 29) >> 8;
        ASSERT_EQ(patch.pixels[y * 18 + x], grey | grey << 8 | grey << 16 | (p & 0xff000000u))
            << x << "," << y;
      }
  }
  EXPECT_EQ(loads, 1);

  // Uploaded (the page dropped its pixels) and unloaded: the made copy is found without the page, a new one
  // reads the page again.
  page->Pixels().clear();
  source->Release();
  glm::vec4 again = left;
  EXPECT_EQ(page->FindGrey(again), sheet);
  EXPECT_EQ(again, left_uv);
  glm::vec4 whole{0, 0, 1, 1};
  EXPECT_EQ(page->FindGrey(whole), nullptr);
  EXPECT_EQ(loads, 1);
  Texture* large = source->Get()->Grey(whole);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(large, sheet) << "there was room left on the sheet";
  EXPECT_EQ(sheet->Patches().size(), 3u);
}

TEST_F(PictureRelease, AGreySpriteDrawsFromItsSheetWhileItsPageIsUnloaded) {
  Image* grey = Showing("Grey", "first");
  grey->SetGrey(true);
  Frames(2);
  ASSERT_EQ(Batches().size(), 1u);
  Texture* sheet = Batches()[0].texture;
  ASSERT_NE(sheet, Source("first").Peek());
  EXPECT_TRUE(sheet->Patches().empty()) << "sent with the frame";
  // Nothing draws the page itself: it is unloaded when another page loads, and the grey sprite stays.
  Showing("Other", "second");
  Frames();
  EXPECT_TRUE(Source("first").Peek()->Unloaded());
  grey->SetDirty();
  Frames();
  EXPECT_TRUE(Source("first").Peek()->Unloaded()) << "the grey sprite did not load its page";
  ASSERT_EQ(Batches().size(), 2u);
  EXPECT_EQ(Batches()[0].texture, sheet);
}

TEST(PictureShrink, AWindowOfOnePixelPerCanvasPixelGetsPicturesAtHalfSizeEachPixelAnAverageOfFour) {
  struct Window {
    int width, height, shrink;
  };
  for (const Window& window : {Window{1136, 640, 2}, Window{1560, 720, 1}, Window{2272, 1280, 1},
                               Window{800, 1280, 2}, Window{1200, 700, 1}})
    EXPECT_EQ(PictureShrinkForWindow(window.width, window.height), window.shrink)
        << window.width << "x" << window.height;
  EXPECT_EQ(PictureShrinkFor(1280, 640), 1) << "a dense window";
  EXPECT_EQ(PictureShrinkFor(640, 640), 2);

  SharedBytes bytes{nullptr, test::kTinyPng, sizeof test::kTinyPng};
  TexturePtr full = Assets::DecodePng(bytes, "full");
  TexturePtr half = DecodePngShrunk(bytes, "half", 2);
  ASSERT_TRUE(full && half);
  ASSERT_EQ(half->Width(), 1);
  ASSERT_EQ(half->Height(), 1);
  // Premultiplied channels averaged (one of the four pixels is clear), rounded to the nearest.
  uint32_t expected = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sum = 2;
    for (uint32_t p : full->Pixels()) sum += (p >> shift) & 0xff;
    expected |= (sum / 4) << shift;
  }
  EXPECT_EQ(half->Pixels()[0], expected);
  EXPECT_EQ(DecodePngShrunk(bytes, "same", 1)->Pixels(), full->Pixels());
}
