/*
 * Reads the level that opens the classroom from the game config, with 6 when no config is loaded.
 */
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"

#include "core/configs/GameConfig.h"
#include "core/configs/LocalConfigsCtrl.h"

namespace chalk {

int HangUpGame_Classroom_Ctrl::UnlockFuntion_NeedClearLv() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs && configs->_GameConfig ? configs->_GameConfig->UnlockFunc_ClassRoom_Level : 6;
}

}  // namespace chalk
