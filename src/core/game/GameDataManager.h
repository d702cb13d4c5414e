#pragma once
// The facade through which features reach the loaded save documents, the global tuning row and the
// game-statistics recorder.

#include <memory>

#include "core/base/Singleton.h"

namespace chalk {

class PlayerData;
class PlayState;
class GameSettings;
class GameConfig;
class RiddleGameData;
class GameStatistics;

class GameDataManager : public Singleton<GameDataManager> {
 public:
  GameDataManager();
  ~GameDataManager() override;
  void Init();

  PlayerData* _PlayerData() const;
  PlayState* _PlayState() const;
  GameSettings* _GameSettings() const;
  GameConfig* _GameConfig() const;
  RiddleGameData* _CurrentRiddleData = nullptr;  // nothing in the game sets it
  std::unique_ptr<GameStatistics> _GameStatistics;
};

}  // namespace chalk
