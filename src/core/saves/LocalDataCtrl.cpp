#include "core/saves/LocalDataCtrl.h"

#include <filesystem>

#include "core/saves/LocalDataManager.h"
#include "core/timers/TimerManager.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace chalk {

namespace {
template <class T>
void LoadInto(std::unique_ptr<T>& slot) {
  LocalDataManager::Load<T>([&slot](std::unique_ptr<T> document) { slot = std::move(document); });
}
}  // namespace

void LocalDataCtrl::CheckNewGuy() {
  std::error_code error;
  const auto folder = platform::Platform::GetFileSystem().DataDir() / "Local";
  _IsNewGuy = !std::filesystem::is_directory(folder, error) || std::filesystem::is_empty(folder, error);
}

void LocalDataCtrl::Initialize() {
  CheckNewGuy();
  LoadInto(_GameSettings);
  LoadInto(_PlayerData);
  LoadInto(_PlayState);
  LoadInto(_SignRecord);
  LoadInto(_RedPointData);
  LoadInto(_AchieveState);
  LoadInto(_AdPlayDatas);
  LoadInto(_DailyDatas);
  // Only the live daily document runs the daily reset; the save check's read-back copies do not.
  _DailyDatas->StartDailyRoutine();
  TimerManager::Instance().AddTimerRepeat("AutoBackup", 15.0f, [] { LocalDataCtrl::Instance().BackUpAll(); });
}

bool LocalDataCtrl::SavePlayerData() { return LocalDataManager::Save(*_PlayerData); }
bool LocalDataCtrl::SavePlayState() { return LocalDataManager::Save(*_PlayState); }
bool LocalDataCtrl::SaveSign() { return LocalDataManager::Save(*_SignRecord); }
bool LocalDataCtrl::SaveSettings() { return LocalDataManager::Save(*_GameSettings); }
bool LocalDataCtrl::SaveAchieve() { return LocalDataManager::Save(*_AchieveState); }
bool LocalDataCtrl::SaveAdPlayDatas() { return LocalDataManager::Save(*_AdPlayDatas); }
bool LocalDataCtrl::SaveDailyDatas() { return LocalDataManager::Save(*_DailyDatas); }

void LocalDataCtrl::SaveAll() {
  LocalDataManager::Save(*_GameSettings);
  LocalDataManager::Save(*_PlayerData);
  LocalDataManager::Save(*_PlayState);
  LocalDataManager::Save(*_SignRecord);
  LocalDataManager::Save(*_RedPointData);
  LocalDataManager::Save(*_AchieveState);
  LocalDataManager::Save(*_AdPlayDatas);
  LocalDataManager::Save(*_DailyDatas);
}

void LocalDataCtrl::BackUpAll() {
  // The backups rarely change between two passes: equal content is not written again (the file layer skips
  // it), so a pass costs eight small ciphers and no disk flush.
  LocalDataManager::BackUp(*_GameSettings);
  LocalDataManager::BackUp(*_PlayerData);
  LocalDataManager::BackUp(*_PlayState);
  LocalDataManager::BackUp(*_SignRecord);
  LocalDataManager::BackUp(*_RedPointData);
  LocalDataManager::BackUp(*_AchieveState);
  LocalDataManager::BackUp(*_AdPlayDatas);
  LocalDataManager::BackUp(*_DailyDatas);
}

}  // namespace chalk
