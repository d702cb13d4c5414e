/*
 * Changes the player's balances in the saved document and tells the game about it. A change is
 * written, broadcast and, for some currencies, saved at once, while the others wait in memory for
 * a later save. Reward entries are turned into these same calls with their messages off, so a
 * batch can show one toast. Offline income runs from the stamp RecordOffLineTime writes, through
 * the minutes and the value, to GetOfflineBonus, which pays and clears the stamp. Patrol time is
 * shortened separately, on a resume or at the first clock sync.
 */
#include "core/economy/PlayerDataCtrl.h"

#include <algorithm>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/economy/EconomyHooks.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/numbers/BigDecimal.h"
#include "core/routines/CoroutineManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/core/JsonFields.h"
#include "sdk/tools/Tools.h"

namespace chalk {

namespace {

// The document keeps its stamps in 32 bits, so the 64-bit clock value is clamped before the cast
// instead of wrapping round.
int32_t Now32() {
  return static_cast<int32_t>(std::clamp<int64_t>(L_SDK::Tools::GetNowTimeStamp(), INT32_MIN, INT32_MAX));
}

bool Synced() { return EconomyHooks::Synced(); }

// A language text id with "{0}".. filled in; an id the tables lack is its own text.
std::string Format(const std::string& id, std::initializer_list<std::string> args) {
  std::string text = LanguageManager::Instance().GetText(id);
  int index = 0;
  for (const std::string& arg : args) {
    const std::string token = "{" + std::to_string(index++) + "}";
    // The search goes on behind the inserted text, so an argument that contains its own token
    // cannot make the loop endless. "[{0}] +{1}" with "Key" and "3" becomes "[Key] +3".
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + arg.size()))
      text.replace(at, token.size(), arg);
  }
  return text;
}

// Cuts the fraction off without rounding, so "12.7" is read as 12. A text with two or more points
// is handed to Str2Int uncut.
int ToInt(const std::string& text) {
  std::string whole = text;
  auto point = whole.find('.');
  if (point != std::string::npos && whole.find('.', point + 1) == std::string::npos)
    whole = whole.substr(0, point);
  return L_SDK::Tools::Str2Int(whole);
}

}  // namespace

// The pointer is followed without a test, so whoever calls this, and with it every method that
// changes a balance, must wait until the documents are loaded.
PlayerData& PlayerDataCtrl::_PlayerData() const { return *LocalDataCtrl::Instance()._PlayerData; }
PlayState& PlayerDataCtrl::_PlayState() const { return *LocalDataCtrl::Instance()._PlayState; }
// The counters read before the documents load (a screen shown early, a template check) answer zero.
namespace {
const PlayerData* Loaded() { return LocalDataCtrl::Instance()._PlayerData.get(); }
}  // namespace
std::string PlayerDataCtrl::LearnPoint() const { return Loaded() ? Loaded()->learnPoint : "0"; }
int PlayerDataCtrl::HeartPoint() const { return Loaded() ? Loaded()->heartPoint : 0; }
int PlayerDataCtrl::GetStar() const { return Loaded() ? Loaded()->starPoint : 0; }
int PlayerDataCtrl::GetPreparePoint() const { return Loaded() ? Loaded()->preparePoint : 0; }
int PlayerDataCtrl::GetKeyCount() const { return Loaded() ? std::max(0, Loaded()->keyConut) : 0; }
bool PlayerDataCtrl::SavePlayerData() { return LocalDataCtrl::Instance().SavePlayerData(); }

void PlayerDataCtrl::OnGameStart() {
  EventCentre::AddListener<OnAppPauseArgs>(GameEventType::OnAppPause,
                                           CallBack<OnAppPauseArgs>(this, &PlayerDataCtrl::OnAppPause));
  // The routine's name starts with this object's address, which ties it to this controller.
  CoroutineManager::Instance().AddCoroutine(
      std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "WaitForTimeSync", WaitForTimeSync());
}

void PlayerDataCtrl::OnAppPause(OnAppPauseArgs& args) {
  if (!args.isPause) ReleaseTimeByFocus();
}

StepRoutine PlayerDataCtrl::WaitForTimeSync() {
  co_await WaitUntil{[] { return EconomyHooks::Synced(); }};
  // The return is stamped first, so it is already in the document when ReleaseTimeByFocus asks for
  // the time away.
  _PlayerData().lastFocusResumeTimestamp = Now32();
  ReleaseTimeByFocus();
}

// --- currencies

bool PlayerDataCtrl::AppendLearnPoint(const std::string& appendValue, bool showMessage) {
  std::string sum = BigDecimal::Add(_PlayerData().learnPoint, appendValue);
  // A negative amount is allowed as long as the sum stays at 0 or above; otherwise nothing is
  // written or broadcast.
  if (!BigDecimal::IsBiggerOrEqualThan(sum, "0")) return false;
  // From 1000000000 upwards the fraction is dropped: 1000000000.5 is stored as 1000000000, while
  // smaller sums keep theirs.
  if (BigDecimal::IsBiggerOrEqualThan(sum, "1000000000")) {
    auto point = sum.find('.');
    if (point != std::string::npos) sum = sum.substr(0, point);
  }
  if (showMessage)
    EconomyHooks::Toast(Format("[{0}] +{1}", {"LearnPoint", BigDecimal::ToScientific(appendValue)}));
  _PlayerData().learnPoint = sum;
  EventCentre::Broadcast(GameEventType::OnChangeLearnPoint, OnChangeLearnPointArgs(appendValue));
  return true;
}

bool PlayerDataCtrl::AppendHp(int valueChange, bool showNotice) {
  // Added in 64 bits, so a sum beyond INT32_MAX is seen and refused rather than overflowing.
  const int64_t result = static_cast<int64_t>(_PlayerData().heartPoint) + valueChange;
  if (valueChange == 0 || result < 0 || result > INT32_MAX) return false;
  _PlayerData().heartPoint = static_cast<int32_t>(result);
  // Listeners run before the save, so anything they change in the player's document is saved along
  // with the new balance.
  EventCentre::Broadcast(GameEventType::OnChangeHP_NoArgs);
  SavePlayerData();
  if (showNotice)
    EconomyHooks::Toast(
        Format("[{0}] {1}{2}", {"HeartPoint", valueChange > 0 ? "+" : "", std::to_string(valueChange)}));
  return true;
}

bool PlayerDataCtrl::ReleaseHP(int valueChange, bool showNotice) {
  // A cost above the balance is refused whole; there is no part payment.
  if (valueChange == 0 || _PlayerData().heartPoint < valueChange) return false;
  _PlayerData().heartPoint -= valueChange;
  EventCentre::Broadcast(GameEventType::OnChangeHP_NoArgs);
  SavePlayerData();
  if (showNotice) EconomyHooks::Toast(Format("[{0}] -{1}", {"HeartPoint", std::to_string(valueChange)}));
  return true;
}

// Replaces the balance instead of adding to it, so 0 is a valid value here, though AppendHp
// refuses a change of 0.
bool PlayerDataCtrl::ChangeHp(int newValue) {
  if (newValue < 0) return false;
  _PlayerData().heartPoint = newValue;
  EventCentre::Broadcast(GameEventType::OnChangeHP_NoArgs);
  SavePlayerData();
  return true;
}

bool PlayerDataCtrl::AppendStarPoint(int appendValue, bool showMessage) {
  return ChangeStarPoint(appendValue, true, showMessage);
}

bool PlayerDataCtrl::ChangeStarPoint(int value, bool append, bool ShowMessage) {
  // Adding 0 is no change and raises no event, but setting the balance to 0 goes through.
  if (append && value == 0) return false;
  _PlayerData().starPoint = append ? _PlayerData().starPoint + value : value;
  EventCentre::Broadcast(GameEventType::OnChangeStarPoint, OnChangeStarPointArgs{});
  SavePlayerData();
  if (append && ShowMessage) EconomyHooks::Toast(Format("[{0}] +{1}", {"StarPoint", std::to_string(value)}));
  return true;
}

bool PlayerDataCtrl::ReleaseStarPoint(int release) {
  // A refused release leaves the balance alone and raises no event, so the caller must look at the
  // result before handing out what was bought.
  if (_PlayerData().starPoint < release) return false;
  _PlayerData().starPoint -= release;
  EventCentre::Broadcast(GameEventType::OnChangeStarPoint, OnChangeStarPointArgs{});
  return true;
}

bool PlayerDataCtrl::ChangePreparePoint(int value, bool append, bool ShowMessage) {
  if (append && value == 0) return false;
  _PlayerData().preparePoint = append ? _PlayerData().preparePoint + value : value;
  EventCentre::Broadcast(GameEventType::PreparePointChanged_NoArgs);
  SavePlayerData();
  if (append && ShowMessage)
    EconomyHooks::Toast(Format("[{0}] +{1}", {"PreparePoint", std::to_string(value)}));
  return true;
}

bool PlayerDataCtrl::ReleasePreparePoint(int release) {
  if (_PlayerData().preparePoint < release) return false;
  _PlayerData().preparePoint -= release;
  EventCentre::Broadcast(GameEventType::PreparePointChanged_NoArgs);
  return true;
}

bool PlayerDataCtrl::AddKey(int appendCount, bool ShowMessage) {
  const int previous = GetKeyCount();  // a negative stored count reads as 0
  // Starts from the clamped count, not the stored one: with -2 stored, adding 3 gives 3 and the
  // event reports 0 to 3.
  _PlayerData().keyConut = GetKeyCount() + appendCount;
  EventCentre::Broadcast(GameEventType::OnKeyCountChanged,
                         OnKeyCountChangedArgs(previous, _PlayerData().keyConut));
  if (ShowMessage) EconomyHooks::Toast(Format("[{0}] +{1}", {"Key", std::to_string(appendCount)}));
  return true;
}

bool PlayerDataCtrl::ReleaseKey(int releaseCount, bool ShowMessage) {
  if (GetKeyCount() < releaseCount) return false;
  const int previous = GetKeyCount();  // a negative stored count reads as 0
  _PlayerData().keyConut = GetKeyCount() - releaseCount;
  EventCentre::Broadcast(GameEventType::OnKeyCountChanged,
                         OnKeyCountChangedArgs(previous, _PlayerData().keyConut));
  if (ShowMessage) EconomyHooks::Toast(Format("[{0}] -{1}", {"Key", std::to_string(releaseCount)}));
  return true;
}

// --- rewards

bool PlayerDataCtrl::GetAward(const IAwardConfig& config) {
  const std::string value = config.GetAwardValue();
  if (value.empty() || value == "0") return false;
  const std::string type = config.GetAwardType();
  // Learn points take the value as text and keep its fraction, while the other currencies cut it
  // to a whole number.
  if (type == "Key")
    AddKey(ToInt(value), false);
  else if (type == "StarPoint")
    AppendStarPoint(ToInt(value), false);
  else if (type == "LearnPoint")
    AppendLearnPoint(value, false);
  else if (type == "PreparePoint")
    AppenPreparePoint(ToInt(value), false);
  else
    return false;
  return true;
}

bool PlayerDataCtrl::GetAwards(const std::vector<const IAwardConfig*>& configs) {
  std::string toast;
  bool any = false;
  for (const IAwardConfig* config : configs) {
    // Null entries and entries without a reward are left out of the toast, which reads for example
    // "[Key] +2  [StarPoint] +5".
    if (!config || !GetAward(*config)) continue;
    if (any) toast += "  ";
    toast += "[" + config->GetAwardType() + "] +" + config->GetAwardValue();
    any = true;
  }
  if (any) EconomyHooks::Toast(toast);
  return any;
}

// --- offline income and focus

void PlayerDataCtrl::RecordOffLineTime() {
  // Without a synced clock both stamps keep their earlier values, so no unsynced time enters the
  // document.
  if (!Synced()) {
    spdlog::info("Please Sync ServerTime");
    return;
  }
  _PlayerData().offLineBonusFrom_Timestamp = Now32();
  _PlayerData().lastFocusLoseTimestamp = Now32();
  SavePlayerData();
}

int64_t PlayerDataCtrl::GetOutLineTimeSecond() const {
  const int32_t from = _PlayerData().offLineBonusFrom_Timestamp;
  // GetOfflineBonus leaves -1 here once the income is paid; such a stamp counts as no time away
  // until the next recording.
  if (from <= 0) return 0;
  return L_SDK::Tools::GetNowTimeStamp() - from;
}

bool PlayerDataCtrl::IsFullOutLineBonus() const {
  // Only full minutes count: with a limit of 60, 3599 seconds are 59 minutes and not yet full.
  return Synced() && GetOutLineTimeSecond() / 60 >= EconomyHooks::GetTuning().limitOutlineBonus;
}

bool PlayerDataCtrl::GetOfflineMinus(int& offLineMinu) const {
  const int64_t seconds = GetOutLineTimeSecond();
  // The minutes are written even when the result is false, and then without the limit. With a
  // limit of 120, 7800 seconds are 130 minutes and give 120.
  offLineMinu = static_cast<int>(std::clamp<int64_t>(seconds / 60, INT32_MIN, INT32_MAX));
  if (seconds < 60) return false;
  offLineMinu = std::min(offLineMinu, EconomyHooks::GetTuning().limitOutlineBonus);
  return true;
}

// Only offers the income: the pop-up gets the minutes, and nothing is paid or cleared before
// GetOfflineBonus.
void PlayerDataCtrl::CheckOfflineBonus() {
  if (!Synced() || (EconomyHooks::isGuideRunning && EconomyHooks::isGuideRunning())) return;
  int minutes = 0;
  if (GetOfflineMinus(minutes) && EconomyHooks::openOfflineBonusPop)
    EconomyHooks::openOfflineBonusPop(minutes);
}

std::string PlayerDataCtrl::GetOffLineBonusValue(int offLineMinu) const {
  std::string rate = EconomyHooks::offlineRate ? EconomyHooks::offlineRate() : "0";
  // The rate is cut to a whole number: "12.9" gives "12", and ".5" or "-.5" leaves no digits and
  // becomes "0".
  if (auto point = rate.find('.'); point != std::string::npos) rate = rate.substr(0, point);
  if (rate.empty() || rate == "-") rate = "0";
  const std::string a = BigDecimal::Mul(std::to_string(offLineMinu), rate);
  // The student's bonus is a percentage: 10 gives "0.1".
  const float bonus = EconomyHooks::offlineStudentBonus ? EconomyHooks::offlineStudentBonus() : 0.0f;
  const std::string b = FormatFloat(static_cast<float>(static_cast<double>(bonus) / 100.0));
  // The bonus comes on top of the basic income: 30 minutes at rate 12 make 360, and a bonus of 10
  // percent adds 36, so 396.
  return BigDecimal::Add(a, BigDecimal::Mul(a, b));
}

void PlayerDataCtrl::GetOfflineBonus(const std::string& basicBonus, float bonusScale) {
  // An empty amount leaves the stamp alone, so the income can still be collected later.
  if (basicBonus.empty()) return;
  AppendLearnPoint(BigDecimal::Mul(basicBonus, FormatFloat(bonusScale)), true);
  // Clearing the stamp after the payment keeps the same stretch of time from being paid again.
  _PlayerData().offLineBonusFrom_Timestamp = -1;
  EventCentre::Broadcast(GameEventType::OnGetOffLineBonus, OnGetOffLineBonusArgs{});
}

void PlayerDataCtrl::ReleaseTimeByFocus() {
  if (!Synced()) return;
  PlayerData& data = _PlayerData();
  const float remain = data.Get_ClassCommitteePatrolTimeRemain();
  // One absence is taken off once: a resume whose pause stamped nothing (an ad, or a pause before the
  // clock was synced) finds the leaving stamp already used and takes nothing off.
  const bool alreadyTaken = releasedOnce_ && data.lastFocusLoseTimestamp == releasedLose_;
  const int64_t away = alreadyTaken ? 0 : data.GetLeaveGameTime();
  releasedOnce_ = true;
  releasedLose_ = data.lastFocusLoseTimestamp;
  // Never goes below zero: 300 seconds left and 120 away leave 180, while 400 away leave 0.
  data.ClassCommitteePatrolTimeRemain = std::max(remain - static_cast<float>(away), 0.0f);
}

}  // namespace chalk
