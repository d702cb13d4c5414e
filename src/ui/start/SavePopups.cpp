/*
 * Connects the save-error pop-up to the global save switch: opening it sets RefuseSave, and its
 * exit button ends the game.
 */
#include "ui/start/SavePopups.h"

#include "core/saves/LocalDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "sdk/tools/Tools.h"

namespace chalk {

REGISTER_COMPONENT(Pop_SaveError);

void Pop_SaveError::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* exit = exitButton.Get())
    exit->onClick.Add(Event<>::Listener(this, &Pop_SaveError::_ExitGame));
}

void Pop_SaveError::Open() {
  // Set before the base opens the window, so saving is already refused while it appears.
  LocalDataManager::RefuseSave = true;
  PopWindowBase::Open();
}

void Pop_SaveError::_ExitGame() { L_SDK::Tools::ExitGame(); }

}  // namespace chalk
