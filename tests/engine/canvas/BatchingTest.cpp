// How draws become batches: runs on one page join across the scene where nothing between overlaps them,
// overlapping runs keep their order, and clear sprite margins do not count as overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "support/CanvasScene.h"

using namespace chalk;

namespace {

struct Pages {
  Texture a{8, 8, "a"}, b{8, 8, "b"}, c{8, 8, "c"};
};

// One quad per run, its first vertex index telling the run apart.
void AddRun(DrawList& list, Texture* texture, Bounds bounds) {
  Vertex corners[4] = {{{bounds.x0, bounds.y0}, 0, {}},
                       {{bounds.x0, bounds.y1}, 0, {}},
                       {{bounds.x1, bounds.y1}, 0, {}},
                       {{bounds.x1, bounds.y0}, 0, {}}};
  list.AddQuad(texture, corners);
}

// The runs' numbers (by first vertex) in the order the batches draw them.
std::vector<int> DrawnOrder(const DrawList& list) {
  std::vector<int> order;
  for (const Batch& batch : list.Batches())
    for (int i = 0; i < batch.index_count; i += 6) order.push_back(list.Indices()[batch.first_index + i] / 4);
  return order;
}

std::vector<Texture*> BatchPages(const DrawList& list) {
  std::vector<Texture*> pages;
  for (const Batch& batch : list.Batches()) pages.push_back(batch.texture);
  return pages;
}

}  // namespace

TEST(DrawList, RunsJoinEarlierBatchesOnlyWhereNothingBetweenOverlaps) {
  Pages p;
  Texture *a = &p.a, *b = &p.b, *c = &p.c;
  struct Case {
    const char* what;
    std::vector<std::pair<Texture*, Bounds>> runs;
    std::vector<Texture*> batches;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"three seats, each desk, pupil and book stacked: one batch a page",
       {{a, {0, 0, 10, 10}},
        {b, {0, 0, 10, 10}},
        {c, {2, 2, 8, 8}},
        {a, {10, 0, 20, 10}},
        {b, {10, 0, 20, 10}},
        {c, {12, 2, 18, 8}},
        {a, {20, 0, 30, 10}},
        {b, {20, 0, 30, 10}},
        {c, {22, 2, 28, 8}}},
       {a, b, c},
       {0, 3, 6, 1, 4, 7, 2, 5, 8}},
      {"an overlap in between keeps the order",
       {{a, {0, 0, 10, 10}}, {b, {5, 5, 15, 15}}, {a, {8, 8, 12, 12}}},
       {a, b, a},
       {0, 1, 2}},
      {"an overlap further back does not matter",
       {{a, {0, 0, 10, 10}}, {b, {5, 5, 15, 15}}, {a, {50, 50, 60, 60}}, {b, {52, 52, 58, 58}}},
       {a, b},
       {0, 2, 1, 3}},
      {"an untextured run joins like any other",
       {{nullptr, {0, 0, 10, 10}}, {a, {20, 0, 30, 10}}, {nullptr, {40, 0, 50, 10}}},
       {nullptr, a},
       {0, 2, 1}},
  };
  for (const Case& test : cases) {
    DrawList list;
    for (const auto& [texture, bounds] : test.runs) AddRun(list, texture, bounds);
    list.Finish();
    EXPECT_EQ(BatchPages(list), test.batches) << test.what;
    EXPECT_EQ(DrawnOrder(list), test.order) << test.what;
    EXPECT_EQ(list.Indices().size(), test.runs.size() * 6) << test.what;
  }
}

TEST(DrawList, ARunOfUnknownExtentIsNeverPassed) {
  Pages p;
  DrawList list;
  AddRun(list, &p.a, {0, 0, 10, 10});
  list.Begin(&p.b);
  list.AddIndex(0);
  list.AddIndex(1);
  list.AddIndex(2);
  AddRun(list, &p.a, {500, 500, 510, 510});
  list.Finish();
  EXPECT_EQ(BatchPages(list), (std::vector<Texture*>{&p.a, &p.b, &p.a}));
}

// Random scenes: whatever joins, two runs that overlap are drawn in the order they came.
TEST(DrawList, OverlappingRunsAlwaysKeepTheirOrder) {
  Pages p;
  Texture* pages[] = {&p.a, &p.b, &p.c};
  std::mt19937 random(7);
  for (int scene = 0; scene < 200; ++scene) {
    DrawList list;
    std::vector<Bounds> runs;
    int count = 2 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      float x = static_cast<float>(random() % 200), y = static_cast<float>(random() % 200);
      float w = static_cast<float>(1 + random() % 40), h = static_cast<float>(1 + random() % 40);
      runs.push_back({x, y, x + w, y + h});
      AddRun(list, pages[random() % 3], runs.back());
    }
    list.Finish();
    std::vector<int> order = DrawnOrder(list);
    ASSERT_EQ(order.size(), runs.size());
    std::vector<int> place(runs.size());
    for (size_t at = 0; at < order.size(); ++at) place[order[at]] = static_cast<int>(at);
    for (int i = 0; i < count; ++i)
      for (int j = i + 1; j < count; ++j)
        if (runs[i].Overlaps(runs[j])) {
          ASSERT_LT(place[i], place[j]) << "scene " << scene;
        }
  }
}

namespace {

// A classroom without the game: rows of seats, each a desk, a pupil from one of two pages, a pile of books
// and a name tag in text, the pupils' boxes overlapping the row behind by their clear tops.
class Room : public test::CanvasScene {
 public:
  explicit Room(bool margins) {
    for (const char* name : {"desks", "pupils_a", "pupils_b", "props"}) {
      auto texture = std::make_shared<Texture>(64, 64, name);
      sources_.push_back(std::make_shared<TextureSource>(
          name, [texture] { return texture; }, true));
    }
    // Seat-sized sprites, clear above the desk (desks) or above the head (pupils).
    desk_ = {"desk", sources_[0], {0, 0, 1, 1}, {86, 111}, {}, {0.5f, 0.5f}, {0, 0, 0, 60}};
    pupil_[0] = {"pupil_a", sources_[1], {0, 0, 1, 1}, {86, 111}, {}, {0.5f, 0.5f}, {4, 0, 4, 14}};
    pupil_[1] = {"pupil_b", sources_[2], {0, 0, 1, 1}, {86, 111}, {}, {0.5f, 0.5f}, {4, 0, 4, 14}};
    book_ = {"book", sources_[3], {0, 0, 1, 1}, {26, 12}, {}, {0.5f, 0.5f}, {}};
    tag_.name = "tag";
    if (!margins)
      for (Sprite* sprite : {&desk_, &pupil_[0], &pupil_[1]}) sprite->margin = {};
    for (int seat = 0; seat < 36; ++seat) Seat(seat);
  }

 private:
  Image* Part(Node* parent, const Sprite& sprite, glm::vec2 at, glm::vec2 size) {
    Node* node = Node::Create(sprite.name, parent);
    node->SetAnchoredPosition(at);
    node->SetSizeDelta(size);
    Image* image = node->AddComponent<Image>();
    if (sprite.source) image->SetSprite(&sprite);
    return image;
  }
  void Seat(int i) {
    Node* seat = Node::Create("Seat", canvas.Root());
    const int column = i % 9, row = i / 9;  // nine seats a row
    seat->SetAnchoredPosition(
        {-344.0f + 86.0f * static_cast<float>(column), 150.0f - 100.0f * static_cast<float>(row)});
    seat->SetSizeDelta({86, 111});
    Part(seat, desk_, {0, 0}, {86, 111});
    Part(seat, pupil_[(i * 7 / 3) % 2], {0, 0}, {86, 111});
    for (int book = 0; book < 3; ++book)
      Part(seat, book_, {30, -30.0f + 7.0f * static_cast<float>(book)}, {26, 12});
    // An untextured name tag under the books.
    Part(seat, tag_, {0, -48}, {60, 10});
  }
  std::vector<std::shared_ptr<TextureSource>> sources_;
  Sprite desk_, pupil_[2], book_, tag_;
};

}  // namespace

TEST(Batching, AFullRoomOfSeatsTakesAFewDrawCalls) {
  int with_margins = 0, without = 0;
  {
    Room room(true);
    room.scene.Frame();
    with_margins = room.device.LastFrame().draw_calls;
    EXPECT_EQ(room.canvas.LastDrawList().Indices().size(), 36u * 6 * 6) << "every quad is drawn once";
  }
  {
    Room boxes(false);
    boxes.scene.Frame();
    without = boxes.device.LastFrame().draw_calls;
  }
  // Four pages and the tags: seats of the two pupil pages alternate, so what lies above each pupil page comes
  // twice at most.
  EXPECT_LE(with_margins, 8);
  // Without their clear margins the pupils overlap the row behind, and each row costs its own batches.
  EXPECT_GT(without, 16);
}
