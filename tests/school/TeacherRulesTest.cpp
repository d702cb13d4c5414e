// The teachers' rules on a running game: records, preparations and their store, level-up checks, the title,
// the supply, the time machine and the bulbs' requests.
#include <gtest/gtest.h>

#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "school/OfficeFixture.h"
#include "school/office/TeacherOffice.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "support/LogGuard.h"
#include "ui/screens/ScreenManagers.h"

using namespace chalk;
using chalk::test::OfficeTest;

namespace {

class TeacherRules : public OfficeTest {
 protected:
  TeacherCharacterCtrl& Ctrl() { return TeacherCharacterCtrl::Instance(); }
  std::vector<std::string> bonuses_;
};

TEST_F(TeacherRules, RecordsPreparationsAndTheirStore) {
  ToMap(1012);
  auto& ctrl = Ctrl();
  EXPECT_EQ(Teacher("1001").Lv, 1) << "the first teacher is always recruited";
  EXPECT_EQ(Teacher("1004").Lv, -1);
  EXPECT_FALSE(ctrl.IsTeacherUnlocked("1004"));

  // A teacher not yet recruited: true, but nothing starts.
  Teacher("1003").Lv = 0;
  EXPECT_TRUE(ctrl.StartPrepare("1003", false, true));
  EXPECT_FALSE(ctrl.IsPreparing("1003"));

  // Two finished preparations are paid together, in one event, on the next collection.
  auto listener = CallBack<OnGetPreparePointBonusArgs>::Lambda([this](OnGetPreparePointBonusArgs& args) {
    bonuses_.push_back(args._TeacherID + ":" + args._TotalBonus);
  });
  EventCentre::AddListener<OnGetPreparePointBonusArgs>(GameEventType::OnGetPreparePointBonus, listener);
  TeacherCharacterData& first = Teacher("1001");
  first.StorePrepareInfos = {{false, 20, 1, 0, 0}, {false, 15, 2, 0, 0}};
  EXPECT_EQ(ctrl.GetBulbCreateCount("1001"), 3);
  const int before = Player().preparePoint;
  ctrl.GetStorePrepareBonus("1001");
  EXPECT_EQ(Player().preparePoint, before + 35);
  ASSERT_EQ(bonuses_.size(), 1u);
  EXPECT_EQ(bonuses_[0], "1001:35");
  // A store worth nothing is emptied quietly.
  first.StorePrepareInfos = {{false, 0, 1, 0, 0}};
  ctrl.GetStorePrepareBonus("1001");
  EXPECT_TRUE(first.StorePrepareInfos.empty());
  EXPECT_EQ(bonuses_.size(), 1u);

  // A preparation whose start lies ahead of the clock (the clock went back) counts as complete.
  ASSERT_TRUE(ctrl.StartPrepare("1001", false, false));
  first.HandingPrepareInfos.StartTimeStamp = TeacherCharacterCtrl::Now() + 3600;
  ctrl.CheckPrepareBonusState("1001");
  EXPECT_FALSE(first.HasHanding());
  EXPECT_EQ(first.StorePrepareInfos.size(), 1u);
  EventCentre::RemoveListener<OnGetPreparePointBonusArgs>(GameEventType::OnGetPreparePointBonus, listener);
}

TEST_F(TeacherRules, LevelUpChecksAndTheTitle) {
  ToMap(1012, 10000, 50);
  auto& ctrl = Ctrl();
  auto& titles = TeacherProfessionalCtrl::Instance();
  LevelUpResult result = LevelUpResult::Error;
  // The level sum 10 + 8 passes three thresholds at once: one rise from the first title to the fourth.
  const int firstCap = std::stoi(titles.GetPfcByPLv("0")->PLimitTeacherLevel);
  Teacher("1001").Lv = 1;
  ASSERT_EQ(titles.CurrentPLv(), 0);
  Teacher("1001").Lv = 10;
  Teacher("1002").Lv = 8;
  EXPECT_EQ(titles.CurrentPLv(), 3);
  ASSERT_TRUE(Ok(driver->Until("Pop_ProfessionalUp", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_ProfessionalUp/Frame/From/Teacher"), "Lv." + std::to_string(firstCap));
  EXPECT_EQ(TextAt("Pop_ProfessionalUp/Frame/To/Teacher"), "Lv.8");
  Shot("office_title_rise");
  // The title caps teachers at its level: 8 under the fourth.
  EXPECT_FALSE(ctrl.SimulateLevelUpResult("1002", false, result));
  EXPECT_EQ(result, LevelUpResult::Fail_GlobalLvLimit);
  // At the table's last level the teacher's own limit comes first.
  EXPECT_FALSE(ctrl.SimulateLevelUpResult("1001", false, result));
  EXPECT_EQ(result, LevelUpResult::Fail_SelfLvLimit);
  EXPECT_TRUE(ctrl.IsMaxLevel("1001"));
  // A locked teacher has no row for its level: the level-up stops with an error, logged.
  chalk::test::ExpectLog("Lv Up Null LvData 1004");
  Teacher("1004").Lv = -1;
  EXPECT_FALSE(ctrl.SimulateLevelUpResult("1004", false, result));
  EXPECT_EQ(result, LevelUpResult::Error);
  int min = 0;
  EXPECT_FALSE(ctrl.GetMinLevelUpCd(min)) << "no cool-down runs";
  // The title never falls.
  Teacher("1002").Lv = 0;
  EXPECT_EQ(titles.CurrentPLv(), 3);
}

TEST_F(TeacherRules, TheSupplyCatchesUpOnMissedTeachersAndTheTimeMachineKeepsItsWait) {
  ToMap(1012);
  auto& ctrl = Ctrl();
  // Levels 15 and 18 were cleared before their teachers could come.
  Play().PlayRiddleStates.Get(1015).ClearCount = 1;
  Play().PlayRiddleStates.Get(1018).ClearCount = 1;
  const int before = Player().preparePoint;
  ctrl.CharacterSupply();
  EXPECT_EQ(Teacher("1002").Lv, 0);
  EXPECT_EQ(Teacher("1003").Lv, 0);
  EXPECT_EQ(Player().preparePoint, before + 30 + 40);
  std::string teacher;
  EXPECT_FALSE(ctrl.CheckLevelCanUnlock("1015", teacher));
  EXPECT_TRUE(ctrl.CheckLevelCanUnlock("1022", teacher));
  EXPECT_EQ(teacher, "1004");

  // A clock set back by days leaves at most one cool-down to wait.
  TeacherState& state = TeacherCharacterCtrl::_State();
  state.TimeMachineSkillFinishCDStamp = TeacherCharacterCtrl::Now() + 5 * 86400;
  int cd = 0;
  EXPECT_FALSE(ctrl.CheckTimeMachineCDFinish(cd));
  EXPECT_EQ(cd, 28800);
  ctrl.ClearTimeMachineCD();
  EXPECT_TRUE(ctrl.CheckTimeMachineCDFinish(cd)) << "a fresh machine is usable at once";
}

// The bulbs shown follow the request: at most twenty, replaced when fewer are asked, topped up when more.
TEST_F(TeacherRules, BulbRequests) {
  EnterOffice();
  Node* node = driver->FindNode("Slot_1001/Bulbs");
  ASSERT_TRUE(node);
  auto* creator = node->GetComponent<PreparePointBulbCreator>();
  ASSERT_TRUE(creator);
  struct Case {
    int request, shown;
  };
  for (Case c : {Case{25, 20}, Case{5, 5}, Case{7, 7}, Case{0, 7}, Case{3, 3}, Case{-1, 0}}) {
    creator->CreateBulbs(c.request);
    ASSERT_TRUE(Ok(driver->Wait(0.1)));
    EXPECT_EQ(creator->_Count(), c.shown) << "request " << c.request;
  }
  // Collecting with nothing shown pays without a flight; a touch during a flight does nothing more.
  Teacher("1001").StorePrepareInfos = {{false, 40, 25, 0, 0}};
  creator->CreateBulbs(Teacher("1001").StorePrepareInfos[0].BulbCount);
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  EXPECT_EQ(creator->_Count(), 20);
  const int before = Player().preparePoint;
  creator->PlayerPickUpGroup();
  EXPECT_TRUE(creator->_IsPicking);
  creator->PlayerPickUpGroup();
  ASSERT_TRUE(Ok(driver->Wait(1.6)));
  EXPECT_FALSE(creator->_IsPicking);
  EXPECT_EQ(Player().preparePoint, before + 40) << "the whole store, whatever the bulbs";
  EXPECT_EQ(creator->_Count(), 0);
}

}  // namespace
