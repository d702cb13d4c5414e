// Items: fragments add up to complete a collectable item, announce it once, and drinks fill a stock that a
// use draws from. The game runs to its start screen so the tables and documents are the shipped ones.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/configs/FeatureConfigs.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "engine/assets/Assets.h"
#include "engine/core/JsonFields.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/excavate/ExcavateTables.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/items/ItemsState.h"
#include "progression/items/UseableItemsCtrl.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

namespace chalk::test {
namespace {

class Items : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    FinishGuides();
  }
  ItemsState& State() { return LocalDataCtrl::Instance()._PlayState->ItemsState; }
  // Records the item events in the order they are raised.
  std::vector<std::string> events;
  void Listen() {
    EventCentre::AddListener(
        GameEventType::OnItemFragFullCollected,
        CallBack<OnItemFragFullCollectedArgs>::Lambda(
            [this](OnItemFragFullCollectedArgs& a) { events.push_back("full " + a._ItemID); }));
    EventCentre::AddListener(GameEventType::OnAddItemFrag,
                             CallBack<OnAddItemFragArgs>::Lambda(
                                 [this](OnAddItemFragArgs& a) { events.push_back("frag " + a._ItemID); }));
    EventCentre::AddListener(
        GameEventType::OnAddItem,
        CallBack<OnAddItemArgs>::Lambda([this](OnAddItemArgs& a) { events.push_back("item " + a._ItemID); }));
  }
};

// 2005 (the class photo) needs five fragments.
TEST_F(Items, TheLastFragmentCompletesAndEveryLaterOneAnnouncesAgain) {
  auto& items = CollectableItemsCtrl::Instance();
  Listen();
  items.AddExcavateItemFrag("2005", 4);
  EXPECT_EQ(events, (std::vector<std::string>{"frag 2005"}));
  EXPECT_FALSE(items.IsFullCollection("2005"));
  events.clear();
  items.AddExcavateItemFrag("2005", 1);
  EXPECT_EQ(events, (std::vector<std::string>{"full 2005", "frag 2005"}));
  events.clear();
  items.AddExcavateItemFrag("2005", 1);
  EXPECT_EQ(events, (std::vector<std::string>{"full 2005", "frag 2005"}));
  EXPECT_EQ(items.GetFragCollectInfo("2005"), std::make_pair(5, 5));
  EXPECT_EQ(items.FindData("2005").FragmentNumber, 6);
}

TEST_F(Items, ANeverFoundItemShowsNoneOfItsNeedAndGetsARecordWhenAsked) {
  auto& items = CollectableItemsCtrl::Instance();
  EXPECT_EQ(items.GetFragCollectInfo("2013"), std::make_pair(0, 5));
  // The collection list made the collections' records at the start; a drink has none until asked.
  EXPECT_EQ(State()._CollectableItemsDic.Find("3003"), nullptr);
  EXPECT_EQ(items.FindData("3003").FragmentNumber, 0);
  EXPECT_NE(State()._CollectableItemsDic.Find("3003"), nullptr);
  // No row: need 0, so complete; asking whether it is collectable is an error.
  EXPECT_EQ(items.GetFragCollectInfo("9999"), std::make_pair(0, 0));
  EXPECT_TRUE(items.IsFullCollection("9999"));
  EXPECT_THROW(items.IsCollectAble("9999"), std::runtime_error);
  // A negative count found in a stored record starts again from 0.
  items.FindData("2003").FragmentNumber = -3;
  items.AddExcavateItemFrag("2003", 1);
  EXPECT_EQ(items.FindData("2003").FragmentNumber, 1);
}

TEST_F(Items, TheRecallNoticeComesOnceAlsoAfterTheStateIsStoredAndRead) {
  auto& items = CollectableItemsCtrl::Instance();
  items.AddExcavateItemFrag("2003", 1);
  EXPECT_FALSE(items.NeedPopRecallNotice("2003"));  // 1 of 2
  items.AddExcavateItemFrag("2003", 1);
  EXPECT_TRUE(items.NeedPopRecallNotice("2003"));
  EXPECT_FALSE(items.NeedPopRecallNotice("2003"));
  // Drinks and ink are not collectable: never announced.
  items.AddExcavateItemFrag("2201", 3);
  EXPECT_FALSE(items.NeedPopRecallNotice("2201"));

  std::string stored = ToJson(State());
  ItemsState read;
  ASSERT_TRUE(FromJson(stored, read));
  State() = read;
  EXPECT_FALSE(items.NeedPopRecallNotice("2003"));
  EXPECT_EQ(items.FindData("2003").FragmentNumber, 2);
}

TEST_F(Items, AStoredListWithARepeatedOrEmptyIdKeepsTheFirstEntry) {
  ExpectLog("重复数据");
  ExpectLog("空ID");
  ItemsState read;
  ASSERT_TRUE(
      FromJson(R"({"_UseableItems":[{"ID":"3001","Count":2},{"ID":"3001","Count":9},{"ID":"","Count":1}],
                           "_CollectableItems":[]})",
               read));
  ASSERT_EQ(read._UseableItemsDic.Count(), 1u);
  EXPECT_EQ(read._UseableItemsDic.Find("3001")->Count, 2);
}

TEST_F(Items, AFoundDrinkCountsAFragmentAndOneDrinkWhateverTheCount) {
  auto& items = CollectableItemsCtrl::Instance();
  auto& drinks = UseableItemsCtrl::Instance();
  Listen();
  items.AddExcavateItemFrag("3002", 3);
  EXPECT_EQ(items.FindData("3002").FragmentNumber, 3);
  EXPECT_EQ(drinks.FindData("3002").Count, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"item 3002", "frag 3002"}));
  EXPECT_EQ(drinks.GetDrinkItemRelaseTime("3002"), 1800);
  EXPECT_EQ(drinks.GetDrinkItemRelaseTime("2001"), 0);
}

TEST_F(Items, UsingADrinkNeedsStockAndAPreparingTeacherAndChangesNothingOtherwise) {
  auto& drinks = UseableItemsCtrl::Instance();
  EXPECT_EQ(drinks.TryUseItem("3001", true), ItemUseResult::LackForUse);
  EXPECT_EQ(drinks.TryUseItem("3001", false), ItemUseResult::LackForUse);
  drinks.AddItem("3001", 2);
  // Nobody prepares a lesson: the drink cannot be used and the stock stays.
  EXPECT_EQ(drinks.TryUseItem("3001", true), ItemUseResult::Fail);
  EXPECT_EQ(drinks.TryUseItem("3001", false), ItemUseResult::Fail);
  EXPECT_EQ(drinks.FindData("3001").Count, 2);
  // A row that is not a drink cannot be used at all.
  auto* table = LocalConfigsCtrl::Instance()._UseableItemsConfigs.get();
  const_cast<UseableItemsConfig*>(table->Find("3001"))->_ItemFuncType = 1;
  EXPECT_FALSE(drinks.UseItem("3001", true));
  EXPECT_EQ(drinks.TryUseItem("3001", false), ItemUseResult::Fail);
  // Taking from the stock never goes below 0.
  EXPECT_FALSE(drinks.ReleaseItem("3001", 3, true));
  EXPECT_TRUE(drinks.ReleaseItem("3001", 2, true));
  EXPECT_EQ(drinks.FindData("3001").Count, 0);
}

TEST_F(Items, TheCollectionListShowsTheFragmentThenCompleteThenIncompleteCollections) {
  auto& items = CollectableItemsCtrl::Instance();
  items.AddExcavateItemFrag("2011", 2);  // complete
  items.AddExcavateItemFrag("2003", 2);  // complete
  items.RefreshPopNeedList();
  std::vector<std::string> ids;
  for (const auto* row : items._PopList) ids.push_back(row->ID);
  ASSERT_GE(ids.size(), 15u);
  EXPECT_EQ(ids[0], "2101");
  EXPECT_EQ(ids[1], "2003");
  EXPECT_EQ(ids[2], "2011");
  EXPECT_EQ(ids[3], "2001");
  for (const std::string& id : ids) EXPECT_TRUE(id != "2201" && id.rfind("30", 0) != 0) << id;
}

// Every keepsake of the dig has its own story and every story its keepsake: a collection names the story of
// its own id and has its picture; a story has 6 to 12 lines, each by a known speaker with a head and each in
// English too. Every collection also fits the board inside its last row and column and can be dug out in the
// taps of one game even when all its blocks take two hits.
TEST_F(Items, EveryCollectionHasItsOwnStoryAndEveryStoryAKeepsake) {
  const auto& configs = LocalConfigsCtrl::Instance();
  const RecallConfigs& stories = *configs._RecallConfigs;
  const RecallCharacterConfigs& speakers = *configs._RecallCharacterConfigs;
  const LanguageManager& language = LanguageManager::Instance();
  std::set<std::string> collections;
  for (const ExcavateItemsConfig& row : configs._ExcavateItemsConigs->GetList()) {
    if (row._ItemType() != 1) continue;
    collections.insert(row.ID);
    EXPECT_EQ(row.RecallID, row.ID);
    EXPECT_TRUE(Assets::Instance().FindSprite("ExcavateItems_" + row.ID, "textures")) << row.ID;
    EXPECT_TRUE(row.BlockX <= 6 && row.BlockY <= 4) << row.ID;
    EXPECT_LE(row.BlockX * row.BlockY * 2, ExcavateGameCtrl::Instance().ExcavateHandleTimes()) << row.ID;
    const RecallConfig* story = stories.Find(row.RecallID);
    ASSERT_TRUE(story) << row.ID;
    EXPECT_GE(story->DiaConfig.size(), 6u) << row.ID;
    EXPECT_LE(story->DiaConfig.size(), 12u) << row.ID;
    for (const DialogueConfig& line : story->DiaConfig) {
      const RecallCharacterConfig* speaker = speakers.Find(line.SpeakerNameID);
      ASSERT_TRUE(speaker) << line.ID;
      EXPECT_TRUE(Assets::Instance().FindSprite(speaker->ResName, "textures")) << speaker->ResName;
      EXPECT_NE(language.GetText(speaker->Name, MultiLanguageType::English), speaker->Name);
      EXPECT_NE(language.GetText(line.DialogueContentID, MultiLanguageType::English), line.DialogueContentID)
          << line.ID;
    }
  }
  EXPECT_GE(collections.size(), 12u);
  for (const RecallConfig& story : stories.recallConfigs)
    EXPECT_TRUE(collections.count(story.ID)) << story.ID;
  EXPECT_EQ(stories.recallConfigs.size(), collections.size());
  // What each title adds to the dig is a keepsake of the table, two at least.
  for (const TeacherProfConfig& title : configs._TeacherProfessionalConfigs->teacherProfConfigs) {
    if (title.PLv == "0") continue;
    std::set<std::string> finds;
    for (const ExcavateBonusConfig& bonus : title.ExcavatBonus) {
      EXPECT_TRUE(collections.count(bonus.BonusID)) << title.ID << " " << bonus.BonusID;
      finds.insert(bonus.BonusID);
    }
    EXPECT_GE(finds.size(), 2u) << title.ID;
  }
}

}  // namespace
}  // namespace chalk::test
