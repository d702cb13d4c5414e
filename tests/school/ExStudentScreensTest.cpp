// The exceptional students' list, opened from the classroom: its order, its three card styles, a level-up
// from a card, the price in red when stars are short, and the top level.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/game/GameManager.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "school/ClassroomFixture.h"
#include "school/characters/CharacterCtrl.h"
#include "school/characters/CharacterScreens.h"
#include "school/common/School.h"
#include "ui/screens/ScreenManagers.h"

using namespace chalk;
using chalk::test::ClassroomTest;

namespace {

// Drives the exceptional students' list through the running game and reads its cards back as
// components. A test usually enters the classroom with OpenList, sets records and stars straight
// in the game's data, opens the list with TapListButton and then picks a row with Card. The data
// has to be set before the button is tapped, because the tests expect the cards to show it as soon
// as the list is up. Two tests stop earlier and check the sort order and the level-up check
// without opening the list.
class ExStudentScreens : public ClassroomTest {
 protected:
  OwnCharacterData& Record(const std::string& id) {
    return CharacterCtrl::Instance().FindOwnCharacterData(id);
  }
  // Level and IsUnlock have to agree: -1 is locked, 0 is unlocked but not yet taken into the
  // class, and 1 or more is in the class.
  void SetLevel(const std::string& id, int level) {
    Record(id).Level = level;
    Record(id).IsUnlock = level >= 0;
  }
  // Covers ids 1001 to 1017, so a student unlocked afterwards is the only open one and sorts to
  // card 0.
  void LockAll() {
    for (int i = 0; i < 17; ++i) SetLevel(std::to_string(1001 + i), -1);
  }
  // Into the classroom with the list's feature open, then the list by its button.
  void OpenList() {
    // Stops in the classroom with the list still closed; TapListButton opens it, which leaves room
    // to change records in between. One clear of the level that gates the feature is enough to
    // open it.
    EnterClassroom(12, "1000", [this] {
      Play().PlayRiddleStates.Get(CharacterCtrl::Instance().UnlockFuntion_NeedClearLvID()).ClearCount = 1;
    });
  }
  void TapListButton() {
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
    // Unlocking a student raises a greeting pop-up, which has to be gone before the button below
    // it is tapped.
    CloseAnnouncements();
    ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/ExStudents")));
    ASSERT_TRUE(Ok(driver->Until("Pop_ExceptionalStudent", 3)));
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
  }
  // Gives null when the pop-up is not open, has no list or has no row for the index, so callers
  // assert the result before using it.
  ExceptionalStudentInfoRect* Card(int index) {
    auto* pop = dynamic_cast<Pop_ExceptionalStudent*>(
        PopWindowManager::Instance().FindPop(PopWindowName::Pop_ExceptionalStudent));
    Node* row = pop && pop->_List ? pop->_List->RowFor(index) : nullptr;
    return row ? row->GetComponent<ExceptionalStudentInfoRect>() : nullptr;
  }
};

std::vector<std::string> Ids(const std::vector<OwnCharacterData*>& records) {
  std::vector<std::string> ids;
  for (const OwnCharacterData* record : records) ids.push_back(record->ID);
  return ids;
}

}  // namespace

TEST_F(ExStudentScreens, TheListPutsNewOnesFirstThenTheHighestLevels) {
  ReachMap();
  // A failed ASSERT inside a helper returns from that helper only, so the test has to check and
  // stop by itself.
  if (HasFatalFailure()) return;
  // Levels 0, 3, -1, 1, 3 for the first five in table order; the rest locked.
  const int levels[] = {0, 3, -1, 1, 3};
  for (int i = 0; i < 17; ++i) SetLevel(std::to_string(1001 + i), i < 5 ? levels[i] : -1);
  std::vector<std::string> order = Ids(Pop_ExceptionalStudent::ListOrder());
  ASSERT_EQ(order.size(), 17u);
  // 1001 at level 0 leads as the new one; 1002 and 1005 tie at 3 and keep their table order; 1004
  // follows at 1; then come the locked ones in table order, 1003, 1006 and on to 1017.
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 6),
            (std::vector<std::string>{"1001", "1002", "1005", "1004", "1003", "1006"}));
  EXPECT_EQ(order.back(), "1017");
}

TEST_F(ExStudentScreens, ACardTakesAStudentIntoTheClassAndShowsTheNextLevel) {
  OpenList();
  if (HasFatalFailure()) return;
  LockAll();
  CharacterCtrl::Instance().UnlockCharacter("1009", false);
  Player().starPoint = 100;
  TapListButton();
  if (HasFatalFailure()) return;
  ExceptionalStudentInfoRect* card = Card(0);
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->_OwnCharacterData);
  const std::string id = card->_OwnCharacterData->ID;
  EXPECT_EQ(id, "1009");
  // The style index follows the record: 0 for locked, 1 for unlocked at level 0, 2 from level 1
  // up.
  EXPECT_EQ(card->SwitchStyle->CurrentIndex(), 1) << id;
  const CharacterConfig* row = CharacterCtrl::Instance().FindConfig(id);
  ASSERT_TRUE(row);
  // The step from level 0 to 1 is priced by the row of the level being left, not by the one being
  // reached.
  const int price = std::stoi(row->FindLevel(0)->Consume);
  EXPECT_EQ(card->UnlockedState->UnlockPayValue->Shown(), std::to_string(price));
  Shot("exstudents");

  // Click runs the button's handler directly, with no tap through the driver, so the level, the
  // stars and the card's style are checked at once without a wait.
  card->UnlockedState->Button->Click();
  EXPECT_EQ(Record(id).Level, 1);
  EXPECT_EQ(PlayerDataCtrl::Instance().GetStar(), 100 - price);
  // The card shows itself again in the level-up style with the current and the next skill.
  EXPECT_EQ(card->SwitchStyle->CurrentIndex(), 2);
  EXPECT_EQ(card->LevelUpState->Level->Shown(), school::LangFormat("ExStudent.1006", {"1"}));
  EXPECT_NE(card->LevelUpState->Introduction_3->Shown(), "");
  ASSERT_TRUE(Ok(driver->Wait(1)));
  Shot("exstudents_levelup");
}

TEST_F(ExStudentScreens, ShortOfStarsThePriceIsRedAndTheRefusalClosesTheList) {
  OpenList();
  if (HasFatalFailure()) return;
  LockAll();
  CharacterCtrl::Instance().UnlockCharacter("1009", false);
  // Set before the list opens, so the card is first shown with too few stars for its price.
  Player().starPoint = 0;
  TapListButton();
  if (HasFatalFailure()) return;
  ExceptionalStudentInfoRect* card = Card(0);
  ASSERT_TRUE(card);
  const Color shown = card->UnlockedState->UnlockPayValue->GetColor();
  EXPECT_EQ(shown.r, 1.0f);
  EXPECT_EQ(shown.g, 0.0f);
  card->UnlockedState->Button->Click();
  // The refused press leaves the student at level 0; the list needs a moment to close, hence the
  // wait before IsOpen is asked.
  EXPECT_EQ(Record("1009").Level, 0);
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_FALSE(driver->IsOpen("Pop_ExceptionalStudent"));
}

TEST_F(ExStudentScreens, AtTheTopLevelTheCardHasNoButtonAndNoPrice) {
  OpenList();
  if (HasFatalFailure()) return;
  const CharacterConfig* row = CharacterCtrl::Instance().FindConfig("1002");
  ASSERT_TRUE(row);
  LockAll();
  // Must come after LockAll, which would put this record back to -1.
  SetLevel("1002", row->MaxLevel);
  TapListButton();
  if (HasFatalFailure()) return;
  ExceptionalStudentInfoRect* card = Card(0);
  ASSERT_TRUE(card);
  ASSERT_EQ(card->_OwnCharacterData->ID, "1002");
  // The top level shares style 2 with the ordinary level-up card; what differs is the level text,
  // the hidden button and price, and the empty next-skill line.
  EXPECT_EQ(card->SwitchStyle->CurrentIndex(), 2);
  EXPECT_EQ(card->LevelUpState->Level->Shown(), school::Lang("ExStudent.1008"));
  EXPECT_FALSE(card->LevelUpState->Button->GetNode()->ActiveSelf());
  EXPECT_FALSE(card->LevelUpState->Pay->ActiveSelf());
  EXPECT_EQ(card->LevelUpState->Introduction_3->Shown(), "");
}

TEST_F(ExStudentScreens, ALockedCardLeadsToItsRiddleLevel) {
  OpenList();
  if (HasFatalFailure()) return;
  LockAll();
  TapListButton();
  if (HasFatalFailure()) return;
  ExceptionalStudentInfoRect* card = Card(0);
  ASSERT_TRUE(card);
  // With everyone locked, the test takes whichever student sorts first and reads the expected
  // unlock level from that card's own id.
  ASSERT_FALSE(card->_OwnCharacterData->IsUnlock);
  EXPECT_EQ(card->SwitchStyle->CurrentIndex(), 0);
  EXPECT_EQ(
      card->LockedState->Introduction_3->Shown(),
      school::LangFormat("UI_PopCharacter_ItemRender_UnlockCondition_Level_Format1",
                         {CharacterCtrl::Instance().FindConfig(card->_OwnCharacterData->ID)->UnlockValue}));
  card->LockedState->Button->Click();
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(driver->IsOpen("Pop_ExceptionalStudent"));
}

#include "progression/redpoint/RedPointManager.h"

// A newly unlocked student's card wears its dot; once the list has been shown and closed it counts as seen
// and the card comes back without it.
TEST_F(ExStudentScreens, ANewStudentsCardWearsItsDotUntilTheListIsClosed) {
  OpenList();
  if (HasFatalFailure()) return;
  LockAll();
  CharacterCtrl::Instance().UnlockCharacter("1009", false);
  // The notice is keyed by type and student id, and IfChecked turns true once it has been seen.
  const RedPointDataCheck notice(RedPointType::NewCharacter, "1009");
  ASSERT_FALSE(RedPointManager::IfChecked(notice));
  TapListButton();
  if (HasFatalFailure()) return;
  ExceptionalStudentInfoRect* card = Card(0);
  ASSERT_TRUE(card && card->_OwnCharacterData && card->_RedPoint);
  ASSERT_EQ(card->_OwnCharacterData->ID, "1009");
  Node* badge = card->_RedPoint->_Notice.Get();
  ASSERT_TRUE(badge);
  EXPECT_TRUE(badge->ActiveSelf());
  // Showing the list is not enough to mark the notice as seen; the badge is still lit while it is
  // open, and closing it makes the change.
  PopWindowManager::Instance().CloseWindow(PopWindowName::Pop_ExceptionalStudent);
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_TRUE(RedPointManager::IfChecked(notice));
  TapListButton();
  if (HasFatalFailure()) return;
  // Fetched again because the list was closed and reopened; the earlier card pointer belongs to
  // the first showing.
  card = Card(0);
  ASSERT_TRUE(card && card->_RedPoint && card->_RedPoint->_Notice);
  EXPECT_EQ(card->_OwnCharacterData->ID, "1009");
  EXPECT_FALSE(card->_RedPoint->_Notice->ActiveSelf());
}

// Whether some student can still level up asks how many riddle levels there are: in store-review mode the
// obsolete levels are hidden, so they do not count.
TEST_F(ExStudentScreens, TheLevelUpCheckCountsTheLevelsTheRiddlesCount) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  LocalConfigsCtrl& configs = LocalConfigsCtrl::Instance();
  CharacterConfigs& characters = *configs._CharacterConfigs;
  RiddleLevelConfigs& levels = *configs._RiddleLevelConfigs;
  const int all = static_cast<int>(levels.datas.size());
  // With everyone else at the top level, 1001 alone decides the answer of HasSbLevelCanUp.
  for (const std::string& id : characters.CharacterOrder) SetLevel(id, characters.Find(id)->MaxLevel);
  SetLevel("1001", 0);
  // The student's next level asks for exactly every level of the table.
  characters.characterConfigs[characters.CharacterDic.at("1001")].LevelData[1].LeveUpLimitValue =
      std::to_string(all);
  // The limit equals the full count, so it is just met here. If 2 of 100 levels were obsolete,
  // review mode would count 98 against a limit of 100 and the answer would turn to false.
  EXPECT_TRUE(CharacterCtrl::Instance().HasSbLevelCanUp());
  ASSERT_EQ(RiddleCtrl::Instance().GetTotalLevelCount(), all);

  // The shipped table has obsolete levels; review mode hides them.
  const auto obsolete = std::count_if(levels.datas.begin(), levels.datas.end(),
                                      [](const RiddleLevelConfigsItem& row) { return row.isObsolete != 0; });
  // Without an obsolete row both counts would be equal and the second half would prove nothing.
  ASSERT_GT(obsolete, 0);
  GameManager::Instance().isTapTapCheck = true;
  // Runs the table's after-load step again with the flag already set, so the count that follows is
  // taken in review mode.
  levels.OnAfterDeserialize();
  ASSERT_EQ(RiddleCtrl::Instance().GetTotalLevelCount(), all - obsolete);
  EXPECT_FALSE(CharacterCtrl::Instance().HasSbLevelCanUp());
  GameManager::Instance().isTapTapCheck = false;
}

// The pop-up that greets a newly unlocked student says who it is, and what they are like.
TEST_F(ExStudentScreens, TheWelcomeOfANewStudentNamesThem) {
  ReachMap();
  if (HasFatalFailure()) return;
  // Clears pop-ups left from reaching the map, so that the one awaited below comes from this
  // unlock.
  CloseAnnouncements();
  LockAll();
  ASSERT_TRUE(CharacterCtrl::Instance().UnlockCharacter("1009", false));
  ASSERT_TRUE(Ok(driver->Until("Pop_NewExStudentUnlock", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  const CharacterConfig* row = CharacterCtrl::Instance().FindConfig("1009");
  ASSERT_TRUE(row);
  auto shown = [this](const char* path) {
    Node* node = driver->FindNode(path);
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->Shown() : std::string("<none>");
  };
  // NameID and Introduce_1 are language keys; looking them up here keeps the check independent of
  // the language the game runs in.
  EXPECT_EQ(shown("Pop_NewExStudentUnlock/Frame/Name"), school::Lang(row->NameID));
  EXPECT_EQ(shown("Pop_NewExStudentUnlock/Frame/Intro"), school::Lang(row->Introduce_1));
}
