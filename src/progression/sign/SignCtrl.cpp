/*
 * Keeps the list of sign-ins and derives the calendar from it: its length gives the next cell, and
 * the day of its last entry tells whether today is done. Signing and paying are separate steps:
 * TrySign adds an entry and GetSignBonus, called afterwards, pays the row and marks a first-time
 * reward as taken. The save document and the reward table are looked up on each use, and the
 * queries answer false, zero or null while they do not exist.
 */
#include "progression/sign/SignCtrl.h"

#include <algorithm>
#include <climits>

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/LocalDataManager.h"
#include "core/time/TimeHelp.h"
#include "core/utils/NodeExtensions.h"

namespace chalk {

// ---- the document

int64_t SignData::Days() const { return TimeHelp::GetStampDay(_SignTimeStampSecond); }

// The last entry has to be the latest, since GetLastSignStampDay and GetCotinuesDay read from the
// back; entries with equal stamps keep their order.
void SignDataRecord::OnReset() {
  std::stable_sort(_SignData.begin(), _SignData.end(), [](const SignData& a, const SignData& b) {
    return a._SignTimeStampSecond < b._SignTimeStampSecond;
  });
}

void SignDataRecord::OnAfterDeserialize() { OnReset(); }

bool SignDataRecord::Save() { return LocalDataManager::Save(*this); }

int64_t SignDataRecord::GetLastSignStampDay() const {
  return _SignData.empty() ? -1 : _SignData.back().Days();
}

// Appends without checking the day; TrySign makes sure beforehand that the last entry lies before
// today, which also keeps the list in time order.
void SignDataRecord::AddSignDataNow() {
  _SignData.push_back({TimeHelp::NowTimeStampTicks()});
  Save();
}

void SignDataRecord::FixLastSignRecord() {
  if (_SignData.empty() || !TimeHelp::Instance().IsServerTimeSynced()) return;
  _SignData.back()._SignTimeStampSecond = TimeHelp::NowTimeStampTicks();
}

void SignDataRecord::GetFirstWeekAward(int weekDayIndex) {
  _FirstWeekAwardData.push_back({weekDayIndex, true});
}

// Walks back from the last entry until a day is missing. Days 10, 12, 13, 13, 14 give 3: 14, 13
// and 12 count, the second 13 is skipped, and 10 ends the run.
int SignDataRecord::GetCotinuesDay(bool checkLastDayContinue) const {
  if (_SignData.empty()) return 0;
  int64_t last = _SignData.back().Days();
  // A last sign-in yesterday still keeps the run alive, because today's may yet follow.
  if (checkLastDayContinue && last < TimeHelp::GetStampDay() - 1) return 0;
  int count = 1;
  for (size_t i = _SignData.size() - 1; i > 0; --i) {
    int64_t before = _SignData[i - 1].Days();
    if (before == last) continue;
    if (before != last - 1) break;
    last = before;
    ++count;
  }
  return count;
}

const SignBonusConfig* SignBonusConfigs::GetConfigByWeek(int weekDay) const {
  weekDay = std::clamp(weekDay, 0, static_cast<int>(signBonusConfigs.size()));
  // Rows are matched as text, so Day must be written plainly: "3" is found for 3, "03" is not.
  const std::string day = std::to_string(weekDay);
  for (const SignBonusConfig& row : signBonusConfigs)
    if (row.Day == day) return &row;
  spdlog::error("GetSignConfig Fail {}", weekDay);
  return nullptr;
}

// ---- the controller

SignDataRecord* SignCtrl::signRecord() const {
  auto* documents = LocalDataCtrl::Existing();
  return documents ? documents->_SignRecord.get() : nullptr;
}

const SignBonusConfigs* SignCtrl::signBonusConfig() const {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_SignBonusConfig.get() : nullptr;
}

bool SignCtrl::CanSign() {
  SignDataRecord* record = signRecord();
  if (!record || !TimeHelp::Instance().IsServerTimeSynced()) return false;
  // The device clock went back: the last sign-in counts as today.
  if (TimeHelp::GetStampDay() < record->GetLastSignStampDay()) {
    // If the last entry is day 20 and the clock says 18, the entry is moved to 18. HasSign then
    // holds, so the player waits for the next day, and the number of sign-ins stays the same.
    record->FixLastSignRecord();
    record->Save();
  }
  return !HasSign();
}

bool SignCtrl::HasSign() const {
  SignDataRecord* record = signRecord();
  return record && !record->_SignData.empty() && record->GetLastSignStampDay() == TimeHelp::GetStampDay();
}

bool SignCtrl::HasSign(int64_t stampDay) const {
  SignDataRecord* record = signRecord();
  if (!record) return false;
  return std::any_of(record->_SignData.begin(), record->_SignData.end(),
                     [stampDay](const SignData& each) { return each.Days() == stampDay; });
}

bool SignCtrl::TrySign() {
  SignDataRecord* record = signRecord();
  if (!record) return false;
  // This is -1 without any sign-in, which lies before today and lets the first one through.
  const int64_t last = record->GetLastSignStampDay();
  const int64_t today = TimeHelp::GetStampDay();
  // Refuses and logs without repairing the date; the repair is done in CanSign.
  if (last > today) {
    spdlog::error("签到日期异常 lastDay={0},nowDays={1},timestamp = {2}", last, today,
                  TimeHelp::NowTimeStampTicks());
    return false;
  }
  if (last == today) return false;
  record->AddSignDataNow();
  return true;
}

int SignCtrl::GetTotalSign() const {
  SignDataRecord* record = signRecord();
  return record ? static_cast<int>(record->_SignData.size()) : 0;
}

// Nine sign-ins give 2, the third cell. Table rows are numbered from 1, so add 1 before looking up
// a row.
int SignCtrl::GetCurSignWeek() const { return GetTotalSign() % 7; }

const SignBonusConfig* SignCtrl::FindConfigByWeekIndex(int week) const {
  const SignBonusConfigs* table = signBonusConfig();
  return table ? table->GetConfigByWeek(week) : nullptr;
}

bool SignCtrl::HasGetFirstWeekBonus(int week) const {
  SignDataRecord* record = signRecord();
  if (!record) return false;
  return std::any_of(
      record->_FirstWeekAwardData.begin(), record->_FirstWeekAwardData.end(),
      [week](const FirstWeekAwardData& each) { return each._Week == week && each._HasGetFirstWeekBonus; });
}

// Searches for the exact day instead of using GetConfigByWeek, whose clamping would turn 8 into 7
// with seven rows; here 8 finds no row and gives false.
bool SignCtrl::HasFirstWeekBonus(int week) const {
  const SignBonusConfigs* table = signBonusConfig();
  const std::string day = std::to_string(week);
  const SignBonusConfig* row = nullptr;
  if (table)
    for (const SignBonusConfig& each : table->signBonusConfigs)
      if (each.Day == day) row = &each;
  return row && row->HasFirstWeekBonusConfigured() && !HasGetFirstWeekBonus(week);
}

void SignCtrl::PayBonus(const std::string& type, const std::string& amountText, bool isDouble) {
  int amount = NodeExtensions::ToInt(amountText, 0);
  // Doubled in 64 bits and capped: 1500000000 would become 3000000000, which does not fit an int,
  // so INT_MAX is paid.
  if (isDouble) amount = static_cast<int>(std::min<int64_t>(int64_t{amount} * 2, INT_MAX));
  auto& player = PlayerDataCtrl::Instance();
  if (type == SignBonusConfig::BonutTypeHP) {
    if (amount != 0) player.AppendHp(amount, true);
  } else if (type == SignBonusConfig::BonutTypeStar) {
    player.AppendStarPoint(amount, true);
  } else if (type == SignBonusConfig::BonutTypeKey) {
    player.AddKey(amount, true);
  }
}

// Expects the row's day number, not the 0-based result of GetCurSignWeek. One call pays either the
// first-time reward or the normal one.
void SignCtrl::GetSignBonus(bool isDouble, int dayWeek) {
  const SignBonusConfig* row = FindConfigByWeekIndex(dayWeek);
  if (!row) return;
  if (row->HasFirstWeekBonusConfigured() && !HasGetFirstWeekBonus(dayWeek)) {
    PayBonus(row->FirstWeekBonusType, row->FirstWeekBonusValue, isDouble);
    // This mark makes the next pass over the cell pay the normal reward; the caller has to save
    // it.
    if (SignDataRecord* record = signRecord()) record->GetFirstWeekAward(dayWeek);
  } else {
    PayBonus(row->BonusType, row->BonusValue, isDouble);
  }
}

}  // namespace chalk
