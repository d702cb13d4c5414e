// The save documents' own rules: settings look-ups, the player's committee and focus stamps, the play-state
// records and the daily counters.
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/EconomyHooks.h"
#include "core/events/EventCentre.h"
#include "core/saves/DailyDatas.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "core/time/TimeHelp.h"
#include "core/timers/TimerManager.h"
#include "engine/core/JsonFields.h"
#include "sdk/tools/Tools.h"

namespace chalk {

namespace {
// A clock value outside the 32-bit range sticks at the nearest limit instead of wrapping round, so
// a stamp far in the future cannot turn negative.
int32_t Now32() {
  int64_t now = L_SDK::Tools::GetNowTimeStamp();
  return static_cast<int32_t>(std::clamp<int64_t>(now, INT32_MIN, INT32_MAX));
}
}  // namespace

// --- GameSettings

KeyPairValue_String* GameSettings::GetSetting(const std::string& key) {
  // The returned pointer leads into `localSettings`. A later `Set` that appends a key may move the
  // vector's storage and leave the pointer dangling, so it must not be kept.
  for (auto& each : localSettings)
    if (each.key == key) return &each;
  return nullptr;
}

void GameSettings::Set(const std::string& key, const std::string& value) {
  KeyPairValue_String* entry = GetSetting(key);
  if (!entry) {
    localSettings.emplace_back(key, "");
    // Taken after the append, which may have moved every entry.
    entry = &localSettings.back();
  }
  entry->value = value;
}

std::string GameSettings::Get(const std::string& key) const {
  // A missing key and a key stored with empty text both give an empty string, so the typed getters
  // treat the two alike as not set.
  for (const auto& each : localSettings)
    if (each.key == key) return each.value;
  return {};
}

bool GameSettings::GetBool(const std::string& key, bool defulatValue) const {
  const std::string value = Get(key);
  if (value.empty()) return defulatValue;
  // The match is exact: "true" or "1" reads as false and does not fall back to the default, which
  // serves only a missing or empty value.
  return value == "TRUE";
}

bool GameSettings::GetFloat(const std::string& key, float& value) const {
  const std::string text = Get(key);
  if (text.empty()) return false;
  char* end = nullptr;
  // `strtof` sets `errno` on a range error but never clears it, so an older error would otherwise
  // reject a good number.
  errno = 0;
  float parsed = std::strtof(text.c_str(), &end);
  // The whole text has to be a number: "1.5x" stops at the x and is refused. On each refusal
  // `value` keeps what the caller put there.
  if (end != text.c_str() + text.size() || errno != 0) return false;
  value = parsed;
  return true;
}

void GameSettings::SetFloat(const std::string& key, float value) { Set(key, FormatFloat(value)); }

// --- PlayerData

void PlayerData::OnReset() {
  lastRecoverHP_Timestamp = Now32();
  const EconomyHooks::Tuning tuning = EconomyHooks::GetTuning();
  heartPoint = tuning.defaultHP;
  learnPoint = std::to_string(tuning.defaultLearnPoint);
  dayRemaining = static_cast<float>(tuning.matriculateCycle);
  studentTotal = {ClassmateData{}};
  keyConut = 3;
}

float PlayerData::Get_ClassCommitteePatrolTimeRemain() const {
  // The permanent committee hides the timer altogether. With 120 seconds left and the switch off
  // the result is 0, and with the switch on it is 9999.
  if (isClassCommitteeEternal) return ClassCommitteeEternalActive ? 9999.0f : 0.0f;
  return ClassCommitteePatrolTimeRemain;
}

void PlayerData::Set_ClassCommitteeEternalActive(bool value) {
  ClassCommitteeEternalActive = value;
  EventCentre::Broadcast(GameEventType::OnClasscommitteeEternalActiveChanged,
                         OnClasscommitteeEternalActiveChangedArgs(value));
}

void PlayerData::AddCmTime(float append) {
  // A remainder below zero is raised to zero first, so that an overrun does not eat into the new
  // time: -2.5 plus 60 gives 60.
  ClassCommitteePatrolTimeRemain = std::max(ClassCommitteePatrolTimeRemain, 0.0f) + append;
  EventCentre::Broadcast(GameEventType::OnAddCmTime_NoArgs);
}

int64_t PlayerData::GetLeaveGameTime() const {
  // Both stamps must be set. Lost at 1000 and resumed at 1300 gives 300. If focus is lost again at
  // 1400, the old resume stamp is the smaller one and the result is 0, not -100.
  if (lastFocusLoseTimestamp > kUnsetStamp && lastFocusResumeTimestamp > kUnsetStamp)
    return std::max<int64_t>(0, static_cast<int64_t>(lastFocusResumeTimestamp) - lastFocusLoseTimestamp);
  return 0;
}

// --- play state

RiddleStepState& RiddleLevelState::CurStep() {
  // Negative progress counts as step 0, and missing steps are filled in with defaults: progress 2
  // on an empty list creates three. The reference lasts only until `PlayStep` grows again.
  const std::size_t index = static_cast<std::size_t>(std::max(PlayProgress, 0));
  while (PlayStep.size() <= index) PlayStep.emplace_back();
  return PlayStep[index];
}

int PlayRiddleStates::TotalClearCount() const {
  // Counts levels cleared at least once, not the clears themselves: counts of 3, 0 and 1 give 2.
  return static_cast<int>(
      std::count_if(_List.begin(), _List.end(), [](const RiddleLevelState& s) { return s.ClearCount > 0; }));
}

RiddleLevelState* PlayRiddleStates::FindLastUnlock() {
  RiddleLevelState* last = nullptr;
  for (auto& state : _List)
    if (state.IsUnlock && (!last || state.ID > last->ID)) last = &state;
  return last;
}

int32_t PlayRiddleStates::FindLastUnlockID() {
  RiddleLevelState* last = FindLastUnlock();
  return last ? last->ID : 1001;
}

// Day numbers of the device's own zone, so half-hour zones and summer-time changes reset at local midnight.
void AnswerGameState::CheckPlayTimes() {
  // A stamp of 0 means nothing has been played yet. The test is for a different day, not a later
  // one, so setting the clock back a day clears the counters too.
  if (LastPlayTimeStamp != 0 && TimeHelp::GetStampDay(LastPlayTimeStamp) != TimeHelp::GetStampDay()) {
    TodayPlayTimes = 0;
    TodayBonusLimitTimes = 0;
  }
}

void AnswerGameState::RecordPlay() {
  // Must run before the stamp moves to now. Afterwards both days would be equal and yesterday's
  // counts would carry on into today.
  CheckPlayTimes();
  LastPlayTimeStamp = Now32();
  ++TodayPlayTimes;
  LocalDataCtrl::Instance().SavePlayState();
  EventCentre::Broadcast(GameEventType::AnswerStartPlay, AnswerStartPlayArgs(TodayPlayTimes));
}

void AnswerGameState::RecordCD() {
  LastPlayCDTimeStamp = Now32();
  LocalDataCtrl::Instance().SavePlayState();
}

void PlayState::OnReset() {
  PlayHangupStates = {};
  PlayRiddleStates = {};
  HangupItemStates = {};
  AnswerGameState = {};
  // The assignment also rebuilds the lookup from an empty list, which destroys the old records.
  // Pointers to them end here.
  OwnCharacterState = {};
  // One locked record per configured character, in the table's order (the tables load before the saves).
  if (const LocalConfigsCtrl* configs = LocalConfigsCtrl::Existing(); configs && configs->_CharacterConfigs)
    for (const std::string& id : configs->_CharacterConfigs->CharacterOrder)
      OwnCharacterState.GetCharacter(id);
  DailyMissionState = {};
  TeacherState = {};
  ExcavateState = {};
  SchoolMasterState = {};
  ItemsState = {};
}

// --- daily documents

struct BaseDailyModels::Routine {
  // Set by the destructor and read by both timer callbacks before they use their captured `this`.
  bool stopped = false;
  bool waited = false;  // the game started on synced time; the check timer runs
};

// The timer and the routine outlive the object harmlessly: both check that it is still alive.
BaseDailyModels::~BaseDailyModels() {
  if (routine_) routine_->stopped = true;
}

int64_t BaseDailyModels::GetNextDayStamp() { return L_SDK::Tools::GetNow24TimeStamp(true); }

std::string BaseDailyModels::TimerName() const {
  return "PassDayCheck_" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

bool BaseDailyModels::Check() {
  // The lock is not recursive and stays held during `OnPassDay`, so an override must not call
  // `Check` or `PassDay`.
  std::lock_guard hold(checkLock_);
  const int64_t now = L_SDK::Tools::GetNowTimeStamp();
  // A new document's stamp of 0 lies in the past, so its first check counts as a day change and
  // sets the first real stamp.
  if (now < _NextDayStamp) return false;
  _NextDayStamp = static_cast<int32_t>(std::clamp<int64_t>(GetNextDayStamp(), INT32_MIN, INT32_MAX));
  OnPassDay();
  return true;
}

void BaseDailyModels::PassDay() {
  std::lock_guard hold(checkLock_);
  // Moving the stamp as well keeps the next timed check from clearing the counters a second time.
  _NextDayStamp = static_cast<int32_t>(std::clamp<int64_t>(GetNextDayStamp(), INT32_MIN, INT32_MAX));
  OnPassDay();
}

void BaseDailyModels::CheckOnGameInit() {
  // A day that ended while the game was closed is caught here, before the repeating check is set
  // up.
  Check();
  ObseveNextDay();
}

void BaseDailyModels::ObseveNextDay() {
  // Needs `StartDailyRoutine` to have made the routine. Without it the weak pointer is empty and
  // the timer's ticks do nothing.
  std::weak_ptr<Routine> alive = routine_;
  TimerManager::Instance().AddTimerRepeat(TimerName(), 1.0f, [this, alive] {
    if (auto routine = alive.lock(); routine && !routine->stopped) Check();
  });
}

void BaseDailyModels::StartDailyRoutine() {
  if (routine_) return;
  routine_ = std::make_shared<Routine>();
  // Each object gets a wait of its own: its address, the wait's name and a random part.
  routineName_ = std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "IWaitSyncServerTime" +
                 std::to_string(L_SDK::Tools::RandomIndex(1 << 30));
  std::weak_ptr<Routine> alive = routine_;
  // Looked at every tick until the game runs on synced time; then the object's own check timer takes over.
  TimerManager::Instance().AddTimerRepeat(routineName_, 0.0f, [this, alive] {
    auto routine = alive.lock();
    if (!routine || routine->stopped || routine->waited) return;
    if (!EconomyHooks::GameStarted() || !EconomyHooks::Synced()) return;
    // Set before the timer goes, so a further run of this callback returns early and cannot start
    // the check again.
    routine->waited = true;
    TimerManager::Instance().Destroy(routineName_);
    CheckOnGameInit();
  });
}

bool DailyPlane::AddUseTime() {
  // The 5 belongs with `LimitUseTime` = 6 and must change with it: the sixth use finds 5 and
  // raises it to 6, the seventh is refused.
  if (UsedTimes > 5) return false;
  ++UsedTimes;
  LocalDataCtrl::Instance().SaveDailyDatas();
  return true;
}

}  // namespace chalk
