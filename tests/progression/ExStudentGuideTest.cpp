// The exceptional students' guide by taps: the classroom's first entry points at their button once one has
// joined, and their list then shows its own talk over the lifted list.
#include <string>

#include <gtest/gtest.h>

#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "progression/GuideTaps.h"
#include "school/ClassroomFixture.h"
#include "school/characters/CharacterCtrl.h"

namespace chalk::test {
namespace {

class ExStudentGuide : public ClassroomTest {};

TEST_F(ExStudentGuide, TheClassroomLeadsToTheExceptionalStudentsAndTheirList) {
  EnterClassroom(20, "100000", [] {
    GameSettings& settings = *LocalDataCtrl::Instance()._GameSettings;
    settings.Set("ExStudent", "");
    settings.Set("ExStudentPop", "");
    // The students' list opens with the 18th level; one of them has joined.
    for (int id = 1007; id <= 1018; ++id)
      LocalDataCtrl::Instance()._PlayState->PlayRiddleStates.Get(id).ClearCount = 1;
    CharacterCtrl::Instance().UnlockCharacter("1001", false);
  });
  if (HasFatalFailure()) return;
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::ExStudent);
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/ExStudents")));
  ASSERT_TRUE(Ok(driver->Until("Pop_ExceptionalStudent", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::ExStudentPop);
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_FALSE(Guides().IsGuiding());
  const GameSettings& settings = *LocalDataCtrl::Instance()._GameSettings;
  EXPECT_EQ(settings.Get("ExStudent"), R"({"GuideID":"ExStudent","LastCompleteOrder":11})");
  EXPECT_EQ(settings.Get("ExStudentPop"), R"({"GuideID":"ExStudentPop","LastCompleteOrder":0})");
  ASSERT_TRUE(Ok(driver->Tap("Pop_ExceptionalStudent/Frame/Close")));
}

}  // namespace
}  // namespace chalk::test
