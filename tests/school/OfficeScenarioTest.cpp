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
