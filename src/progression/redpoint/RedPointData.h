#pragma once
// The red-dot notices' save document: one notice per type and subject id, unseen or seen. The working form is
// a lookup by type that keeps the order notices were added; only the flat list is stored, rebuilt from the
// lookup before each write and read back into it after loading.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/saves/ILocalData.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace chalk {

CHALK_ENUM(RedPointType, NewCharacter = 0, MissionComplete, AchieveBonus, RecallItemFragFullCollect);

// The identity of a notice. An empty message in a query stands for every notice of the type. The type is
// stored as its number.
struct RedPointDataCheck {
  int32_t _Type = 0;
  std::string _Message;
  FIELDS(_Type, _Message)
  RedPointDataCheck() = default;
  RedPointDataCheck(RedPointType type, std::string message)
      : _Type(static_cast<int32_t>(type)), _Message(std::move(message)) {}
  RedPointType Type() const { return static_cast<RedPointType>(_Type); }
  bool Compare(const RedPointDataCheck& other) const {
    return _Type == other._Type && _Message == other._Message;
  }
};

struct RedPointDataArgs {
  bool _HasCheck = false;  // the notice was seen
  FIELDS(_HasCheck)
};

struct RedPointDataPair {
  RedPointDataCheck _Condition;
  RedPointDataArgs _Args;
  FIELDS(_Condition, _Args)
};

class RedPointData : public ILocalData {
 public:
  static constexpr const char* kClassName = "RedPointData";
  std::vector<RedPointDataPair> _RedPointDatas;  // the stored form
  FIELDS(_RedPointDatas)
  // The working form: per type, its pairs in the order they were added. Pairs are never removed, and their
  // addresses stay put while the lists grow.
  std::map<int32_t, std::vector<std::unique_ptr<RedPointDataPair>>> _RedPoints;

  RedPointData() = default;
  RedPointData(const RedPointData& other) : ILocalData(other), _RedPointDatas(other._RedPointDatas) {
    OnAfterDeserialize();
  }
  RedPointData& operator=(const RedPointData& other) {
    _RedPointDatas = other._RedPointDatas;
    OnAfterDeserialize();
    return *this;
  }

  void OnReset() override {
    _RedPoints.clear();
    _RedPointDatas.clear();
  }
  void OnBeforeSerialize();
  void OnAfterDeserialize();

  // Adds the notice unseen, or makes a seen one unseen again (in memory).
  void AddUnCheck(const RedPointDataCheck& checkCondition);
  RedPointDataArgs* Find(const RedPointDataCheck& chekcArgs);
  // The type's pairs; an empty list is made and kept for a type without one.
  std::vector<std::unique_ptr<RedPointDataPair>>& Find(RedPointType type);
  // Pairs are never removed.
  void RemoveChecked() {}
};

}  // namespace chalk
