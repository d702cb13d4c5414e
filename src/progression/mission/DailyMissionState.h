#pragma once
// The daily missions' saved state in the play-state document: when today's missions were set up, their
// progress records and today's ids in draw order. The lookup by id is rebuilt after reading and written back
// before saving; its records keep their addresses while it grows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/configs/ConfigFramework.h"
#include "engine/core/Fields.h"

namespace chalk {

struct DailyMissionDataBasic : GameDataBase {
  int32_t CurrentCount = 0;
  bool IsComplete = false;  // claimed
  FIELDS_WITH_BASE(GameDataBase, CurrentCount, IsComplete)
};

struct DailyMissionState {
  int32_t LastTimeStampRecorded = 0;
  std::vector<DailyMissionDataBasic> _Datas;
  std::vector<std::string> _TodayMissionsID;
  FIELDS(LastTimeStampRecorded, _Datas, _TodayMissionsID)
  std::vector<std::unique_ptr<DailyMissionDataBasic>> _DatasDic;

  DailyMissionState() = default;
  DailyMissionState(const DailyMissionState& other) { *this = other; }
  DailyMissionState& operator=(const DailyMissionState& other);

  // The record of an id, made when missing.
  DailyMissionDataBasic& Get(int id);
  // A new local day since the stamp (or no stamp): the state starts afresh; true then.
  bool CheckPassDay();
  void OnPassDay();
  void OnBeforeSerialize();
  void OnAfterDeserialize();
};

}  // namespace chalk
