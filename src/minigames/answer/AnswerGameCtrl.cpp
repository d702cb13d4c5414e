/*
 * Turns the quiz tables into lookup form, walks one play from position to position, and works out
 * when and how often a play may start. AnswerGame::Next drives a play: it asks the controller for
 * a question of the next position and passes the questions already shown, so that they are not
 * drawn again. Both sides share the controller's statistics map, which the controller's StartGame
 * makes anew; without it a play still runs but records nothing. The limits are computed at each
 * call from the configuration, the saved state and the character bonuses.
 */
#include "minigames/answer/AnswerGameCtrl.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/localization/LanguageManager.h"
#include "core/numbers/BigDecimal.h"
#include "core/numbers/RPN.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/time/TimeHelp.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "minigames/answer/GameView_Answer.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

// ---- tables ----

void AnswerDatabase::OnAfterDeserialize() {
  // The lists point into answerDatabase, so that vector must not grow or be replaced without
  // running this again. Clearing first keeps a second run from doubling the entries.
  Datas.clear();
  for (const AnswerData& row : answerDatabase) Datas[row.Difficulty].push_back(&row);
}

// Splits the text at each dash: "2-4" gives 2 and 4, "3" gives 3 for both ends, and "5-2" gives 5
// for both, since the maximum is never below the minimum. Three or more parts are logged and leave
// both at 0.
void AnswerConfig::OnAfterDeserialize() {
  Difficulty_Min = Difficulty_Max = 0;
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t dash = Difficulty.find('-', start);
    parts.push_back(Difficulty.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  if (parts.size() == 2) {
    int a = NodeExtensions::ToInt(parts[0], 0), b = NodeExtensions::ToInt(parts[1], 0);
    Difficulty_Min = a < 0 ? 0 : a;
    Difficulty_Max = std::max(a, b);
  } else if (parts.size() == 1) {
    Difficulty_Min = Difficulty_Max = NodeExtensions::ToInt(parts[0], 0);
  } else {
    spdlog::error("Config error at {}", Difficulty);
  }
}

std::string AnswerConfig::GetBonusValue() const {
  if (BonusType != static_cast<int>(AnswerBonusType::LearnPoint)) return BonusValue;
  std::string cost = ClassroomAbilityCtrl::Instance().GetItemLvUpConsume(1004);
  auto* documents = LocalDataCtrl::Existing();
  std::string students =
      documents && documents->_PlayerData ? std::to_string(documents->_PlayerData->studentTotal.size()) : "0";
  std::string formula;
  // Each letter is replaced wherever it stands, and inserted text is not scanned again. With a
  // cost of 300, "A*2" becomes "300*2".
  for (char c : BonusValue) formula += c == 'A' ? cost : c == 'B' ? students : std::string(1, c);
  // A formula that parses but yields nothing, or fails while it is worked out, counts as one that does not
  // parse: the raw text is the value.
  RPN rpn;
  if (!rpn.Parse(formula)) return BonusValue;
  try {
    auto value = rpn.Evaluate();
    if (!value) return BonusValue;
    return value->Text();
  } catch (const std::exception&) {
    return BonusValue;
  }
}

namespace AnswerGameSystem {

// ---- one play ----

void AnswerGame::StartGame() {
  // Order goes back to 0 because Next raises it before drawing, so the first position is 1. The
  // shown question must be null here, or the last one of an earlier play would enter the new
  // history.
  Order = 0;
  _History.clear();
  _ShownQuestion = nullptr;
  Next();
}

// Closes the position being left, then opens the following one. On the first call Order is 0,
// which has no record, so nothing is marked complete.
void AnswerGame::Next() {
  auto& quiz = AnswerGameCtrl::Instance();
  auto* stats = quiz._AnswerStatistics.get();
  if (stats) {
    auto found = stats->find(Order);
    if (found != stats->end()) found->second.IsComplete = true;
  }
  // The old question has to be in the history before the draw, or it could come up twice in a row.
  _History.push_back(_ShownQuestion);
  ++Order;
  _ShownQuestion = quiz.GetAnswerData(Order, _History);
  // No question means no further position. Order has already moved on, while the shown answer and
  // its verdict keep their former values, so callers should test GetQuestion first.
  if (!_ShownQuestion) return;
  _CurrentIsRight = ProbabilityTool::RandomInt(2) == 0;
  _ShownAnswerID = _CurrentIsRight ? _ShownQuestion->Right_1 : _ShownQuestion->Error_1;
  if (stats) {
    AnswerStatistics entry;
    entry.Order = Order;
    entry.QuestionID = _ShownQuestion->ID;
    entry.ShownAnswerID = _ShownAnswerID;
    (*stats)[Order] = entry;
  }
}

// A record starts out as answered right, so only mistakes are reported. Nothing sets the flag
// back, even if the player goes on at the same position.
void AnswerGame::OnAnswerError() {
  auto* stats = AnswerGameCtrl::Instance()._AnswerStatistics.get();
  if (!stats) return;
  if (auto found = stats->find(Order); found != stats->end()) found->second.AnswerChooseRight = false;
}

void AnswerGame::OnContinueByAD() {
  auto* stats = AnswerGameCtrl::Instance()._AnswerStatistics.get();
  if (!stats) return;
  if (auto found = stats->find(Order); found != stats->end()) found->second.WatchAdTimes += 1;
}

// ---- the controller ----

namespace {
const GameConfig* Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}
int StudentCount() {
  auto* documents = LocalDataCtrl::Existing();
  return documents && documents->_PlayerData ? static_cast<int>(documents->_PlayerData->studentTotal.size())
                                             : 0;
}
float CharacterBonus(int id) {
  float bonus = 0;
  if (auto* characters = CharacterCtrl::Existing()) characters->GetCharacterBonus(id, bonus, 0);
  return bonus;
}
}  // namespace

bool AnswerGameCtrl::_GameUnlocked() const {
  const GameConfig* config = Config();
  return config && StudentCount() >= config->AnswerNeedStudent;
}

const AnswerConfigs* AnswerGameCtrl::_AnswerConfigs() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_AnswerConfigs.get() : nullptr;
}

const AnswerDatabase* AnswerGameCtrl::_AnswerDataBase() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_AnswerDataBase.get() : nullptr;
}

// Needs the play state to be loaded, as it is dereferenced without a test; AnswerItem checks this
// with Ready() before it asks for limits or the cool-down.
AnswerGameState& AnswerGameCtrl::_State() { return LocalDataCtrl::Instance()._PlayState->AnswerGameState; }

const AnswerConfig* AnswerGameCtrl::GetAnswerConfig(int order) const {
  if (const AnswerConfigs* table = _AnswerConfigs())
    for (const AnswerConfig& row : table->answerConfigs)
      if (row.Order == order) return &row;
  return nullptr;
}

// Draws a difficulty from the row's range, then a question of that difficulty which is not in
// except. Null comes back when the position has no row or the difficulty has no questions. Null
// entries in except do no harm, since no row pointer is null.
const AnswerData* AnswerGameCtrl::GetAnswerData(int order,
                                                const std::vector<const AnswerData*>& except) const {
  const AnswerConfig* row = GetAnswerConfig(order);
  if (!row) {
    spdlog::error("Canot find data order = {}", order);
    return nullptr;
  }
  int d = row->Difficulty_Min;
  if (row->Difficulty_Max > row->Difficulty_Min)
    d = row->Difficulty_Min + ProbabilityTool::RandomInt(row->Difficulty_Max - row->Difficulty_Min);
  const AnswerDatabase* bank = _AnswerDataBase();
  if (!bank) return nullptr;
  auto list = bank->Datas.find(d);
  if (list == bank->Datas.end() || list->second.empty()) return nullptr;
  std::vector<const AnswerData*> candidates;
  for (const AnswerData* question : list->second)
    if (std::find(except.begin(), except.end(), question) == except.end()) candidates.push_back(question);
  if (!candidates.empty())
    return candidates[static_cast<size_t>(ProbabilityTool::RandomInt(static_cast<int>(candidates.size())))];
  // Every question of this difficulty was shown already. A repeat is drawn from the full list,
  // known not to be empty, so the play can go on.
  spdlog::error("{}", FormatWith("题库过少,序号{0}，难度{1}", std::to_string(order), std::to_string(d)));
  return list->second[static_cast<size_t>(ProbabilityTool::RandomInt(static_cast<int>(list->second.size())))];
}

// The fresh map drops the record of the previous play and is in place before the view opens.
// FinishGame clears only the view, so the record outlives the play.
void AnswerGameCtrl::StartGame() {
  _AnswerStatistics = std::make_unique<std::map<int, AnswerStatistics>>();
  _View = GameViewManager::Instance().OpenWindow<GameView_Answer>(GameViewName::GameView_Answer);
}

void AnswerGameCtrl::SetViewPause(bool isPause) {
  if (_View && _View->IsOpen) _View->SetPause(isPause);
}

// Counts the thresholds reached, in whatever order they are listed: with 10, 20 and 30 configured,
// 25 students give 2.
int AnswerGameCtrl::GetTimesLimitBonusFromCollectStudent() const {
  const GameConfig* config = Config();
  if (!config) return 0;
  int students = StudentCount(), count = 0;
  for (const std::string& entry : config->AnswerLimitPerday_OverStudentBonus)
    if (NodeExtensions::ToInt(entry, 0) <= students) ++count;
  return count;
}

int AnswerGameCtrl::GetTimesLimitTotal() {
  AnswerGameState& state = _State();
  // Comes before TodayBonusLimitTimes is read, so the sum uses the state as this check leaves it.
  state.CheckPlayTimes();
  const GameConfig* config = Config();
  double sum = double(config ? config->AnswerLimitPerdayOrigin : 0) + state.TodayBonusLimitTimes +
               GetTimesLimitBonusFromCollectStudent() + double(CharacterBonus(1015));
  // The clamp keeps the sum within the range of int, as converting a larger double would be
  // undefined. A sum of 4.5 gives 4, and 5.5 gives 6.
  return static_cast<int>(std::nearbyint(std::clamp(sum, -1e9, 1e9)));  // halves to the even neighbour
}

int AnswerGameCtrl::GetTimesUsed() { return _State().TodayPlayTimes; }

int AnswerGameCtrl::GetAnswerTimesRemain() { return std::max(GetTimesLimitTotal() - GetTimesUsed(), 0); }

// With a cool-down of 60 seconds and 45 elapsed, 15 remain. A negative elapsed time, as after the
// clock was set back, counts as no cool-down, so a player is not locked out until the old time
// comes round again.
int AnswerGameCtrl::GetColdTimeRemain() {
  const GameConfig* config = Config();
  int cd = config ? config->PerAnserCD : 60;
  int64_t elapsed = int64_t{TimeHelp::NowTimeStampTicks()} - _State().LastPlayCDTimeStamp;
  if (elapsed < 0 || elapsed > cd) return 0;
  return static_cast<int>(cd - elapsed);
}

// The fraction is cut off towards zero: a bonus of 2.9 gives 12 questions and one of -0.5 leaves
// 10.
int AnswerGameCtrl::GetQuestionLimit() {
  return 10 + static_cast<int>(std::trunc(std::clamp(CharacterBonus(1010), -1e6f, 1e6f)));
}

std::string AnswerGameCtrl::GetAnswerBonusStr(int bonusType, const std::string& bonusValue) {
  switch (bonusType) {
    case static_cast<int>(AnswerBonusType::StarPoint):
      return FormatWith("+{0}", bonusValue);
    case static_cast<int>(AnswerBonusType::LearnPoint):
      return FormatWith("+{0}", BigDecimal::ToScientific(bonusValue));
    case static_cast<int>(AnswerBonusType::ClassCommittee):
      return FormatWith(LanguageManager::Instance().GetText("+{0}秒"), bonusValue);
    default:
      return "";
  }
}

}  // namespace AnswerGameSystem
}  // namespace chalk
