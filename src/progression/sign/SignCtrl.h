#pragma once
// The weekly sign-in: once per local calendar day the player signs and takes the reward of the next of seven
// cells. The calendar advances by sign-ins, not by dates (missed days cost nothing) and wraps after the
// seventh; a cell may pay a larger reward the first time and may unlock a character. An ad doubles it.

#include <string>

#include "core/base/BaseCtrl.h"
#include "progression/sign/SignBonusConfigs.h"
#include "progression/sign/SignDataRecord.h"

namespace chalk {

class SignCtrl : public BaseCtrl<SignCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}

  SignDataRecord* signRecord() const;
  const SignBonusConfigs* signBonusConfig() const;

  // False while the clock is not synced; repairs a last sign-in dated after today, then: not signed today.
  bool CanSign();
  bool HasSign() const;
  bool HasSign(int64_t stampDay) const;
  // Adds today's sign-in (saved at once) when the last one is before today. Does not look at the sync.
  bool TrySign();
  // The 0-based cell of the next sign-in.
  int GetCurSignWeek() const;
  int GetTotalSign() const;
  const SignBonusConfig* FindConfigByWeekIndex(int week) const;
  // The row has a configured first-time reward that was not paid yet.
  bool HasFirstWeekBonus(int week) const;
  bool HasGetFirstWeekBonus(int week) const;
  // Pays cell `dayWeek`: its first-time reward once, then its normal one; doubled by the ad.
  void GetSignBonus(bool isDouble, int dayWeek);
  // Pays one reward by its type word; an unknown word pays nothing.
  static void PayBonus(const std::string& type, const std::string& amount, bool isDouble);
};

}  // namespace chalk
