// The classroom's tables as shipped: the item formulas and how their costs and values grow, the exceptional
// students' rows, the exam bands, the speech lines and the chase's tuning. A table row per rule.
#include <cmath>
#include <regex>
#include <set>
#include <string>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/localization/LanguageManager.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "support/GameFixture.h"

using namespace chalk;

namespace {

// The tables are read from the running game, so every test here starts it first and then works on
// the rows it has loaded.
class ClassroomContent : public chalk::test::GameTest {
 protected:
  // A failed assertion here makes GoogleTest skip the test body, so the tests use these five
  // tables without checking them for null again.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    configs = LocalConfigsCtrl::Existing();
    ASSERT_TRUE(configs && configs->_GameConfig && configs->_HangupItemConfigs &&
                configs->_CharacterConfigs && configs->_ScoreSimulateConfigs && configs->_DialoguePopConfigs);
  }
  // The level goes in as text. A formula that gives no result becomes NaN, for which every ordered
  // comparison is false, so a check such as cost > 0 fails instead of passing unnoticed.
  double Eval(const std::string& formula, int level) {
    auto value = ClassroomAbilityCtrl::Instance().Evaluate(formula, std::to_string(level));
    return value ? std::stod(*value) : std::nan("");
  }
  // A lookup that hands back the id itself counts as a missing text.
  bool HasEnglish(const std::string& id) {
    return LanguageManager::Instance().GetText(id, MultiLanguageType::English) != id;
  }
  LocalConfigsCtrl* configs = nullptr;
};

// Levels looked at: far past any cap the professional titles set.
constexpr int kTopLevel = 400;

}  // namespace

TEST_F(ClassroomContent, ItemFormulasAreSimpleAndCostsOutgrowValues) {
  // Runs of numbers, +, *, ^ and braces, joined by single minus signs: "10*{0}-3" matches, while
  // an empty formula, a leading minus, a space, a slash or a parenthesis does not.
  const std::regex shape(R"(^[0-9.+*^{}]+(-[0-9.+*^{}]+)*$)");
  // The lookahead bars digits as well as the dot, or "^12.5" would still match by backing up to
  // "^1".
  const std::regex exponent(R"(\^(\{0\}|[0-9]+)(?![0-9.]))");
  std::set<int> ids;
  int collectors = 0;
  for (const HangupItemConfig& row : configs->_HangupItemConfigs->hangupItemConfigs) {
    SCOPED_TRACE(row.ID);
    ids.insert(row.ID);
    for (const std::string* formula : {&row.LvUpConsume, &row.BonusValue, &row.BonusValue2}) {
      EXPECT_TRUE(std::regex_match(*formula, shape)) << *formula;
      // Once each {0} is cut out, an opening brace still left means some other placeholder, such
      // as {1}.
      EXPECT_EQ(std::regex_replace(*formula, std::regex(R"(\{0\})"), "").find('{'), std::string::npos)
          << *formula;
      for (auto at = formula->find('^'); at != std::string::npos; at = formula->find('^', at + 1))
        EXPECT_TRUE(std::regex_search(formula->substr(at), exponent)) << *formula;
    }
    EXPECT_EQ(row.LvUpConsume.find('/'), std::string::npos);
    const bool collector = row.ID > 1004;
    if (collector) ++collectors;
    // Unlocked by the class size, except the cudgel, which its exceptional student unlocks.
    if (row.ID == 1010) {
      EXPECT_TRUE(row.UnlockNeed.empty());
    } else if (collector) {
      // atoi gives 0 for empty or non-numeric text, so such a need fails here too.
      EXPECT_GT(std::atoi(row.UnlockNeed.c_str()), 0);
    }
    // Costs accelerate: the first levels grow gently, later ones ever steeper, never gentler.
    double lastGrowth = 0;
    // Stops one short of the top because each round also evaluates the next level.
    for (int level = 1; level < kTopLevel; ++level) {
      const double cost = Eval(row.LvUpConsume, level), next = Eval(row.LvUpConsume, level + 1);
      ASSERT_GT(cost, 0) << level;
      const double growth = next / cost;
      // A cost of 100 must be followed by at least 107, and by at most 125 below level 5 or 170
      // from there on. The small margins absorb rounding, which matters when a formula grows at a
      // constant rate.
      ASSERT_GE(growth, 1.07 - 1e-9) << level;
      ASSERT_LE(growth, (level < 5 ? 1.25 : 1.7) + 1e-9) << level;
      ASSERT_GE(growth, lastGrowth - 1e-9) << level;
      lastGrowth = growth;
      const double value = Eval(row.BonusValue, level), nextValue = Eval(row.BonusValue, level + 1);
      ASSERT_GT(value, 0) << level;  // 1002, the seconds a book takes, stays above 0 as well
      // Values that stay level or fall are exempt. With costs going from 100 to 110, a value may
      // go from 50 to 54 (1.08) but not to 56 (1.12).
      if (nextValue > value) {
        ASSERT_LT(nextValue / value, growth) << level;
      }
    }
  }
  for (int id = 1001; id <= 1004; ++id) EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_GE(collectors, 5);
}

TEST_F(ClassroomContent, ExceptionalStudentsHaveWholeRowsAndDistinctWaysIn) {
  const CharacterConfigs& table = *configs->_CharacterConfigs;
  // Unlock values already taken by rows of type 1; insert reports false for a repeat.
  std::set<std::string> levels;
  for (int n = 1001; n <= 1017; ++n) {
    const std::string id = std::to_string(n);
    SCOPED_TRACE(id);
    const CharacterConfig* row = table.Find(id);
    ASSERT_TRUE(row);
    EXPECT_TRUE(HasEnglish(row->NameID)) << row->NameID;
    EXPECT_FALSE(row->Introduce_1.empty());
    ASSERT_FALSE(row->LevelData.empty());
    for (size_t i = 0; i < row->LevelData.size(); ++i) {
      const CharacterLevelData& level = row->LevelData[i];
      // Levels start at 0 without gaps, so a level is also its index in the list.
      EXPECT_EQ(level.Level, static_cast<int>(i));
      EXPECT_FALSE(level.LeveUpLimitValue.empty()) << i;
      EXPECT_FALSE(level.Consume.empty()) << i;
      const float bonus = std::stof(level.Bonus);
      if (i == 0) {
        // Compared as text: "0.0" would fail.
        EXPECT_EQ(level.Bonus, "0");
      }
      if (n == 1011 || n == 1012) {
        EXPECT_LT(bonus, 100) << i;
      }
      if (n == 1006 && i > 0) {
        EXPECT_GE(bonus, 149) << i;
      }  // below 149 it changes nothing
    }
    switch (row->_UnlockType) {
      case 1:
        EXPECT_TRUE(levels.insert(row->UnlockValue).second) << row->UnlockValue;
        EXPECT_NE(row->UnlockValue, "6");  // these levels' tiles hide the icon
        EXPECT_NE(row->UnlockValue, "12");
        break;
      // Any other student with this type fails; SignWalkTest finds the same 1008 on the third
      // sign-in cell.
      case 2:
        EXPECT_EQ(id, "1008");
        EXPECT_EQ(row->UnlockValue, "3");
        break;
      case 3:
        EXPECT_EQ(id, "1017");
        break;
      default:
        // A new unlock type needs a case of its own above.
        ADD_FAILURE() << "unlock type " << row->UnlockType;
    }
  }
}

TEST_F(ClassroomContent, ExamBandsAndSpeechLinesCoverEveryCase) {
  const auto& bands = configs->_ScoreSimulateConfigs->scoreSimulateConfigs;
  ASSERT_FALSE(bands.empty());
  for (size_t i = 0; i < bands.size(); ++i) {
    const ScoreSimulateConfig& row = bands[i];
    if (i > 0) {
      // Strictly rising, so two bands can't share a threshold.
      EXPECT_GT(row.ScoreGreater, bands[i - 1].ScoreGreater) << i;
    }
    const float sum = row.ScoreLevel1 + row.ScoreLevel2 + row.ScoreLevel3 + row.ScoreLevel4 +
                      row.ScoreLevel5 + row.ScoreLevel6 + row.ScoreLevel7 + row.ScoreLevel8;
    // The eight shares make up one whole class; the margin allows for float rounding.
    EXPECT_NEAR(sum, 1.0f, 1e-4) << i;
  }
  // With the sum held at 1, the top band leaves practically nothing for the other seven levels.
  EXPECT_FLOAT_EQ(bands.back().ScoreLevel8, 1.0f);

  const auto& lines = configs->_DialoguePopConfigs->dialoguePopConfigs;
  EXPECT_GE(lines.size(), 80u);
  std::set<int> types;
  for (const DialoguePopConfig& line : lines) {
    types.insert(line._ConditionType);
    EXPECT_TRUE(HasEnglish(line.LanguageID)) << line.LanguageID;
  }
  // Set equality works both ways: a type without lines fails, and so does a type outside these
  // four.
  EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3}));
  // Every exam bonus the item 1004 reaches has idle lines.
  const HangupItemConfig* exam = configs->_HangupItemConfigs->Get(1004);
  ASSERT_TRUE(exam);
  for (int level = 1; level <= kTopLevel; ++level) {
    // Rounded down before the lookup, so 12.9 counts as 12 and neighbouring ranges such as 10 to
    // 12 and 13 to 15 leave no gap.
    const double value = std::floor(Eval(exam->BonusValue, level));
    bool covered = false;
    // Both ends of a range belong to it, and ranges may overlap, since one matching line is
    // enough.
    for (const DialoguePopConfig& line : lines)
      covered |= line._ConditionType == 0 && line.Value1 <= value && value <= line.Value2;
    ASSERT_TRUE(covered) << "level " << level << ", exam bonus " << value;
  }
  EXPECT_GT(configs->_GameConfig->TeacherChaseReleaseSpeed, 0);
  EXPECT_LE(configs->_GameConfig->TeacherChaseReleaseSpeed, 0.05f);
}
