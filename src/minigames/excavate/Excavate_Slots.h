#pragma once
// The excavation board: a grid of cells, each covered by a block of one or two hit points, and the treasures
// that lie under the blocks. A tap on a block costs one of the game's taps and may pay a few prepare points;
// a treasure whose cells are all uncovered is found and flies to the tray.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/effects/Effects.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class ExcavateItemsConfig;
class BreakExcavateBlockArgs;
class ExcavateGetTreasureArgs;

// One block of the board.
class ExcavateBlock : public Component {
 public:
  int32_t MAXHP = 1;
  int32_t HP = 1;
  glm::vec2 _IndexPos{0, 0};
  Ref<Animator> _BlockAnimator;
  Ref<Particles> _ParticleClick, _ParticleBulbGet;
  Ref<UIButton> _Button;
  FIELDS(_IndexPos, _BlockAnimator, _ParticleClick, _ParticleBulbGet, _Button)
  bool _HasBreak = false;

  void Awake() override;
  void OnEnable() override;
  void ResetStatus();
  void Handle();
  bool AllowHandle() const;
  void GetPointRand();
  void UpdateStates();
  void PlayBlockBreakEffects();
  void PlayBulbGetEffects();

 private:
  Tween dip_;
  float restY_ = 0;
  bool rested_ = false;
  bool inited_ = false;
};

namespace Excavate {

// One cell, as set in the board's template.
struct ExcavateSlot {
  glm::vec2 _IndexPos{0, 0};
  Ref<Node> _LinkSlotObject;
  Ref<ExcavateBlock> _LinkBlock;
  FIELDS(_IndexPos, _LinkSlotObject, _LinkBlock)
};

class ExcavateTreasure : public Component {
 public:
  Ref<Image> _Icon;
  glm::vec2 _UnitSize{100, 100};
  FIELDS(_Icon, _UnitSize)
  std::string _ID;
  glm::vec2 _BlockSize{1, 1};
  glm::vec2 _SlotIndex{0, 0};
  std::vector<glm::vec2> _SlotsOver;

  void Awake() override;
  void OnDestroy() override;
  void SetData(const std::string& id);
  void SetBlockSize(const std::string& id);
  void SetPosition(const ExcavateSlot& slot);
  void InitTreasure();
  void SetIcon(const std::string& id);
  bool IsOutBoundary(glm::vec2 mapSize) const;
  bool IsCollisionOther(const std::vector<ExcavateTreasure*>& others) const;
  bool CheckCollision(const ExcavateTreasure& other) const;
  // x, y of the corner cell and width, height in cells.
  glm::vec4 GetRect() const { return {_SlotIndex.x, _SlotIndex.y, _BlockSize.x, _BlockSize.y}; }
  void ExcavateGetTreasure(ExcavateGetTreasureArgs& args);
  void OnBonusGeted();

 private:
  bool listening_ = false;
};

class Excavate_Slots : public Component {
 public:
  Ref<LayoutGroup> _SlotsLayoutGroup;
  Ref<Node> _ExcavateTreasuresParent;
  std::vector<ExcavateSlot> _Slots;
  FIELDS(_SlotsLayoutGroup, _ExcavateTreasuresParent, _Slots)
  std::vector<Ref<ExcavateTreasure>> _ExcavateTreasuresInstance;

  glm::vec2 _Boundary() const;
  std::vector<std::string>& _ExcavateTreasuresBonusID();

  void OnEnable() override;
  void OnDestroy() override;
  void ReStart();
  void ResetTreasures();
  void CreateTreasure(const ExcavateItemsConfig* config);
  bool InsertTreasure(ExcavateTreasure& treasure);
  void RemoveAllHideTreasures();
  void RemoveHideTreasure(ExcavateTreasure* treasure);
  ExcavateTreasure* GetTreasureByPos(glm::vec2 pos) const;
  void CheckTreasureStatus(glm::vec2 pos);
  void BreakExcavateBlock(BreakExcavateBlockArgs& args);
  std::vector<ExcavateTreasure*> LiveTreasures() const;

 private:
  bool listening_ = false;
};

}  // namespace Excavate
}  // namespace chalk
