/*
 * Drives a scroll view, and a virtual list built on top of it, with simulated pointer input and
 * direct position changes, then reads the result back from the content node. The list's fixture
 * extends the scroll fixture, so both groups of tests share one view, one content node and the
 * offset read by Y(). Most checks run Frames() first, so that layout, inertia and row recycling
 * have caught up; those made straight after a call show what takes effect at once. The long loops
 * step through a whole list, because recycling has to hold at unaligned offsets as well as at
 * rest.
 */
#include <string>
#include <vector>

#include "engine/canvas/CanvasFixture.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/VirtualList.h"

using namespace chalk;

namespace {

// A 400 x 300 viewport at the canvas centre whose content is anchored along its top edge.
class ScrollTest : public test::CanvasFixture {
 protected:
  void SetUp() override {
    view = Box("Scroll", nullptr, {400, 300});
    scroll = view->AddComponent<ScrollView>();
    content = Box("Content", view, {0, 1000});
    // Stretched to the view's width and hung from its top edge, so the anchored y is the distance
    // scrolled: 0 at the top and 1000 - 300 = 700 at the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    scroll->content = content;
    Frames();
  }
  float Y() const { return content->AnchoredPosition().y; }
  glm::vec2 Middle() { return Window(view); }
  Node* view;
  ScrollView* scroll;
  Node* content;
};

TEST_F(ScrollTest, GetsAClipMaskAndTheWheelStaysInside) {
  EXPECT_NE(view->GetComponent<ClipMask>(), nullptr);
  Push(RawEvent::kPointerMove, Middle());
  Push(RawEvent::kWheel, Middle(), 1);
  Frames();
  EXPECT_FLOAT_EQ(Y(), 0) << "cannot go above the top";
  // One notch moves the content by 40, so -3 gives 120. The 40 single notches below would add 1600
  // and must stop at 700.
  Push(RawEvent::kWheel, Middle(), -3);
  Frames();
  EXPECT_FLOAT_EQ(Y(), 120);
  for (int i = 0; i < 40; ++i) Push(RawEvent::kWheel, Middle(), -1);
  Frames();
  EXPECT_FLOAT_EQ(Y(), 700) << "nor below the bottom";
}

TEST_F(ScrollTest, ElasticEdgeGivesWayLessThanThePointerAndComesBack) {
  // Window y grows downwards and canvas y upwards, so adding 200 pulls the content down and Y()
  // turns negative. The release is a separate Up, which lets the offset be read while the edge is
  // still stretched.
  Drag(Middle(), Middle() + glm::vec2(0, 200), 8, false);
  EXPECT_LT(Y(), -20) << "pulled past the top";
  EXPECT_GT(Y(), -150) << "by less than the pointer moved";
  Up(Middle() + glm::vec2(0, 200));
  Frames(60);
  EXPECT_NEAR(Y(), 0, 0.5f);
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollTest, ClampedNeverLeavesTheContent) {
  scroll->movementType = MovementType::Clamped;
  Drag(Middle(), Middle() + glm::vec2(0, 200), 8, false);
  EXPECT_NEAR(Y(), 0, 0.01f);
  Up(Middle() + glm::vec2(0, 200));
  // A quick upward drag leaves speed behind, so the loop checks both limits on each frame of the
  // glide and not just where it ends.
  Drag(Middle(), Middle() - glm::vec2(0, 140), 2);
  for (int i = 0; i < 300; ++i) {
    Frames();
    ASSERT_GE(Y(), -0.01f);
    ASSERT_LE(Y(), 700.01f);
  }
}

TEST_F(ScrollTest, InertiaCarriesAFlingOnThenStops) {
  Drag(Middle() + glm::vec2(0, 100), Middle() - glm::vec2(0, 50), 3);
  float released = Y();
  Frames(5);
  EXPECT_GT(Y(), released + 10) << "keeps moving after the release";
  Frames(400);
  float rest = Y();
  Frames(10);
  EXPECT_FLOAT_EQ(Y(), rest) << "and comes to rest";
  EXPECT_GE(rest, 0);
  EXPECT_LE(rest, 700.5f);
}

// The scale runs against the offset: y = (1 - position) * 700, so 0 gives 700 and 0.5 gives 350.
TEST_F(ScrollTest, NormalisedPositionReadsAndMovesTheContent) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "1 is the top";
  std::vector<glm::vec2> seen;
  scroll->onValueChanged.Add(Event<glm::vec2>::Listener::Lambda([&](glm::vec2 v) { seen.push_back(v); }));
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Y(), 700);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Y(), 350);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
  Frames();
  // Two positions were set before this frame but one event arrives, carrying the last value:
  // changes are reported once per frame, not by the setter.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FLOAT_EQ(seen[0].y, 0.5f);
  Frames(5);
  EXPECT_EQ(seen.size(), 1u) << "nothing while still";
}

// 50-pixel rows in the 300-pixel view.
class VirtualListTest : public ScrollTest {
 protected:
  void SetUp() override {
    ScrollTest::SetUp();
    // The template is itself a child of the content, which is why child counts below are the pool
    // plus one.
    row = Box("Row", content, {400, 50});
    list = view->AddComponent<VirtualList>();
    list->rowTemplate = row;
    list->cellSize = {0, 50};
    list->bindRow = Delegate<void(Node*, int)>::Lambda([this](Node* node, int index) {
      node->SetTag(std::to_string(index));
      ++binds;
    });
    Frames();
  }
  // Every shown row carries its index, sits at its place, and the shown page is last, in order.
  void ExpectRowsInPlace() {
    glm::ivec2 range = list->ShownRange();
    size_t children = content->ChildCount();
    for (int i = range.x; i < range.y; ++i) {
      Node* shown = list->RowFor(i);
      ASSERT_NE(shown, nullptr) << i;
      ASSERT_TRUE(shown->ActiveSelf());
      ASSERT_EQ(shown->Tag(), std::to_string(i));
      const int line = i / list->cellsPerLine;
      ASSERT_NEAR(InParent(shown).max.y, -50.0f * static_cast<float>(line), 1e-2f);
      // The shown rows take the last places among the siblings. With 8 children and range 0 to 6,
      // row 0 is at 2 and row 5 at 7; the template and spare rows come before them.
      ASSERT_EQ(shown->SiblingIndex(), static_cast<int>(children) - (range.y - i));
    }
  }
  Node* row;
  VirtualList* list;
  int binds = 0;
};

TEST_F(VirtualListTest, KeepsVisibleRowsPlusOneAndRecyclesThemOverAThousand) {
  list->SetCount(1000);
  Frames();
  EXPECT_FALSE(row->ActiveSelf()) << "the template stays hidden";
  EXPECT_FLOAT_EQ(content->Size().y, 50000);
  EXPECT_EQ(list->ShownRange(), glm::ivec2(0, 6));
  ExpectRowsInPlace();
  int pool = list->PoolSize();
  // Six rows fill 300 pixels when aligned, but at offset 37 the view covers 37 to 337 and touches
  // rows 0 to 6, which makes seven.
  EXPECT_LE(pool, 7);
  // Scroll the whole list at a pace that is not a multiple of the row.
  int max_pool = pool;
  for (float y = 0; y <= 49700; y += 37) {
    scroll->SetContentPosition({0, y});
    Frames();
    max_pool = std::max(max_pool, list->PoolSize());
    // An ASSERT inside the helper only leaves the helper, so this wrapper is needed to end the
    // loop at the first bad offset.
    ASSERT_NO_FATAL_FAILURE(ExpectRowsInPlace()) << "at " << y;
  }
  EXPECT_LE(max_pool, 7) << "no row made once warm";
  EXPECT_EQ(list->ShownRange().y, 1000);
  EXPECT_EQ(content->ChildCount(), static_cast<size_t>(max_pool) + 1) << "rows are hidden, never destroyed";
  EXPECT_LT(binds, 1000 + 20) << "each row bound as it comes in";
}

TEST_F(VirtualListTest, ScrollToRefreshAndShrinking) {
  list->SetCount(1000);
  list->ScrollTo(500);
  // No frame has run since SetCount: ScrollTo has to size the content and place the rows itself.
  // 500 * 50 = 25000, while row 999 would need 49950 and stops at 50000 - 300.
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 25000);
  ExpectRowsInPlace();
  ASSERT_NE(list->RowFor(500), nullptr);
  list->ScrollTo(999);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 49700) << "as far as the content allows";
  int before = binds;
  list->Refresh();
  // Refresh binds the rows on show again and leaves the spare ones alone.
  EXPECT_EQ(binds - before, list->ShownCount());
  int pool = list->PoolSize();
  list->SetCount(3);
  Frames();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0) << "back inside the shorter list";
  EXPECT_EQ(list->ShownCount(), 3);
  EXPECT_EQ(list->PoolSize(), pool) << "the rest are spare, not destroyed";
  ExpectRowsInPlace();
}

TEST_F(VirtualListTest, GridLinesHoldSeveralCells) {
  list->cellsPerLine = 4;
  list->cellSize = {100, 50};
  list->SetCount(1000);
  Frames();
  // 1000 cells at 4 per line make 250 lines. Six full lines show 24 cells, and a seventh, partly
  // visible, takes the pool to 28.
  EXPECT_FLOAT_EQ(content->Size().y, 250 * 50);
  EXPECT_EQ(list->ShownRange(), glm::ivec2(0, 24));
  for (float y = 0; y <= 12200; y += 61) {
    scroll->SetContentPosition({0, y});
    Frames();
    ASSERT_LE(list->PoolSize(), 28);
  }
  ExpectRowsInPlace();
  Node* cell = list->RowFor(list->ShownRange().x + 2);
  // The content is 400 wide about its middle, so its left edge is -200 and the third 100-wide cell
  // starts 200 further on.
  EXPECT_NEAR(InParent(cell).min.x, -200 + 200, 1e-3f) << "third in its line";
}

TEST_F(VirtualListTest, HorizontalListsRunLeftToRight) {
  scroll->horizontal = true;
  scroll->vertical = false;
  list->direction = ListDirection::Horizontal;
  // The zero height means the cell fills the view across the scroll direction, checked below as
  // 300. Cells start 90 apart, 80 plus the gap of 10, and the last one has no gap after it.
  list->cellSize = {80, 0};
  list->spacing = {10, 0};
  list->SetCount(1000);
  Frames();
  EXPECT_FLOAT_EQ(content->Size().x, 1000 * 90 - 10);
  for (float x = 0; x <= 89590; x += 53) {
    // Later cells come into view as the content moves left, hence the negative x.
    scroll->SetContentPosition({-x, 0});
    Frames();
    ASSERT_LE(list->PoolSize(), 6);
    glm::ivec2 range = list->ShownRange();
    for (int i = range.x; i < range.y; ++i) {
      Rect r = InParent(list->RowFor(i));
      ASSERT_NEAR(r.min.x, 90.0f * i, 1e-2f);
      ASSERT_FLOAT_EQ(r.Size().y, 300) << "stretched across";
    }
  }
  EXPECT_EQ(list->ShownRange().y, 1000);
}

}  // namespace
