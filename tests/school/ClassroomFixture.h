#pragma once
// The whole game with a class already in place: the classroom's riddle level cleared and some students, so a
// test can go straight to the classroom from the level map.

#include <string>

#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "support/GameFixture.h"

namespace chalk::test {

class ClassroomTest : public GameTest {
 protected:
  // Waits for the level map, unlocks the classroom with `students` students and enters it.
  void EnterClassroom(int students = 20, const std::string& learnPoints = "100000") {
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    FinishGuides();
    ASSERT_TRUE(Ok(driver->Wait(3)));
    ASSERT_TRUE(Ok(driver->Tap("Window_Start/Range")));
    ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 10)));
    auto& documents = LocalDataCtrl::Instance();
    ASSERT_TRUE(documents._PlayState && documents._PlayerData);
    for (int id = 1001; id <= 1006; ++id) documents._PlayState->PlayRiddleStates.Get(id).ClearCount = 1;
    auto& class_ = documents._PlayerData->studentTotal;
    class_.clear();
    for (int i = 0; i < students; ++i) class_.push_back({i % 2, 2});
    documents._PlayerData->learnPoint = learnPoints;
    // With this many students the quiz is open; its one-time notice has been seen.
    documents._GameSettings->Set("AnswerGameUnlock", "True");
    // The levels above count as cleared; the classroom's unlock follows them.
    HangUpGame_Classroom_Ctrl::Instance()._UnlockState = true;
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
    ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Classroom")));
    ASSERT_TRUE(Ok(driver->Until("Window_HangUp", 5)));
    ASSERT_TRUE(Ok(driver->Wait(1.5)));
  }
  PlayerData& Player() { return *LocalDataCtrl::Instance()._PlayerData; }
  PlayState& Play() { return *LocalDataCtrl::Instance()._PlayState; }
};

}  // namespace chalk::test
