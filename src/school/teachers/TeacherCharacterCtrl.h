#pragma once
// The teachers' controller. Its feature fills it in; until then it takes its place in the start-up order and
// holds the least the level map asks of it: no teacher joins yet.

#include <string>

#include "core/base/BaseCtrl.h"

namespace chalk {

class Sprite;

class TeacherCharacterCtrl : public BaseCtrl<TeacherCharacterCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  // A still-locked teacher joins at this level.
  bool CheckLevelCanUnlock(const std::string& /*levelID*/, std::string& teacherID) const {
    teacherID.clear();
    return false;
  }
  const Sprite* GetHeadIcon(const std::string& /*teacherID*/) const { return nullptr; }
  bool HasAnyUncheckStorePrepareBonus() const { return false; }
  void CharacterSupply() {}
  // Among the teachers now preparing, the one with the most time left; none prepares yet.
  bool GetPreparingTimeLargest(std::string& resultID) const {
    resultID.clear();
    return false;
  }
  // Shortens that teacher's current preparation; false without one.
  bool ReleaseTeacherPrepareTime(const std::string& /*teacherID*/, int /*releaseTimeSecond*/) {
    return false;
  }
};

}  // namespace chalk
