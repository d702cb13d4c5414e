#pragma once
// The fourteen mission kinds, one class each, made from a fixed list: each counts one kind of game event and
// may be drawn only while its feature is open to the player.

#include <memory>
#include <vector>

#include "progression/mission/DailyMissionCtrl.h"

namespace chalk {

class DailyMissionKinds {
 public:
  // One object of every kind, 1001 to 1014.
  static std::vector<std::unique_ptr<BaseDailyMissionInfo>> MakeAll();
};

// Completes when all of today's other missions are claimed.
class DailyMissionInfo_1001_CompleteAll : public BaseDailyMissionInfo {
 public:
  int GetMissionConfigID() const override { return 1001; }
  int _NeedValue() const override;

 protected:
  void InitInfo() override;

 private:
  void OnMissionComplete(OnMissionCompleteArgs& args);
};

}  // namespace chalk
