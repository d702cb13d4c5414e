// The classroom played by taps, swipes and time: a swipe wakes a sleeper and takes books, the collectors earn
// on their own, an item levels up by a tap, the month test and the final exam pay, the plane pays for an ad,
// stamina comes back while its counter shows and refills for an ad, and coming back pays offline income.
#include <cstdlib>
#include <string>

#include "core/economy/PlayerDataCtrl.h"
#include "core/numbers/BigDecimal.h"
#include "core/time/TimeHelp.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "school/ClassroomFixture.h"
#include "school/classroom/Classroom.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/common/School.h"
#include "school/dialogue/Dialogue.h"
#include "school/offline/Offline.h"
#include "school/students/Student.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenManagers.h"

using namespace chalk;
using chalk::test::ClassroomTest;

namespace {

class ClassroomPlay : public ClassroomTest {
 protected:
  GameView_HangUp* View() {
    return dynamic_cast<GameView_HangUp*>(
        GameViewManager::Instance().FindView(GameViewName::GameView_HangUp));
  }
  glm::vec2 At(Node* node) { return Canvas::Current()->WorldToWindow(node->WorldPosition()); }
  std::string Points() { return PlayerDataCtrl::Instance().LearnPoint(); }
  bool Gained(const std::string& before) { return !BigDecimal::IsBiggerOrEqualThan(before, Points()); }
  // Waits until some student sleeps; null when none does within the time.
  Student* Sleeper(double seconds) {
    for (int i = 0; i < seconds * 4; ++i) {
      for (Student* student : View()->GetActiveStudents())
        if (student->IsAsleep()) return student;
      if (!driver->Wait(0.25).ok) break;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(ClassroomPlay, ASwipeWakesASleeperAndTakesItsBooks) {
  EnterClassroom(30, "0");
  if (HasFatalFailure()) return;
  Student* sleeper = Sleeper(90);
  ASSERT_TRUE(sleeper) << "nobody fell asleep";
  sleeper->_Data->nowBookNumber = 3;
  sleeper->UpdateBookUI();
  const std::string before = Points();
  Node* counter = driver->FindNode("Window_HangUp/LearnPoint/Value");
  ASSERT_TRUE(counter);
  const std::string shownBefore = counter->GetComponent<Text>()->Shown();
  glm::vec2 at = At(sleeper->GetNode());
  ASSERT_TRUE(Ok(driver->Drag(at.x - 30, at.y, at.x + 30, at.y, 0.3)));
  EXPECT_FALSE(sleeper->IsAsleep());
  EXPECT_LT(sleeper->_Data->nowBookNumber, 3);
  EXPECT_TRUE(Gained(before)) << before << " -> " << Points();
  // The gain flies to the counter, which then shows a new total.
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_NE(counter->GetComponent<Text>()->Shown(), shownBefore);
}

TEST_F(ClassroomPlay, CollectorsEarnWithoutATouchAndItemsLevelUpByATap) {
  EnterClassroom(30, "0");
  if (HasFatalFailure()) return;
  std::string before = Points();
  ASSERT_TRUE(Ok(driver->Wait(15)));
  EXPECT_TRUE(Gained(before)) << "the collectors took no books";

  auto& items = ClassroomAbilityCtrl::Instance();
  Player().learnPoint = "100000";
  const int level = items.CurrentLevel(1003);
  const std::string value = items.GetItemBonusValue(1003).lastValue;
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/ItemPanel/List/Content/Item1003/Buy")));
  EXPECT_EQ(items.CurrentLevel(1003), level + school::Config().m_HangupLevelUpTimes);
  EXPECT_FALSE(BigDecimal::IsBiggerOrEqualThan(Points(), "100000"));
  EXPECT_NE(items.GetItemBonusValue(1003).lastValue, value);
}

TEST_F(ClassroomPlay, TheMonthTestAndTheFinalExamPay) {
  EnterClassroom(30, "0");
  if (HasFatalFailure()) return;
  // Thirty days left: the next school day brings the month-test gift.
  Player().dayRemaining = 30;
  ASSERT_TRUE(Ok(driver->Wait(school::Config().SecondPerDay + 0.5)));
  ASSERT_TRUE(driver->FindNode("Window_HangUp/MonthGift"));
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/MonthGift")));
  ASSERT_TRUE(Ok(driver->Until("Pop_MonthTest", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  std::string before = Points();
  ASSERT_TRUE(Ok(driver->Tap("Pop_MonthTest/Frame/Get")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_TRUE(Gained(before)) << "the month test paid nothing";

  // The last day: the final exam opens, the class writes it, the reward is taken.
  Player().dayRemaining = 0;
  ASSERT_TRUE(Ok(driver->Until("Pop_FinalTest", school::Config().SecondPerDay + 2)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_FinalTest/Frame/Testing/Before/Start")));
  Node* get = nullptr;
  for (int i = 0; i < 60 && !(get = driver->FindNode("Pop_FinalTest/Frame/Result/Buttons/Ready/Get")); ++i)
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(get) << "the exam's results never came";
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  Shot("final_exam");
  before = Points();
  ASSERT_TRUE(Ok(driver->Tap("Pop_FinalTest/Frame/Result/Buttons/Ready/Get")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_TRUE(Gained(before)) << "the final exam paid nothing";
  EXPECT_EQ(Player().dayRemaining, static_cast<float>(school::Config().MatriculateCycle));
}

// In English the exam's countdown counts the last day apart from the others.
class EnglishClassroom : public ClassroomPlay {
 protected:
  void SetUp() override {
    language_ = "en";
    ClassroomPlay::SetUp();
  }
};

TEST_F(EnglishClassroom, TheExamCountdownSaysDayForOneAndDaysForMore) {
  EnterClassroom(10, "0");
  if (HasFatalFailure()) return;
  auto days = [&] {
    return driver->FindNode("Window_HangUp/ExamCountdown/Days")->GetComponent<Text>()->text;
  };
  Player().dayRemaining = 3;
  ASSERT_TRUE(Ok(driver->Wait(school::Config().SecondPerDay + 0.5)));
  EXPECT_EQ(days(), "2 days");
  ASSERT_TRUE(Ok(driver->Wait(school::Config().SecondPerDay)));
  EXPECT_EQ(days(), "1 day");
}

TEST_F(ClassroomPlay, ThePlaneFliesByAndPaysForAnAd) {
  EnterClassroom(30, "0");
  if (HasFatalFailure()) return;
  Node* plane = nullptr;
  for (int i = 0; i < 80 && !(plane = driver->FindNode("GameView_HangUp/Room/PlaneLayer/Plane")); ++i)
    ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_TRUE(plane) << "no plane within 80 s";
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_TRUE(Ok(driver->Tap("GameView_HangUp/Room/PlaneLayer/Plane")));
  ASSERT_TRUE(Ok(driver->Until("Pop_PlaneBonus", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  const std::string before = Points();
  ASSERT_TRUE(Ok(driver->Tap("Pop_PlaneBonus/Frame/Get")));
  ASSERT_TRUE(Ok(driver->Wait(4)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_TRUE(Gained(before)) << "the plane paid nothing";
}

TEST_F(ClassroomPlay, StaminaComesBackWhileItsCounterShowsAndRefillsForAnAd) {
  EnterClassroom(20);
  if (HasFatalFailure()) return;
  // Three hearts and three and a third cycles since the stamp: three hearts are paid at once.
  const int cycle = static_cast<int>(school::Config().HpRecoverCycle);
  Player().heartPoint = 3;
  Player().lastRecoverHP_Timestamp = TimeHelp::NowTimeStampTicks() - 3 * cycle - cycle / 3;
  ASSERT_TRUE(Ok(driver->Wait(1.2)));
  EXPECT_EQ(PlayerDataCtrl::Instance().HeartPoint(), 6);
  Node* timer = driver->FindNode("Window_HangUp/HeartPoint/Recover");
  ASSERT_TRUE(timer);
  EXPECT_NE(timer->GetComponent<Text>()->Shown().find("后+1"), std::string::npos);

  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/HeartPoint")));
  ASSERT_TRUE(Ok(driver->Until("Pop_AwardByAds_HP", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_AwardByAds_HP/Frame/Ad")));
  ASSERT_TRUE(Ok(driver->Wait(4)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_GE(PlayerDataCtrl::Instance().HeartPoint(), 6 + school::Config().Bonus_Shop_Ad);
  EXPECT_FALSE(driver->IsOpen("Pop_AwardByAds_HP"));
}

TEST_F(ClassroomPlay, ComingBackPaysTheOfflineIncome) {
  EnterClassroom(20, "0");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Ok(driver->Away(20 * 60)));
  ASSERT_TRUE(Ok(driver->Until("Pop_OffLineBonus", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  auto* offline =
      dynamic_cast<Pop_OffLineBonus*>(PopWindowManager::Instance().FindPop(PopWindowName::Pop_OffLineBonus));
  ASSERT_TRUE(offline);
  EXPECT_GE(offline->_offLineMinu, 19);
  const std::string offered = offline->_basicBonus;
  const std::string before = Points();
  ASSERT_TRUE(Ok(driver->Tap("Pop_OffLineBonus/Frame/Claim")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_TRUE(BigDecimal::IsBiggerOrEqualThan(Points(), BigDecimal::Add(before, offered)))
      << before << " + " << offered << " -> " << Points();
}

#include "school/stamina/Stamina.h"
#include "support/LogGuard.h"

// A recovery stamp that lies after now (a clock set back) is reported and pulled back to now before the
// time until full is counted: every missing heart then takes a whole cycle.
TEST_F(ClassroomPlay, AStaminaStampInTheFutureIsPulledBackToNow) {
  ReachMap();
  if (HasFatalFailure()) return;
  chalk::test::ExpectLog("体力恢复开始时间 超过了 当前时间");
  Player().heartPoint = HPHelper::GetMaxHP() - 3;
  const int now = HPHelper::Now();
  Player().lastRecoverHP_Timestamp = now + 500;
  EXPECT_EQ(HPHelper::GetFullHpNeedSecond(), 3 * HPHelper::GetRecoverCycle());
  EXPECT_LE(Player().lastRecoverHP_Timestamp, HPHelper::Now());
  EXPECT_GE(Player().lastRecoverHP_Timestamp, now);
}

// The window shows the staff's title on the office button (once the office is open) and follows its rises,
// shows the stars as they are when it opens, and marks the way out while the last opened level still holds
// its gift.
TEST_F(ClassroomPlay, TheWindowShowsTheTitleTheStarsAndTheGiftHint) {
  EnterClassroom(30, "0", [] {
    LocalDataCtrl::Instance()._PlayerData->starPoint = 37;
    LocalDataCtrl::Instance()._PlayState->PlayRiddleStates.Get(1012).ClearCount = 1;
  });
  if (HasFatalFailure()) return;
  Node* badge = driver->FindNode("Window_HangUp/ItemPanel/Office/Title");
  ASSERT_TRUE(badge);
  auto shownTitle = [badge] { return badge->GetComponent<DisplayChildSwitchTool>()->CurrentIndex(); };
  auto& titles = TeacherProfessionalCtrl::Instance();
  const int title = titles.CurrentPLv();
  EXPECT_EQ(shownTitle(), title);
  ASSERT_TRUE(badge->Child(static_cast<size_t>(title))->ActiveSelf());

  // Enough teacher levels for a higher title: the badge follows the rise at once.
  TeacherCharacterCtrl::_State()._Dic.front()->Lv += 40;
  const int raised = titles.CurrentPLv();
  ASSERT_GT(raised, title);
  EXPECT_EQ(shownTitle(), raised);

  Node* stars = driver->FindNode("Window_HangUp/StarPoint/Value");
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->GetComponent<Text>()->Shown(), "37");

  // The mark may be hidden: it is found through its shown button.
  Node* patrol = driver->FindNode("Window_HangUp/ItemPanel/Patrol");
  ASSERT_TRUE(patrol);
  Node* gift = patrol->FindDeep("Gift");
  ASSERT_TRUE(gift);
  // A level with a gift becomes the last one opened, not yet cleared.
  RiddleCtrl& riddles = RiddleCtrl::Instance();
  int32_t withGift = 0;
  for (int32_t id = 1001; id < 1400 && !withGift; ++id)
    if (auto* row = riddles.FindLevelConfig(std::to_string(id)); row && row->BonusIsEnable()) withGift = id;
  ASSERT_NE(withGift, 0) << "no level holds a gift";
  for (RiddleLevelState& state : Play().PlayRiddleStates._List)
    if (state.ID > withGift) state.IsUnlock = false;
  RiddleLevelState* state = riddles.FindRiddlePlayState(std::to_string(withGift));
  ASSERT_TRUE(state);
  state->IsUnlock = true;
  state->ClearCount = 0;
  state->SucShowGiftTimes = 0;
  ASSERT_EQ(riddles.GetLastUnlockLevelID(), withGift);
  // The mark shows while the gift waits and goes once it is taken, at the button's next showing.
  for (bool taken : {false, true}) {
    SCOPED_TRACE(taken);
    state->HasGetGift = taken;
    patrol->SetActive(false);
    patrol->SetActive(true);
    EXPECT_EQ(gift->ActiveSelf(), !taken);
  }
}

// After the swipe hint has played, the next swipe over the room makes the cheapest item in view point at
// itself.
TEST_F(ClassroomPlay, ASwipeAfterTheSwipeHintPointsAtTheCheapestItem) {
  EnterClassroom(30, "0");
  if (HasFatalFailure()) return;
  Node* notice = driver->FindNode("GameView_HangUp/Room/Notice");
  ASSERT_TRUE(notice);
  auto* hints = notice->GetComponent<Classroom_NoticeGuide>();
  ASSERT_TRUE(hints);
  hints->ShowSlipStudentAnim();
  ASSERT_EQ(hints->_ShowHandTipsCountForClick, 1);
  Node* room = driver->FindNode("GameView_HangUp/Room/TrailRange");
  ASSERT_TRUE(room);
  glm::vec2 at = At(room);
  ASSERT_TRUE(Ok(driver->Drag(at.x - 120, at.y, at.x + 120, at.y, 0.3)));
  EXPECT_EQ(hints->_ShowHandTipsCountForClick, 0);
  EXPECT_LT(hints->_Timer, 1.0f);
  // Every item is at level 1: the first in id order points.
  Node* item = driver->FindNode("Window_HangUp/ItemPanel/List/Content/Item1001");
  ASSERT_TRUE(item);
  Node* hand = item->FindDeep("Hand");
  ASSERT_TRUE(hand);
  EXPECT_TRUE(hand->ActiveSelf());
}
