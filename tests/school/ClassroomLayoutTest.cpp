// The classroom's layout at the phone shapes with a full class: every pupil and desk shows whole, the
// window's counters and buttons lie inside the window and clear of each other, of the seats and of the wall's
// pictures, the committee walks the floor clear of them all, and a speech bubble covers no face. And an item
// at the title's cap is grey and says so in words.
#include <algorithm>
#include <string>
#include <vector>

#include "core/numbers/BigDecimal.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "school/ClassroomFixture.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/committee/ClassCommittee.h"
#include "school/common/School.h"

using namespace chalk;
using chalk::test::ClassroomTest;
using chalk::test::Shape;
using chalk::test::ShapeName;

namespace {

// A rectangle in window pixels, y down.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  std::string name;
};

Box RectOf(const Node& node, std::string name) {
  Box box;
  box.name = std::move(name);
  for (glm::vec2 corner : node.WorldCorners()) {
    glm::vec2 p = Canvas::Current()->WorldToWindow(corner);
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

// The node with everything below it, shown or not (badges, labels and timers that come and go included).
Box Extent(const Node& node, std::string name) {
  Box box = RectOf(node, name);
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    Box child = Extent(*node.Child(i), name);
    if (child.x1 - child.x0 < 1 || child.y1 - child.y0 < 1) continue;  // a point-sized helper node
    box.x0 = std::min(box.x0, child.x0);
    box.y0 = std::min(box.y0, child.y0);
    box.x1 = std::max(box.x1, child.x1);
    box.y1 = std::max(box.y1, child.y1);
  }
  return box;
}

bool Overlap(const Box& a, const Box& b) {
  return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 0.5f &&
         std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 0.5f;
}

bool Inside(const Box& inner, const Box& outer) {
  return inner.x0 >= outer.x0 - 0.5f && inner.y0 >= outer.y0 - 0.5f && inner.x1 <= outer.x1 + 0.5f &&
         inner.y1 <= outer.y1 + 0.5f;
}

std::string Show(const Box& b) {
  return b.name + " [" + std::to_string(static_cast<int>(b.x0)) + "," +
         std::to_string(static_cast<int>(b.y0)) + " - " + std::to_string(static_cast<int>(b.x1)) + "," +
         std::to_string(static_cast<int>(b.y1)) + "]";
}

class ClassroomLayout : public ClassroomTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {}
  Node* Window() { return driver->FindNode("Window_HangUp"); }
  Node* View() { return driver->FindNode("GameView_HangUp"); }
};

TEST_P(ClassroomLayout, EverySeatShowsWholeAndNothingCoversIt) {
  auto [w, h, language] = GetParam();
  language_ = language;
  width_ = w;
  height_ = h;
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(EnterClassroom(36));
  ASSERT_TRUE(Window() && View());
  const Box screen{0, 0, static_cast<float>(w), static_cast<float>(h), "the window"};

  // The pupils' pictures are clear 9 canvas pixels at either side and 6 at the top of their seat: what lies
  // within is the pupil and the desk, which must show whole.
  Node* seatsNode = View()->Find("Room/Seats");
  ASSERT_TRUE(seatsNode);
  ASSERT_EQ(seatsNode->ChildCount(), 36u);
  std::vector<Box> seats, faces, bubbles;
  for (size_t i = 0; i < seatsNode->ChildCount(); ++i) {
    Node* seat = seatsNode->Child(i);
    Box box = RectOf(*seat, seat->Name());
    float unit = (box.y1 - box.y0) / 111.0f;
    box.x0 += 9 * unit;
    box.x1 -= 9 * unit;
    box.y0 += 6 * unit;
    seats.push_back(box);
    // The head: the top half of the seat.
    Box face = box;
    face.y1 = box.y0 + 50 * unit;
    faces.push_back(face);
    Node* bubble = seat->Find("Bubble/Render");
    ASSERT_TRUE(bubble) << seat->Name();
    bubbles.push_back(RectOf(*bubble, seat->Name() + "'s bubble"));
  }

  Box panel = RectOf(*Window()->Find("ItemPanel"), "ItemPanel");
  Box room{0, 0, panel.x0, static_cast<float>(h), "the room"};
  std::vector<Box> controls{panel};
  for (const char* name : {"LearnPoint", "StarPoint", "HeartPoint", "ExamCountdown", "MonthGift", "Committee",
                           "ExStudents", "Skill", "SchoolMasterButton", "Answer", "SideMenu/Tab"}) {
    Node* node = Window()->Find(name);
    ASSERT_TRUE(node) << name;
    controls.push_back(Extent(*node, name));
  }
  std::vector<Box> wall;
  for (const char* name :
       {"Room/Window", "Room/Blackboard", "Room/Clock", "Room/Plant", "SchoolMaster/Move/Figure"}) {
    Node* node = View()->Find(name);
    ASSERT_TRUE(node) << name;
    wall.push_back(RectOf(*node, name));
  }
  // The committee at either end of its walk.
  Node* monitor = View()->Find("Room/Front/ClassCommittee");
  ASSERT_TRUE(monitor);
  auto* committee = monitor->GetComponent<ClassCommittee>();
  ASSERT_TRUE(committee);
  const glm::vec2 at = monitor->AnchoredPosition();
  for (glm::vec2 end : {committee->patrolLeft, committee->patrolRight}) {
    monitor->SetAnchoredPosition(end);
    wall.push_back(RectOf(*monitor, "the committee at " + std::to_string(static_cast<int>(end.x))));
  }
  monitor->SetAnchoredPosition(at);

  for (size_t i = 0; i < seats.size(); ++i) {
    EXPECT_TRUE(Inside(seats[i], room)) << Show(seats[i]);
    for (size_t j = i + 1; j < seats.size(); ++j)
      EXPECT_FALSE(Overlap(seats[i], seats[j])) << Show(seats[i]) << " and " << Show(seats[j]);
    for (const Box& other : controls)
      EXPECT_FALSE(Overlap(seats[i], other)) << Show(seats[i]) << " and " << Show(other);
    for (const Box& other : wall)
      EXPECT_FALSE(Overlap(seats[i], other)) << Show(seats[i]) << " and " << Show(other);
    // A bubble stays in the room and off every head, its own included.
    EXPECT_TRUE(Inside(bubbles[i], room)) << Show(bubbles[i]);
    for (const Box& face : faces)
      EXPECT_FALSE(Overlap(bubbles[i], face)) << Show(bubbles[i]) << " and " << Show(face);
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    // The side menu's pull tab tucks its back edge under the window's left edge.
    Box bounds = screen;
    if (controls[i].name == "SideMenu/Tab") bounds.x0 = -1e9f;
    EXPECT_TRUE(Inside(controls[i], bounds)) << Show(controls[i]);
    for (size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(Overlap(controls[i], controls[j])) << Show(controls[i]) << " and " << Show(controls[j]);
    for (const Box& other : wall)
      EXPECT_FALSE(Overlap(controls[i], other)) << Show(controls[i]) << " and " << Show(other);
  }
  for (const Box& thing : wall) EXPECT_TRUE(Inside(thing, room)) << Show(thing);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClassroomLayout,
                         ::testing::Values(std::make_tuple(1136, 640, "en"), std::make_tuple(1280, 800, "en"),
                                           std::make_tuple(1560, 720, "zh")),
                         ShapeName);

// An item at the first title's cap of 8 cannot rise however many points there are: its button is grey and
// names the cap where the price was; an item below the cap that the points pay for stays green with its
// price.
TEST_F(ClassroomTest, AnItemAtTheTitlesCapIsGreyAndSaysSo) {
  // Item 1001 stands at the first title's cap, whatever the table makes it.
  EnterClassroom(20, "100000000", [] {
    ClassroomAbilityCtrl::Instance().GetItemState(1001).lv = ClassroomAbilityCtrl::itemLevelCap();
  });
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  const std::string row = "Window_HangUp/ItemPanel/List/Content/Item";
  Node* capped = driver->FindNode(row + "1001/Buy");
  Node* open = driver->FindNode(row + "1002/Buy");
  ASSERT_TRUE(capped && open);
  EXPECT_TRUE(capped->GetComponent<Image>()->grey);
  EXPECT_EQ(capped->Find("Label")->GetComponent<Text>()->text, school::Lang("职称上限"));
  EXPECT_FALSE(open->GetComponent<Image>()->grey);
  EXPECT_EQ(open->Find("Label")->GetComponent<Text>()->text,
            BigDecimal::ToScientific(ClassroomAbilityCtrl::Instance().GetItemLvUpConsume(1002)));
  // A tap still leads to the office.
  ASSERT_TRUE(Ok(driver->Tap(row + "1001/Buy")));
  EXPECT_TRUE(Ok(driver->Until("Pop_GotoTeacherOffice", 3)));
}

}  // namespace
