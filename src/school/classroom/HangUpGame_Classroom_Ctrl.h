#pragma once
// The classroom's unlock rule: open once the riddle level UnlockFunc_ClassRoom_Level (+1000) has been
// cleared; the first yes is kept for the run.

#include "core/base/BaseCtrl.h"

namespace chalk {

class HangUpGame_Classroom_Ctrl : public BaseCtrl<HangUpGame_Classroom_Ctrl> {
 public:
  // Hands the economy what it asks of the classroom: the offline rate, the offline pop-up, the guide.
  void Initialize() override;
  void OnGameStart() override {}

  bool _UnlockState = false;
  bool IsFuncUnlocked();
  bool NeedGuide() { return IsFuncUnlocked(); }
  int UnlockFuntion_NeedClearLv() const;
  int UnlockFuntion_NeedClearLvID() const { return UnlockFuntion_NeedClearLv() + 1000; }
  void UnlockFunction_ShowLockedMessage() const;

  // Set by the classroom window while it is open.
  bool IsClassroomOpen = false;
};

}  // namespace chalk
