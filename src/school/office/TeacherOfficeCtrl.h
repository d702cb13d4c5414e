#pragma once
// Whether the teacher office may be entered: once riddle level 12 is cleared.

#include "core/base/BaseCtrl.h"

namespace chalk {

class TeacherOfficeCtrl : public BaseCtrl<TeacherOfficeCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  static constexpr int UnlockOfficeNeedClearLv = 12;
  static constexpr int UnlockOfficeNeedClearLvID = 1012;
  bool IsFuncUnlocked() const;
  void ShowCanNotEnterMsg() const;
};

}  // namespace chalk
