#pragma once
// Records of the play-state document and the documents whose content belongs to features built elsewhere
// (exceptional students, daily missions, teachers, excavation, school master, items; sign-in, red dots,
// achievements, ad plays). They are declared here so the document controller can load and save them; each
// feature fills its own record's fields. Unknown keys in a stored file are kept out of the way, not errors.

#include <cstdint>

#include "core/saves/ILocalData.h"
#include "engine/core/Fields.h"

namespace chalk {

struct OwnCharacterState {
  FIELDS()
};
struct DailyMissionState {
  FIELDS()
};
struct TeacherState {
  FIELDS()
};
struct ExcavateState {
  FIELDS()
};
struct SchoolMasterState {
  bool IsEternalSchoolMaster = false;  // bought once, for good
  FIELDS(IsEternalSchoolMaster)
};
struct ItemsState {
  FIELDS()
};

class SignDataRecord : public ILocalData {
 public:
  static constexpr const char* kClassName = "SignDataRecord";
  FIELDS()
  void OnReset() override {}
};
class RedPointData : public ILocalData {
 public:
  static constexpr const char* kClassName = "RedPointData";
  FIELDS()
  void OnReset() override {}
};
class AchieveState : public ILocalData {
 public:
  static constexpr const char* kClassName = "AchieveState";
  FIELDS()
  void OnReset() override {}
};
// The daily ad-play record (its rules live with the rewarded ads).
class AdPlayDatas : public ILocalData {
 public:
  static constexpr const char* kClassName = "AdPlayDatas";
  int32_t _LastInitStamp = 0;  // SDK clock at the last daily reset
  int32_t _TTAdPlayTimes = 0;  // rewarded plays through the TT player since then
  FIELDS(_LastInitStamp, _TTAdPlayTimes)
  void OnReset() override { ResetValues(); }
  void ResetValues();
  void CheckPassDay();
};

}  // namespace chalk
