/*
 * Checks how layout groups place and size children, how a fitter sizes a node around them, and
 * when rebuilds happen. Tests build a small tree, run Frames and compare rects in the parent's
 * space, where the origin is the middle and y points up. After a group's own field is changed they
 * call ForceRebuild, while changes to child nodes or their elements are picked up by the next
 * frame. The last test gets its tree from a JSON template instead.
 */
#include "engine/canvas/CanvasFixture.h"
#include "engine/canvas/Layout.h"
#include "engine/template/Prefab.h"

using namespace chalk;

namespace {

// Stands in for a text: a preferred size that changes and tells the layout so.
struct Measured : Component, ILayoutElement {
  // Writing this directly tells the layout nothing; once the node has been laid out, change it
  // through Set.
  glm::vec2 size{0, 0};
  glm::vec2 GetPreferredSize() const override { return size; }
  void Set(glm::vec2 value) {
    size = value;
    LayoutRebuilder::MarkDirty(GetNode());
  }
};

class LayoutTest : public test::CanvasFixture {
 protected:
  Node* Parent(glm::vec2 size) { return Box("Parent", nullptr, size); }
};

TEST_F(LayoutTest, RowPlacesChildrenWithPaddingSpacingAndAlignment) {
  Node* parent = Parent({500, 100});
  auto* row = parent->AddComponent<HorizontalLayout>();
  // The two horizontal paddings come first, then the two vertical ones.
  row->padding = {10, 10, 5, 5};
  row->spacing = 20;
  row->childAlignment = ChildAlignment::MiddleCenter;
  Node* kids[3];
  for (auto& kid : kids) kid = Box("Kid", parent, {100, 40});
  Frames();
  // 340 wide in 480 free: starts 70 in from the padding; 40 high in the middle of 90.
  for (int i = 0; i < 3; ++i) {
    Rect r = InParent(kids[i]);
    EXPECT_FLOAT_EQ(r.min.x, -250 + 80 + 120.0f * i) << i;
    EXPECT_FLOAT_EQ(r.max.y, 20) << i;
    EXPECT_FLOAT_EQ(r.Size().x, 100);
  }
  row->childAlignment = ChildAlignment::LowerRight;
  LayoutRebuilder::ForceRebuild(parent);
  // The right edge at 250 less 10 of padding; below, the bottom edge at -50 plus 5.
  EXPECT_FLOAT_EQ(InParent(kids[2]).max.x, 240);
  EXPECT_FLOAT_EQ(InParent(kids[2]).min.y, -45);
}

TEST_F(LayoutTest, ColumnControlsSizesAndSharesTheRestByFlexibility) {
  Node* parent = Parent({200, 300});
  auto* column = parent->AddComponent<VerticalLayout>();
  column->padding = {10, 10, 10, 10};
  column->spacing = 10;
  // The children are created with no size, so the sizes checked below come from the group: 200
  // less 20 of padding gives the width of 180.
  column->controlChildWidth = column->controlChildHeight = true;
  column->forceExpandWidth = true;
  Node* kids[3];
  for (auto& kid : kids) {
    kid = Box("Kid", parent, {0, 0});
    kid->AddComponent<LayoutElement>()->preferredHeight = 50;
  }
  // Of the height of 300, padding takes 20, spacing 20 and the three preferred heights 150. That
  // leaves 110, and only this child has a share in it.
  kids[2]->GetComponent<LayoutElement>()->flexibleHeight = 1;
  Frames();
  EXPECT_FLOAT_EQ(kids[0]->Size().x, 180);
  EXPECT_FLOAT_EQ(kids[0]->Size().y, 50);
  EXPECT_FLOAT_EQ(kids[2]->Size().y, 50 + 110) << "the flexible one takes the free 110";
  EXPECT_FLOAT_EQ(InParent(kids[1]).max.y, 150 - 10 - 60);
  EXPECT_FLOAT_EQ(InParent(kids[2]).min.y, -140);

  // Too little room: sizes go from preferred towards the minimum.
  for (auto& kid : kids) kid->GetComponent<LayoutElement>()->SetMinSize({-1, 20});
  // Padding and spacing take 40 of the 130, leaving 90 for three children that need at least 60
  // and prefer 150, so each gets 30.
  parent->SetSizeDelta({200, 130});
  Frames();
  EXPECT_FLOAT_EQ(kids[0]->Size().y, 30) << "halfway between 20 and 50";
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumns) {
  Node* parent = Parent({330, 400});
  auto* grid = parent->AddComponent<GridLayout>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<Node*> kids;
  // The grid replaces this size with its cell size.
  for (int i = 0; i < 7; ++i) kids.push_back(Box("Cell", parent, {10, 10}));
  Frames();
  EXPECT_EQ(grid->CellCounts(), glm::ivec2(3, 3));
  Rect r = InParent(kids[4]);
  // Index 4 is the second column of the second row, one step of 100 + 10 from the left and from
  // the top.
  EXPECT_FLOAT_EQ(r.min.x, -165 + 110);
  EXPECT_FLOAT_EQ(r.max.y, 200 - 110);
  EXPECT_FLOAT_EQ(r.Size().x, 100);
  EXPECT_FLOAT_EQ(InParent(kids[6]).max.y, 200 - 220);
  // Three rows of 100 and two gaps of 10.
  EXPECT_FLOAT_EQ(grid->GetPreferredSize().y, 320);
  grid->startAxis = GridAxis::Vertical;
  LayoutRebuilder::ForceRebuild(parent);
  // Seven cells in three columns make three rows, so index 4 is the middle cell whichever axis is
  // filled first.
  EXPECT_FLOAT_EQ(InParent(kids[4]).min.x, -165 + 110)
      << "columns first: the fifth is second down the middle";
  EXPECT_FLOAT_EQ(InParent(kids[4]).max.y, 200 - 110);
}

TEST_F(LayoutTest, FitterFollowsChildrenAndRebuildsOnlyWhenDirty) {
  Node* parent = Parent({10, 10});
  auto* column = parent->AddComponent<VerticalLayout>();
  column->padding = {10, 10, 10, 10};
  column->spacing = 5;
  auto* fitter = parent->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
  std::vector<Node*> kids;
  for (int i = 0; i < 3; ++i) kids.push_back(Box("Kid", parent, {80, 30}));
  Frames();
  // Width is 80 + 20 of padding; height is 3 x 30 + 2 x 5 + 20.
  EXPECT_EQ(parent->Size(), glm::vec2(100, 120));

  // The counter is shared by all layouts, so only its change since this point means anything.
  int count = LayoutRebuilder::RebuildCount();
  Frames(10);
  EXPECT_EQ(LayoutRebuilder::RebuildCount(), count) << "a still layout costs nothing";

  Box("Kid", parent, {80, 30});
  Frames();
  EXPECT_EQ(parent->Size(), glm::vec2(100, 155)) << "a child added";
  kids[0]->SetActive(false);
  Frames();
  EXPECT_EQ(parent->Size(), glm::vec2(100, 120)) << "a child hidden";
  kids[1]->SetSizeDelta({120, 60});
  Frames();
  // The 120 wide child sets the width. The heights 60 + 30 + 30, two gaps of 5 and 20 of padding
  // make 150.
  EXPECT_EQ(parent->Size(), glm::vec2(140, 150)) << "a child resized";
  kids[2]->Destroy();
  Frames(2);
  EXPECT_EQ(parent->Size(), glm::vec2(140, 115)) << "a child destroyed";
  count = LayoutRebuilder::RebuildCount();
  Frames(10);
  EXPECT_EQ(LayoutRebuilder::RebuildCount(), count);
}

TEST_F(LayoutTest, PreferredSizesComeFromElementsAndLayoutElementWins) {
  Node* parent = Parent({400, 100});
  auto* row = parent->AddComponent<HorizontalLayout>();
  row->controlChildWidth = row->controlChildHeight = true;
  auto* fitter = parent->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = FitMode::PreferredSize;
  Node* a = Node::Create("A", parent);
  auto* text = a->AddComponent<Measured>();
  text->size = {70, 20};
  Node* b = Node::Create("B", parent);
  b->AddComponent<Measured>()->size = {50, 30};
  b->AddComponent<LayoutElement>()->preferredWidth = 90;
  Frames();
  EXPECT_FLOAT_EQ(a->Size().x, 70);
  EXPECT_FLOAT_EQ(b->Size().x, 90) << "the layout element's opinion is stronger";
  EXPECT_FLOAT_EQ(b->Size().y, 30) << "and leaves the height to the text";
  // 70 + 90: the fitter replaces the width of 400 that the parent was created with.
  EXPECT_FLOAT_EQ(parent->Size().x, 160);
  text->Set({110, 20});
  // A change in a child marks the parent at once, before any frame runs.
  EXPECT_TRUE(LayoutRebuilder::IsDirty(parent));
  Frames();
  EXPECT_FLOAT_EQ(parent->Size().x, 200);
  EXPECT_FLOAT_EQ(InParent(b).min.x, -100 + 110);
}

TEST_F(LayoutTest, NestedGroupsSettleInOneFrame) {
  Node* outer = Parent({300, 10});
  auto* column = outer->AddComponent<VerticalLayout>();
  column->controlChildHeight = true;
  column->spacing = 10;
  auto* fitter = outer->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 2; ++i) {
    // The row starts with no height. Its preferred 40 + 5 + 5 has to be known before the outer
    // column can size and stack it, so sizes must be gathered from the inside out.
    Node* inner = Box("Row", outer, {300, 0});
    inner->AddComponent<HorizontalLayout>()->padding = {0, 0, 5, 5};
    Box("Cell", inner, {50, 40});
  }
  Frames();
  EXPECT_FLOAT_EQ(outer->Size().y, 50 + 10 + 50);
  // The outer node is 110 high, so its top is at 55, and the second row starts 50 + 10 below that.
  EXPECT_FLOAT_EQ(InParent(outer->Child(1)).max.y, 55 - 60);
}

}  // namespace

namespace {

TEST_F(LayoutTest, TemplatesConfigureLayoutsByName) {
  const char* json = R"({"name": "List", "rect": {"size": [200, 10]},
    "VerticalLayout": {"padding": {"left": 10, "top": 4, "bottom": 6}, "spacing": 6,
                       "childAlignment": "UpperCenter"},
    "ContentSizeFitter": {"verticalFit": "PreferredSize"},
    "children": [{"name": "A", "rect": {"size": [50, 20]}, "Image": {}},
                 {"name": "B", "rect": {"size": [50, 20]}, "Image": {},
                  "LayoutElement": {"ignoreLayout": true}},
                 {"name": "C", "rect": {"size": [50, 30]}, "Image": {}}]})";
  auto prefab = Prefab::Parse(json, "List");
  Node* list = prefab->Instantiate(canvas_.Root());
  ASSERT_EQ(prefab->LastProblemCount(), 0);
  Frames();
  // This comes to 66; counting B would add its 20 and another gap of 6.
  EXPECT_FLOAT_EQ(list->Size().y, 4 + 20 + 6 + 30 + 6) << "the ignored child takes no room";
  // No right padding is given, so 190 of the 200 are free. C is centred in them and starts at -20.
  EXPECT_FLOAT_EQ(InParent(list->Find("C")).min.x, -100 + 10 + (190 - 50) * 0.5f);
}

}  // namespace
