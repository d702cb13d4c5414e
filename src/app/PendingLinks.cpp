// Stand-ins, linked only while the save layer has not delivered its own definitions: the save documents live
// in memory and nothing is written. Every definition here is weak, so the save layer's own ones replace them
// without a change to this file; delete it once they are all in.

#include "core/economy/PlayerDataCtrl.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/SaveEvents.h"

#define CHALK_WEAK __attribute__((weak))

namespace chalk {

CHALK_WEAK std::function<void()> SaveEvents::onSaveError;

CHALK_WEAK LocalDataCtrl& LocalDataCtrl::Instance() {
  static LocalDataCtrl* instance = new LocalDataCtrl();
  return *instance;
}
CHALK_WEAK void LocalDataCtrl::Initialize() {
  if (!_GameSettings) _GameSettings = std::make_unique<GameSettings>();
}
CHALK_WEAK bool LocalDataCtrl::SaveSettings() { return true; }
CHALK_WEAK bool LocalDataCtrl::SavePlayerData() { return true; }
CHALK_WEAK bool LocalDataCtrl::SavePlayState() { return true; }

CHALK_WEAK KeyPairValue_String* GameSettings::GetSetting(const std::string& key) {
  for (auto& setting : localSettings)
    if (setting.key == key) return &setting;
  return nullptr;
}
CHALK_WEAK void GameSettings::Set(const std::string& key, const std::string& value) {
  if (auto* setting = GetSetting(key))
    setting->value = value;
  else
    localSettings.emplace_back(key, value);
}
CHALK_WEAK std::string GameSettings::Get(const std::string& key) const {
  for (const auto& setting : localSettings)
    if (setting.key == key) return setting.value;
  return {};
}
CHALK_WEAK bool GameSettings::GetBool(const std::string& key, bool defulatValue) const {
  std::string value = Get(key);
  if (value == "TRUE" || value == "True" || value == "true") return true;
  if (value == "FALSE" || value == "False" || value == "false") return false;
  return defulatValue;
}

CHALK_WEAK PlayerDataCtrl& PlayerDataCtrl::Instance() {
  static PlayerDataCtrl* instance = new PlayerDataCtrl();
  return *instance;
}
CHALK_WEAK void PlayerDataCtrl::OnGameStart() {}
CHALK_WEAK void PlayerDataCtrl::RecordOffLineTime() {}
CHALK_WEAK int PlayerDataCtrl::GetKeyCount() const { return 0; }
CHALK_WEAK int PlayerDataCtrl::GetStar() const { return 0; }
CHALK_WEAK int PlayerDataCtrl::GetPreparePoint() const { return 0; }

}  // namespace chalk
