// The teacher office played by taps: entering it, preparing, collecting the bulbs, recruiting and levelling
// up, the pop-ups around the teachers, and what a restart finds again.
#include <gtest/gtest.h>

#include "school/OfficeFixture.h"
#include "school/office/TeacherOffice.h"

using namespace chalk;
using chalk::test::OfficeTest;

TEST_F(OfficeTest, OfficeOpensFromTheMapWithSixSlots) {
  EnterOffice();
  EXPECT_TRUE(driver->IsOpen("Window_TeacherOffice"));
  EXPECT_EQ(TextAt("Slot_1001/Styles/Active/Level/Text"), "Lv.1");
  EXPECT_TRUE(driver->FindNode("Slot_1002/Styles/Locked"));
  Shot("office");
}

// The first teacher's round: prepare by hand, pick up the bulb, pay the level-up with what it brought.
TEST_F(OfficeTest, PrepareCollectAndLevelUpByTaps) {
  EnterOffice();
  ASSERT_TRUE(Ok(driver->Tap("Slot_1001/Styles/Active/Prepare/Idle")));
  ASSERT_TRUE(Ok(driver->Until("Pop_PrepareLessons", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_PrepareLessons/Frame/Level/Text"), "1级");
  ASSERT_TRUE(Ok(driver->Tap("Pop_PrepareLessons/Frame/Start")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_TRUE(TeacherCharacterCtrl::Instance().IsPreparing("1001"));
  EXPECT_TRUE(driver->FindNode("Slot_1001/Styles/Active/Prepare/Working"));
  Shot("office_preparing");

  ASSERT_TRUE(Ok(driver->Wait(6)));
  EXPECT_FALSE(TeacherCharacterCtrl::Instance().IsPreparing("1001"));
  ASSERT_EQ(Teacher("1001").StorePrepareInfos.size(), 1u);
  Node* bulb = driver->FindNode("Slot_1001/Bulbs/Template");
  ASSERT_TRUE(bulb) << "no bulb shown";
  Shot("office_bulb");
  TapNode(bulb);
  ASSERT_TRUE(Ok(driver->Wait(1.6)));
  EXPECT_EQ(Player().preparePoint, 20);
  EXPECT_TRUE(Teacher("1001").StorePrepareInfos.empty());
  EXPECT_FALSE(driver->FindNode("Slot_1001/Bulbs/Template"));

  ASSERT_TRUE(Ok(driver->Tap("Slot_1001/Styles/Active/Teacher")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Button/Normal/Cost/Text"), "20");
  Shot("office_info");
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(Teacher("1001").Lv, 2);
  EXPECT_EQ(Player().preparePoint, 0);
  EXPECT_EQ(TextAt("Slot_1001/Styles/Active/Level/Text"), "Lv.2");
  // The cool-down of level 2 runs: the next press opens the ad pop-up in place of a level-up.
  EXPECT_GT(TeacherCharacterCtrl::Instance().CheckLvUpCdRemain("1001"), 0);
}

#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "school/schoolmaster/SchoolMasterCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"

TEST_F(OfficeTest, TheOfficeStaysShutBeforeItsLevel) {
  ToMap(1011);
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Office")));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_FALSE(driver->IsOpen("Window_TeacherOffice"));
  EXPECT_TRUE(driver->IsOpen("Window_ChooseLevel"));
}

// A cleared level brings its teacher: announced, recruited with stars in the information pop, and still
// there after a restart.
TEST_F(OfficeTest, ANewTeacherIsAnnouncedRecruitedAndKeptAfterARestart) {
  ToMap(1014, 0, 10);
  OnCompleteRiddleGameArgs cleared("1015");
  EventCentre::Broadcast(GameEventType::OnCompleteRiddleGame, cleared);
  EXPECT_EQ(Teacher("1002").Lv, 0);
  ASSERT_TRUE(Ok(driver->Until("Pop_NewTeacherUnlock", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_NewTeacherUnlock/Frame/Name"), "周老师");
  Shot("office_new_teacher");
  ASSERT_TRUE(Ok(driver->Tap("Pop_NewTeacherUnlock/Frame/Go")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));

  ASSERT_TRUE(Ok(driver->Tap("Slot_1002/Styles/Lv0/Recruit")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Button/Normal/LevelUp/Faces/Up/Label"), "招募");
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Data/Level"), "未招募");
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Progress/Bar/Text"), "可招募");
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Ability/CurYield"), "");
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(Teacher("1002").Lv, 1);
  EXPECT_EQ(Player().starPoint, 7);
  EXPECT_FALSE(driver->IsOpen("Pop_TeacherInfo")) << "recruiting closes the pop";
  EXPECT_EQ(TextAt("Slot_1002/Styles/Active/Level/Text"), "Lv.1");

  // The first one starts preparing; the game is closed and opened again.
  ASSERT_TRUE(Ok(driver->Tap("Slot_1002/Styles/Active/Prepare/Idle")));
  ASSERT_TRUE(Ok(driver->Until("Pop_PrepareLessons", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_PrepareLessons/Frame/Start")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  driver.reset();
  std::string out = RunAgain(
      "tap Window_ChooseLevel/Bottom/Office\nuntil Window_TeacherOffice 5\nwait 1\nlook\ndoc PlayState\n");
  EXPECT_NE(out.find("\"ID\":\"1002\",\"Lv\":1"), std::string::npos) << out.substr(0, 2000);
  // The preparation is kept: running, or finished and waiting (the new run's clock may stand before it).
  EXPECT_NE(out.find("\"BonusValue\":15"), std::string::npos) << "the preparation is kept";
}

// Pressing level-up during the cool-down offers the ad; closing that offer brings the information back.
TEST_F(OfficeTest, TheCoolDownOfferReturnsToTheInformationPop) {
  ToMap(1015, 500);
  Teacher("1001").Lv = 2;
  Teacher("1002").Lv = 2;  // the level sum 4 gives the second title, whose cap is 4
  Teacher("1001").LastLevelUpTimestamp = TeacherCharacterCtrl::Now();
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Office")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  ASSERT_TRUE(Ok(driver->Tap("Slot_1001/Styles/Active/Teacher")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Progress/Bar/Text").find("努力提升资历中"), 0u);
  Shot("office_info_cooldown");
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Until("Pop_ClearLeveUpCD", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(driver->IsOpen("Pop_TeacherInfo"));
  ASSERT_TRUE(Ok(driver->Tap("Pop_ClearLeveUpCD/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  EXPECT_GT(TeacherCharacterCtrl::Instance().CheckLvUpCdRemain("1001"), 0) << "no ad, no change";

  // Again, and this time the ad is watched: the cool-down is gone and the level-up goes through.
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Until("Pop_ClearLeveUpCD", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_ClearLeveUpCD/Frame/OK")));
  WatchAd();
  EXPECT_EQ(TeacherCharacterCtrl::Instance().CheckLvUpCdRemain("1001"), 0);
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  const int points = Player().preparePoint;
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_EQ(Teacher("1001").Lv, 3);
  EXPECT_EQ(Player().preparePoint, points - 34);
}

TEST_F(OfficeTest, TheTimeMachineFinishesEveryPreparationOnceAnAdIsWatched) {
  EnterOffice();
  // Nothing prepares: refused without an ad, and the machine does not start cooling.
  ASSERT_TRUE(Ok(driver->Tap("Top/TimeMachine")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TimeMachine", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_TimeMachine/Frame/Reward")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_FALSE(driver->FindNode("StandIn_Ad/Close"));
  int cd = 0;
  EXPECT_TRUE(TeacherCharacterCtrl::Instance().CheckTimeMachineCDFinish(cd));
  ASSERT_TRUE(Ok(driver->Tap("Pop_TimeMachine/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));

  Teacher("1001").Lv = 3;  // 270 s to prepare
  ASSERT_TRUE(TeacherCharacterCtrl::Instance().StartPrepare("1001", false, true));
  ASSERT_TRUE(Ok(driver->Tap("Top/TimeMachine")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TimeMachine", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("office_time_machine");
  ASSERT_TRUE(Ok(driver->Tap("Pop_TimeMachine/Frame/Reward")));
  WatchAd();
  EXPECT_FALSE(TeacherCharacterCtrl::Instance().IsPreparing("1001"));
  EXPECT_EQ(Teacher("1001").StorePrepareInfos.size(), 1u);
  EXPECT_FALSE(driver->IsOpen("Pop_TimeMachine"));
  EXPECT_FALSE(TeacherCharacterCtrl::Instance().CheckTimeMachineCDFinish(cd));
  EXPECT_GT(cd, 28790);

  // Cooling: the pop says how long, and a press is refused.
  ASSERT_TRUE(Ok(driver->Tap("Top/TimeMachine")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TimeMachine", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_NE(TextAt("Pop_TimeMachine/Frame/Reward/Cooling/Label").find("后可用"), std::string::npos);
  ASSERT_TRUE(Ok(driver->Tap("Pop_TimeMachine/Frame/Reward")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_FALSE(driver->FindNode("StandIn_Ad/Close"));
}
