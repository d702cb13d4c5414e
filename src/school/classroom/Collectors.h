/*
 * Splits a bouncing item into cooperating parts: ClassroomGameItem supplies the numbers,
 * ReboundItem moves, and the collector takes books on contact. They share no state beyond the
 * fields that UpdateData writes. The skill is split likewise: FullScreenHarvest is a plain timer
 * with a callback, Char_1017_Skill decides when it may run, and the effect and bar only display.
 */
#pragma once
// The collectors that bounce through the classroom taking books from the students they touch, the panel that
// holds them, and the harvest skill of exceptional student 1017 with its cool-down bar and effect.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/base/GameBase.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/shapes/Shape.h"

namespace chalk {

class Student;
class ReboundItem;
class ClassroomGameItemCollector;
class GameView_HangUp;
class OnItemLvUpArgs;
class OnCharacterLevelUpArgs;
struct OwnCharacterData;

// OnEnable and OnDisable call the virtual condition hooks, so a variant adds its listeners by
// overriding them and calling the base. Every listener added in SetCondition needs its counterpart
// in RemoveCondition.
class ClassroomGameItem : public GameBase {
 public:
  int ItemID = 0;
  Ref<ClassroomGameItemCollector> _Collector;
  Ref<ReboundItem> _Rebound;
  FIELDS(ItemID, _Collector, _Rebound)

  void ToggleVisible(bool visible);
  virtual void SetCondition();
  virtual void RemoveCondition();
  virtual void UpdateData();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override;
  void OnItemLvUp(OnItemLvUpArgs& args);
};

class ClassroomGameItem_Cudgel : public ClassroomGameItem {
 public:
  FIELDS_WITH_BASE(ClassroomGameItem)
  void SetCondition() override;
  void RemoveCondition() override;
  void UpdateData() override;

 private:
  // Any character's level-up counts, as the bonuses read in UpdateData are not tied to this item's
  // own level.
  void OnCharacterLevelUp(OnCharacterLevelUpArgs&) { UpdateData(); }
};

class ClassroomGameItemCollector : public GameBase, public ShapeListener {
 public:
  // Seconds between repeated takes. The default holds until UpdateData replaces it with the item's
  // interval.
  float _TriggerDelay = 0.1f;
  int _GetBookPerTrigger = 1;
  FIELDS(_GetBookPerTrigger)
  float _TriggerStayTimer = 0;
  bool _TriggerStartFlag = false;
  // The last student entered. Leaving the contact does not clear it, so it is no sign of a present
  // touch.
  Ref<Student> currentTriggetTarget;

  void Update() override;
  void OnShapeEnter(const ShapeContact& contact) override;
  void OnShapeStay(const ShapeContact& contact) override;
  void OnShapeExit(const ShapeContact& contact) override;

 protected:
  void OnAwake() override {}
};

class ClassroomGameItemPanel : public Component {
 public:
  std::vector<Ref<ClassroomGameItem>> _Items;
  FIELDS(_Items)
  static inline Ref<ClassroomGameItemPanel> AwakeInstance;

  static ClassroomGameItem* Find(const std::string& itemID);
  void Awake() override;
  void OnEnable() override { AwakeInstance = Ref<ClassroomGameItemPanel>(this); }
  void OnDisable() override {
    // Cleared only by the panel that is registered, so a panel disabled after another has taken
    // over does not remove its successor.
    if (AwakeInstance.Get() == this) AwakeInstance = Ref<ClassroomGameItemPanel>();
  }
};

class ReboundItem : public GameBase, public ShapeListener {
 public:
  float moveSpeed = 1;
  float rotateBase = 1;
  Ref<Node> moveRect;
  FIELDS(moveSpeed, rotateBase, moveRect)
  static constexpr float _RotateMult = 15;
  float moveScaleFactor = 1;
  glm::vec2 _CurrentDirection{0, 0};
  glm::vec2 _Velocity{0, 0};
  float _RotateAngle = 0;
  bool _CurFrameOutboundFlag = false;

  static std::vector<ReboundItem*>& _ActiveRebounds();
  void Init();
  void Update() override;
  void LateUpdate() override { CheckBorder(); }
  void CheckBorder();
  void OnShapeEnter(const ShapeContact& contact) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override { Init(); }
  // Stops movement and rotation through the shared factor and leaves moveSpeed alone, so a
  // level-up during a pause is not lost.
  void OnPauseToggle(bool pause) override { moveScaleFactor = pause ? 0.0f : 1.0f; }
};

class FullScreenHarvest {
 public:
  bool _IsActive = false;
  std::function<void()> _OnHandleSkill;
  float _MaxCD = 0;
  float _Timer = 0;
  // Step needs both this and _IsActive. It stays set after the first SetCD, so switching the skill
  // off and on resumes the old countdown.
  bool _Inited = false;
  // Plain pointers that do not keep the students alive. Step refills the list just before it tests
  // it.
  std::vector<Student*> _Students;

  float GetTimeRemain() const { return _Timer; }
  // The share still to wait, falling from 1 to 0: 12 seconds left of 30 gives 0.4. A maximum of 0
  // or less gives 0 and avoids the division.
  float GetPercentCD() const { return _MaxCD > 0 ? _Timer / _MaxCD : 0; }
  void SetCD(float cd);
  void SetSkillActive(bool active) { _IsActive = active; }
  void RefreshStudents();
  void Step(float dt);
};

class Char_1017_Skill_Effect : public Component {
 public:
  Ref<Animator> _Animator;
  FIELDS(_Animator)
  void PlayEffect();
};

class Char_1017_Skill : public GameBase {
 public:
  Ref<Char_1017_Skill_Effect> _Effect;
  FIELDS(_Effect)
  static inline Ref<Char_1017_Skill> Instance;
  // Whether the character has a level. Reload copies it into _Skill._IsActive, and the bar shows
  // itself by it.
  bool _IsSkillActive = false;
  FullScreenHarvest _Skill;
  std::string _CharacterID = "1017";
  // Points to the character's record in the player's data, does not own it, and is null until
  // RefreshState finds it.
  OwnCharacterData* _State = nullptr;

  void RefreshState();
  void Reload();
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override;

 private:
  void OnCharacterLevelUp(OnCharacterLevelUpArgs& args);
  void OnGetStudent() { _Skill.RefreshStudents(); }
};

class Char_1017_Skill_CDBar : public Component {
 public:
  Ref<Image> _Fill;
  Ref<Text> _Text;
  Ref<Node> _Render;
  FIELDS(_Fill, _Text, _Render)
  void Update() override;
};

}  // namespace chalk
