// The teacher office played by taps: entering it, preparing, collecting the bulbs, recruiting and levelling
// up, the pop-ups around the teachers, and what a restart finds again.
#include <cstdlib>
#include <tuple>

#include <gtest/gtest.h>

#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "core/localization/LanguageManager.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/VirtualList.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/excavate/ExcavateTables.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/handtip/HandTipCtrl.h"
#include "progression/items/ItemsState.h"
#include "progression/items/UseableItemsCtrl.h"
#include "progression/redpoint/RedPointManager.h"
#include "school/OfficeFixture.h"
#include "school/characters/CharacterCtrl.h"
#include "school/office/TeacherOffice.h"
#include "school/recall/RecallCtrl.h"
#include "school/schoolmaster/SchoolMasterCtrl.h"
#include "school/teachers/TeacherPops.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "ui/screens/ScreenManagers.h"

using namespace chalk;
using chalk::test::OfficeTest;
using chalk::test::Shape;
using chalk::test::ShapeName;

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

  auto& teachers = TeacherCharacterCtrl::Instance();
  const int yield = teachers.GetCurrentPrepareBonusCount("1001");
  const std::string cost = teachers.GetTeacherLevelData("1001")->Consume;
  ASSERT_GT(yield, 0);
  ASSERT_EQ(std::to_string(yield), cost) << "the first lesson pays the first level-up";
  ASSERT_TRUE(Ok(driver->Wait(teachers.GetPrepareTimeNeedTotal("1001"))));
  EXPECT_FALSE(TeacherCharacterCtrl::Instance().IsPreparing("1001"));
  ASSERT_EQ(Teacher("1001").StorePrepareInfos.size(), 1u);
  Node* bulb = driver->FindNode("Slot_1001/Bulbs/Template");
  ASSERT_TRUE(bulb) << "no bulb shown";
  Shot("office_bulb");
  TapNode(bulb);
  ASSERT_TRUE(Ok(driver->Wait(1.6)));
  EXPECT_EQ(Player().preparePoint, yield);
  EXPECT_TRUE(Teacher("1001").StorePrepareInfos.empty());
  EXPECT_FALSE(driver->FindNode("Slot_1001/Bulbs/Template"));

  ASSERT_TRUE(Ok(driver->Tap("Slot_1001/Styles/Active/Teacher")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Button/Normal/Cost/Text"), cost);
  Shot("office_info");
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(Teacher("1001").Lv, 2);
  EXPECT_EQ(Player().preparePoint, 0);
  EXPECT_EQ(TextAt("Slot_1001/Styles/Active/Level/Text"), "Lv.2");
  // The cool-down of level 2 runs: the next press opens the ad pop-up in place of a level-up.
  EXPECT_GT(TeacherCharacterCtrl::Instance().CheckLvUpCdRemain("1001"), 0);
  // Meanwhile there is no price to show, and no empty price box beside the button either.
  ASSERT_TRUE(driver->IsOpen("Pop_TeacherInfo"));
  Node* box = driver->FindNode("Pop_TeacherInfo/Frame/Button/Normal/Cost");
  EXPECT_TRUE(!box || !box->ActiveInHierarchy());
}

TEST_F(OfficeTest, TheOfficeStaysShutBeforeItsLevel) {
  ToMap(1011);
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Office")));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_FALSE(driver->IsOpen("Window_TeacherOffice"));
  EXPECT_TRUE(driver->IsOpen("Window_ChooseLevel"));
}

// A cleared level brings its teacher: announced, recruited with stars in the information pop, and still
// there after a restart.
TEST_F(OfficeTest, ANewTeacherIsAnnouncedRecruitedAndKeptAfterARestart) {
  ToMap(1014, 0, 10);
  OnCompleteRiddleGameArgs cleared("1015");
  EventCentre::Broadcast(GameEventType::OnCompleteRiddleGame, cleared);
  EXPECT_EQ(Teacher("1002").Lv, 0);
  ASSERT_TRUE(Ok(driver->Until("Pop_NewTeacherUnlock", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_NewTeacherUnlock/Frame/Name"), "周老师");
  Shot("office_new_teacher");
  ASSERT_TRUE(Ok(driver->Tap("Pop_NewTeacherUnlock/Frame/Go")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  // Taking the teacher on costs stars, as its table says.
  Player().starPoint =
      std::stoi(TeacherCharacterCtrl::Instance().GetTeacherLevelData("1002", 0)->Consume) + 7;

  ASSERT_TRUE(Ok(driver->Tap("Slot_1002/Styles/Lv0/Recruit")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Button/Normal/LevelUp/Faces/Up/Label"), "招募");
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Data/Level"), "未招募");
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Progress/Bar/Text"), "可招募");
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Ability/CurYield"), "");
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(Teacher("1002").Lv, 1);
  EXPECT_EQ(Player().starPoint, 7);
  EXPECT_FALSE(driver->IsOpen("Pop_TeacherInfo")) << "recruiting closes the pop";
  EXPECT_EQ(TextAt("Slot_1002/Styles/Active/Level/Text"), "Lv.1");

  // The first one starts preparing; the game is closed and opened again.
  ASSERT_TRUE(Ok(driver->Tap("Slot_1002/Styles/Active/Prepare/Idle")));
  ASSERT_TRUE(Ok(driver->Until("Pop_PrepareLessons", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_PrepareLessons/Frame/Start")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  driver.reset();
  std::string out = RunAgain(
      "tap Window_ChooseLevel/Bottom/Office\nuntil Window_TeacherOffice 5\nwait 1\nlook\ndoc PlayState\n");
  EXPECT_NE(out.find("\"ID\":\"1002\",\"Lv\":1"), std::string::npos) << out.substr(0, 2000);
  // The preparation is kept: running, or finished and waiting (the new run's clock may stand before it).
  EXPECT_NE(out.find("\"BonusValue\":15"), std::string::npos) << "the preparation is kept";
}

// Pressing level-up during the cool-down offers the ad; closing that offer brings the information back.
TEST_F(OfficeTest, TheCoolDownOfferReturnsToTheInformationPop) {
  ToMap(1015, 500);
  Teacher("1001").Lv = 2;
  Teacher("1002").Lv = 2;  // the level sum 4 gives the second title, whose cap is 4
  Teacher("1001").LastLevelUpTimestamp = TeacherCharacterCtrl::Now();
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Office")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  CloseAnnouncements();  // the title's rise
  ASSERT_TRUE(Ok(driver->Tap("Slot_1001/Styles/Active/Teacher")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_TeacherInfo/Frame/Progress/Bar/Text").find("努力提升资历中"), 0u);
  Shot("office_info_cooldown");
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Until("Pop_ClearLeveUpCD", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(driver->IsOpen("Pop_TeacherInfo"));
  ASSERT_TRUE(Ok(driver->Tap("Pop_ClearLeveUpCD/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  EXPECT_GT(TeacherCharacterCtrl::Instance().CheckLvUpCdRemain("1001"), 0) << "no ad, no change";

  // Again, and this time the ad is watched: the cool-down is gone and the level-up goes through.
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Until("Pop_ClearLeveUpCD", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_ClearLeveUpCD/Frame/OK")));
  WatchAd();
  EXPECT_EQ(TeacherCharacterCtrl::Instance().CheckLvUpCdRemain("1001"), 0);
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  const int points = Player().preparePoint;
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_EQ(Teacher("1001").Lv, 3);
  EXPECT_EQ(Player().preparePoint, points - 34);
}

TEST_F(OfficeTest, TheTimeMachineFinishesEveryPreparationOnceAnAdIsWatched) {
  EnterOffice();
  // Nothing prepares: refused without an ad, and the machine does not start cooling.
  ASSERT_TRUE(Ok(driver->Tap("Top/TimeMachine")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TimeMachine", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_TimeMachine/Frame/Reward")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_FALSE(driver->FindNode("StandIn_Ad/Close"));
  int cd = 0;
  EXPECT_TRUE(TeacherCharacterCtrl::Instance().CheckTimeMachineCDFinish(cd));
  ASSERT_TRUE(Ok(driver->Tap("Pop_TimeMachine/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));

  Teacher("1001").Lv = 2;  // minutes to prepare
  ASSERT_TRUE(TeacherCharacterCtrl::Instance().StartPrepare("1001", false, true));
  ASSERT_TRUE(Ok(driver->Tap("Top/TimeMachine")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TimeMachine", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("office_time_machine");
  ASSERT_TRUE(Ok(driver->Tap("Pop_TimeMachine/Frame/Reward")));
  WatchAd();
  EXPECT_FALSE(TeacherCharacterCtrl::Instance().IsPreparing("1001"));
  EXPECT_EQ(Teacher("1001").StorePrepareInfos.size(), 1u);
  EXPECT_FALSE(driver->IsOpen("Pop_TimeMachine"));
  EXPECT_FALSE(TeacherCharacterCtrl::Instance().CheckTimeMachineCDFinish(cd));
  EXPECT_GT(cd, 28790);

  // Cooling: the pop says how long, and a press is refused.
  ASSERT_TRUE(Ok(driver->Tap("Top/TimeMachine")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TimeMachine", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_NE(TextAt("Pop_TimeMachine/Frame/Reward/Cooling/Label").find("后可用"), std::string::npos);
  ASSERT_TRUE(Ok(driver->Tap("Pop_TimeMachine/Frame/Reward")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_FALSE(driver->FindNode("StandIn_Ad/Close"));
}

// The teacher list shows each teacher's look and leads on: a locked one to its level.
TEST_F(OfficeTest, TheListShowsEachTeachersLookAndLeadsOn) {
  ToMap(1012);
  Teacher("1002").Lv = 0;
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Office")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(TextAt("Slot_1002/Styles/Lv0/Recruit/Label"), "招募");
  ASSERT_TRUE(Ok(driver->Tap("Side/TeacherList")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherList", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_EQ(TextAt("Item_1001/Styles/Active/Level/Text"), "Lv.1");
  EXPECT_EQ(TextAt("Item_1002/Styles/Lv0/Name"), "周老师");
  EXPECT_EQ(TextAt("Item_1003/Styles/Locked/Hint"), "18关解锁");
  Shot("office_list");
  ASSERT_TRUE(Ok(driver->Tap("Item_1003/Styles/Locked")));
  ASSERT_TRUE(Ok(driver->Until("Pop_GotoLvCheck", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(driver->IsOpen("Pop_TeacherList"));
  EXPECT_NE(TextAt("Pop_GotoLvCheck/Frame/Text").find("18"), std::string::npos);
  // The way to the level: the map opens and the office is gone.
  ASSERT_TRUE(Ok(driver->Tap("Pop_GotoLvCheck/Frame/Go")));
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(driver->IsOpen("Window_TeacherOffice"));
}

// A recall story plays one line a press, and the press after the closing line closes it.
TEST_F(OfficeTest, ARecallStoryPlaysOneLineAPress) {
  EnterOffice();
  ASSERT_TRUE(Ok(driver->Tap("Side/Collection")));
  ASSERT_TRUE(Ok(driver->Until("Pop_RecallItems", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Node* node = driver->FindNode("Pop_RecallItems/Recall");
  auto* view = driver->FindNode("Pop_RecallItems")->GetComponentInChildren<RecallView>(true);
  ASSERT_TRUE(view);
  (void)node;
  const RecallConfig* story = RecallCtrl::_Config()->Find("2014");
  ASSERT_TRUE(story);
  const int lines = static_cast<int>(story->DiaConfig.size());
  ASSERT_GE(lines, 6);
  view->StartRecall("2014");
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_EQ(view->LineCount(), 2) << "the opening line and the first bubble at once";
  // The second line is the pupil's: it stands on the right.
  ASSERT_TRUE(Ok(driver->TapAt(568, 320)));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_EQ(view->LineCount(), 3);
  Node* second = view->_Content->Child(2);
  EXPECT_EQ(second->Child(0)->Name(), "Empty") << "mirrored to the right";
  Shot("office_recall");
  for (int press = 1; press < lines; ++press) {
    ASSERT_TRUE(Ok(driver->TapAt(568, 320)));
    ASSERT_TRUE(Ok(driver->Wait(0.1)));
  }
  EXPECT_TRUE(view->IsPlaying()) << "the closing line waits for its press";
  EXPECT_EQ(view->LineCount(), lines + 2);
  ASSERT_TRUE(Ok(driver->TapAt(568, 320)));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_FALSE(view->IsPlaying());
  EXPECT_EQ(view->LineCount(), 0);
}

// Pictures of the office at the phone shapes, in both languages, when CHALK_SHOTS names a folder.
class OfficeShots : public OfficeTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {}
};

TEST_P(OfficeShots, Look) {
  if (!std::getenv("CHALK_SHOTS")) GTEST_SKIP() << "no CHALK_SHOTS folder";
  auto [w, h, language] = GetParam();
  language_ = language;
  width_ = w;
  height_ = h;
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ToMap(1015, 120, 10);
  Teacher("1002").Lv = 3;
  Teacher("1001").Lv = 2;
  Teacher("1001").StorePrepareInfos = {{false, 20, 3, 0, 0}};
  ASSERT_TRUE(TeacherCharacterCtrl::Instance().StartPrepare("1002", false, false));
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Office")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  ASSERT_TRUE(Ok(driver->Wait(2)));
  std::string size = std::to_string(w) + "x" + std::to_string(h) + "_" + language;
  // The staff's new title is announced first, with the finds it opens in the dig.
  if (driver->IsOpen("Pop_ProfessionalUp")) {
    Shot("office_title_" + size);
    ASSERT_TRUE(Ok(driver->Tap("Pop_ProfessionalUp/Frame/Close")));
    ASSERT_TRUE(Ok(driver->Wait(0.8)));
  }
  Shot("office_" + size);
  ASSERT_TRUE(Ok(driver->Tap("Slot_1002/Styles/Active/Teacher")));
  ASSERT_TRUE(Ok(driver->Until("Pop_TeacherInfo", 3)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  Shot("office_info_" + size);
  // The collection list with one keepsake complete and two begun, then a story told by three.
  ASSERT_TRUE(Ok(driver->Tap("Pop_TeacherInfo/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  auto& items = CollectableItemsCtrl::Instance();
  items.FindData("2012").FragmentNumber = 4;
  items.FindData("2010").FragmentNumber = 2;
  items.FindData("2014").FragmentNumber = 1;
  ASSERT_TRUE(Ok(driver->Tap("Side/Collection")));
  ASSERT_TRUE(Ok(driver->Until("Pop_RecallItems", 3)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  Shot("office_collection_" + size);
  auto* view = driver->FindNode("Pop_RecallItems")->GetComponentInChildren<RecallView>(true);
  ASSERT_TRUE(view);
  view->StartRecall("2012");
  for (int press = 0; press < 4; ++press) {
    ASSERT_TRUE(Ok(driver->Wait(0.3)));
    ASSERT_TRUE(Ok(driver->TapAt(static_cast<float>(w) / 2, static_cast<float>(h) / 2)));
  }
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  Shot("office_recall_" + size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OfficeShots,
                         ::testing::Values(std::make_tuple(1136, 640, "zh"), std::make_tuple(1280, 800, "en"),
                                           std::make_tuple(1560, 720, "zh"),
                                           std::make_tuple(1136, 640, "en")),
                         ShapeName);

// A drink with nobody preparing says so instead of a teacher's name, and is refused; the pop-up stays.
TEST_F(OfficeTest, ADrinkWithNobodyPreparingIsRefused) {
  EnterOffice();
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_UseItem_Drink,
                                          ExcuteOnPopCreate::Lambda([](PopWindowBase* pop) {
                                            if (auto* drink = dynamic_cast<Pop_UseItem_Drink*>(pop))
                                              drink->Setdata("3001");
                                          }));
  ASSERT_TRUE(Ok(driver->Until("Pop_UseItem_Drink", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_NE(TextAt("Pop_UseItem_Drink/Frame/Content").find("没有老师在备课"), std::string::npos);
  Node* grey = driver->FindNode("Pop_UseItem_Drink/Frame/Use/Disabled");
  EXPECT_TRUE(grey && grey->ActiveInHierarchy());  // the button looks as it is: not usable now
  ASSERT_TRUE(Ok(driver->Tap("Pop_UseItem_Drink/Frame/Use")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_TRUE(driver->IsOpen("Pop_UseItem_Drink"));
}

// The drink bar offers the drink it shows: the pop-up names it, and using it on the teacher who prepares
// takes it from the stock, which hides the bar's count.
TEST_F(OfficeTest, TheDrinkBarOffersItsDrinkAndUsingItEmptiesTheStock) {
  EnterOffice();
  auto& drinks = ItemSystem::UseableItemsCtrl::Instance();
  drinks.AddItem("3001", 1);
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_EQ(TextAt("Side/ItemBar/DrintItemUI/Count/Text"), "x1");
  ASSERT_TRUE(Ok(driver->Tap("Slot_1001/Styles/Active/Prepare/Idle")));
  ASSERT_TRUE(Ok(driver->Until("Pop_PrepareLessons", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_PrepareLessons/Frame/Start")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_TRUE(TeacherCharacterCtrl::Instance().IsPreparing("1001"));

  ASSERT_TRUE(Ok(driver->Tap("Side/ItemBar/DrintItemUI")));
  ASSERT_TRUE(Ok(driver->Until("Pop_UseItem_Drink", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(TextAt("Pop_UseItem_Drink/Frame/Topic"), LanguageManager::Instance().GetText("热茶"));
  EXPECT_EQ(TextAt("Pop_UseItem_Drink/Frame/Content").find("没有老师在备课"), std::string::npos);
  Node* grey = driver->FindNode("Pop_UseItem_Drink/Frame/Use/Disabled");
  EXPECT_TRUE(!grey || !grey->ActiveInHierarchy());
  ASSERT_TRUE(Ok(driver->Tap("Pop_UseItem_Drink/Frame/Use")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(driver->IsOpen("Pop_UseItem_Drink"));
  EXPECT_EQ(drinks.FindData("3001").Count, 0);
  EXPECT_FALSE(TeacherCharacterCtrl::Instance().IsPreparing("1001"));
  Node* count = driver->FindNode("Side/ItemBar/DrintItemUI/Count");
  EXPECT_TRUE(!count || !count->ActiveInHierarchy());
}

// From a classroom item at the title's cap, the way to the office.
TEST_F(OfficeTest, TheWayFromACappedItemLeadsToTheOffice) {
  ToMap(1012);
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_GotoTeacherOffice, {});
  ASSERT_TRUE(Ok(driver->Until("Pop_GotoTeacherOffice", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_GotoTeacherOffice/Frame/Go")));
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 5)));
  EXPECT_TRUE(driver->FindNode("Window_TeacherOffice/TeacherLevelUp"));
  auto& tips = HandTipCtrl::Instance();
  EXPECT_TRUE(tips.Excuting() || tips.QueueLength() > 0) << "a hand points at the level-up";
}

// The collection pop-up lists every collection, the character's fragments first, and an empty list says how
// to fill it.
TEST_F(OfficeTest, TheCollectionListShowsEveryCollection) {
  EnterOffice();
  ASSERT_TRUE(Ok(driver->Tap("Side/Collection")));
  ASSERT_TRUE(Ok(driver->Until("Pop_RecallItems", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  auto& rows = CollectableItemsCtrl::Instance()._PopList;
  ASSERT_GE(rows.size(), 13u);
  EXPECT_EQ(rows.front()->ItemType, "3") << "the character's fragments lead";
  Node* list = driver->FindNode("Pop_RecallItems/Frame/List/_CollectionRender");
  ASSERT_TRUE(list);
  EXPECT_GE(list->GetComponent<VirtualList>()->ShownCount(), 3);
  EXPECT_FALSE(driver->FindNode("Pop_RecallItems/Frame/List/Empty"));
  Shot("office_collections");
}

// A collection's row and the character's row share their layout and their button: a press answers for the
// row it lands on only. A keepsake's story plays and leaves student 1017 alone; the character's complete
// fragments win the student and close the list, and play no story.
TEST_F(OfficeTest, ARowsButtonAnswersForThatRowOnly) {
  EnterOffice(1018);
  ASSERT_TRUE(CharacterCtrl::Instance().IsFuncUnlocked());
  auto& items = CollectableItemsCtrl::Instance();
  items.FindData("2014").FragmentNumber = 3;
  items.FindData("2101").FragmentNumber = 5;
  ASSERT_TRUE(Ok(driver->Tap("Side/Collection")));
  ASSERT_TRUE(Ok(driver->Until("Pop_RecallItems", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  const auto& rows = items._PopList;
  ASSERT_GE(rows.size(), 2u);
  ASSERT_EQ(rows[0]->ID, "2101");
  ASSERT_EQ(rows[1]->ID, "2014");
  auto* list = driver->FindNode("Pop_RecallItems/Frame/List/_CollectionRender")->GetComponent<VirtualList>();
  auto* view = driver->FindNode("Pop_RecallItems")->GetComponentInChildren<RecallView>(true);
  TapNode(list->RowFor(1)->Find("Button"));
  ASSERT_TRUE(Ok(driver->Wait(0.4)));
  ASSERT_TRUE(view->IsPlaying());
  EXPECT_EQ(view->_CurrentConfig->ID, "2014");
  EXPECT_FALSE(CharacterCtrl::Instance().FindOwnCharacterData("1017").IsUnlock);
  EXPECT_TRUE(driver->IsOpen("Pop_RecallItems"));
  for (int press = 0; press < 20 && view->IsPlaying(); ++press) {
    ASSERT_TRUE(Ok(driver->TapAt(568, 320)));
    ASSERT_TRUE(Ok(driver->Wait(0.15)));
  }
  ASSERT_FALSE(view->IsPlaying());
  TapNode(list->RowFor(0)->Find("Button"));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_TRUE(CharacterCtrl::Instance().FindOwnCharacterData("1017").IsUnlock);
  EXPECT_FALSE(view->IsPlaying());
  EXPECT_FALSE(driver->IsOpen("Pop_RecallItems"));
}

// A collection completed by a find lights the office's collection button and the item's row; the row counts
// as seen once the list has shown it and closed, which puts both badges out.
TEST_F(OfficeTest, ACompletedCollectionIsBadgedUntilItsRowHasBeenSeen) {
  EnterOffice();
  auto& items = CollectableItemsCtrl::Instance();
  items.FindData("2003").FragmentNumber = 1;
  items.AddExcavateItemFrag("2003", 1);
  const RedPointDataCheck notice(RedPointType::RecallItemFragFullCollect, "2003");
  ASSERT_FALSE(RedPointManager::IfChecked(notice));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  Node* entryDot = driver->FindNode("Side/Collection/Dot");
  ASSERT_TRUE(entryDot);
  EXPECT_TRUE(entryDot->ActiveSelf());
  Shot("office_collection_badge");

  ASSERT_TRUE(Ok(driver->Tap("Side/Collection")));
  ASSERT_TRUE(Ok(driver->Until("Pop_RecallItems", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  const auto& rows = items._PopList;
  int index = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->ID == "2003") index = static_cast<int>(i);
  ASSERT_GE(index, 0);
  auto* list = driver->FindNode("Pop_RecallItems/Frame/List/_CollectionRender")->GetComponent<VirtualList>();
  list->ScrollTo(index);
  ASSERT_TRUE(Ok(driver->Wait(0.4)));
  Node* row = list->RowFor(index);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->Find("Dot")->ActiveSelf());
  Node* other = list->RowFor(index + 1 < static_cast<int>(rows.size()) ? index + 1 : index - 1);
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->Find("Dot")->ActiveSelf()) << "another row shows no badge";
  Shot("office_collection_row_badge");

  ASSERT_TRUE(Ok(driver->Tap("Pop_RecallItems/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_FALSE(driver->IsOpen("Pop_RecallItems"));
  EXPECT_TRUE(RedPointManager::IfChecked(notice));
  EXPECT_FALSE(entryDot->ActiveSelf());
}

// A drink used on a teacher shows in that teacher's hand with the drink's own icon.
TEST_F(OfficeTest, ADrinkShowsItsOwnIconInTheTeachersHand) {
  EnterOffice();
  Node* slotNode = driver->FindNode("Slot_1001");
  ASSERT_TRUE(slotNode);
  auto* slot = slotNode->GetComponent<TeacherSlot>();
  ASSERT_TRUE(slot && slot->_SlotAnim && slot->_SlotAnim->_Reskin);
  TeacherCharReskin* reskin = slot->_SlotAnim->_Reskin.Get();
  ASSERT_TRUE(reskin->_TeacherDrinkIcon);
  for (const char* drink : {"3001", "3002"}) {
    const Sprite* expected = ExcavateGameCtrl::Instance().GetIconSprite(drink);
    ASSERT_TRUE(expected) << drink;
    EventCentre::Broadcast(GameEventType::OnUseDrink, OnUseDrinkArgs(drink, "1001"));
    const Sprite* shown = reskin->_TeacherDrinkIcon->GetSprite();
    ASSERT_TRUE(shown) << drink;
    EXPECT_EQ(shown->name, expected->name) << drink;
  }
}
