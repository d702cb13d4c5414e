#pragma once
// The classroom window's controller. Its feature fills it in; until then it takes its place in the start-up
// order and does nothing.

#include "core/base/BaseCtrl.h"

namespace chalk {

class HangUpGame_Classroom_Ctrl : public BaseCtrl<HangUpGame_Classroom_Ctrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  // The classroom is open from the start until its feature decides otherwise.
  bool IsFuncUnlocked() const { return true; }
  bool NeedGuide() const { return IsFuncUnlocked(); }
  // The level number whose clear opens the classroom.
  static int UnlockFuntion_NeedClearLv();
  void UnlockFunction_ShowLockedMessage() const {}

  // Set by the classroom window while it is open.
  bool IsClassroomOpen = false;
};

}  // namespace chalk
