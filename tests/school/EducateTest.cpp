// The educate chase after a solved riddle, played with the mouse: won by quick taps for the free or the
// ad's stamina, lost by waiting, retried, given up; and the per-frame rule at its edges.
#include <cstdlib>
#include <string>

#include "core/economy/PlayerDataCtrl.h"
#include "engine/core/Node.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "school/ClassroomFixture.h"
#include "school/common/School.h"
#include "school/educate/Educate.h"
#include "support/RiddleRoad.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/screens/ScreenManagers.h"

using namespace chalk;
using chalk::test::ClassroomTest;

namespace {

class EducateTest : public ClassroomTest {
 protected:
  GameView_Educate* View() {
    return dynamic_cast<GameView_Educate*>(
        GameViewManager::Instance().FindView(GameViewName::GameView_Educate));
  }
  RiddleLevelState& Level(int id) { return Play().PlayRiddleStates.Get(id); }
  // Plays the first riddle level to its end page by taps on each step's target.
  void SolveFirstLevel() {
    ReachMap();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Ok(driver->Wait(1)));
    ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/View/Content/Page/Levels/Level1")));
    ASSERT_TRUE(Ok(driver->Until("GameView_Riddle")));
    ASSERT_TRUE(Ok(driver->Wait(1)));
    ASSERT_TRUE(Ok(riddleroad::SolveLevel(*driver)));
    ASSERT_TRUE(Ok(driver->Wait(1)));
  }
  // Waits out the countdown, then taps the chase button `perSecond` times a second until a result shows.
  void Chase(double perSecond, double seconds) {
    ASSERT_TRUE(Ok(driver->Until("GameView_Educate", 5)));
    ASSERT_TRUE(Ok(driver->Wait(school::Config().ChaseCountDown + 1.2)));
    ASSERT_EQ(View()->_gameState, static_cast<int>(EducateState::Running));
    const double gap = 1.0 / perSecond - 2.0 / 60;
    for (int i = 0; i < perSecond * seconds && View()->_gameState == static_cast<int>(EducateState::Running);
         ++i) {
      ASSERT_TRUE(Ok(driver->Tap("GameView_Educate/Chase")));
      if (i == 8) Shot("educate_chase");
      if (gap > 0) {
        ASSERT_TRUE(Ok(driver->Wait(gap)));
      }
    }
  }
};

}  // namespace

TEST_F(EducateTest, QuickClicksCatchTheRunawayAndTheFreeBonusPaysOnTheMap) {
  SolveFirstLevel();
  if (HasFatalFailure()) return;
  ASSERT_FALSE(Level(1001).HasGetFreeHP);
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/Frame/Educate")));
  // Taps during the countdown do nothing.
  ASSERT_TRUE(Ok(driver->Until("GameView_Educate", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Ok(driver->Tap("GameView_Educate/Chase")));
  EXPECT_EQ(View()->_TeacherProgress, 0.0f);
  EXPECT_FLOAT_EQ(View()->_StudentProgress, 0.3f);

  Chase(6, 6);  // an easy pace for a mouse
  if (HasFatalFailure()) return;
  EXPECT_EQ(View()->_gameState, static_cast<int>(EducateState::Won));
  ASSERT_TRUE(Ok(driver->Until("Pop_Educate_Bonus", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(driver->IsOpen("GameView_Educate"));
  Shot("educate_won");
  // The free line and the ad's offer both count the clear bonus still due.
  const GameConfig& config = school::Config();
  EXPECT_TRUE(driver->FindNode("Pop_Educate_Bonus/Frame/FreeLine"));
  Node* offer = driver->FindNode("Pop_Educate_Bonus/Frame/AdBonus/Value");
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->GetComponent<Text>()->Shown(),
            "+" + std::to_string(config.Bonus_Educate_Ad + config.PassLvBonus));

  const int hearts = PlayerDataCtrl::Instance().HeartPoint();
  ASSERT_TRUE(Ok(driver->Tap("Pop_Educate_Bonus/Frame/Bonus")));
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(PlayerDataCtrl::Instance().HeartPoint(), hearts + config.PassLvBonus);
  EXPECT_TRUE(Level(1001).HasGetFreeHP);
  EXPECT_EQ(Level(1001).EducateSucCount, 1);
}

TEST_F(EducateTest, TheAdBonusPaysTheClearBonusOnlyOnce) {
  SolveFirstLevel();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/Frame/Educate")));
  Chase(8, 6);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Ok(driver->Until("Pop_Educate_Bonus", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  const int hearts = PlayerDataCtrl::Instance().HeartPoint();
  const GameConfig& config = school::Config();
  ASSERT_TRUE(Ok(driver->Tap("Pop_Educate_Bonus/Frame/AdBonus")));
  // The map comes at once; the ad stand-in counts down and pays when closed.
  ASSERT_TRUE(Ok(driver->Wait(4)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_TRUE(driver->IsOpen("Window_ChooseLevel"));
  EXPECT_EQ(PlayerDataCtrl::Instance().HeartPoint(), hearts + config.Bonus_Educate_Ad + config.PassLvBonus);
  EXPECT_TRUE(Level(1001).HasGetFreeHP);
}

TEST_F(EducateTest, WaitingLosesARetryStartsAfreshAndGivingUpGoesBackToTheMap) {
  ReachMap();
  if (HasFatalFailure()) return;
  SceneUtility::GotoEducate();
  ASSERT_TRUE(Ok(driver->Until("GameView_Educate", 5)));
  const float countdown = static_cast<float>(school::Config().ChaseCountDown) + 1;
  // No taps: lost five seconds into the run, then the fail pop a second later.
  ASSERT_TRUE(Ok(driver->Wait(countdown + 4.8)));
  EXPECT_EQ(View()->_gameState, static_cast<int>(EducateState::Running));
  ASSERT_TRUE(Ok(driver->Wait(0.4)));
  EXPECT_EQ(View()->_gameState, static_cast<int>(EducateState::Lost));
  ASSERT_TRUE(Ok(driver->Until("Pop_Educate_Fail", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(driver->IsOpen("GameView_Educate"));
  Shot("educate_lost");

  ASSERT_TRUE(Ok(driver->Tap("Pop_Educate_Fail/Frame/ReTry")));
  ASSERT_TRUE(Ok(driver->Until("GameView_Educate", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  EXPECT_EQ(View()->_gameState, static_cast<int>(EducateState::Idle));
  EXPECT_FLOAT_EQ(View()->_StudentProgress, 0.3f);
  EXPECT_EQ(View()->_TeacherProgress, 0.0f);
  ASSERT_TRUE(Ok(driver->Until("Pop_Educate_Fail", countdown + 8)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Educate_Fail/Frame/GiveUp")));
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
}

TEST_F(EducateTest, ReachingTheEndInTheCatchingFrameLoses) {
  ReachMap();
  if (HasFatalFailure()) return;
  SceneUtility::GotoEducate();
  ASSERT_TRUE(Ok(driver->Until("GameView_Educate", 5)));
  GameView_Educate* view = View();
  struct Case {
    float timer, teacher;
    EducateState after;
  } cases[] = {
      {4.99f, 2.0f, EducateState::Lost},    // the end and the catch in one frame
      {1.0f, 0.6f, EducateState::Won},      // caught on the way
      {1.0f, 0.3f, EducateState::Running},  // still behind: 0.3 - 0.05 x 0.02 < 0.44
  };
  for (const Case& c : cases) {
    view->_gameState = static_cast<int>(EducateState::Running);
    view->_studentMoveTimer = c.timer;
    view->_TeacherProgress = c.teacher;
    view->_releaseSpeed = 0.05f;
    view->Step(0.02f);
    EXPECT_EQ(view->_gameState, static_cast<int>(c.after)) << c.timer << " " << c.teacher;
  }
  // Fast taps shorten the teacher's frames; without taps they slow down again.
  view->_gameState = static_cast<int>(EducateState::Running);
  view->animFrameSpeed = 5;
  view->Step(0.01f);
  EXPECT_FLOAT_EQ(view->teacherSheet->perTime, view->fastFrame);
  view->animFrameSpeed = 0;
  view->Step(0.01f);
  EXPECT_FLOAT_EQ(view->teacherSheet->perTime, view->slowFrame);
}
