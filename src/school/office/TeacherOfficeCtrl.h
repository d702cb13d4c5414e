#pragma once
// The teacher office's controller. Its feature fills it in; until then it takes its place in the start-up
// order and does nothing.

#include "core/base/BaseCtrl.h"

namespace chalk {

class TeacherOfficeCtrl : public BaseCtrl<TeacherOfficeCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  // The office opens once its feature unlocks it; until then it stays shut and says so.
  bool IsFuncUnlocked() const { return false; }
  static constexpr int UnlockOfficeNeedClearLvID = 1012;
  void ShowCanNotEnterMsg() const;
};

}  // namespace chalk
