/*
 * Answers the economy's questions by asking the clock, the game manager, the config tables and the
 * UI root afresh at each call, so nothing is cached here.
 */
#include "core/economy/EconomyHooks.h"

#include "core/configs/LocalConfigsCtrl.h"
#include "core/game/GameManager.h"
#include "core/time/TimeHelp.h"
#include "ui/root/UIRoot.h"

namespace chalk {

bool EconomyHooks::Synced() { return TimeHelp::Instance().IsServerTimeSynced(); }

bool EconomyHooks::GameStarted() { return GameManager::IsGameStart; }

EconomyHooks::Tuning EconomyHooks::GetTuning() {
  const GameConfig* config = LocalConfigsCtrl::Instance()._GameConfig;
  if (!config) return Tuning{};
  // The values go in by position, so their order must stay that of Tuning's fields.
  return Tuning{config->DefaultHP, config->DefaultLearnPoint, config->MatriculateCycle,
                config->LimitOutlineBonus};
}

void EconomyHooks::Toast(const std::string& text) {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter(text);
}

}  // namespace chalk
