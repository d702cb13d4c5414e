// What the canvas draws, in which order and batches, what it clips and what the pointer hits.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Image.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "support/CanvasScene.h"

using namespace chalk;

namespace {
struct Fixture : test::CanvasScene {
  // A null parent means the canvas root. Positions count from the parent's centre, so a root box
  // at {0, 0} lies under window point (568, 320) at the reference size of 1136 by 640.
  Image* Box(const std::string& name, Node* parent, glm::vec2 pos, glm::vec2 size) {
    Node* node = Node::Create(name, parent ? parent : canvas.Root());
    node->SetAnchoredPosition(pos);
    node->SetSizeDelta(size);
    return node->AddComponent<Image>();
  }
};
}  // namespace

TEST(Canvas, CanvasFollowsTheWindowShape) {
  Fixture f;
  f.canvas.SetWindowSize({1560, 720}, {1560, 720});
  // The height decides: 720 / 640 = 1.125 window pixels to a canvas unit, and 1560 / 1.125 =
  // 1386.67.
  EXPECT_NEAR(f.canvas.Size().x, 1386.67f, 0.1f) << "wider windows keep the height";
  EXPECT_EQ(f.canvas.Size().y, 640);
  f.canvas.SetWindowSize({1280, 800}, {2560, 1600});
  EXPECT_EQ(f.canvas.Size().x, 1136) << "taller windows keep the width";
  // Here the width decides: 1280 / 1136 = 1.127, and 800 / 1.127 = 710.
  EXPECT_EQ(f.canvas.Size().y, 710);
  // The window's centre is the world's origin; its top edge is 5 world units up.
  EXPECT_NEAR(f.canvas.WindowToWorld({640, 0}).y, 5.0f, 1e-4);
}

TEST(Canvas, LaterSiblingsAreOnTopAndDrawOrderLiftsASubtree) {
  Fixture f;
  Image* back = f.Box("Back", nullptr, {0, 0}, {200, 200});
  Image* front = f.Box("Front", nullptr, {0, 0}, {100, 100});
  f.scene.Frame();
  auto hits = f.canvas.Raycast({568, 320});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], front);
  // Back was made first and so lies under Front until this order lifts it. The test runs a frame
  // after each change before it asks for hits again.
  back->GetNode()->AddComponent<DrawOrder>()->order = 10;
  f.scene.Frame();
  EXPECT_EQ(f.canvas.Raycast({568, 320})[0], back);
  back->raycastTarget = false;
  f.scene.Frame();
  // Front is what remains; Back is still there but no longer takes the pointer.
  EXPECT_EQ(f.canvas.Raycast({568, 320}).size(), 1u);
  EXPECT_EQ(f.canvas.Raycast({568, 320}, false).size(), 2u)
      << "covered and untouchable ones are listed on request";
}

// Seats of a room, each with a bubble that must show over the next seat, and a pop-up over the room.
TEST(Canvas, DrawOnTopRisesToTheEndOfItsAreaOnly) {
  Fixture f;
  Node* room = Node::Create("Room", f.canvas.Root());
  // Measured across the room, seat 1 covers x from -50 to 50, the bubble 10 to 70 and seat 2 10 to
  // 110, so the probe at 40 lies in all three.
  Image* seat1 = f.Box("Seat1", room, {0, 0}, {100, 100});
  Image* bubble = f.Box("Bubble", seat1->GetNode(), {40, 0}, {60, 30});
  bubble->GetNode()->AddComponent<DrawOnTop>();
  Image* seat2 = f.Box("Seat2", room, {60, 0}, {100, 100});
  Image* pop = f.Box("Pop", nullptr, {0, 0}, {400, 400});
  pop->raycastTarget = false;
  // Bubble's centre: the canvas centre (568, 320) plus 40 to the right; seat 2 covers it too.
  glm::vec2 at{568 + 40, 320};

  f.scene.Frame();
  EXPECT_EQ(f.canvas.Raycast(at)[0], seat2) << "without an area the bubble draws in place, under seat 2";

  room->AddComponent<OnTopArea>();
  f.scene.Frame();
  auto hits = f.canvas.Raycast(at);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], bubble) << "lifted over the later seat";
  EXPECT_EQ(hits[1], seat2);
  pop->raycastTarget = true;
  f.scene.Frame();
  EXPECT_EQ(f.canvas.Raycast(at)[0], pop) << "and still under what follows the area";

  // A lift inside a lifted subtree keeps to the same area; a hidden one draws nothing.
  pop->raycastTarget = false;
  Image* badge = f.Box("Badge", bubble->GetNode(), {0, 0}, {10, 10});
  badge->GetNode()->AddComponent<DrawOnTop>();
  // Text is the later sibling and would cover Badge; Badge's own DrawOnTop moves it to the end of
  // the area, past Text as well as the bubble.
  Image* text = f.Box("Text", bubble->GetNode(), {0, 0}, {20, 20});
  f.scene.Frame();
  hits = f.canvas.Raycast(at);
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[0], badge);
  EXPECT_EQ(hits[1], text);
  EXPECT_EQ(hits[2], bubble);
  size_t drawn = f.canvas.LastDrawList().Vertices().size();
  bubble->GetNode()->SetActive(false);
  f.scene.Frame();
  EXPECT_EQ(f.canvas.LastDrawList().Vertices().size(), drawn - 3 * 4) << "the bubble and both children";
  EXPECT_EQ(f.canvas.Raycast(at)[0], seat2);
}

// A clear full-screen blocker (a fader, a guide's mask at rest) costs no quad and no draw call, yet takes the
// touch; once coloured it draws again.
TEST(Canvas, ClearGraphicsDrawNothingButStillTakeTouches) {
  Fixture f;
  Image* back = f.Box("Back", nullptr, {0, 0}, {100, 100});
  Image* blocker = f.Box("Blocker", nullptr, {0, 0}, {1136, 640});
  // Set before the first frame, while there is no mesh yet; further down SetColor changes it after
  // a frame has been drawn.
  blocker->color = Color{0, 0, 0, 0};
  f.scene.Frame();
  EXPECT_EQ(f.canvas.LastDrawList().Vertices().size(), 4u) << "only the back";
  EXPECT_EQ(f.canvas.LastDrawList().Batches().size(), 1u);
  EXPECT_EQ(f.canvas.Raycast({568, 320})[0], blocker);
  blocker->SetColor(Color{0, 0, 0, 0.5f});
  f.scene.Frame();
  EXPECT_EQ(f.canvas.LastDrawList().Vertices().size(), 8u);
  back->GetNode()->AddComponent<CanvasGroup>()->alpha = 0;
  f.scene.Frame();
  EXPECT_EQ(f.canvas.LastDrawList().Vertices().size(), 4u) << "a group faded to nothing draws nothing";
}

TEST(Canvas, ClipMaskCutsQuadsAndHits) {
  Fixture f;
  Image* viewport = f.Box("Viewport", nullptr, {0, 0}, {100, 100});
  viewport->GetNode()->AddComponent<ClipMask>();
  viewport->raycastTarget = false;
  // The viewport spans x 518 to 618 in the window and the content 568 to 768, so what shows of the
  // content is 568 to 618.
  Image* content = f.Box("Content", viewport->GetNode(), {100, 0}, {200, 50});
  f.scene.Frame();
  float max_x = 0;
  for (const Vertex& v : f.canvas.LastDrawList().Vertices()) max_x = std::max(max_x, v.position.x);
  EXPECT_NEAR(max_x, 568 + 50, 0.01f) << "the content's right part is cut at the viewport's edge";
  // The point at 608 is in both boxes, and the viewport itself is no raycast target, which leaves
  // one hit. The next point, at 688, is in the content but past the clip.
  EXPECT_TRUE(f.canvas.Raycast({568 + 40, 320}).size() == 1);
  EXPECT_TRUE(f.canvas.Raycast({568 + 120, 320}).empty()) << "what the clip hides cannot be touched";
  (void)content;
}

TEST(Canvas, GroupAlphaAndInactiveNodes) {
  Fixture f;
  Image* image = f.Box("Faded", nullptr, {0, 0}, {10, 10});
  image->color = Color::White();
  auto* group = image->GetNode()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  f.scene.Frame();
  ASSERT_FALSE(f.canvas.LastDrawList().Vertices().empty());
  uint32_t packed = f.canvas.LastDrawList().Vertices()[0].color;
  // Alpha sits in the top byte: 0.5 * 255 = 127.5, and the tolerance of 1 takes either rounding.
  EXPECT_NEAR(static_cast<int>(packed >> 24), 128, 1) << "alpha is multiplied in";
  // The group shuts out the image on its own node too, although the image is still a raycast
  // target.
  group->blocksRaycasts = false;
  f.scene.Frame();
  EXPECT_TRUE(f.canvas.Raycast({568, 320}).empty());
  image->GetNode()->SetActive(false);
  f.scene.Frame();
  EXPECT_TRUE(f.canvas.LastDrawList().Vertices().empty());
}

TEST(Canvas, SameTextureQuadsShareOneBatch) {
  Fixture f;
  auto page = std::make_shared<Texture>(64, 64, "page");
  auto source = std::make_shared<TextureSource>(
      "page", [page] { return page; }, true);
  Sprite sprite{"s", source, {0, 0, 0.5f, 0.5f}, {32, 32}, {0, 0, 0, 0}, {0.5f, 0.5f}};
  for (int i = 0; i < 50; ++i)
    f.Box("S" + std::to_string(i), nullptr, {i * 4.0f, 0}, {32, 32})->SetSprite(&sprite);
  // The plain box lies over the first S boxes and under the T boxes, so the T quads cannot join
  // the first page batch: S, plain and T make three draw calls.
  f.Box("Plain", nullptr, {0, 0}, {5, 5});
  for (int i = 0; i < 5; ++i)
    f.Box("T" + std::to_string(i), nullptr, {i * 4.0f, 0}, {32, 32})->SetSprite(&sprite);
  f.scene.Frame();
  EXPECT_EQ(f.device.LastFrame().draw_calls, 3);
  EXPECT_EQ(f.device.LastFrame().uploads, 1) << "the page is sent once";
  f.scene.Frame();
  EXPECT_EQ(f.device.LastFrame().uploads, 0);
}

TEST(Image, APictureReleasedWhileHiddenIsLoadedAgainWhenShown) {
  Fixture f;
  // Counts how often the source calls its loader; a Get after Release calls it again.
  int loads = 0;
  auto source = std::make_shared<TextureSource>(
      "picture", [&loads] { return ++loads, std::make_shared<Texture>(16, 16, "picture"); }, false);
  Sprite sprite{"picture", source, {0, 0, 1, 1}, {32, 32}, {0, 0, 0, 0}, {0.5f, 0.5f}};
  Image* image = f.Box("Picture", nullptr, {0, 0}, {32, 32});
  image->SetSprite(&sprite);
  f.scene.Frame();
  ASSERT_EQ(loads, 1);
  // Hidden, released as unused, shown again with its node unchanged: the old mesh must not draw the old
  // texture.
  image->GetNode()->SetActive(false);
  f.scene.Frame();
  source->Release();
  image->GetNode()->SetActive(true);
  f.scene.Frame();
  EXPECT_EQ(loads, 2);
  ASSERT_FALSE(f.canvas.LastDrawList().Batches().empty());
  // Get hands back the texture of the second load, so a mesh kept from before the release would be
  // caught here with a stale pointer.
  EXPECT_EQ(f.canvas.LastDrawList().Batches().front().texture, source->Get());
}

// A graphic that takes its texture straight from a source, as the effects do, with no say in when it loads.
class SourceQuad : public Graphic {
 public:
  // Must be set before the first frame: BuildMesh follows it unchecked.
  std::shared_ptr<TextureSource> source;
  void BuildMesh(Mesh& mesh) override {
    // Get loads the picture if need be, so building the mesh may itself cause a load. With no
    // texture the mesh gets no quad.
    if (Texture* texture = source->Get()) mesh.AddQuad(texture, GetNode()->LocalRect(), {0, 0, 1, 1}, color);
  }
};

TEST(Graphic, NoMeshDrawsATextureReleasedSinceItWasBuilt) {
  Fixture f;
  int loads = 0;
  auto source = std::make_shared<TextureSource>(
      "picture", [&loads] { return ++loads, std::make_shared<Texture>(16, 16, "picture"); }, false);
  Node* node = Node::Create("Quad", f.canvas.Root());
  node->SetSizeDelta({32, 32});
  node->AddComponent<SourceQuad>()->source = source;
  f.scene.Frame();
  ASSERT_EQ(loads, 1);
  source->Release();
  // Nothing on the node changed and the test marks nothing dirty, so the release alone has to
  // bring about a new mesh.
  f.scene.Frame();
  EXPECT_EQ(loads, 2);
  ASSERT_EQ(f.canvas.LastDrawList().Batches().size(), 1u);
  EXPECT_EQ(f.canvas.LastDrawList().Batches().front().texture, source->Get());
}

TEST(Image, AGreyedPictureReleasedUnderItsCopyStillDrawsGrey) {
  Fixture f;
  int loads = 0;
  auto source = std::make_shared<TextureSource>(
      "picture", [&loads] { return ++loads, std::make_shared<Texture>(16, 16, "picture"); }, true);
  Sprite sprite{"picture", source, {0, 0, 1, 1}, {32, 32}, {0, 0, 0, 0}, {0.5f, 0.5f}};
  Image* image = f.Box("Picture", nullptr, {0, 0}, {32, 32});
  image->SetSprite(&sprite);
  image->SetGrey(true);
  for (int i = 0; i < 3; ++i) f.scene.Frame();
  const Texture* grey = f.canvas.LastDrawList().Batches().front().texture;
  ASSERT_NE(grey, source->Peek()) << "drawn from the grey copy";
  // Nothing draws the picture itself, so it may be released as unused: the copy stays and draws on.
  source->Release();
  // Asks for a new mesh, so the grey texture has to be found again and not just redrawn from the
  // old one.
  image->SetDirty();
  f.scene.Frame();
  ASSERT_EQ(f.canvas.LastDrawList().Batches().size(), 1u);
  // Compared with the pointer kept from before; source->Get() would load the picture and spoil the
  // count checked next.
  EXPECT_EQ(f.canvas.LastDrawList().Batches().front().texture, grey);
  EXPECT_EQ(loads, 1) << "the grey copy needs no picture";
}

TEST(Image, SlicedKeepsCornersAndFilledCrops) {
  Fixture f;
  auto page = std::make_shared<Texture>(100, 100, "page");
  auto source = std::make_shared<TextureSource>(
      "page", [page] { return page; }, true);
  Sprite sprite{"frame", source, {0, 0, 1, 1}, {50, 50}, {10, 10, 10, 10}, {0.5f, 0.5f}};
  Image* image = f.Box("Frame", nullptr, {0, 0}, {300, 100});
  image->SetSprite(&sprite);
  image->SetType(ImageType::Sliced);
  f.scene.Frame();
  // Borders of 10 on each side cut the sprite into nine pieces, and each is a quad with four
  // vertices of its own.
  EXPECT_EQ(f.canvas.LastDrawList().Vertices().size(), 9u * 4);
  image->SetType(ImageType::Filled);
  image->SetFillAmount(0.25f);
  f.scene.Frame();
  // Start values beyond the canvas on either side, so the first vertex sets both ends.
  float min_x = 1e9f, max_x = -1e9f;
  for (const Vertex& v : f.canvas.LastDrawList().Vertices()) {
    min_x = std::min(min_x, v.position.x);
    max_x = std::max(max_x, v.position.x);
  }
  EXPECT_NEAR(max_x - min_x, 75, 0.01f) << "a quarter of 300 pixels";
  image->fillMethod = FillMethod::Radial360;
  image->SetFillAmount(0.5f);
  // fillMethod is written directly as a field, so SetDirty makes sure the mesh is built again with
  // the new method.
  image->SetDirty();
  f.scene.Frame();
  EXPECT_GE(f.canvas.LastDrawList().Indices().size(), 6u) << "a half dial is at least two triangles";
}

TEST(Image, AGreySpriteOfAPageThatDroppedItsPixelsIsStillGrey) {
  Fixture f;
  int loads = 0;
  // A page from a bundle: it drops its pixels once uploaded, as the window's renderer does.
  auto source = std::make_shared<TextureSource>(
      "page",
      [&loads] {
        ++loads;
        auto page = std::make_shared<Texture>(4, 4, "page");
        std::fill(page->Pixels().begin(), page->Pixels().end(), 0xff0000ffu);  // opaque red
        return page;
      },
      false);
  Texture* page = source->Get();
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->KeepPixels());
  // Does by hand what an upload would do; the grey copy then finds no pixels and has to load the
  // picture a second time, hence the count of 2 below.
  page->Pixels().clear();
  Sprite sprite{"pale", source, {0, 0, 1, 1}, {32, 32}, {0, 0, 0, 0}, {0.5f, 0.5f}};
  Image* image = f.Box("Pale", nullptr, {0, 0}, {32, 32});
  image->SetSprite(&sprite);
  image->SetGrey(true);
  // Not sent to the device, so the grey region is still waiting for upload.
  f.canvas.rasterise = false;
  f.scene.Frame();
  ASSERT_EQ(f.canvas.LastDrawList().Batches().size(), 1u);
  Texture* grey = f.canvas.LastDrawList().Batches()[0].texture;
  ASSERT_NE(grey, page) << "the grey copy is made from the picture read again";
  EXPECT_EQ(loads, 2);
  ASSERT_EQ(grey->Patches().size(), 1u);
  uint32_t pixel = grey->Patches()[0].pixels[0];
  // The low byte is red and the next one green. The page's own pixels have 0xff and 0x00 there, so
  // an ungreyed copy would fail this.
  EXPECT_EQ(pixel & 0xff, (pixel >> 8) & 0xff);
  EXPECT_FALSE(grey->KeepPixels()) << "the copy drops its pixels after upload too";
}
