// The office's guide by real taps: the map sends the player in, a lesson is prepared and its bulb picked up,
// then Teacher Lin's first level-up in her pop-up and out again; the pass button is there for the waits.
#include <string>

#include <gtest/gtest.h>

#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "progression/GuideTaps.h"
#include "progression/guide/BaseGuidePoint.h"
#include "progression/guide/GuideDialogue.h"
#include "progression/guide/GuideManager.h"
#include "progression/guide/GuideOfficeSteps.h"
#include "school/OfficeFixture.h"

namespace chalk::test {
namespace {

class OfficeGuideWalk : public OfficeTest {
 protected:
  static std::string Entry(const char* group) { return LocalDataCtrl::Instance()._GameSettings->Get(group); }
  // The first bulb shown by teacher 1001's desk.
  Node* Bulb() {
    Node* bulbs = driver->FindNode("Slots/Slot_1001/Bulbs");
    auto* creator = bulbs ? bulbs->GetComponent<PreparePointBulbCreator>() : nullptr;
    if (!creator) return nullptr;
    for (const Ref<PreparePointBulb>& bulb : creator->_Instances)
      if (bulb && bulb->GetNode()->ActiveInHierarchy()) return bulb->GetNode();
    return nullptr;
  }
};

TEST_F(OfficeGuideWalk, TheMapSendsTheNewPlayerInAndTheOfficeTeachesAPreparationAndALevelUp) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
  FinishGuides();
  LocalDataCtrl::Instance()._GameSettings->Set("TeacherOffice", "");
  ASSERT_TRUE(Ok(driver->Wait(3)));
  ASSERT_TRUE(Ok(driver->Tap("Window_Start/Range")));
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 10)));
  for (int id = 1001; id <= 1012; ++id) Play().PlayRiddleStates.Get(id).ClearCount = 1;
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::TeacherOffice);
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Office")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_EQ(Entry("TeacherOffice"), R"({"GuideID":"TeacherOffice","LastCompleteOrder":0})");

  // In the office: a talk, then the preparation.
  ASSERT_EQ(Guides().currentGuideID, GuideGroupID::TeacherOffice);
  Shot("guide_office_talk");
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  Shot("guide_office_prepare");
  ASSERT_TRUE(Ok(driver->Tap("Slots/Slot_1001/Styles/Active/Prepare/Idle")));
  ASSERT_TRUE(Ok(driver->Until("Pop_PrepareLessons", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(dynamic_cast<GuidePoint_TeacherOfficePrepare*>(Guides().CurrentGuide()));
  EXPECT_TRUE(driver->FindNode("GuideMask/Pass"));  // the waits can be passed
  ASSERT_TRUE(Ok(driver->Tap("Pop_PrepareLessons/Frame/Start")));
  // The lesson takes a few seconds; then its bulb is lifted with the hint and picked up by a tap.
  for (int i = 0; i < 40 && !Bulb(); ++i) ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Bulb());
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_TRUE(driver->FindNode("Guides/PickHint"));
  Shot("guide_office_bulb");
  TapNode(Bulb());
  ASSERT_TRUE(Ok(driver->Wait(1.5)));

  // Then Teacher Lin's level-up.
  TalkThrough(*driver);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Ok(driver->Tap("Slots/Slot_1001/Styles/Active/Teacher")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("guide_office_levelup");
  const int before = Teacher("1001").Lv;
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(Teacher("1001").Lv, before + 1);
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(Entry("TeacherOffice"), R"({"GuideID":"TeacherOffice","LastCompleteOrder":15})");
  EXPECT_FALSE(Guides().IsGuiding());
}

}  // namespace
}  // namespace chalk::test
