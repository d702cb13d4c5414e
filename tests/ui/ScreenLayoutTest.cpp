// What the player reads off the screens: a toast never covers a button or a text of the pop-up it shows over,
// the sound switch says its state in words, the road's shut entrances are grey with a lock, and the hearts
// counter is a button to more hearts.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"
#include "progression/guide/BaseGuidePoint.h"
#include "support/GameFixture.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::test {
namespace {

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  Box Cut(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

Box WorldBox(const Node& node) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (glm::vec2 c : node.WorldCorners()) {
    b.x0 = std::min(b.x0, c.x), b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x), b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

// The buttons and the shown texts under a node, by path; with `notes` false, the small notes are left out
// (a pop-up as tall as the screen leaves a toast no other room). What a list's clip hides is not there.
std::vector<std::pair<std::string, Box>> ControlsUnder(Node* node, bool notes,
                                                       Box clip = {-1e9f, -1e9f, 1e9f, 1e9f}) {
  std::vector<std::pair<std::string, Box>> out;
  if (!node || !node->ActiveInHierarchy()) return out;
  Box own = WorldBox(*node).Cut(clip);
  if (own.x1 <= own.x0 || own.y1 <= own.y0) return out;
  for (const auto& component : node->Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    auto* text = dynamic_cast<Text*>(component.get());
    bool shownText = text && !text->Shown().empty() && (notes || text->fontSize > 18);
    if (shownText || dynamic_cast<IPointerClickHandler*>(component.get())) {
      // The shade that closes the pop-up on a tap is no control.
      if ((own.x1 - own.x0) * (own.y1 - own.y0) < 0.4f * 1136 * 640) out.emplace_back(node->Path(), own);
      break;
    }
  }
  if (node->GetComponent<ClipMask>()) clip = own;
  for (size_t i = 0; i < node->ChildCount(); ++i)
    for (auto& control : ControlsUnder(node->Child(i), notes, clip)) out.push_back(std::move(control));
  return out;
}

class ScreenLayout : public GameTest {
 protected:
  void SetUp() override {
    language_ = "en";
    GameTest::SetUp();
  }
  // The toast shown over the open pop-up covers none of its controls, at any moment of its life.
  void ExpectToastClearOf(const std::string& pop, bool notes) {
    Node* open = driver->FindNode(pop);
    ASSERT_TRUE(open) << pop;
    UIRoot::Instance()->ShowMessageCenter("Msg_HangUpGame_Classroom_ItemLvUpFail_NeedResource");
    Node* toast = UIHints::Instance()->SingleToast();
    for (double t : {0.05, 0.3, 1.0, 1.8}) {
      ASSERT_TRUE(Ok(driver->Wait(t < 0.1 ? t : 0.4)));
      ASSERT_TRUE(toast->ActiveInHierarchy()) << pop << " at " << t << " s";
      if (t == 1.0) Shot("toast-over-" + pop);
      Box shown = WorldBox(*toast->Find("Body"));
      Node* row = toast->Find("Body/Row");
      for (size_t i = 0; i < row->ChildCount(); ++i) {
        Box piece = WorldBox(*row->Child(i));
        EXPECT_TRUE(piece.x0 >= shown.x0 && piece.x1 <= shown.x1) << "the message stays on the toast";
      }
      for (const auto& [path, box] : ControlsUnder(open, notes))
        EXPECT_FALSE(shown.Overlaps(box)) << "the toast over " << pop << " covers " << path;
    }
    ASSERT_TRUE(Ok(driver->Wait(1)));
  }
  std::string Shown(const std::string& path) {
    Node* node = driver->FindNode(path);
    Text* text = node && node->ActiveInHierarchy() ? node->GetComponent<Text>() : nullptr;
    return text ? text->Shown() : std::string();
  }
};

TEST_F(ScreenLayout, AToastCoversNoButtonOrTextOfThePopUpBeneath) {
  ASSERT_TRUE(ReachMap(1, true));
  ASSERT_TRUE(Ok(driver->Until("Pop_Sign", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  ExpectToastClearOf("Pop_Sign", false);
  // The settings and the hearts offer leave room for the toast; the shop and the missions fill the screen.
  for (auto [name, notes] : {std::pair{PopWindowName::Pop_Setting, true},
                             {PopWindowName::Pop_Shop, false},
                             {PopWindowName::Pop_Mission, false},
                             {PopWindowName::Pop_AwardByAds_HP, true}}) {
    PopWindowManager::Instance().ClearProcess(true);
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
    PopWindowManager::Instance().OpenWindow(name);
    ASSERT_TRUE(Ok(driver->Until(EnumName(name), 5)));
    ASSERT_TRUE(Ok(driver->Wait(0.8)));
    ExpectToastClearOf(EnumName(name), notes);
  }
}

TEST_F(ScreenLayout, ASecondToastStandsClearOfTheFirst) {
  ASSERT_TRUE(ReachMap());
  UIHints* hints = UIHints::Instance();
  hints->ShowTextQ("first");
  hints->ShowTextQ("second");
  ASSERT_TRUE(Ok(driver->Wait(1.3)));
  std::vector<Node*> toasts = hints->LiveToasts();
  ASSERT_EQ(toasts.size(), 2u) << "queued toasts show";
  EXPECT_FALSE(WorldBox(*toasts[0]).Overlaps(WorldBox(*toasts[1])));
}

TEST_F(ScreenLayout, TheSoundSwitchSaysOnOrOff) {
  ASSERT_TRUE(ReachMap());
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/TopBar/Settings")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Setting", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  const std::string on = "Pop_Setting/Frame/Sound/State/On/Word/Text",
                    off = "Pop_Setting/Frame/Sound/State/Off/Word/Text";
  EXPECT_EQ(Shown(on), "On");
  EXPECT_EQ(Shown(off), "");
  ASSERT_TRUE(Ok(driver->Tap("Pop_Setting/Frame/Sound")));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_EQ(Shown(on), "");
  EXPECT_EQ(Shown(off), "Off");
  ASSERT_TRUE(Ok(driver->Tap("Pop_Setting/Frame/Sound")));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_EQ(Shown(on), "On");
}

TEST_F(ScreenLayout, TheRoadShowsShutEntrancesAndItsHeartsOpenTheHeartsOffer) {
  ASSERT_TRUE(ReachMap());
  for (const char* entrance : {"Window_ChooseLevel/Bottom/Office", "Window_ChooseLevel/Bottom/Classroom"}) {
    Node* button = driver->FindNode(entrance);
    ASSERT_TRUE(button) << entrance;
    EXPECT_TRUE(button->GetComponent<Image>()->grey) << entrance << " is shut on a new save";
    Node* lock = button->Find("Lock");
    EXPECT_TRUE(lock && lock->ActiveInHierarchy()) << entrance << " shows its lock, not colour alone";
  }
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/TopBar/Stamina")));
  EXPECT_TRUE(Ok(driver->Until("Pop_AwardByAds_HP", 3)));
}

// The guide's hand points at the road's entrances from a side where it shows whole: the office button stands
// so near the left edge that the hand comes from its right.
TEST_F(ScreenLayout, TheGuidesHandShowsWholeBesideTheRoadsEntrances) {
  ASSERT_TRUE(ReachMap());
  Node* screen = UIRoot::Instance()->GetNode();
  const Box shown = WorldBox(*screen);
  for (auto [entrance, fromRight] : {std::pair{"Window_ChooseLevel/Bottom/Office", true},
                                     {"Window_ChooseLevel/Bottom/Classroom", false}}) {
    Node* button = driver->FindNode(entrance);
    ASSERT_TRUE(button) << entrance;
    GuideSystem::HandAim aim = GuideSystem::GuidePoint::PointingAt(button);
    EXPECT_EQ(aim.fromRight, fromRight) << entrance;
    UIRoot::Instance()->ShowHandTipClick(aim.position, 0, aim.fromRight);
    Box hand = WorldBox(*UIRoot::Instance()->m_HandTip.Get());
    EXPECT_GE(hand.x0, shown.x0) << entrance;
    EXPECT_LE(hand.x1, shown.x1) << entrance;
    EXPECT_TRUE(hand.Overlaps(WorldBox(*button))) << "the hand's tip touches " << entrance;
  }
  UIRoot::Instance()->HideHandTip();
}

}  // namespace
}  // namespace chalk::test
