/*
 * Checks the way from configuration JSON to usable tables: parsing, the fix-ups after a load, and
 * the shipped data itself. Some tests parse small inline tables with FromJson and look at the rows
 * directly. Others mount the shipped archive, run LocalConfigsCtrl::Initialize and then read the
 * tables through its singleton, so the mount has to come first. Expected log messages are
 * announced before the call that raises them, and two of the shipped-data tests end by checking
 * that nothing else was logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/game/GameManager.h"
#include "core/numbers/BigDecimal.h"
#include "core/numbers/RPN.h"
#include "core/utils/TextFormat.h"
#include "engine/assets/Assets.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopRandom.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {
// A fatal assertion in a helper leaves just the helper. When the mount fails, the failure is
// recorded but the calling test carries on with its next line.
void MountShippedTables() {
  ASSERT_NE(Assets::Instance().Mount(std::string(CHALK_BUNDLE_DIR) + "/gamedatas.zip", "gamedatas"), nullptr);
}

// Smallest row a SerializationList can hold here: ID is the key Get searches by, level is the
// payload.
struct Level {
  int32_t ID = 0;
  int32_t level = 0;
  FIELDS(ID, level)
};

// Runs the load steps by hand: parse, hand the rows over, then AfterLoaded, which has to come last
// because it works on the rows. The parse check is non-fatal, since gtest's fatal assertions
// cannot be used in a function that returns a value.
std::unique_ptr<RiddleLevelConfigs> LevelsFrom(const std::string& json) {
  RiddleLevelConfigs::File file;
  std::string error;
  EXPECT_TRUE(FromJson(json, file, &error)) << error;
  auto table = std::make_unique<RiddleLevelConfigs>();
  table->TakeFile(std::move(file));
  table->AfterLoaded();
  return table;
}

// The ids are out of order, one row has an award and a different one is obsolete, so sorting,
// bonuses and hiding each show up in the results.
const char* kLevels =
    R"({"datas":[{"ID":1003},{"ID":1001,"Awards":[{"BonusType":"Key","BonusValue":1}]},{"ID":1002,"isObsolete":1}]})";
}  // namespace

TEST(ConfigTables, ListToDictionaryKeepsTheFirstOfAnId) {
  HangupItemConfigs items;
  // The duplicate is reported while the JSON is being read, so the message is announced before the
  // parse.
  test::ExpectLog("Convert Warning:转换List时遇到重复数据 ,ID = 1001");
  ASSERT_TRUE(FromJson(R"({"hangupItemConfigs":[{"ID":1001,"Type":"a"},{"ID":1001,"Type":"b"},{"ID":1002}]})",
                       items));
  // The list keeps all three rows. It is the lookup that drops the second 1001, so Get returns
  // type "a".
  EXPECT_EQ(items.hangupItemConfigs.size(), 3u);
  ASSERT_NE(items.Get(1001), nullptr);
  EXPECT_EQ(items.Get(1001)->Type, "a");
  EXPECT_EQ(items.Get(1003), nullptr);
  OrderedDic<int32_t, HangupItemConfig>* absent = nullptr;
  // Starts with one row so that the emptying shows: a null dictionary clears the target list
  // instead of leaving old rows in it.
  std::vector<HangupItemConfig> list{HangupItemConfig{}};
  test::ExpectLog("Convert Fail:转换Dic时遇到null数据");
  Utility_DicSerializ<HangupItemConfig, int32_t>::Dic2List(absent, list);
  EXPECT_TRUE(list.empty());
}

TEST(ConfigTables, SavedListsCreateMissingStatesAndWriteThemBack) {
  SerializationList<Level> states;
  ASSERT_TRUE(FromJson(R"({"_List":[{"ID":7,"level":3}]})", states));
  EXPECT_EQ(states.Get(7).level, 3);
  // No state has ID 9, so Get creates one and returns a reference to the stored state. The 5
  // written through it therefore reaches the JSON below, and a second Get returns the same
  // address.
  Level& created = states.Get(9);
  created.level = 5;
  Level& again = states.Get(9);
  EXPECT_EQ(&again, &created);
  SerializationList<Level> back;
  ASSERT_TRUE(FromJson(ToJson(states), back));
  EXPECT_EQ(back.Get(9).level, 5);
  // The loaded 7 and the created 9; asking for 9 twice added one entry.
  EXPECT_EQ(back._List.size(), 2u);
}

TEST(ConfigTables, MissingKeysKeepTheirDefaults) {
  platform::Platform::Set(std::make_unique<platform::DesktopRandom>(7));
  GameConfigs configs;
  // The row names one key. The expectations after the first read the values the other members have
  // without any JSON.
  ASSERT_TRUE(FromJson(R"({"gameConfigs":[{"SecondPerDay":12}]})", configs));
  const GameConfig& row = configs.gameConfigs.at(0);
  EXPECT_EQ(row.SecondPerDay, 12);
  EXPECT_EQ(row.DiaPop_CountNormal, "3");
  EXPECT_EQ(row.PerAnserCD, 60);
  EXPECT_EQ(row._RewardKeyCount, 1);
  ScoreSimulateConfigs bands;
  ASSERT_TRUE(FromJson(
      R"({"scoreSimulateConfigs":[{"ScoreLevel1":1,"ScoreLevel8":8,"averageScoreRandMin":-10,"averageScoreRandMax":900}]})",
      bands));
  ScoreSimulateConfig& band = bands.scoreSimulateConfigs.at(0);
  // ScoreLevel1 to ScoreLevel8 fill slots 0 to 7 in order, and the six levels without a key stay
  // 0.
  EXPECT_EQ(band.scoreArray, (std::vector<float>{1, 0, 0, 0, 0, 0, 0, 8}));
  // Once this has run, the row's own bounds read 0 and 750 instead of the -10 and 900 in the JSON.
  // The result is checked as a range, so the test does not depend on which number is drawn.
  int average = band.GenAverage();
  EXPECT_EQ(band.averageScoreRandMin, 0);
  EXPECT_EQ(band.averageScoreRandMax, 750);
  EXPECT_GE(average, 0);
  EXPECT_LE(average, 750);
}

// Without review mode the obsolete row 1002 counts like the others, so three levels remain.
TEST(ConfigTables, RiddleLevelsAreSortedAndNumbered) {
  auto owned = LevelsFrom(kLevels);
  RiddleLevelConfigs& table = *owned;
  ASSERT_EQ(table.useList.size(), 3u);
  EXPECT_EQ(table.useList[0]->ID, 1001);
  EXPECT_EQ(table.useList[2]->Lv, 1003);
  EXPECT_EQ(table.MaxLevelID, 1003);
  EXPECT_EQ(table.GetNextRiddleID(1001), 1002);
  // Past the last level the answer is simply the next number, 1004, although no row has it. A
  // caller cannot take the result as proof that the level exists.
  EXPECT_EQ(table.GetNextRiddleID(1003), 1004);
  EXPECT_TRUE(table.Get(1001)->BonusIsEnable());
  EXPECT_FALSE(table.Get(1003)->BonusIsEnable());
}

TEST(ConfigTables, ReviewModeHidesObsoleteLevelsAndRenumbersOnceHoweverOftenItRuns) {
  Scene scene;
  Node* root = Node::Create("GameManager");
  root->SetActive(false);  // the start-up stays asleep
  // Has to be set before LevelsFrom, because the list is filtered and numbered while the table
  // loads.
  root->AddComponent<GameManager>()->isTapTapCheck = true;
  auto owned = LevelsFrom(kLevels);
  RiddleLevelConfigs& table = *owned;
  // The first pass checks the table as loaded, the second checks it after OnAfterDeserialize has
  // run over rows that are already renumbered.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(table.useList.size(), 2u) << "run " << run;
    EXPECT_EQ(table.Get(1001)->Lv, 1001);
    // Hiding 1002 closes the gap in the ids: the row read as 1003 now answers to 1002, while its
    // Lv keeps 1003. Taking Lv from the new id on the second run would turn it into 1002 and lose
    // the original number.
    EXPECT_EQ(table.Get(1002)->Lv, 1003);
    EXPECT_EQ(table.MaxLevelID, 1002);
    // The hidden level is found by no lookup, by number or by id text.
    EXPECT_EQ(table.FindConfig("1003"), nullptr);
    EXPECT_EQ(table.FindConfig("1002")->Lv, 1003);
    table.OnAfterDeserialize();
  }
  // The hidden row leaves useList but stays in datas, where an Lv of 0 sets it apart from the
  // levels in use.
  auto hidden =
      std::find_if(table.datas.begin(), table.datas.end(), [](auto& row) { return row.isObsolete; });
  EXPECT_EQ(hidden->Lv, 0);
}

TEST(ConfigTables, AMissingTableStopsTheLoad) {
  EXPECT_FALSE(LocalConfigsCtrl::MissingTables().empty());  // nothing mounted
  // The log names the table that could not be read, and Initialize then throws rather than
  // continuing without it.
  test::ExpectLog("Gameconfig 损坏 :GameConfigs");
  EXPECT_THROW(LocalConfigsCtrl::Instance().Initialize(), std::runtime_error);
}

TEST(ConfigTables, ShippedTablesLoadWithEveryTuningValueSet) {
  MountShippedTables();
  EXPECT_TRUE(LocalConfigsCtrl::MissingTables().empty());
  LocalConfigsCtrl& configs = LocalConfigsCtrl::Instance();
  configs.Initialize();
  ASSERT_NE(configs._GameConfig, nullptr);
  EXPECT_GT(configs._GameConfig->SecondPerDay, 0);
  EXPECT_GT(configs._GameConfig->HpRecoverCycle, 0);
  EXPECT_EQ(configs._GameConfig->SleepLimit.size(), 2u);
  EXPECT_EQ(configs._GameConfig->ExcavateBlockLv2Count.size(), 2u);
  EXPECT_FALSE(configs._GameConfig->AnswerLimitPerday_OverStudentBonus.empty());
  // Every key of the shipped row is a field: the row sets them all.
  auto text = ReadGameDataText("GameConfigs");
  ASSERT_TRUE(text);
  GameConfigs written;
  ASSERT_TRUE(FromJson(*text, written));
  // Both sides are written by ToJson, so spacing and key order in the shipped text do not matter.
  // A difference means the loaded row holds another value than a direct parse gives.
  EXPECT_EQ(ToJson(written), ToJson(*configs.gameConfigs_));
  EXPECT_EQ(text->find("\"TeacherChaseReleaseSpeed\"") != std::string::npos, true);
}

TEST(ConfigTables, EveryShippedFormulaEvaluatesAtItsLowestAndHighestLevel) {
  MountShippedTables();
  LocalConfigsCtrl& configs = LocalConfigsCtrl::Instance();
  configs.Initialize();
  constexpr int kLowest = 1, kHighest = 500;
  for (const HangupItemConfig& item : configs._HangupItemConfigs->hangupItemConfigs) {
    for (const std::string* formula : {&item.LvUpConsume, &item.BonusValue, &item.BonusValue2}) {
      // An item may leave a formula empty, and there is then nothing to evaluate.
      if (formula->empty()) continue;
      for (int level : {kLowest, kHighest}) {
        // The level goes into the text before parsing, so a formula that breaks just at 1 or at
        // 500 is reported with the filled text.
        std::string filled = FormatWith(*formula, std::to_string(level));
        RPN rpn;
        ASSERT_TRUE(rpn.Parse(filled)) << item.ID << ": " << filled;
        auto value = rpn.Evaluate();
        ASSERT_TRUE(value) << item.ID << ": " << filled;
        // Evaluating is not enough: the result's text must also be something BigDecimal recognises
        // as a number.
        EXPECT_EQ(BigDecimal::CheckNumber(value->Text()).numberType != BigDecimal::NumberType::Null, true)
            << filled;
      }
    }
  }
  EXPECT_TRUE(test::LoggedProblems().empty());
}

// The pace the shipped tables set: no level of the road asks for more hearts than an hour of waiting
// brings, no teacher prepares more slowly for a level gained, and the first title is in reach of the one
// teacher the office opens with.
TEST(ConfigTables, ShippedTablesKeepTheRoadAndTheStaffMoving) {
  MountShippedTables();
  LocalConfigsCtrl& configs = LocalConfigsCtrl::Instance();
  configs.Initialize();
  const GameConfig& game = *configs._GameConfig;
  for (const RiddleLevelConfigsItem* level : configs._RiddleLevelConfigs->useList) {
    // The entry, then the hearts an answer needs to be judged.
    const int64_t need = level->PayHpFristEnter + level->ExposeFailReleaseHp;
    EXPECT_LE(need, game.AutoRecoverMaxHp) << "level " << level->ID << " is out of reach of waiting";
    // HpRecoverCycle is taken as seconds per heart. A cycle of 300 would allow 12 hearts in the
    // hour, and a level needing 13 would fail.
    EXPECT_LE(need * static_cast<int64_t>(game.HpRecoverCycle), 3600) << "level " << level->ID;
  }
  const TeacherCharacterConfig* first = nullptr;
  for (const TeacherCharacterConfig& teacher : configs._TeacherCharacterConfigs->teacherCharacterConfigs) {
    if (teacher.ID == "1001") first = &teacher;
    // Starts again for each teacher, so rates are compared between neighbouring rows of one
    // teacher, in the order the table stores them.
    double below = 0;
    for (const TeacherLevelData& row : teacher.LvData) {
      if (row.Level < 1) continue;
      // Bonus per unit of preparation time. 30 over 10 gives 3, so a next row of 40 over 16, which
      // is 2.5, fails although its bonus is larger. Equal rates pass.
      const double rate = std::stod(row.TotalBulbBonusValue) / std::stod(row.PrepareTime);
      EXPECT_GE(rate, below) << "teacher " << teacher.ID << " prepares more slowly at level " << row.Level;
      below = rate;
    }
  }
  ASSERT_NE(first, nullptr);
  const TeacherProfConfig& title = configs._TeacherProfessionalConfigs->teacherProfConfigs.at(0);
  // The teacher can get no further than the lower of the two limits: with a title limit of 20 and
  // a MaxLevel of 15, the condition has to be met by level 15.
  const int reach = std::min(std::stoi(title.PLimitTeacherLevel), first->MaxLevel);
  EXPECT_LE(std::stoi(title.PUnlockNextCondition), reach);
  EXPECT_TRUE(test::LoggedProblems().empty());
}
