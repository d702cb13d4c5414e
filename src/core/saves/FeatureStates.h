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
#include "progression/items/ItemsState.h"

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

  // The configured ids, in table order, for the locked records of a new state (set by the feature).
  static inline std::function<std::vector<std::string>()> ConfiguredIDs;

  OwnCharacterState() = default;
  OwnCharacterState(const OwnCharacterState& other) : _List(other._List) { OnAfterDeserialize(); }
  OwnCharacterState& operator=(const OwnCharacterState& other) {
    _List = other._List;
    OnAfterDeserialize();
    return *this;
  }
  // A locked record for every configured id.
  void FillLocked() {
    if (!ConfiguredIDs) return;
    for (const std::string& id : ConfiguredIDs()) GetCharacter(id);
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
struct DailyMissionState {
  FIELDS()
};
struct TeacherState {
  FIELDS()
};
struct SchoolMasterState {
  bool IsEternalSchoolMaster = false;  // bought once, for good
  FIELDS(IsEternalSchoolMaster)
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
