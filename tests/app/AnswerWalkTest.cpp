// The answer quiz by real taps and swipes: from the classroom's button through the help box, questions judged
// with the buttons and with mouse swipes, a wrong answer bought back with the ad, the result doubled.
#include <string>

#include <gtest/gtest.h>

#include "core/economy/PlayerDataCtrl.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "minigames/answer/AnswerGameCtrl.h"
#include "minigames/answer/GameView_Answer.h"
#include "school/ClassroomFixture.h"
#include "support/LogGuard.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::test {
namespace {

using AnswerGameSystem::GameView_Answer;

class AnswerWalk : public ClassroomTest {
 protected:
  GameView_Answer* View() {
    return GameViewManager::Instance().GetWindow<GameView_Answer>(GameViewName::GameView_Answer);
  }
  std::string TextAt(const std::string& path) {
    Node* node = driver->FindNode(path);
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->Shown() : std::string("<none: " + path + ">");
  }
  // Judges the current card right (true) or wrong by a swipe of the mouse across it.
  void Swipe(bool right) {
    glm::vec2 at =
        Canvas::Current()->WorldToWindow(driver->FindNode("GameView_Answer/Layout/Cards")->WorldPosition());
    float dx = right ? 260.0f : -260.0f;
    ASSERT_TRUE(Ok(driver->Drag(at.x, at.y, at.x + dx, at.y, 0.25)));
  }
  void Judge(bool right, bool bySwipe) {
    if (bySwipe)
      Swipe(right);
    else
      ASSERT_TRUE(Ok(
          driver->Tap(right ? "GameView_Answer/Layout/Judge/Right" : "GameView_Answer/Layout/Judge/Wrong")));
  }
  int Order() { return View()->currentOrder(); }
  // The classroom's own notices of the day (notifications, new students) are not part of this walk.
  void ClearPops() {
    ASSERT_TRUE(Ok(driver->Wait(1)));
    PopWindowManager::Instance().ClearProcess(true);
    ASSERT_TRUE(Ok(driver->Wait(0.8)));
  }
  // Waits until the next question is on screen.
  void WaitForQuestion(int order) {
    for (int i = 0;
         i < 60 && !(Order() == order && View()->GameState == GameView_Answer::AnswerGameState::Start &&
                     !View()->IsPaused());
         ++i)
      ASSERT_TRUE(Ok(driver->Wait(0.1)));
    ASSERT_EQ(Order(), order);
  }
};

TEST_F(AnswerWalk, APlayJudgedBySwipesAndTapsPaysItsStarsTwiceWithTheAd) {
  EnterClassroom(20);
  ClearPops();
  const int stars = PlayerDataCtrl::Instance().GetStar();
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/Answer")));
  ASSERT_TRUE(Ok(driver->Until("GameView_Answer", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  // The cards fan upward: card i sits i / limit world units above the sample, the last one on top.
  {
    GameView_Answer* view = View();
    ASSERT_TRUE(view && view->_PageSample.Get());
    const glm::vec2 sample = view->_PageSample->GetNode()->WorldPosition();
    const int limit = static_cast<int>(view->_PageInstances.size());
    ASSERT_EQ(limit, 10);
    for (int i = 0; i < limit; ++i) {
      const glm::vec2 at = view->_PageInstances[i]->GetNode()->WorldPosition();
      EXPECT_NEAR(at.x, sample.x, 1e-4f) << i;
      EXPECT_NEAR(at.y, sample.y + float(i) / float(limit), 1e-4f) << i;
    }
  }
  // The help box comes first; the play counts once it is closed.
  EXPECT_EQ(Play().AnswerGameState.TodayPlayTimes, 0);
  ASSERT_TRUE(Ok(driver->Tap("GameView_Answer/Help/Frame/Start")));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_EQ(Play().AnswerGameState.TodayPlayTimes, 1);
  EXPECT_EQ(TextAt("GameView_Answer/Layout/Score/Text"), "1/10");
  EXPECT_FALSE(TextAt("GameView_Answer/Layout/Cards/Page10/Question").empty());
  Shot("mg_quiz");
  // Ten questions, each judged correctly, by swipes and by taps in turn.
  for (int order = 1; order <= 10; ++order) {
    WaitForQuestion(order);
    if (HasFatalFailure()) return;
    const bool right = View()->_CurrentIsRight();
    Judge(right, order % 2 == 1);
    if (HasFatalFailure()) return;
    // A swipe judges once: the same gesture does not judge the next card.
    ASSERT_TRUE(Ok(driver->Wait(0.8)));
    EXPECT_TRUE(View()->_AnswerBonus.size() >= static_cast<size_t>(order)) << order;
  }
  ASSERT_TRUE(Ok(driver->Until("Pop_AnswerBonus", 10)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("mg_quiz_result");
  const int earned = View()->GetTotalBasicBonus() + 10;  // the tenth position's special stars
  ASSERT_TRUE(Ok(driver->Tap("Pop_AnswerBonus/Frame/Double")));
  ASSERT_TRUE(Ok(driver->Wait(4)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  ASSERT_TRUE(Ok(driver->Until("GameView_HangUp", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_EQ(PlayerDataCtrl::Instance().GetStar(), stars + 2 * earned);
  EXPECT_NE(Play().AnswerGameState.LastPlayCDTimeStamp, 0);
  // The cool-down runs: the button only says so.
  ASSERT_TRUE(Ok(driver->Wait(1.2)));
  EXPECT_TRUE(driver->FindNode("Window_HangUp/Answer/Cooldown"));
}

TEST_F(AnswerWalk, AWrongAnswerIsBoughtBackByTheAdAndCountsAsRight) {
  EnterClassroom(20);
  ClearPops();
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/Answer")));
  ASSERT_TRUE(Ok(driver->Until("GameView_Answer", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Ok(driver->Tap("GameView_Answer/Help/Frame/Start")));
  WaitForQuestion(1);
  const bool right = View()->_CurrentIsRight();
  Swipe(!right);
  ASSERT_TRUE(Ok(driver->Until("Pop_AnswerContinue", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  // The next special position is the third: three questions to its bonus.
  EXPECT_NE(TextAt("Pop_AnswerContinue/Frame/Text").find('3'), std::string::npos)
      << TextAt("Pop_AnswerContinue/Frame/Text");
  Shot("mg_quiz_continue");
  EXPECT_FALSE((*AnswerGameCtrl::Instance()._AnswerStatistics)[1].AnswerChooseRight);
  ASSERT_TRUE(Ok(driver->Tap("Pop_AnswerContinue/Frame/Continue")));
  ASSERT_TRUE(Ok(driver->Wait(4)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  WaitForQuestion(2);
  EXPECT_EQ((*AnswerGameCtrl::Instance()._AnswerStatistics)[1].WatchAdTimes, 1);
  EXPECT_TRUE((*AnswerGameCtrl::Instance()._AnswerStatistics)[1].IsComplete);
  EXPECT_EQ(View()->_AnswerBonus.size(), 2u);  // the entry stars and the first position's

  // A time-out counts as wrong; closing the offer ends the play with what was earned.
  const int stars = PlayerDataCtrl::Instance().GetStar();
  ASSERT_TRUE(Ok(driver->Until("Pop_AnswerContinue", 30)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_AnswerContinue/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Until("Pop_AnswerBonus", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_AnswerBonus/Frame/Claim")));
  ASSERT_TRUE(Ok(driver->Until("GameView_HangUp", 5)));
  EXPECT_EQ(PlayerDataCtrl::Instance().GetStar(), stars + 2);
}

}  // namespace
}  // namespace chalk::test
