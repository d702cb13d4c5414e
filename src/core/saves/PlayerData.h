#pragma once
// The player's document: the five currencies, the students, the focus and offline stamps and the class
// committee's patrol. Timestamps are 32-bit Unix seconds of the SDK clock; 1,000,000,000 or less is unset.

#include <cstdint>
#include <string>
#include <vector>

#include "core/saves/ILocalData.h"
#include "engine/core/Fields.h"

namespace chalk {

struct ClassmateData {
  int32_t sex = 0;
  int32_t nowBookNumber = 0;
  FIELDS(sex, nowBookNumber)
};

class PlayerData : public ILocalData {
 public:
  static constexpr const char* kClassName = "PlayerData";
  static constexpr int32_t kUnsetStamp = 1000000000;

  int32_t ID = 1001;
  int32_t heartPoint = 0;
  std::string learnPoint = "0";
  float dayRemaining = 100;
  int32_t starPoint = 0;
  int32_t preparePoint = 0;
  int32_t keyConut = 0;
  std::vector<ClassmateData> studentTotal;
  int32_t lastFocusResumeTimestamp = -1;
  int32_t lastFocusLoseTimestamp = -1;
  float ClassCommitteePatrolTimeRemain = 0;
  bool isClassCommitteeEternal = false;
  bool ClassCommitteeEternalActive = true;
  int32_t offLineBonusFrom_Timestamp = 0;
  int32_t lastRecoverHP_Timestamp = 0;
  FIELDS(ID, heartPoint, learnPoint, dayRemaining, starPoint, preparePoint, keyConut, studentTotal,
         lastFocusResumeTimestamp, lastFocusLoseTimestamp, ClassCommitteePatrolTimeRemain,
         isClassCommitteeEternal, ClassCommitteeEternalActive, offLineBonusFrom_Timestamp,
         lastRecoverHP_Timestamp)

  // Stamps the clock, then stamina, learn points and school days from the tuning table; one student, 3 keys.
  void OnReset() override;

  // 9999 (on) or 0 (off) while the committee is bought for good; otherwise the stored seconds.
  float Get_ClassCommitteePatrolTimeRemain() const;
  void Set_ClassCommitteePatrolTimeRemain(float seconds) { ClassCommitteePatrolTimeRemain = seconds; }
  bool Get_IsClassCommitteeEternal() const { return isClassCommitteeEternal; }
  bool Get_ClassCommitteeEternalActive() const {
    return isClassCommitteeEternal && ClassCommitteeEternalActive;
  }
  // Stores the flag and announces it.
  void Set_ClassCommitteeEternalActive(bool value);
  // Remaining patrol = max(remaining, 0) + append; announced, not saved.
  void AddCmTime(float append);
  // Seconds from leaving to returning when both stamps are set, else 0.
  int64_t GetLeaveGameTime() const;
};

}  // namespace chalk
