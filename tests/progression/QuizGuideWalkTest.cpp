// The quiz's guide by taps, in a game whose class has just grown big enough for the quiz: the map's notice
// leads to the classroom, which talks of the quiz and points at its button; the quiz's first opening talks
// over its lifted help box and points at its start. Taps elsewhere change nothing, and quitting in the middle
// of a step brings that group back, from its talk, at the next opening.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "minigames/answer/GameView_Answer.h"
#include "progression/GuideTaps.h"
#include "progression/guide/BaseGuidePoint.h"
#include "school/ClassroomFixture.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::test {
namespace {

using AnswerGameSystem::GameView_Answer;

class QuizGuideWalk : public ClassroomTest {
 protected:
  static std::string Entry(const char* group) { return LocalDataCtrl::Instance()._GameSettings->Get(group); }
  GameView_Answer* Quiz() {
    return GameViewManager::Instance().GetWindow<GameView_Answer>(GameViewName::GameView_Answer);
  }
  // A tap where the node is seen, whatever lies above it.
  void TapOn(const std::string& path) {
    Node* node = driver->FindNode(path);
    ASSERT_TRUE(node) << path;
    glm::vec2 at = Canvas::Current()->WorldToWindow(node->WorldPosition());
    ASSERT_TRUE(Ok(driver->TapAt(at.x, at.y)));
  }
  bool Pointing() { return dynamic_cast<GuidePoint*>(Guides().CurrentGuide()) != nullptr; }
  // A class of 20 whose quiz is not yet announced, every other group done; then the map.
  void ToTheMapWithANewQuiz() {
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    SkipGreetings();
    auto& documents = LocalDataCtrl::Instance();
    documents._GameSettings->Set("AnswerGame", "");
    documents._GameSettings->Set("AnswerGamePlay", "");
    for (int id = 1001; id <= 1006; ++id) documents._PlayState->PlayRiddleStates.Get(id).ClearCount = 1;
    auto& class_ = documents._PlayerData->studentTotal;
    class_.clear();
    for (int i = 0; i < 20; ++i) class_.push_back({i % 2, 2});
    documents._PlayerData->learnPoint = "100000";
    HangUpGame_Classroom_Ctrl::Instance()._UnlockState = true;
    documents.SaveAll();
    ASSERT_TRUE(Ok(driver->Wait(3)));
    ASSERT_TRUE(Ok(driver->Tap("Window_Start/Range")));
    ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 10)));
  }
  // The answers of the looks among a run's answers, in order.
  static std::vector<std::string> Looks(const std::string& out) {
    std::vector<std::string> looks;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      if (line.find("\"screens\"") != std::string::npos) looks.push_back(line);
    return looks;
  }
  void IntoTheClassroom() {
    ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Classroom")));
    ASSERT_TRUE(Ok(driver->Until("Window_HangUp", 5)));
    ASSERT_TRUE(Ok(driver->Wait(1.5)));
  }
};

TEST_F(QuizGuideWalk, TheNewQuizIsShownFromTheClassroomUpToItsFirstCard) {
  ToTheMapWithANewQuiz();
  if (HasFatalFailure()) return;
  // The map's notice of the new quiz leads to the classroom.
  for (int i = 0; i < 10 && !driver->IsOpen("Pop_AnswerFuncUnlockHint"); ++i) {
    CloseAnnouncements();
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
  }
  ASSERT_TRUE(driver->IsOpen("Pop_AnswerFuncUnlockHint"));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_AnswerFuncUnlockHint/Frame/Go")));
  ASSERT_TRUE(Ok(driver->Until("Window_HangUp", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));

  // The classroom: a talk with the quiz's button lifted, then the hand on it.
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::AnswerGame);
  ASSERT_TRUE(Talking());
  Shot("guide_quiz_talk");
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Pointing());
  Shot("guide_quiz_entry");
  // A tap beside the button is held by the mask: the classroom stays and the step waits.
  ASSERT_TRUE(Ok(driver->TapAt(800, 300)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_TRUE(Pointing());
  EXPECT_TRUE(driver->IsOpen("Window_HangUp"));
  EXPECT_EQ(Entry("AnswerGame"), "");
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/Answer")));
  ASSERT_TRUE(Ok(driver->Until("GameView_Answer", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(Entry("AnswerGame"), R"({"GuideID":"AnswerGame","LastCompleteOrder":11})");

  // The quiz's first opening asks for its own group: a talk over the help box, then its start.
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::AnswerGamePlay);
  ASSERT_TRUE(Talking());
  ASSERT_TRUE(Quiz());
  EXPECT_EQ(Quiz()->GameState, GameView_Answer::AnswerGameState::Ready);
  Shot("guide_quizplay_talk");
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Pointing());
  Shot("guide_quizplay_start");
  // Neither a judgement nor a tap on the board gets through while the start waits; the clock stands.
  TapOn("GameView_Answer/Layout/Judge/Right");
  ASSERT_TRUE(Ok(driver->TapAt(200, 120)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_TRUE(Pointing());
  EXPECT_EQ(Quiz()->GameState, GameView_Answer::AnswerGameState::Ready);
  ASSERT_TRUE(Ok(driver->Tap("GameView_Answer/Help/Frame/Start")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(Guides().IsGuiding());
  EXPECT_EQ(Entry("AnswerGamePlay"), R"({"GuideID":"AnswerGamePlay","LastCompleteOrder":11})");
  EXPECT_EQ(Quiz()->GameState, GameView_Answer::AnswerGameState::Start);
}

// Quitting while the classroom points at the quiz, then while the quiz points at its start: each time the
// next start shows that group again from its talk, and what was finished before stays finished.
TEST_F(QuizGuideWalk, QuittingInTheMiddleOfAStepBringsItsGroupBack) {
  ToTheMapWithANewQuiz();
  if (HasFatalFailure()) return;
  LocalDataCtrl::Instance()._GameSettings->Set("AnswerGameUnlock", "True");
  ASSERT_TRUE(Ok(driver->Wait(1)));
  CloseAnnouncements();
  IntoTheClassroom();
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::AnswerGame);
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Pointing());
  LocalDataCtrl::Instance().SaveAll();
  driver.reset();  // quits with the hand on the quiz's button

  const std::string toClassroom =
      "until Window_Start 10\nwait 3\ntap Window_Start/Range\nuntil Window_ChooseLevel 10\nwait 1.5\n"
      "tap Window_ChooseLevel/Bottom/Classroom\nuntil Window_HangUp 5\nwait 1.5\n";
  std::string talkThrough;
  for (int i = 0; i < 8; ++i) talkThrough += "tap 568 580\nwait 0.4\n";
  // The classroom's group again from its talk; through it into the quiz, whose own group starts; quit there
  // with the hand on the start.
  std::vector<std::string> looks =
      Looks(RunPlaytest(toClassroom + "look\n" + talkThrough +
                        "tap Window_HangUp/Answer\nuntil GameView_Answer 5\nwait 1\n"
                        "look\n" +
                        talkThrough + "look\n"));
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_NE(looks[0].find("GuideMask/AnswerTalk/Talk/Note/Text"), std::string::npos) << looks[0];
  EXPECT_NE(looks[1].find("GuideMask/PlayTalk/Talk/Note/Text"), std::string::npos) << looks[1];
  EXPECT_EQ(looks[2].find("GuideMask/PlayTalk/Talk/Note/Text"), std::string::npos) << looks[2];
  EXPECT_NE(looks[2].find("GameView_Answer/Help/Frame/Start"), std::string::npos) << looks[2];

  // The classroom's group stays done; the quiz's starts again from its talk.
  looks = Looks(
      RunPlaytest(toClassroom + "look\ntap Window_HangUp/Answer\nuntil GameView_Answer 5\nwait 1\nlook\n"));
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0].find("GuideMask/AnswerTalk"), std::string::npos) << looks[0];
  EXPECT_NE(looks[1].find("GuideMask/PlayTalk/Talk/Note/Text"), std::string::npos) << looks[1];
}

}  // namespace
}  // namespace chalk::test
