#pragma once
// Records of the play-state document and the documents whose content belongs to features built elsewhere
// (exceptional students, daily missions, teachers, excavation, school master, items; sign-in, red dots,
// achievements, ad plays). They are declared here so the document controller can load and save them; each
// feature fills its own record's fields. Unknown keys in a stored file are kept out of the way, not errors.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/saves/ILocalData.h"
#include "engine/core/Fields.h"
#include "minigames/excavate/ExcavateState.h"
#include "progression/achieve/AchieveState.h"
#include "progression/items/ItemsState.h"
#include "progression/mission/DailyMissionState.h"
#include "progression/redpoint/RedPointData.h"
#include "progression/sign/SignDataRecord.h"

namespace chalk {

// The saved record of one exceptional student: level -1 locked, 0 unlocked and not yet taken, 1 and up
// active.
struct OwnCharacterData {
  std::string ID;
  int32_t Level = -1;
  bool IsUnlock = false;
  FIELDS(ID, Level, IsUnlock)
};

// Every exceptional student's record. Only `_List` is stored; the game works on the lookup, which keeps
// insertion order and the records' addresses while it grows.
struct OwnCharacterState {
  std::vector<OwnCharacterData> _List;
  FIELDS(_List)
  std::vector<std::unique_ptr<OwnCharacterData>> _DicCharacters;  // in order; ids are unique

  OwnCharacterState() = default;
  OwnCharacterState(const OwnCharacterState& other) : _List(other._List) { OnAfterDeserialize(); }
  OwnCharacterState& operator=(const OwnCharacterState& other) {
    _List = other._List;
    OnAfterDeserialize();
    return *this;
  }
  OwnCharacterData& GetCharacter(const std::string& characterID) {
    for (auto& record : _DicCharacters)
      if (record->ID == characterID) return *record;
    auto made = std::make_unique<OwnCharacterData>();
    made->ID = characterID;
    _DicCharacters.push_back(std::move(made));
    return *_DicCharacters.back();
  }
  OwnCharacterData* FindCharacter(const std::string& characterID) const {
    for (const auto& record : _DicCharacters)
      if (record->ID == characterID) return record.get();
    return nullptr;
  }
  int UnlockCount() const {
    int count = 0;
    for (const auto& record : _DicCharacters) count += record->Level >= 0 ? 1 : 0;
    return count;
  }
  void OnBeforeSerialize() {
    _List.clear();
    for (const auto& record : _DicCharacters) _List.push_back(*record);
  }
  // A later record of an id wins.
  void OnAfterDeserialize() {
    _DicCharacters.clear();
    for (const OwnCharacterData& read : _List) GetCharacter(read.ID) = read;
  }
};
// One preparation of a teacher: the points and bulbs it yields, when it started and the seconds credited to
// it by drinks, the school master and the time machine.
struct TeacherPrepareInfo {
  bool IsPreparing = false;
  int32_t BonusValue = 0;
  int32_t BulbCount = 0;
  int32_t StartTimeStamp = 0;
  int32_t CurPrepareReleaseTime = 0;
  FIELDS(IsPreparing, BonusValue, BulbCount, StartTimeStamp, CurPrepareReleaseTime)
};

// One teacher: level -1 locked, 0 unlocked and not yet recruited, 1 and up recruited; the level-up
// cool-down's stamp and credited seconds; the running preparation (idle when none) and the finished ones not
// yet collected.
struct TeacherCharacterData {
  std::string ID;
  int32_t Lv = -1;
  int32_t LastLevelUpTimestamp = 0;
  int32_t ReleaseLevelUpTime = 0;
  TeacherPrepareInfo HandingPrepareInfos;
  std::vector<TeacherPrepareInfo> StorePrepareInfos;
  FIELDS(ID, Lv, LastLevelUpTimestamp, ReleaseLevelUpTime, HandingPrepareInfos, StorePrepareInfos)

  TeacherCharacterData() = default;
  explicit TeacherCharacterData(std::string id, int32_t lv = -1) : ID(std::move(id)), Lv(lv) {}
  bool IsUnlock() const { return Lv >= 0; }
  bool HasHanding() const { return HandingPrepareInfos.IsPreparing; }
  void ClearHanding() { HandingPrepareInfos = TeacherPrepareInfo{}; }
  void LevelUp(int32_t now) {
    ++Lv;
    LastLevelUpTimestamp = now;
    ReleaseLevelUpTime = 0;
  }
  void ClearLvupCd() { LastLevelUpTimestamp = 0; }
};

// Every teacher's record and the time machine's stamp. Only `_List` is stored; the game works on the lookup,
// whose records keep their addresses while it grows (the office slots hold them).
struct TeacherState {
  std::vector<TeacherCharacterData> _List;
  int32_t TimeMachineSkillFinishCDStamp = 0;
  FIELDS(_List, TimeMachineSkillFinishCDStamp)
  std::vector<std::unique_ptr<TeacherCharacterData>> _Dic;  // in insertion order; ids are unique

  TeacherState() = default;
  TeacherState(const TeacherState& other)
      : _List(other._List), TimeMachineSkillFinishCDStamp(other.TimeMachineSkillFinishCDStamp) {
    OnAfterDeserialize();
  }
  TeacherState& operator=(const TeacherState& other) {
    _List = other._List;
    TimeMachineSkillFinishCDStamp = other.TimeMachineSkillFinishCDStamp;
    OnAfterDeserialize();
    return *this;
  }
  TeacherCharacterData* Find(const std::string& id) const {
    for (const auto& record : _Dic)
      if (record->ID == id) return record.get();
    return nullptr;
  }
  TeacherCharacterData& Add(const std::string& id, int32_t lv) {
    _Dic.push_back(std::make_unique<TeacherCharacterData>(id, lv));
    return *_Dic.back();
  }
  // True when the machine may be used now; `remainCD` the seconds still to wait (see the teachers'
  // controller).
  bool CheckTimeMachineCDFinish(int32_t now, int32_t& remainCD);
  void OnBeforeSerialize() {
    _List.clear();
    for (const auto& record : _Dic) _List.push_back(*record);
  }
  // The first record of an id wins.
  void OnAfterDeserialize() {
    _Dic.clear();
    for (const TeacherCharacterData& read : _List)
      if (!Find(read.ID)) _Dic.push_back(std::make_unique<TeacherCharacterData>(read));
  }
};
// The school master's working time from ads, and the permanent master bought once with its switch.
struct SchoolMasterState {
  int32_t TotalCountDown = 0;
  bool IsEternalSchoolMaster = false;  // bought once, for good
  bool SchoolMasterEternalActive = true;
  FIELDS(TotalCountDown, IsEternalSchoolMaster, SchoolMasterEternalActive)
  // What every rule reads: 9999 or 0 for the permanent master (by its switch), else the ad time left.
  int32_t _TotalCountDown() const {
    if (IsEternalSchoolMaster) return SchoolMasterEternalActive ? 9999 : 0;
    return TotalCountDown;
  }
  bool _SchoolMasterEternalActive() const { return IsEternalSchoolMaster && SchoolMasterEternalActive; }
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
