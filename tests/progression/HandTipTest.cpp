// Hand tips on the shipped UI root: a queued tip waits for its element, shows the hand there, goes after its
// duration or at the next press, and a tip whose element never appears is dropped so the ones behind it show.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "progression/handtip/HandTipCtrl.h"
#include "ui/UiFixture.h"

namespace chalk {
namespace {

class HandTips : public test::Ui {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      Tips().OnFrame();
    }
  }
  static HandTipCtrl& Tips() { return HandTipCtrl::Instance(); }
  static bool HandShown() {
    Node* hand = UIRoot::Instance()->m_HandTip.Get();
    return hand && hand->ActiveInHierarchy();
  }
  EventSystem events{scene, canvas};
};

TEST_F(HandTips, ATipWaitsForItsElementThenGoesAfterItsDuration) {
  Node* target = Node::Create("TeacherLevelUp", canvas.Root());
  target->SetActive(false);
  target->SetAnchoredPosition({120, -40});
  Tips().AddClickTip(ClickHandTipInfo("TeacherLevelUp", 1));
  Step(3);
  EXPECT_FALSE(HandShown());
  EXPECT_EQ(Tips().QueueLength(), 1u);
  target->SetActive(true);
  Step(1);
  ASSERT_TRUE(HandShown());
  EXPECT_EQ(Tips().QueueLength(), 0u);
  EXPECT_LT(glm::distance(UIRoot::Instance()->m_HandTip->WorldPosition(), target->WorldPosition()), 0.01f);
  Step(50);
  EXPECT_TRUE(HandShown());
  Step(20);
  EXPECT_FALSE(HandShown());
  EXPECT_EQ(Tips().Excuting(), nullptr);
}

TEST_F(HandTips, ANonPositiveDurationAndAPressBothHideAtTheNextTick) {
  Node* target = Node::Create("Target", canvas.Root());
  Tips().AddClickTip(ClickHandTipInfo(target, -3));
  Step(1);
  EXPECT_EQ(Tips().QueueLength(), 0u);
  Step(2);
  EXPECT_FALSE(HandShown());

  Tips().AddClickTip(ClickHandTipInfo(target, 30));
  Input::Instance().Push({RawEvent::kPointerDown, {10, 10}});
  Step(1);  // shown in the frame of the press
  Input::Instance().Push({RawEvent::kPointerUp, {10, 10}});
  Step(2);
  EXPECT_FALSE(HandShown());
  EXPECT_EQ(Tips().Excuting(), nullptr);
}

TEST_F(HandTips, ATipWhoseElementNeverAppearsIsDroppedAndTheNextOneShows) {
  Node* later = Node::Create("Later", canvas.Root());
  Tips().AddClickTip(ClickHandTipInfo("Nowhere", 2));
  Tips().AddClickTip(ClickHandTipInfo(later, 2));
  Step(60);
  EXPECT_FALSE(HandShown());
  Step(static_cast<int>(HandTipCtrl::kGiveUpSeconds * 60));
  EXPECT_TRUE(HandShown());
  EXPECT_EQ(Tips().QueueLength(), 0u);
}

}  // namespace
}  // namespace chalk
