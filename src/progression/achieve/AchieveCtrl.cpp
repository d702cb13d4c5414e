/*
 * Turns achievement rows into objects that listen for game events, and takes each from watched to
 * done to claimed. Initialize builds the objects and OnGameStart starts those not yet done. An
 * event then leads to a check and, once the condition holds, to SetAchieveComplete, which records,
 * announces and saves the result and stops listening. A claim goes through GetAchieveBonus, whose
 * broadcast reaches the controller's own listener, and that pays the player. The objects hold
 * little but their id: progress and the done and claimed flags are looked up in the save document
 * on each use.
 */
#include "progression/achieve/AchieveCtrl.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/numbers/BigDecimal.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/NumberText.h"
#include "school/characters/CharacterCtrl.h"
#include "school/common/School.h"
#include "school/year/SchoolYear.h"
#include "ui/root/UIRoot.h"

namespace chalk {

// ---- rows and records

int AchieveConfig::_ConditionType() const { return NodeExtensions::ToInt(ConditionType, 0); }

const AchieveConfig* AchieveConfigs::Find(const std::string& id) const {
  auto found = _Dic.find(id);
  return found == _Dic.end() ? nullptr : &achieveConfigs[found->second];
}

// _Order holds addresses inside achieveConfigs and _Dic holds indexes into it, so this must run
// again after any change to that vector.
void AchieveConfigs::OnAfterDeserialize() {
  _Dic.clear();
  _Order.clear();
  for (size_t i = 0; i < achieveConfigs.size(); ++i) {
    // emplace leaves an existing key alone: for the ids A, B, A the third row is logged and
    // skipped, and _Order becomes A, B.
    if (!_Dic.emplace(achieveConfigs[i].ID, i).second) {
      spdlog::error("Convert Warning:转换List时遇到重复数据 ,ID = {}", achieveConfigs[i].ID);
      continue;
    }
    _Order.push_back(&achieveConfigs[i]);
  }
}

// A lookup can add to the document: an unknown id gets a record that is not done, not claimed and
// at progress "0", and OnBeforeSerialize writes it out with the rest.
AchieveData& AchieveState::Get(const std::string& id) {
  for (auto& record : _Dic)
    if (record->ID == id) return *record;
  auto made = std::make_unique<AchieveData>();
  made->ID = id;
  _Dic.push_back(std::move(made));
  return *_Dic.back();
}

// ---- one achievement

AchieveData& BaseAchieve::_AchieveData() const { return AchieveCtrl::Instance().GetAchieve(ID); }
const AchieveConfig* BaseAchieve::_AchieveConfig() const { return AchieveCtrl::Instance().GetConfig(ID); }

std::string BaseAchieve::NeedValue() const {
  const AchieveConfig* row = _AchieveConfig();
  return row ? row->NeedValue : std::string();
}

void BaseAchieve::UpdateProgress() {
  EventCentre::Broadcast(GameEventType::AchieveProgressUpdate, AchieveProgressUpdateArgs(this));
}

void BaseAchieve::SetAchieveComplete() {
  AchieveData& record = _AchieveData();
  // Keeps completion to one broadcast and one save, however often a check finds the condition met.
  if (record.HasDone) {
    spdlog::warn("Achieve {} Has Complete But You Try To Set Complete", ID);
    return;
  }
  const AchieveConfig* row = _AchieveConfig();
  record.CurrentProgress = row ? row->MaxProgress : record.CurrentProgress;
  // Set before the broadcast, so that a listener reading the record sees it done and a repeated
  // completion stops at the test above.
  record.HasDone = true;
  EventCentre::Broadcast(GameEventType::AchieveComplete, AchieveCompleteArgs(this));
  LocalDataCtrl::Instance().SaveAchieve();
  // When an event led here, this removes the listener from within that listener's own call.
  RemoveObserve();
}

void BaseAchieve::GetAchieveBonus() {
  AchieveData& record = _AchieveData();
  if (record.HasGetBonus) return;
  if (!record.HasDone) {
    if (UIHints* hints = UIHints::Instance())
      hints->ShowText(school::Lang("成就尚未完成"));
    else
      school::ToastCenter(school::Lang("成就尚未完成"));
    return;
  }
  // Marked before the broadcast that pays the bonus, so a second claim made while it is being
  // handled returns at the first test.
  record.HasGetBonus = true;
  EventCentre::Broadcast(GameEventType::AchieveGetBonus, AchieveGetBonusArgs(this));
  LocalDataCtrl::Instance().SaveAchieve();
}

void BaseAchieve::SetProgressInt(int newProgress) {
  int stored = 0, need = 0;
  if (!ReadInt(CurrentProgress(), stored) || !ReadInt(NeedValue(), need)) return;
  // A negative need is raised to 0 because std::clamp requires its lower bound not to exceed the
  // upper. With a need of 10, 12 is stored as "10" and -3 as "0".
  SetProgressInt(std::to_string(std::clamp(newProgress, 0, std::max(need, 0))));
}

void BaseAchieve::SetProgressInt(const std::string& newProgress) {
  _AchieveData().CurrentProgress = newProgress;
}

void BaseAchieve::InitAchieve() {
  if (_Inited) return;
  // Set even for a finished achievement, so this flag alone does not mean that a listener exists;
  // InitAchieves tests HasDone as well.
  _Inited = true;
  if (_AchieveData().HasDone) return;
  // Listening must start before the check: a condition already met completes inside
  // UpdateProgress, and its RemoveObserve has to find the listener. The other way round, a
  // finished achievement would go on listening.
  ObserveProgress();
  UpdateProgress();
}

namespace {

int NeedInt(const BaseAchieve& achieve) { return NodeExtensions::ToInt(achieve.NeedValue(), 0); }

// Type 1: the number of students reaches the need; the stored progress stays until then.
class Achieve_StudentCollection : public BaseAchieve {
 public:
  void ObserveProgress() override {
    EventCentre::AddListener(GameEventType::OnGetStudent_NoArgs,
                             CallBack<>(this, &Achieve_StudentCollection::OnStudent));
  }
  void RemoveObserve() override {
    EventCentre::RemoveListener(GameEventType::OnGetStudent_NoArgs,
                                CallBack<>(this, &Achieve_StudentCollection::OnStudent));
  }
  void UpdateProgress() override {
    BaseAchieve::UpdateProgress();
    // The player's data is read only once the documents are ready; until then a call just raises
    // the progress event.
    if (!school::DocumentsReady()) return;
    if (static_cast<int>(school::Player().studentTotal.size()) >= NeedInt(*this)) SetAchieveComplete();
  }

 private:
  void OnStudent() { UpdateProgress(); }
};

// Score-stage kinds watch the final exam's result.
class FinalExamAchieve : public BaseAchieve {
 public:
  // UpdateProgress is not overridden for these kinds, so the check at start-up only raises the
  // progress event and completion has to wait for an exam result.
  void ObserveProgress() override {
    EventCentre::AddListener<PopFinalTestCompleteArgs>(
        GameEventType::PopFinalTestComplete,
        CallBack<PopFinalTestCompleteArgs>(this, &FinalExamAchieve::OnExam));
  }
  void RemoveObserve() override {
    EventCentre::RemoveListener<PopFinalTestCompleteArgs>(
        GameEventType::PopFinalTestComplete,
        CallBack<PopFinalTestCompleteArgs>(this, &FinalExamAchieve::OnExam));
  }

 protected:
  // Receives the number of students per score stage, the lowest stage first.
  virtual void Judge(const std::vector<int>& stages) = 0;

 private:
  void OnExam(PopFinalTestCompleteArgs& args) {
    if (!args._ScoreCreator) return;
    Judge(args._ScoreCreator->simulate._scoreDistribute);
  }
};

// Type 2: some stage from the need (0 = the lowest) up to the top holds a student.
class Achieve_FirstXXXScore : public FinalExamAchieve {
 protected:
  void Judge(const std::vector<int>& stages) override {
    const int k = NeedInt(*this);
    // Tested while still signed, since a negative need cast to size_t would become a huge index.
    // With four stages, needs 0 to 3 are valid.
    if (k < 0 || k >= static_cast<int>(stages.size())) {
      spdlog::error("AchieveConfigError : needScoreStage = {}", k);
      return;
    }
    // For a need of 2 and the stages {30, 4, 0, 2}, stage 2 is empty but stage 3 holds two
    // students, so the achievement completes.
    for (size_t i = static_cast<size_t>(k); i < stages.size(); ++i) {
      if (stages[i] > 0) {
        SetAchieveComplete();
        return;
      }
    }
  }
};

// Type 3: the top stage holds exactly 36 students.
class Achieve_AllBestScore : public FinalExamAchieve {
 protected:
  void Judge(const std::vector<int>& stages) override {
    // The top stage is the last element; the empty test comes first because back() on an empty
    // vector is undefined.
    if (!stages.empty() && stages.back() == 36) SetAchieveComplete();
  }
};

// Type 4: the number of characters above level 0 reaches the need; stored as progress first.
class Achieve_ExStudentCollection : public BaseAchieve {
 public:
  void ObserveProgress() override {
    EventCentre::AddListener<OnCharacterLevelUpFirstArgs>(
        GameEventType::OnCharacterLevelUpFirst,
        CallBack<OnCharacterLevelUpFirstArgs>(this, &Achieve_ExStudentCollection::OnFirst));
  }
  void RemoveObserve() override {
    EventCentre::RemoveListener<OnCharacterLevelUpFirstArgs>(
        GameEventType::OnCharacterLevelUpFirst,
        CallBack<OnCharacterLevelUpFirstArgs>(this, &Achieve_ExStudentCollection::OnFirst));
  }
  void UpdateProgress() override {
    BaseAchieve::UpdateProgress();
    if (!school::DocumentsReady()) return;
    int count = 0;
    for (const auto& record : CharacterCtrl::_PlayerCharacterData()._DicCharacters)
      count += record->Level > 0 ? 1 : 0;
    // Stored before completing, because SetAchieveComplete replaces the progress with the row's
    // MaxProgress. The stored value is limited to the need but the comparison below uses the full
    // count: with a need of 5 and 7 characters, "5" is stored and 7 >= 5 completes.
    SetProgressInt(count);
    if (count >= NeedInt(*this)) SetAchieveComplete();
  }

 private:
  void OnFirst(OnCharacterLevelUpFirstArgs& /*args*/) { UpdateProgress(); }
};

}  // namespace

// ---- the controller

AchieveState* AchieveCtrl::_AchieveState() const {
  auto* documents = LocalDataCtrl::Existing();
  return documents ? documents->_AchieveState.get() : nullptr;
}

const AchieveConfigs* AchieveCtrl::_AchieveConfigs() const {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_AchieveConfigs.get() : nullptr;
}

// Requires the achievements document to exist; GetConfig, by contrast, answers null when its table
// is absent.
AchieveData& AchieveCtrl::GetAchieve(const std::string& id) { return _AchieveState()->Get(id); }

const AchieveConfig* AchieveCtrl::GetConfig(const std::string& id) const {
  const AchieveConfigs* table = _AchieveConfigs();
  return table ? table->Find(id) : nullptr;
}

BaseAchieve* AchieveCtrl::Find(const std::string& id) const {
  for (const auto& achieve : achieves_)
    if (achieve->ID == id) return achieve.get();
  return nullptr;
}

void AchieveCtrl::Initialize() {
  InitAchieves();
  // The objects are rebuilt on each call, but the controller's listener is added once; a second
  // one would pay each bonus twice.
  if (listening_) return;
  listening_ = true;
  EventCentre::AddListener<AchieveGetBonusArgs>(
      GameEventType::AchieveGetBonus, CallBack<AchieveGetBonusArgs>(this, &AchieveCtrl::OnAchieveGetBonus));
}

void AchieveCtrl::InitAchieves() {
  // Listeners hold the address of their object, so they must be removed before clear() frees it.
  // Finished achievements are passed over: InitAchieve adds no listener for them and
  // SetAchieveComplete removes the one it had.
  for (auto& old : achieves_)
    if (old->_Inited && !old->_AchieveData().HasDone) old->RemoveObserve();
  achieves_.clear();
  const AchieveConfigs* table = _AchieveConfigs();
  if (!table) return;
  for (const AchieveConfig* row : table->_Order) {
    std::unique_ptr<BaseAchieve> made;
    // The numbers follow the order of the ConditionType enum, whose Null is 0. Other values reach
    // the default branch, where continue moves on to the next row, so no object is made for that
    // id and Find returns null for it.
    switch (row->_ConditionType()) {
      case 1:
        made = std::make_unique<Achieve_StudentCollection>();
        break;
      case 2:
        made = std::make_unique<Achieve_FirstXXXScore>();
        break;
      case 3:
        made = std::make_unique<Achieve_AllBestScore>();
        break;
      case 4:
        made = std::make_unique<Achieve_ExStudentCollection>();
        break;
      default:
        spdlog::warn("成就解析失败,ID = {} , Condition = {}", row->ID, row->ConditionType);
        continue;
    }
    made->SetAchieveID(row->ID);
    achieves_.push_back(std::move(made));
  }
}

void AchieveCtrl::OnGameStart() {
  // InitAchieve returns at once for an object already started, so a repeated game start adds no
  // second listener.
  for (auto& achieve : achieves_) achieve->InitAchieve();
}

// Bonuses that are empty or "0" are left out, and each part ends in two spaces: HP "20", stars "5"
// and no learn points give "[HeartPoint]20  [StarPoint]5  ".
std::string AchieveCtrl::GetBonusEmojiString(const AchieveConfig& config) {
  auto has = [](const std::string& value) { return !value.empty() && value != "0"; };
  std::string text;
  if (has(config.BonusHP)) text += "[HeartPoint]" + config.BonusHP + "  ";
  if (has(config.BonusStar)) text += "[StarPoint]" + config.BonusStar + "  ";
  if (has(config.BonusLearnPoint))
    text += "[LearnPoint]" + BigDecimal::ToScientific(config.BonusLearnPoint) + "  ";
  return text;
}

void AchieveCtrl::OnAchieveGetBonus(AchieveGetBonusArgs& args) {
  if (!args._CompletedAchieve) return;
  const AchieveConfig* row = GetConfig(args._CompletedAchieve->ID);
  if (!row) return;
  // The same test as in GetBonusEmojiString, so the toast names the bonuses that are paid here.
  auto has = [](const std::string& value) { return !value.empty() && value != "0"; };
  auto& player = PlayerDataCtrl::Instance();
  if (has(row->BonusHP)) player.AppendHp(NodeExtensions::ToInt(row->BonusHP, 0), false);
  if (has(row->BonusStar)) player.AppendStarPoint(NodeExtensions::ToInt(row->BonusStar, 0), false);
  // Learn points are handed on as text, without the conversion to int that the other two go
  // through.
  if (has(row->BonusLearnPoint)) player.AppendLearnPoint(row->BonusLearnPoint, false);
  school::ToastCenter(GetBonusEmojiString(*row));
}

}  // namespace chalk
