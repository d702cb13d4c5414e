// The school master played in the classroom: invited by an ad from the HUD button, doubling the teachers'
// pace, running down by the seconds and by the time away, and the permanent master's switch.
#include <gtest/gtest.h>

#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "school/OfficeFixture.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "school/schoolmaster/SchoolMasterCtrl.h"

using namespace chalk;
using chalk::test::OfficeTest;

namespace {

class SchoolMasterTest : public OfficeTest {
 protected:
  void EnterClassroom() {
    ToMap(1012);
    auto& students = Player().studentTotal;
    students.clear();
    for (int i = 0; i < 12; ++i) students.push_back({i % 2, 2});
    HangUpGame_Classroom_Ctrl::Instance()._UnlockState = true;
    ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Classroom")));
    ASSERT_TRUE(Ok(driver->Until("Window_HangUp", 5)));
    ASSERT_TRUE(Ok(driver->Wait(1.5)));
    CloseAnnouncements();
  }
  SchoolMasterCtrl& Master() { return SchoolMasterCtrl::Instance(); }
  SchoolMasterState& State() { return Play().SchoolMasterState; }
};

TEST_F(SchoolMasterTest, AnAdBringsTheMasterWhoDoublesTheTeachersPace) {
  EnterClassroom();
  EXPECT_EQ(TextAt("Window_HangUp/SchoolMasterButton/Time/Text"), "00:00");
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/SchoolMasterButton")));
  ASSERT_TRUE(Ok(driver->Until("Pop_OpenSchoolMasterGP", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("schoolmaster_pop");
  const int levelUpCredit = Teacher("1001").ReleaseLevelUpTime;
  ASSERT_TRUE(Ok(driver->Tap("Pop_OpenSchoolMasterGP/Frame/Reward")));
  WatchAd();
  EXPECT_FALSE(driver->IsOpen("Pop_OpenSchoolMasterGP"));
  EXPECT_TRUE(Master()._IsSchoolMasterWorking);
  EXPECT_GT(Master().GetCountDown(), 290);
  EXPECT_LE(Master().GetCountDown(), 300);
  EXPECT_TRUE(driver->FindNode("SchoolMaster/Move/Figure")) << "the figure walks in";
  EXPECT_TRUE(driver->FindNode("Window_HangUp/SchoolMasterButton/Working"));
  // Every free teacher was sent to prepare, and each working second credits one more.
  EXPECT_TRUE(Teacher("1001").HasHanding());
  ASSERT_TRUE(Ok(driver->Wait(3)));
  EXPECT_GE(Teacher("1001").ReleaseLevelUpTime - levelUpCredit, 3);
  // The first level's preparation at double speed: done and stored in half its time; the master starts the
  // next at his next second.
  ASSERT_TRUE(Ok(driver->Wait(TeacherCharacterCtrl::Instance().GetPrepareTimeNeedTotal("1001") / 2.0)));
  EXPECT_GE(Teacher("1001").StorePrepareInfos.size(), 1u);
  Shot("schoolmaster_classroom");

  // 3300 s and more left: the next ad would reach the hour and is refused without one.
  State().TotalCountDown = 3320;
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/SchoolMasterButton")));
  ASSERT_TRUE(Ok(driver->Until("Pop_OpenSchoolMasterGP", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_OpenSchoolMasterGP/Frame/Reward")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(driver->FindNode("StandIn_Ad/Close"));
  EXPECT_TRUE(driver->IsOpen("Pop_OpenSchoolMasterGP"));
  ASSERT_TRUE(Ok(driver->Tap("Pop_OpenSchoolMasterGP/Frame/Close")));

  // The end: the work stops once, the figure runs out.
  State().TotalCountDown = 1;
  ASSERT_TRUE(Ok(driver->Wait(4)));
  EXPECT_FALSE(Master()._IsSchoolMasterWorking);
  EXPECT_FALSE(driver->FindNode("SchoolMaster/Move/Figure"));
  EXPECT_FALSE(driver->FindNode("Window_HangUp/SchoolMasterButton/Working"));
  EXPECT_EQ(TextAt("Window_HangUp/SchoolMasterButton/Time/Text"), "00:00");
}

// Showing the Google Play pop-up before the purchase must not store the switch as off: the master bought
// afterwards arrives at work.
TEST_F(SchoolMasterTest, TheBoughtMasterArrivesSwitchedOnEvenIfThePopWasSeenBefore) {
  EnterClassroom();
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/SchoolMasterButton")));
  ASSERT_TRUE(Ok(driver->Until("Pop_OpenSchoolMasterGP", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_OpenSchoolMasterGP/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_TRUE(State().SchoolMasterEternalActive);

  State().IsEternalSchoolMaster = true;  // what the purchase grants
  EXPECT_EQ(Master().GetCountDown(), 9999);
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_TRUE(Master()._IsSchoolMasterWorking);
  EXPECT_EQ(TextAt("Window_HangUp/SchoolMasterButton/Time/Text"), "∞");

  // Switched off in the pop-up: still "∞", but no work; the toast confirms on closing.
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/SchoolMasterButton")));
  ASSERT_TRUE(Ok(driver->Until("Pop_OpenSchoolMasterGP", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("schoolmaster_eternal");
  ASSERT_TRUE(Ok(driver->Tap("Pop_OpenSchoolMasterGP/Frame/Eternal/Toggle")));
  ASSERT_TRUE(Ok(driver->Tap("Pop_OpenSchoolMasterGP/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_FALSE(State().SchoolMasterEternalActive);
  EXPECT_EQ(Master().GetCountDown(), 0);
  EXPECT_FALSE(Master()._IsSchoolMasterWorking);
  EXPECT_EQ(TextAt("Window_HangUp/SchoolMasterButton/Time/Text"), "∞");
}

// Time away runs the master down once: a later resume that no pause stamped (an ad) takes nothing off.
TEST_F(SchoolMasterTest, TimeAwayIsTakenOffOnce) {
  EnterClassroom();
  State().TotalCountDown = 1200;
  ASSERT_TRUE(Ok(driver->Away(600)));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  int left = Master().GetCountDown();
  EXPECT_GE(left, 598);
  EXPECT_LE(left, 600);
  OnAppPauseArgs resumed(false);  // back from an ad: the stamps are those of the last absence
  EventCentre::Broadcast(GameEventType::OnAppPause, resumed);
  EXPECT_EQ(Master().GetCountDown(), left);

  // Away longer than the time left: the work ends at the next second.
  ASSERT_TRUE(Ok(driver->Away(900)));
  ASSERT_TRUE(Ok(driver->Wait(1.2)));
  EXPECT_EQ(Master().GetCountDown(), 0);
  EXPECT_FALSE(Master()._IsSchoolMasterWorking);
}

}  // namespace

namespace {
// The classroom's office button leads into the office, whose way back leads to the classroom again.
TEST_F(SchoolMasterTest, TheClassroomsOfficeButtonAndTheWayBack) {
  EnterClassroom();
  Teacher("1001").StorePrepareInfos = {{false, 20, 1, 0, 0}};
  ASSERT_TRUE(Ok(driver->Wait(1.2)));
  EXPECT_TRUE(driver->FindNode("Window_HangUp/ItemPanel/Office/Dot")) << "waiting bulbs are noticed";
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/ItemPanel/Office")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(driver->IsOpen("GameView_HangUp"));
  ASSERT_TRUE(Ok(driver->Tap("Window_TeacherOffice/Top/Back")));
  ASSERT_TRUE(Ok(driver->Until("GameView_HangUp", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(driver->IsOpen("Window_TeacherOffice"));
  EXPECT_TRUE(driver->IsOpen("Window_HangUp"));
}
}  // namespace
