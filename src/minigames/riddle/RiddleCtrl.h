#pragma once
// The picture-riddle controller: which levels are open, what entering and a wrong answer cost in stamina,
// what a clear brings (a new student, perhaps a character, the next level), the one-time level gifts and the
// back-to-map stamina bonus. It keeps only the level being played and the failures in a row; the levels come
// from the riddle table and their progress from the play state. The start-up makes it last; other code may
// reach it earlier (its instance is made on first access).

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/base/BaseCtrl.h"
#include "core/configs/RiddleConfigs.h"
#include "core/events/GameEventArgs.h"

namespace chalk {

struct PlayRiddleStates;
struct RiddleLevelState;

class RiddleCtrl : public BaseCtrl<RiddleCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override;

  // The level being played or played last; replaced by LoadLevel, never cleared.
  std::unique_ptr<RiddleGameData> _CurrentRiddleData;
  // Wrong submissions in a row on the current step (the view resets it at each step).
  int32_t _RiddleExposeFail_ContinuesTimes = 0;

  PlayRiddleStates* _PlayRiddleStates() const;
  RiddleLevelConfigs* _RiddleLevelConfigs() const;

  void OnEnterRiddleGame(OnEnterRiddleGameArgs& args);
  // Loads the level and opens the riddle view when the stamina check passes. A level without a row is
  // not entered.
  void EnterLevel(int32_t levelID);
  void LoadLevel(int32_t levelID) { _CurrentRiddleData = std::make_unique<RiddleGameData>(levelID); }
  bool CanPayForLevel(int32_t levelID);
  int GetEnterLvParHp(int32_t levelID) const;
  // Of the current level when no id is given.
  int GetExposeHp(std::optional<int32_t> levelID = std::nullopt) const;
  bool CanPayForExpose(std::optional<int32_t> levelID = std::nullopt) const;
  RiddleLevelConfigsItem* FindLevelConfig(const std::string& levelID) const;
  // Created (and kept) when missing; null only without a play state.
  RiddleLevelState* FindRiddlePlayState(const std::string& levelID) const;
  std::string GetCurPlayingLevelID() const;
  RiddleLevelConfigsItem* GetCurRiddleLevelConfig() const;
  RiddleLevelState* GetCurRiddleLevelState() const;
  bool IsLevelUnlock(int32_t levelID) const;
  void UnlockLevel(int32_t levelID);
  void SaveStatus() const;
  int32_t GetLastUnlockLevelID() const;
  bool IsFullClearnLevel() const;
  int GetTotalLevelCount() const;
  void OnClearLevel();

  bool HasGift(const std::string& levelID) const;
  bool GetGift(const std::string& levelID);
  bool FindHasGiftLevelIndex(const std::string& curLevel, std::string& levelID, bool next) const;
  bool GetGiftProgress(const std::string& curLevel, std::pair<int32_t, int32_t>& result) const;
  void BackMapAndGetRiddleClearBonus();
};

}  // namespace chalk
