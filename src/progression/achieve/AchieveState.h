#pragma once
// The achievements' save document: per achievement whether it is done, whether its bonus was claimed and its
// progress as text. The lookup keeps the records' addresses while it grows.

#include <memory>
#include <string>
#include <vector>

#include "core/saves/ILocalData.h"
#include "engine/core/Fields.h"

namespace chalk {

struct AchieveData {
  std::string ID;
  bool HasDone = false;
  bool HasGetBonus = false;
  std::string CurrentProgress = "0";
  FIELDS(ID, HasDone, HasGetBonus, CurrentProgress)
};

class AchieveState : public ILocalData {
 public:
  static constexpr const char* kClassName = "AchieveState";
  std::vector<AchieveData> _Datas;
  FIELDS(_Datas)
  std::vector<std::unique_ptr<AchieveData>> _Dic;

  AchieveState() = default;
  AchieveState(const AchieveState& other) : ILocalData(other) { *this = other; }
  AchieveState& operator=(const AchieveState& other) {
    _Datas = other._Datas;
    OnAfterDeserialize();
    return *this;
  }
  void OnReset() override {
    _Datas.clear();
    _Dic.clear();
  }
  AchieveData& Get(const std::string& id);
  void OnBeforeSerialize() {
    _Datas.clear();
    for (const auto& record : _Dic) _Datas.push_back(*record);
  }
  // The first record of an id wins.
  void OnAfterDeserialize() {
    _Dic.clear();
    for (const AchieveData& read : _Datas) {
      bool seen = false;
      for (const auto& record : _Dic) seen = seen || record->ID == read.ID;
      if (!seen) _Dic.push_back(std::make_unique<AchieveData>(read));
    }
  }
};

}  // namespace chalk
