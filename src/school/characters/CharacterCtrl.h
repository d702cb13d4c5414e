#pragma once
// The exceptional students' controller. Its feature fills it in; until then it takes its place in the
// start-up order and holds the least the level map and the riddle clears ask of it: no character joins yet.

#include <optional>
#include <string>

#include "core/base/BaseCtrl.h"

namespace chalk {

class Sprite;

class CharacterCtrl : public BaseCtrl<CharacterCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  // The id of the still-locked character whose unlock level is this level, or none.
  std::optional<std::string> CheckLevel(const std::string& /*levelID*/) const { return std::nullopt; }
  // False when already unlocked (or unknown).
  bool UnlockCharacter(const std::string& /*characterID*/, bool /*showMessage*/) { return false; }
  const Sprite* LoadCharIconSprite(const std::string& /*characterID*/) const { return nullptr; }
  void CharacterSupply() {}
};

}  // namespace chalk
