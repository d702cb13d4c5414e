#pragma once
// The whole game with a class already in place: the classroom's riddle level cleared and some students, so a
// test can go straight to the classroom from the level map.

#include <functional>
#include <string>

#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "support/GameFixture.h"

namespace chalk::test {

class ClassroomTest : public GameTest {
 protected:
  // From the start screen to the level map, by taps.
  void ReachMap() {
    ASSERT_TRUE(GameTest::ReachMap(0, greetings_));
    DismissSignIn();
  }
  // Waits for the level map, unlocks the classroom with `students` students and enters it.
  // `before` runs once the documents are loaded, before the classroom is entered.
  void EnterClassroom(int students = 20, const std::string& learnPoints = "100000",
                      const std::function<void()>& before = nullptr) {
    ReachMap();
    if (HasFatalFailure()) return;
    auto& documents = LocalDataCtrl::Instance();
    ASSERT_TRUE(documents._PlayState && documents._PlayerData);
    for (int id = 1001; id <= 1006; ++id) documents._PlayState->PlayRiddleStates.Get(id).ClearCount = 1;
    auto& class_ = documents._PlayerData->studentTotal;
    class_.clear();
    for (int i = 0; i < students; ++i) class_.push_back({i % 2, 2});
    documents._PlayerData->learnPoint = learnPoints;
    // With this many students the quiz is open; its one-time notice has been seen.
    documents._GameSettings->Set("AnswerGameUnlock", "True");
    if (before) before();
    // The levels above count as cleared; the classroom's unlock follows them.
    HangUpGame_Classroom_Ctrl::Instance()._UnlockState = true;
    // The map looks for new exceptional students half a second after opening; their announcements come
    // first, and the player closes them.
    ASSERT_TRUE(Ok(driver->Wait(1)));
    CloseAnnouncements();
    ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Classroom")));
    ASSERT_TRUE(Ok(driver->Until("Window_HangUp", 5)));
    ASSERT_TRUE(Ok(driver->Wait(1.5)));
    // The class grew since the last visit: its announcement comes first.
    for (int i = 0; i < 5 && driver->IsOpen("Pop_GetStudent"); ++i) {
      ASSERT_TRUE(Ok(driver->Tap("Pop_GetStudent/Frame/Close")));
      ASSERT_TRUE(Ok(driver->Wait(0.6)));
    }
    CloseAnnouncements();
  }
  // Closes the announcements of new exceptional students and new teachers.
  void CloseAnnouncements() {
    for (int i = 0; i < 30; ++i) {
      const char* open = driver->IsOpen("Pop_NewExStudentUnlock") ? "Pop_NewExStudentUnlock"
                         : driver->IsOpen("Pop_NewTeacherUnlock") ? "Pop_NewTeacherUnlock"
                                                                  : nullptr;
      if (!open) return;
      ASSERT_TRUE(Ok(driver->Wait(0.5)));
      ASSERT_TRUE(Ok(driver->Tap(std::string(open) + "/Frame/Close")));
      ASSERT_TRUE(Ok(driver->Wait(0.6)));
    }
  }
  // The map offers the day's sign-in first; these tests leave it for later.
  void DismissSignIn() {
    if (!driver->Until("Pop_Sign", 1).ok) return;
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
    ASSERT_TRUE(Ok(driver->Tap("Pop_Sign/Frame/Close")));
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
  }
  // Walks of the sign-in and notification offers keep them; the others skip them.
  bool greetings_ = false;
  PlayerData& Player() { return *LocalDataCtrl::Instance()._PlayerData; }
  PlayState& Play() { return *LocalDataCtrl::Instance()._PlayState; }
};

}  // namespace chalk::test
