// The quiz's rules on the shipped tables: difficulty ranges, the draw, the day's allowance, the cool-down,
// the bonus texts and formulas (a formula that yields nothing counts as unparsed), and the entry's clock.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "core/time/TimeHelp.h"
#include "minigames/answer/AnswerGameCtrl.h"
#include "minigames/answer/AnswerItem.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

namespace chalk::test {
namespace {

using AnswerGameSystem::AnswerGame;
using AnswerGameSystem::AnswerItem;

// Runs the quiz controller, its config rows and its play object on a started game whose guides are
// done. Cases write their conditions into the live singletons through the fixture's references, so
// config edits, student counts and time stamps are what the controller reads on its next call.
// Time is moved by writing other stamps into the saved state, not by waiting. The loaded question
// bank and position table serve as test data, so a change to those tables can change results here.
class QuizRules : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    FinishGuides();
  }
  AnswerGameCtrl& Quiz() { return AnswerGameCtrl::Instance(); }
  GameConfig& Config() { return *LocalConfigsCtrl::Instance()._GameConfig; }
  AnswerGameState& State() { return LocalDataCtrl::Instance()._PlayState->AnswerGameState; }
  // Replaces the whole class with n blank entries; the rules tested here look at how many there
  // are.
  void Students(int n) {
    LocalDataCtrl::Instance()._PlayerData->studentTotal.assign(static_cast<size_t>(n), {0, 0});
  }
  // The hook is called by hand because it turns the text into Difficulty_Min and Difficulty_Max; a
  // row filled in code gets its bounds no other way.
  static AnswerConfig Row(const std::string& difficulty) {
    AnswerConfig row;
    row.Difficulty = difficulty;
    row.OnAfterDeserialize();
    return row;
  }
};

// A reversed range such as "5-3" falls back to its first number for both bounds. "-1" reads as 0
// to 1, while "-2-1" is logged and leaves both bounds at 0.
TEST_F(QuizRules, DifficultyRangesParseAsTheTableMeansThem) {
  struct Case {
    std::string text;
    int min, max;
  } cases[] = {{"3", 3, 3}, {"2-4", 2, 4}, {"5-3", 5, 5}, {"-2-1", 0, 0}, {"-1", 0, 1}};
  ExpectLog("Config error at -2-1");
  for (const Case& c : cases) {
    AnswerConfig row = Row(c.text);
    EXPECT_EQ(row.Difficulty_Min, c.min) << c.text;
    EXPECT_EQ(row.Difficulty_Max, c.max) << c.text;
  }
}

TEST_F(QuizRules, ARangeDrawsUpToButNotItsTopAndAPlayAvoidsRepeats) {
  auto& table = *LocalConfigsCtrl::Instance()._AnswerConfigs;
  // Row returns a fresh config with nothing but the difficulty set, so the order must be put back
  // or position 7 would no longer be found.
  for (AnswerConfig& row : table.answerConfigs)
    if (row.Order == 7) row = Row("2-4"), row.Order = 7;
  std::map<int, int> seen;
  // With the top left out, "2-4" can give 2 or 3. So many draws make it very unlikely that either
  // stays unseen by chance.
  for (int i = 0; i < 300; ++i)
    if (const AnswerData* question = Quiz().GetAnswerData(7, {})) ++seen[question->Difficulty];
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_EQ(seen.count(4), 0u);
  // A play of ten questions shows ten different ones.
  Quiz()._AnswerStatistics = std::make_unique<std::map<int, AnswerGameSystem::AnswerStatistics>>();
  AnswerGame play(10);
  play.StartGame();
  std::set<const AnswerData*> shown;
  for (int order = 1; order <= 10; ++order) {
    ASSERT_EQ(play.GetOrder(), order);
    ASSERT_TRUE(play.GetQuestion());
    // Questions are told apart by address, which works because the play hands out pointers into
    // the bank and not copies.
    shown.insert(play.GetQuestion());
    const std::string& candidate = play.ShownAnswerForJudgeID();
    EXPECT_EQ(candidate, play.AnswerIsRight() ? play.GetQuestion()->Right_1 : play.GetQuestion()->Error_1);
    play.Next();
  }
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_EQ(play._History.front(), nullptr);  // the empty first entry
  EXPECT_TRUE((*Quiz()._AnswerStatistics)[10].IsComplete);
}

TEST_F(QuizRules, ADifficultyWithTooFewQuestionsRepeatsThemAndSaysSo) {
  auto& bank = *LocalConfigsCtrl::Instance()._AnswerDataBase;
  std::vector<const AnswerData*> all = bank.Datas[1];
  // Excluding the whole difficulty leaves nothing new to draw, which forces the fallback: a
  // repeated question and a log line, not null.
  std::vector<const AnswerData*> except(all.begin(), all.end());
  ExpectLog("题库过少,序号1，难度1");
  const AnswerData* repeated = Quiz().GetAnswerData(1, except);
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->Difficulty, 1);
  ExpectLog("Canot find data order = 99");
  EXPECT_EQ(Quiz().GetAnswerData(99, {}), nullptr);
}

TEST_F(QuizRules, TheAllowanceCountsStudentThresholdsAndNeverGoesBelowZero) {
  Config().AnswerLimitPerday_OverStudentBonus = {"5", "10", "20"};
  Config().AnswerLimitPerdayOrigin = 3;
  Students(12);
  // Twelve students pass the thresholds 5 and 10 but not 20, so the bonus is 2 and the total 3 + 2
  // = 5. Reaching a threshold exactly counts, as 20 students show below.
  EXPECT_EQ(Quiz().GetTimesLimitBonusFromCollectStudent(), 2);
  EXPECT_EQ(Quiz().GetTimesLimitTotal(), 5);
  Students(20);
  EXPECT_EQ(Quiz().GetTimesLimitBonusFromCollectStudent(), 3);
  State().LastPlayTimeStamp = TimeHelp::NowTimeStampTicks();
  // Forty plays against a limit of 3 + 3 = 6 would leave -34; the result is held at 0.
  State().TodayPlayTimes = 40;
  EXPECT_EQ(Quiz().GetAnswerTimesRemain(), 0);
  // A new day: the counts are cleared at the next look.
  State().LastPlayTimeStamp = TimeHelp::NowTimeStampTicks() - 2 * 86400;
  EXPECT_EQ(Quiz().GetAnswerTimesRemain(), 6);
  // Must follow the call above, since asking for the remaining times is what resets the saved
  // count.
  EXPECT_EQ(State().TodayPlayTimes, 0);
  Config().AnswerLimitPerday_OverStudentBonus.clear();
  EXPECT_EQ(Quiz().GetTimesLimitBonusFromCollectStudent(), 0);
}

TEST_F(QuizRules, TheCoolDownEndsAfterExactlyItsLength) {
  Config().PerAnserCD = 60;
  const int32_t now = TimeHelp::NowTimeStampTicks();
  State().LastPlayCDTimeStamp = 0;
  EXPECT_EQ(Quiz().GetColdTimeRemain(), 0);
  State().LastPlayCDTimeStamp = now - 60;
  EXPECT_EQ(Quiz().GetColdTimeRemain(), 0);
  // The remainder is the length minus the time passed: 60 - 59 = 1, and at 60 it is 0. A stamp in
  // the future gives 0 as well, so a clock set back cannot lock the player out.
  State().LastPlayCDTimeStamp = now - 59;
  EXPECT_EQ(Quiz().GetColdTimeRemain(), 1);
  State().LastPlayCDTimeStamp = now - 1;
  EXPECT_EQ(Quiz().GetColdTimeRemain(), 59);
  State().LastPlayCDTimeStamp = now + 100;  // the clock went back
  EXPECT_EQ(Quiz().GetColdTimeRemain(), 0);
  EXPECT_EQ(AnswerItem::ConvertStrSecond2Minu(125), "02:05");
  // Minutes are not carried into hours: 6000 / 60 gives 100, and the field grows past two digits.
  EXPECT_EQ(AnswerItem::ConvertStrSecond2Minu(6000), "100:00");
  EXPECT_EQ(AnswerItem::ConvertStrSecond2Minu(59), "00:59");
}

// Mend: a learn-point formula that parses but yields no value, or fails while it is worked out, counts as
// one that does not parse, so the play goes on with the raw text.
TEST_F(QuizRules, ALearnPointFormulaThatYieldsNothingOrFailsGivesItsRawText) {
  // Four students make "B*10" come out as 40 in the first case.
  Students(4);
  AnswerConfig row;
  row.BonusType = static_cast<int>(AnswerBonusType::LearnPoint);
  struct Case {
    std::string formula, expected;
  } cases[] = {{"B*10", "40"}, {"1 2", "1 2"}, {"x/2", "x/2"}, {"(", "("}, {"", ""}};
  for (const Case& c : cases) {
    row.BonusValue = c.formula;
    EXPECT_EQ(row.GetBonusValue(), c.expected) << c.formula;
  }
  // Formulas are worked out for learn points; with this type the same text comes back as written.
  row.BonusType = static_cast<int>(AnswerBonusType::StarPoint);
  row.BonusValue = "B*10";
  EXPECT_EQ(row.GetBonusValue(), "B*10");
}

TEST_F(QuizRules, BonusTextsByType) {
  EXPECT_EQ(AnswerGameCtrl::GetAnswerBonusStr(3, "10"), "+10");
  EXPECT_EQ(AnswerGameCtrl::GetAnswerBonusStr(1, "60"), "+60秒");
  EXPECT_EQ(AnswerGameCtrl::GetAnswerBonusStr(0, "5"), "");
  EXPECT_EQ(AnswerGameCtrl::GetAnswerBonusStr(7, "5"), "");
  EXPECT_EQ(Quiz().GetQuestionLimit(), 10);
}

TEST_F(QuizRules, TheShippedTablesHoldEnoughQuestionsAndSpecialPositionsCarryABonus) {
  auto& bank = *LocalConfigsCtrl::Instance()._AnswerDataBase;
  EXPECT_GE(bank.answerDatabase.size(), 200u);
  for (const auto& row : LocalConfigsCtrl::Instance()._AnswerConfigs->answerConfigs)
    EXPECT_EQ(row.IsSpecial(), row.BonusType != 0) << row.Order;
  // Every position a play can reach draws from a difficulty that has at least as many questions as a play.
  for (int order = 1; order <= 16; ++order) {
    const AnswerConfig* row = Quiz().GetAnswerConfig(order);
    ASSERT_TRUE(row) << order;
    // Visits the difficulties a draw can reach: 2-4 checks 2 and 3, while 5-5 still checks 5
    // because the upper bound never drops below the minimum.
    for (int d = row->Difficulty_Min; d <= std::max(row->Difficulty_Min, row->Difficulty_Max - 1); ++d)
      EXPECT_GE(bank.Datas[d].size(), 16u) << order;
  }
}

}  // namespace
}  // namespace chalk::test
