#pragma once
// Owns the eight save documents for the whole run: loads them at start-up (right after the config tables),
// keeps them in memory, offers one save call per document and writes every backup each 15 s.

#include <memory>

#include "core/base/BaseCtrl.h"

#include "core/saves/DailyDatas.h"
#include "core/saves/FeatureStates.h"
#include "core/saves/GameSettings.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"

namespace chalk {

class LocalDataCtrl : public BaseCtrl<LocalDataCtrl> {
 public:
  std::unique_ptr<GameSettings> _GameSettings;
  std::unique_ptr<PlayerData> _PlayerData;
  std::unique_ptr<PlayState> _PlayState;
  std::unique_ptr<SignDataRecord> _SignRecord;
  std::unique_ptr<RedPointData> _RedPointData;
  std::unique_ptr<AchieveState> _AchieveState;
  std::unique_ptr<AdPlayDatas> _AdPlayDatas;
  std::unique_ptr<DailyDatas> _DailyDatas;

  // The folder "Local" was missing or empty at start-up; kept for the run.
  bool IsNewGuy() const { return _IsNewGuy; }

  // Loads the documents in order, then starts the 15-second backup.
  void Initialize() override;
  void OnGameStart() override {}
  void CheckNewGuy();

  bool SavePlayerData();
  bool SavePlayState();
  bool SaveSign();
  bool SaveSettings();
  bool SaveAchieve();
  bool SaveAdPlayDatas();
  bool SaveDailyDatas();
  void SaveAll();
  void BackUpAll();

 private:
  bool _IsNewGuy = false;
};

}  // namespace chalk
