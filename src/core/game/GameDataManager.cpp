/*
 * Looks up the save documents and the tuning row in their owning controllers on each call and
 * keeps no copy, so callers see whatever is loaded at that moment; only the statistics recorder is
 * owned here.
 */
#include "core/game/GameDataManager.h"

#include "analytics/GameStatistics.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/saves/LocalDataCtrl.h"

namespace chalk {

GameDataManager::GameDataManager() = default;
GameDataManager::~GameDataManager() = default;

void GameDataManager::Init() {
  _GameStatistics = std::make_unique<GameStatistics>();
  _GameStatistics->Init();
}

PlayerData* GameDataManager::_PlayerData() const { return LocalDataCtrl::Instance()._PlayerData.get(); }
PlayState* GameDataManager::_PlayState() const { return LocalDataCtrl::Instance()._PlayState.get(); }
GameSettings* GameDataManager::_GameSettings() const { return LocalDataCtrl::Instance()._GameSettings.get(); }
// Null until the config controller exists, so early callers must test the result.
GameConfig* GameDataManager::_GameConfig() const {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}

}  // namespace chalk
