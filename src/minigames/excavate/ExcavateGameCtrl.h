#pragma once
// The excavation game's rules: the unlock by the staff's professional title, the plays (at most five, back
// one per cycle, more for an ad), the taps of a game, the draw of up to four treasures and the rewards of
// the treasures found: one fragment each (a drink also fills the stock) and their prepare points.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/base/BaseCtrl.h"
#include "engine/core/Enum.h"
#include "minigames/excavate/ExcavateTables.h"

namespace chalk {

class Sprite;
class Prefab;
class Node;
class ExcavateState;

// The game's feature lock.
class IFuncionLock {
 public:
  virtual ~IFuncionLock() = default;
  virtual bool IsFuncUnlocked() = 0;
  virtual void ShowCanNotEnterMsg() = 0;
};

namespace Excavate {

CHALK_ENUM(GameState, Null = 0, Start, GameOver);

class ExcavateGameCtrl : public BaseCtrl<ExcavateGameCtrl>, public IFuncionLock {
 public:
  static constexpr int kHandleTimes = 15;
  void Initialize() override {}
  void OnGameStart() override {}

  GameState _GameState = GameState::Null;
  int _HandleTimes = 0;
  // Ids found in the current game, in the order found (once per treasure); kept until the next game.
  std::vector<std::string> _ExcavateTreasuresBonusID;
  const Prefab* _ExcavateItemTemplate = nullptr;

  static const ExcavateItemsConigs* _Config();
  static ExcavateState& _State();

  bool IsFuncUnlocked() override;
  void ShowCanNotEnterMsg() override;
  bool CanStartGame();
  bool OpenGameView();
  int GetAdGameTimesBonus() const;
  void AddGameTimes(bool showMessage);
  void AddHandleTimes(int times, bool showMessage);
  int ExcavateHandleTimes() const { return kHandleTimes; }

  const ExcavateItemsConfig* FindConfig(const std::string& id) const;
  std::vector<const ExcavateItemsConfig*> FindConfigWhere(
      const std::function<bool(const ExcavateItemsConfig&)>& passWhere) const;
  const ExcavateItemsConfig* RandExcavateItem(ExcavateItemType type) const;
  const ExcavateItemsConfig* RandExcavateItem(ExcavateItemType type,
                                              const std::vector<const ExcavateItemsConfig*>* except) const;
  std::string GetRandItemByGlobalProfLv();
  // The treasure draw of one game; each drawn row goes to `place` at once. Empties the found list first.
  void DrawTreasures(const std::function<void(const ExcavateItemsConfig*)>& place);
  Node* GenTreasureByConfig(const ExcavateItemsConfig* config, Node* parent);
  static std::vector<glm::vec2> GetBlocksOverPos(glm::vec2 pos, glm::vec2 size);
  bool GetBlockSize(const std::string& configID, glm::vec2& size) const;
  const Sprite* GetResSprite(const std::string& configID) const;
  const Sprite* GetIconSprite(const std::string& configID) const;

  void AddListFragBonus(const std::vector<std::string>& bonuslist);
  // Pays the found rows' prepare points (doubled when asked) and gives the sum paid.
  int GetCurListBonus(bool isDouble);
};

}  // namespace Excavate
using Excavate::ExcavateGameCtrl;

}  // namespace chalk
