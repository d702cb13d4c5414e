#pragma once
// The picture-riddle controller. The start-up makes it last; other code may reach it earlier (its instance is
// made on first access). For now it keeps the level being played.

#include <memory>

#include "core/base/BaseCtrl.h"
#include "core/configs/RiddleConfigs.h"

namespace chalk {

class RiddleCtrl : public BaseCtrl<RiddleCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}

  // Makes the level's play data and keeps it as the current level.
  void LoadLevel(int32_t levelID) { _CurrentRiddleData = std::make_unique<RiddleGameData>(levelID); }

  std::unique_ptr<RiddleGameData> _CurrentRiddleData;
};

}  // namespace chalk
