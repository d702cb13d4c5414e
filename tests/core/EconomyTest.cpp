/*
 * Exercises PlayerDataCtrl's money, keys, hearts, offline income and awards against real player
 * data. The fixture supplies a small configuration and a UI root whose hints are recorded, so each
 * test can compare three things: the return value, the stored value and the toasts or events
 * raised. Tests often write a field of the stored data directly to set up a limit, then go through
 * the controller.
 */
#include <gtest/gtest.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/EconomyHooks.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/time/TimeHelp.h"
#include "engine/core/Node.h"
#include "sdk/SdkFixture.h"
#include "sdk/tools/Tools.h"
#include "support/LogGuard.h"
#include "ui/root/UIRoot.h"

namespace chalk {
namespace {

// Stands in for the toast display and appends each message to a list owned by the fixture. The
// list has to be attached before the first toast, since ShowText uses the pointer unchecked.
struct RecordingHints : UIHints {
  std::vector<std::string>* out = nullptr;
  void ShowText(const std::string& message) override { out->push_back(message); }
};

class Economy : public test::SdkFixture {
 protected:
  // The configuration goes in before LocalDataCtrl initialises, because new player data starts
  // from it: DefaultLearnPoint is the 300 the first test finds.
  void SetUp() override {
    SdkFixture::SetUp();
    config.DefaultHP = 5;
    config.DefaultLearnPoint = 300;
    config.MatriculateCycle = 100;
    config.LimitOutlineBonus = 120;
    // The singleton gets the address of a fixture member, so it is valid for the length of one
    // test.
    LocalConfigsCtrl::Instance()._GameConfig = &config;
    TimeHelp::Instance().Init();  // synced
    // The toasts land in a UI root of their own.
    Node* ui = Node::Create("UIRoot");
    auto* root = ui->AddComponent<UIRoot>();
    auto* hints = ui->AddComponent<RecordingHints>();
    hints->out = &toasts;
    root->_UIHints = hints;
    LocalDataCtrl::Instance().Initialize();
  }
  PlayerDataCtrl& ctrl = PlayerDataCtrl::Instance();
  // A function rather than a stored reference, because the player data exists only once SetUp has
  // initialised it.
  PlayerData& data() { return *LocalDataCtrl::Instance()._PlayerData; }
  std::vector<std::string> toasts;
  GameConfig config;
};

// An award with free choice of kind and amount, both as text, so that unknown kinds and zero
// amounts can be tried.
struct Award : IAwardConfig {
  std::string type, value;
  Award(std::string t, std::string v) : type(std::move(t)), value(std::move(v)) {}
  std::string GetAwardType() const override { return type; }
  std::string GetAwardValue() const override { return value; }
};

TEST_F(Economy, LearnPointsNeverGoNegativeAndLoseTheirFractionFromABillion) {
  // 300 - 500 would be negative, so the call is refused and the balance stays. After adding 200
  // the same spending lands exactly on 0, which is allowed.
  EXPECT_FALSE(ctrl.AppendLearnPoint("-500", false));
  EXPECT_EQ(ctrl.LearnPoint(), "300");
  EXPECT_TRUE(ctrl.AppendLearnPoint("200", false));
  EXPECT_TRUE(ctrl.AppendLearnPoint("-500", false));
  EXPECT_EQ(ctrl.LearnPoint(), "0");
  data().learnPoint = "999999998.5";
  EXPECT_TRUE(ctrl.AppendLearnPoint("0.25", false));
  EXPECT_EQ(ctrl.LearnPoint(), "999999998.75");
  // 999999999.5 + 1 is 1000000000.5. The sum has reached a billion, so the half is dropped, while
  // the smaller balance above kept its .75.
  data().learnPoint = "999999999.5";
  EXPECT_TRUE(ctrl.AppendLearnPoint("1", true));
  EXPECT_EQ(ctrl.LearnPoint(), "1000000000");
  // One toast from five calls: the others passed false or were refused. It shows the amount added,
  // not the balance.
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], "[LearnPoint] +1");
}

TEST_F(Economy, RefusalsRaiseNothingAndShowNothing) {
  int hpEvents = 0;
  EventCentre::AddListener(GameEventType::OnChangeHP_NoArgs, CallBack<>::Lambda([&] { ++hpEvents; }));
  std::vector<std::pair<int, int>> keyEvents;
  EventCentre::AddListener<OnKeyCountChangedArgs>(
      GameEventType::OnKeyCountChanged,
      CallBack<OnKeyCountChangedArgs>::Lambda([&](OnKeyCountChangedArgs& a) {
        keyEvents.push_back({a._PrevCount, a._NowCount});
      }));
  data().heartPoint = 1;
  // Zero is refused just like a loss larger than the one heart left, and neither raises an event.
  EXPECT_FALSE(ctrl.AppendHp(0));
  EXPECT_FALSE(ctrl.AppendHp(-2));
  EXPECT_EQ(hpEvents, 0);
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(ctrl.AppendHp(2));
  EXPECT_EQ(toasts.back(), "[HeartPoint] +2");
  data().keyConut = 0;
  EXPECT_FALSE(ctrl.ReleaseKey(1, false));
  data().keyConut = 2;
  EXPECT_TRUE(ctrl.ReleaseKey(1, false));
  // The refused release with no keys left no entry, so the single event is the step from 2 to 1.
  ASSERT_EQ(keyEvents.size(), 1u);
  EXPECT_EQ(keyEvents[0], std::make_pair(2, 1));
}

// The key event's previous count is the count as read: a negative stored count reads as 0.
TEST_F(Economy, KeyEventsCarryThePreviousCountAsItReads) {
  std::vector<std::pair<int, int>> keyEvents;
  EventCentre::AddListener<OnKeyCountChangedArgs>(
      GameEventType::OnKeyCountChanged,
      CallBack<OnKeyCountChangedArgs>::Lambda([&](OnKeyCountChangedArgs& a) {
        keyEvents.push_back({a._PrevCount, a._NowCount});
      }));
  data().keyConut = -3;
  EXPECT_EQ(ctrl.GetKeyCount(), 0);
  // Counting starts from the 0 that is read, not from the stored -3, so the result is 2 and not
  // -1.
  EXPECT_TRUE(ctrl.AddKey(2, false));
  data().keyConut = -1;
  EXPECT_FALSE(ctrl.ReleaseKey(1, false));
  // Releasing nothing succeeds even with no keys and still raises an event, here from 0 to 0.
  EXPECT_TRUE(ctrl.ReleaseKey(0, false));
  EXPECT_EQ(keyEvents, (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}}));
  EXPECT_EQ(ctrl.GetKeyCount(), 0);
}

TEST_F(Economy, OfflineMinutesAndIncome) {
  struct Case {
    int away;
    bool pays;
    int minutes;
  };
  // Under a minute pays nothing, 61 seconds count as one full minute, and 36000 seconds would be
  // 600 minutes but stop at the LimitOutlineBonus of 120.
  for (const Case c : {Case{59, false, 0}, Case{61, true, 1}, Case{36000, true, 120}}) {
    data().offLineBonusFrom_Timestamp = static_cast<int32_t>(L_SDK::Tools::GetNowTimeStamp() - c.away);
    int minutes = -1;
    EXPECT_EQ(ctrl.GetOfflineMinus(minutes), c.pays) << c.away;
    if (c.pays) {
      EXPECT_EQ(minutes, c.minutes) << c.away;
    }
  }
  EconomyHooks::offlineRate = [] { return std::string("3.9"); };
  EconomyHooks::offlineStudentBonus = [] { return 10.0f; };
  // The rate loses its fraction before the multiplication. With the full 3.9 the result would be
  // 42.9 instead of 33.
  EXPECT_EQ(ctrl.GetOffLineBonusValue(10), "33");  // 10 x 3, raised by 10 %
}

TEST_F(Economy, AwardsGrantKnownKindsWithOneToast) {
  Award key("Key", "1"), unknown("Null", "5"), none("StarPoint", "0");
  const int keys = ctrl.GetKeyCount();
  // The call succeeds because one award could be granted. The unknown kind and the zero amount add
  // no toast, and an empty list returns false.
  EXPECT_TRUE(ctrl.GetAwards({&key, &unknown, &none}));
  EXPECT_EQ(ctrl.GetKeyCount(), keys + 1);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], "[Key] +1");
  EXPECT_FALSE(ctrl.GetAwards({}));
}

TEST_F(Economy, AnAbsenceComesOffTheCommitteeOnce) {
  data().ClassCommitteePatrolTimeRemain = 1000;
  data().lastFocusLoseTimestamp = 1700000000;
  data().lastFocusResumeTimestamp = 1700000300;
  ctrl.ReleaseTimeByFocus();
  // The absence lasted 300 seconds, so 1000 becomes 700.
  EXPECT_FLOAT_EQ(data().ClassCommitteePatrolTimeRemain, 700);
  // Back from an ad: no stamps were written, so nothing more comes off.
  ctrl.ReleaseTimeByFocus();
  EXPECT_FLOAT_EQ(data().ClassCommitteePatrolTimeRemain, 700);
  // A resume whose pause was not stamped takes nothing off either.
  data().lastFocusResumeTimestamp = 1700000900;
  // Measured from the old pause stamp this would take off 900 seconds, so a pause that has been
  // counted must not serve again.
  ctrl.ReleaseTimeByFocus();
  EXPECT_FLOAT_EQ(data().ClassCommitteePatrolTimeRemain, 700);
  // The next stamped absence does.
  data().lastFocusLoseTimestamp = 1700001000;
  data().lastFocusResumeTimestamp = 1700001100;
  ctrl.ReleaseTimeByFocus();
  EXPECT_FLOAT_EQ(data().ClassCommitteePatrolTimeRemain, 600);
}

}  // namespace
}  // namespace chalk
