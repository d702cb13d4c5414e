// The dig by real taps: a game opened as the office's button opens it, blocks tapped until the taps run out,
// found treasures flown to the tray, the points doubled by the ad, then the item result and the completion
// pop-up that the office shows when it next opens, and the story of the keepsake completed.
#include <string>

#include <gtest/gtest.h>

#include "app/ExcavateStaff.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/utils/NodeExtensions.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/VirtualList.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "minigames/excavate/ExcavateEntry.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/excavate/Excavate_Slots.h"
#include "minigames/excavate/GameView_Excavate.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "school/recall/RecallCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::test {
namespace {

using namespace Excavate;

class ExcavateWalk : public GameTest {
 protected:
  GameView_Excavate* View() {
    return GameViewManager::Instance().GetWindow<GameView_Excavate>(GameViewName::GameView_Excavate);
  }
  static std::string TextOf(Node* node) {
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->Shown() : std::string("<none>");
  }
  bool TapNode(Node* node) {
    if (!node) return false;
    glm::vec2 at = Canvas::Current()->WorldToWindow(node->WorldPosition());
    return driver->TapAt(at.x, at.y).ok;
  }
  std::string TextAt(const std::string& path) {
    Node* node = driver->FindNode(path);
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->Shown() : std::string("<none: " + path + ">");
  }
  ExcavateGameCtrl& Game() { return ExcavateGameCtrl::Instance(); }
  // Taps the block of a cell once (a tap that lands on a broken block does nothing).
  bool TapCell(glm::vec2 cell) {
    int index = static_cast<int>(cell.y) * 7 + static_cast<int>(cell.x);
    Node* block =
        driver->FindNode("GameView_Excavate/Layout/Board/Grid/Cell" + std::to_string(index) + "/Block");
    if (!block) return false;
    glm::vec2 at = Canvas::Current()->WorldToWindow(block->WorldPosition());
    return driver->TapAt(at.x, at.y).ok;
  }
};

TEST_F(ExcavateWalk, ADigFindsTreasuresPaysDoubleAndShowsTheItemsAtTheOffice) {
  ASSERT_TRUE(ReachMap());  // the day's sign-in is not part of this walk
  auto& items = CollectableItemsCtrl::Instance();
  // One fragment short of every collection: whatever is found completes.
  for (const auto& row : LocalConfigsCtrl::Instance()._ExcavateItemsConigs->GetList())
    if (row.FragmentNeed > 0) items.FindData(row.ID).FragmentNumber = row.FragmentNeed - 1;
  // The office's button, here on the map until the office is built.
  const Prefab* entry = Assets::Instance().FindPrefab("excavate/ExcavateEntry");
  ASSERT_TRUE(entry);
  Node* button = entry->Instantiate(driver->FindNode("Window_ChooseLevel"), true);
  button->SetAnchoredPosition({0, -40});
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  // Locked: the press only explains.
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/ExcavateEntry")));
  ASSERT_TRUE(Ok(driver->Until("Pop_ExcavateFuncLimited", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_ExcavateFuncLimited/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(Game()._State().currentValue, 5);

  ReachFirstTitle();
  ASSERT_TRUE(Ok(driver->Wait(1.1)));  // the button looks again each second
  // The title's announcement is the office's; it is not part of this walk.
  PopWindowManager::Instance().ClearProcess(true);
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_EQ(TextAt("ExcavateEntry/Looks/Open/Times/Text"), "5/5");
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/ExcavateEntry")));
  ASSERT_TRUE(Ok(driver->Until("GameView_Excavate", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_EQ(Game()._State().currentValue, 4);
  EXPECT_EQ(TextAt("GameView_Excavate/Layout/Taps/Value"), "15");
  Excavate_Slots* board = View()->_ExcavateGameView.Get();
  auto treasures = board->LiveTreasures();
  ASSERT_GE(treasures.size(), 3u);
  for (ExcavateTreasure* treasure : treasures)
    for (glm::vec2 cell : treasure->_SlotsOver) {
      EXPECT_LT(cell.x, 6);
      EXPECT_LT(cell.y, 4);
    }
  Shot("mg_dig");

  // Dig out the first treasure, then the others, until the taps run out or everything is found.
  const int pointsBefore = PlayerDataCtrl::Instance().GetPreparePoint();
  int taps = 0;
  for (ExcavateTreasure* treasure : treasures)
    for (glm::vec2 cell : treasure->_SlotsOver)
      for (int hit = 0; hit < 2 && Game()._GameState == GameState::Start; ++hit) {
        ASSERT_TRUE(TapCell(cell));
        ++taps;
        ASSERT_TRUE(Ok(driver->Wait(0.15)));
      }
  ASSERT_FALSE(Game()._ExcavateTreasuresBonusID.empty());
  EXPECT_EQ(Game()._GameState, GameState::GameOver);
  Shot("mg_dig_found");
  const std::vector<std::string> found = Game()._ExcavateTreasuresBonusID;
  int bonus = 0;
  for (const std::string& id : found) bonus += NodeExtensions::ToInt(Game().FindConfig(id)->BonusValue, 0);

  // The fragments are paid once the icons have landed; the points wait for the result pop-up.
  ASSERT_TRUE(Ok(driver->Until("Pop_ExcavateResult_Point", 10)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(items.FindData(found[0]).FragmentNumber,
            std::max(Game().FindConfig(found[0])->FragmentNeed, 0) +
                (Game().FindConfig(found[0])->FragmentNeed > 0 ? 0 : 1));
  Shot("mg_dig_points");
  const int rolled = PlayerDataCtrl::Instance().GetPreparePoint() - pointsBefore;  // the taps' own rolls
  ASSERT_TRUE(Ok(driver->Tap("Pop_ExcavateResult_Point/Frame/Double")));
  ASSERT_TRUE(Ok(driver->Wait(4)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  // The office opens and shows the found pieces once; a second opening shows nothing.
  ASSERT_TRUE(Ok(driver->Until("Window_TeacherOffice", 10)));
  EXPECT_EQ(PlayerDataCtrl::Instance().GetPreparePoint(), pointsBefore + rolled + 2 * bonus);
  auto* delay =
      driver->FindNode("Window_TeacherOffice/ExcavateResult")->GetComponent<ExcavateResultDelayShow>();
  ASSERT_TRUE(Ok(driver->Until("Pop_ExcavateResult_ItemsBonus", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("mg_dig_items");
  EXPECT_TRUE(delay->_IsAnimShown);
  ASSERT_TRUE(Ok(driver->Tap("Pop_ExcavateResult_ItemsBonus/Frame/Ok")));
  ASSERT_TRUE(Ok(driver->Until("Pop_ItemsCollectionComplete", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("mg_dig_complete");
  EXPECT_FALSE(delay->_IsAnimShown);
  EXPECT_FALSE(delay->NeedShow());
  ASSERT_TRUE(Ok(driver->Tap("Pop_ItemsCollectionComplete/View/Frame/Ok")));
  ASSERT_TRUE(Ok(driver->Wait(0.4)));
  Shot("mg_dig_fly");
  ASSERT_TRUE(Ok(driver->Wait(5)));
  EXPECT_FALSE(driver->IsOpen("Pop_ItemsCollectionComplete"));
  (void)taps;

  // The flight ends in the collection list, where the keepsake just completed plays its own story.
  ASSERT_TRUE(Ok(driver->Until("Pop_RecallItems", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  const std::string& keepsake = found[0];
  ASSERT_EQ(Game().FindConfig(keepsake)->_ItemType(), 1) << "the title's find is a collection";
  const auto& rows = items._PopList;
  int index = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->ID == keepsake) index = static_cast<int>(i);
  ASSERT_GE(index, 1) << "after the character's fragments";
  auto* list = driver->FindNode("Pop_RecallItems/Frame/List/_CollectionRender")->GetComponent<VirtualList>();
  list->ScrollTo(index);
  ASSERT_TRUE(Ok(driver->Wait(0.4)));
  Node* row = list->RowFor(index);
  ASSERT_TRUE(row);
  EXPECT_EQ(TextOf(row->Find("Progress/Text")),
            LanguageManager::Instance().GetText("UI_CollectionItem_FullCollect"));
  Shot("mg_dig_collection");
  ASSERT_TRUE(TapNode(row->Find("Button")));
  ASSERT_TRUE(Ok(driver->Wait(0.4)));
  auto* view = driver->FindNode("Pop_RecallItems")->GetComponentInChildren<RecallView>(true);
  ASSERT_TRUE(view && view->IsPlaying());
  ASSERT_TRUE(view->_CurrentConfig);
  EXPECT_EQ(view->_CurrentConfig->ID, keepsake);
  const std::vector<DialogueConfig>& lines = view->_CurrentConfig->DiaConfig;
  ASSERT_EQ(view->LineCount(), 2);
  EXPECT_EQ(TextOf(view->_Content->Child(1)->Find("Bubble/Text")), lines[0].DialogueContentID);
  Shot("mg_dig_recall");
  // One press a line, one more after the closing line: the story ends and the list is there again.
  for (size_t press = 0; press <= lines.size() && view->IsPlaying(); ++press) {
    ASSERT_TRUE(Ok(driver->TapAt(568, 320)));
    ASSERT_TRUE(Ok(driver->Wait(0.15)));
  }
  EXPECT_FALSE(view->IsPlaying());
  EXPECT_EQ(view->LineCount(), 0);
  EXPECT_TRUE(driver->IsOpen("Pop_RecallItems"));
}

}  // namespace
}  // namespace chalk::test
