// A new player led by the guide, by real taps: the map's talk and the first level, the riddle's marker and
// submit, the way into the classroom and its first lesson; taps elsewhere change nothing, and quitting in the
// middle of a step brings that group back from its first step at the next start.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "progression/GuideTaps.h"
#include "progression/guide/BaseGuidePoint.h"
#include "progression/guide/GuideDialogue.h"
#include "progression/guide/GuideManager.h"
#include "progression/guide/GuideRiddleSteps.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "support/GameFixture.h"
#include "support/RiddleRoad.h"

namespace chalk::test {
namespace {

class GuideWalk : public GameTest {
 protected:
  static std::string Entry(const char* group) { return LocalDataCtrl::Instance()._GameSettings->Get(group); }

  void ToMap() {
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    ASSERT_TRUE(Ok(driver->Wait(2.5)));
    ASSERT_TRUE(Ok(driver->TapAt(568, 320)));
    ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 10)));
    ASSERT_TRUE(Ok(driver->Wait(1)));
  }
  void TapWorld(glm::vec2 world) {
    glm::vec2 at = Canvas::Current()->WorldToWindow(world);
    ASSERT_TRUE(Ok(driver->TapAt(at.x, at.y)));
  }
  Node* Target() { return driver->FindNode("GameView_Riddle/Layout/Board/Picture/Col"); }
  Node* Marker() { return driver->FindNode("GameView_Riddle/Layout/Board/Picture/Marker"); }
  // A point of the picture well away from the current clue.
  glm::vec2 AwayFromTarget() {
    Node* picture = driver->FindNode("GameView_Riddle/Layout/Board/Picture");
    glm::vec2 centre = picture->WorldPosition(), target = Target()->WorldPosition();
    glm::vec2 half = picture->WorldCorners()[2] - centre;
    return centre + glm::vec2(target.x > centre.x ? -0.8f : 0.8f, target.y > centre.y ? -0.8f : 0.8f) * half;
  }
  // Through the map's guide into level 1001, up to the riddle guide's first step.
  void IntoTheRiddleGuide() {
    ToMap();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Guides().currentGuideID, GuideGroupID::EnterRiddle);
    TalkThrough(*driver);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Ok(driver->Wait(0.3)));
    ASSERT_TRUE(Ok(driver->Tap("Levels/Level1")));
    ASSERT_TRUE(Ok(driver->Until("GameView_Riddle", 5)));
    ASSERT_TRUE(Ok(driver->Wait(1)));
    ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Help/Frame/Close")));
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
    ASSERT_EQ(Guides().currentGuideID, GuideGroupID::Riddle);
  }
};

TEST_F(GuideWalk, ANewPlayerIsLedFromTheMapThroughTheFirstRiddleIntoTheClassroom) {
  ToMap();
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::EnterRiddle);
  ASSERT_TRUE(driver->FindNode("GuideMask/EnterTalk/Talk"));
  // Under the mask nothing else can be reached, and a tap elsewhere changes nothing.
  EXPECT_FALSE(driver->Tap("Window_ChooseLevel/Bottom/Classroom").ok);
  ASSERT_TRUE(Ok(driver->TapAt(1100, 30)));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_TRUE(driver->IsOpen("Window_ChooseLevel"));
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  // The hand points at level 1, which is the one thing that can be tapped.
  ASSERT_TRUE(dynamic_cast<GuidePoint*>(Guides().CurrentGuide()));
  EXPECT_TRUE(driver->FindNode("UIRoot/HandTip"));
  EXPECT_FALSE(driver->Tap("Window_ChooseLevel/Right").ok);
  ASSERT_TRUE(Ok(driver->Tap("Levels/Level1")));
  ASSERT_TRUE(Ok(driver->Until("GameView_Riddle", 5)));
  EXPECT_EQ(Entry("EnterRiddle"), R"({"GuideID":"EnterRiddle","LastCompleteOrder":0})");

  // The riddle guide starts when the help box closes.
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Help/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::Riddle);
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(dynamic_cast<GuidePoint_RiddleMark*>(Guides().CurrentGuide()));
  // A marker away from the clue keeps the step; one on the clue ends it.
  TapWorld(AwayFromTarget());
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(dynamic_cast<GuidePoint_RiddleMark*>(Guides().CurrentGuide()));
  TapWorld(Target()->WorldPosition());
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  BaseGuidePoint* submit = Guides().CurrentGuide();
  ASSERT_TRUE(submit);
  EXPECT_EQ(submit->_order, 2);
  // While the submit step shows, the picture holds still: the marker stays on the clue.
  glm::vec2 marked = Marker()->WorldPosition();
  TapWorld(AwayFromTarget());
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_EQ(Marker()->WorldPosition(), marked);
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Expose")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Riddle_Suc", 5)));
  EXPECT_FALSE(Guides().IsGuiding());
  EXPECT_EQ(Entry("Riddle"), R"({"GuideID":"Riddle","LastCompleteOrder":2})");
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_Suc/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));

  // The rest of the level on one's own; the classroom opens with the sixth level, counted here as cleared.
  ASSERT_TRUE(Ok(riddleroad::SolveLevel(*driver)));
  auto& play = *LocalDataCtrl::Instance()._PlayState;
  for (int id = 1002; id <= 1006; ++id) play.PlayRiddleStates.Get(id).ClearCount = 1;
  auto& students = LocalDataCtrl::Instance()._PlayerData->studentTotal;
  while (students.size() < 6) students.push_back({static_cast<int>(students.size() % 2), 2});
  HangUpGame_Classroom_Ctrl::Instance()._UnlockState = true;
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/Frame/Next")));
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));

  // The map sends the player to the classroom, whose own steps follow there.
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::HangUpGame);
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Classroom")));
  ASSERT_TRUE(Ok(driver->Until("Window_HangUp", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::HangUpGame);
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/ItemPanel/List/Content/Item1001/Buy")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(Entry("HangUpGame"), R"({"GuideID":"HangUpGame","LastCompleteOrder":11})");
  // The classroom goes on once its guides are through: nothing is left paused or masked.
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_FALSE(Guides().IsGuiding());
  EXPECT_FALSE(Guides().QueueLength());
}

TEST_F(GuideWalk, QuittingInTheMiddleOfAStepBringsItsGroupBackAndKeepsTheFinishedOnes) {
  IntoTheRiddleGuide();
  if (HasFatalFailure()) return;
  TalkThrough(*driver);
  ASSERT_TRUE(dynamic_cast<GuidePoint_RiddleMark*>(Guides().CurrentGuide()) || !Guides().CurrentGuide());
  driver.reset();  // quits in the middle of the marker step

  const std::string start =
      "until Window_Start 10\nwait 2.5\ntap 568 320\nuntil Window_ChooseLevel 10\nwait 1\n";
  // The map's group is done, so the map offers the day's sign-in first; it is closed.
  std::string look = RunPlaytest(start +
                                 "tap Pop_Sign/Frame/Close\nwait 0.6\n"
                                 "look\ntap Levels/Level1\nuntil GameView_Riddle 5\nwait 1\n"
                                 "tap GameView_Riddle/Help/Frame/Close\nwait 1\nlook\n");
  // The map's group was finished before the quit and stays so; the riddle's runs again from its talk.
  size_t riddle = look.find("GameView_Riddle");
  ASSERT_NE(riddle, std::string::npos) << look;
  EXPECT_EQ(look.substr(0, riddle).find("GuideMask/EnterTalk"), std::string::npos) << look;
  EXPECT_NE(look.find("GuideMask/RiddleTalk/Talk/Note/Text", riddle), std::string::npos) << look;
}

TEST_F(GuideWalk, QuittingDuringTheFirstTalkShowsItAgainAtTheNextStart) {
  ToMap();
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::EnterRiddle);
  driver.reset();
  std::string look = RunPlaytest(
      "until Window_Start 10\nwait 2.5\ntap 568 320\nuntil Window_ChooseLevel 10\nwait 1\nlook\n");
  EXPECT_NE(look.find("GuideMask/EnterTalk/Talk/Note/Text"), std::string::npos) << look;
}

}  // namespace
}  // namespace chalk::test
