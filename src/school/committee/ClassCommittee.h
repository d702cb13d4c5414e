/*
 * Declares the patrolling monitor, the button that shows the time left, and two pop-ups. The time
 * left is reached through static functions on ClassCommittee, so callers can read or set it
 * without holding a component. The monitor also inherits the process-wide patrol flag, which any
 * code can read without knowing the monitor. The walk itself is a step routine: the runner and its
 * handle belong to the component, beside the public calls that start and finish a patrol.
 */
#pragma once
// The class committee: the monitor who patrols in front of the class while patrol time lasts (students then
// hurry and nobody sleeps), the button with the time left, and the two offer pop-ups.

#include <glm/vec2.hpp>

#include "core/base/GameBase.h"
#include "core/routines/StepRoutine.h"
#include "engine/canvas/Text.h"
#include "school/committee/Patrol.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class OnIAPPurchaseSucArgs;

class ClassCommittee : public GameBase, public ClassCommitteePatrol {
 public:
  Ref<DisplayChildSwitchTool> walkStateSheet, toggleState;
  float moveSpeed = 2;
  glm::vec2 patrolLeft{-355, -284};
  // Both default ends share the height -284 and lie 710 units apart, so the default path is level.
  glm::vec2 patrolRight{355, -284};
  FIELDS(walkStateSheet, toggleState, moveSpeed, patrolLeft, patrolRight)

  static constexpr const char* KEY_NAME = "ClassCommittee";
  static constexpr const char* TIMEOUT_KEY_NAME = "ClassCommitteeTimeOut";
  bool IsActive = false;
  int currentState = 0;
  // Starts from the same numbers as the default of patrolRight, but is a separate value: changing
  // patrolRight alone leaves this one as it was.
  glm::vec2 currentPatrolDestination{355, -284};

  static float _TimeRemain();
  static void SetTimeRemain(float seconds);
  void PatrolStart();
  void PatrolFinish();
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override;

 private:
  StepRoutine Patrol();
  void Step();
  void Nothing() {}
  StepRoutineRunner routines_;
  StepRoutineHandle patrol_;
};

class ClasscommitteeButton : public Component {
 public:
  Ref<UIButton> _Button;
  Ref<Text> partrolRemain;
  FIELDS(_Button, partrolRemain)

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateClassCommitteeTimeRemain();
  void ToggleClassCommittee(bool isOn);

 private:
  void OnClick();
};

class Pop_ClassCommittee : public PopWindowBase {
 public:
  Ref<UIButton> mainBtn;
  Ref<DisplayChildSwitchTool> btnStyle, textStyle;
  Ref<Text> textIntroduce, textProlong;
  FIELDS_WITH_BASE(PopWindowBase, mainBtn, btnStyle, textStyle, textIntroduce, textProlong)

  void Init(PopWindowName name) override;
  void Open() override;
  static void AskForTime();

 private:
  void OnMain();
};

// NotInit is the starting value of both state fields, so a state that has not been worked out yet
// can be told from a real one.
CHALK_ENUM(Pop_ClassCommitteeGP_PurchaseState, NotInit = 0, NotPurchase, Purchased);
CHALK_ENUM(Pop_ClassCommitteeGP_RewardState, NotInit = 0, FirstOpen, Continue, NoAds);

class Pop_ClassCommitteeGP : public PopWindowBase {
 public:
  Ref<UIButton> _MainBtn, _PurchaseBtn;
  Ref<DisplayObjectGroup> _PurchaseDiff, _RewardDiff;
  Ref<UIToggle> _EternalActiveToggle;
  Ref<Text> _FirstOpenDecs, _ContinueDecs, _NoAdsDecs, _EternalPurchasePrice;
  FIELDS_WITH_BASE(PopWindowBase, _MainBtn, _PurchaseBtn, _PurchaseDiff, _RewardDiff, _EternalActiveToggle,
                   _FirstOpenDecs, _ContinueDecs, _NoAdsDecs, _EternalPurchasePrice)
  Pop_ClassCommitteeGP_PurchaseState _PurchaseState = Pop_ClassCommitteeGP_PurchaseState::NotInit;
  Pop_ClassCommitteeGP_RewardState _RewardState = Pop_ClassCommitteeGP_RewardState::NotInit;
  bool _ToggleIsOn = true;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void OnEnable() override;
  void OnDisable() override;
  // "$" before a bare number; a price with its own sign stays as it is; empty for no price.
  static std::string PriceText(const std::string& price);

 private:
  void OnMain();
  void OnPurchase();
  void OnToggle(bool isOn);
  // The argument type is only declared above, which is enough for a reference here; code that
  // reads its members needs the full definition.
  void OnPurchased(OnIAPPurchaseSucArgs& args);
};

}  // namespace chalk
