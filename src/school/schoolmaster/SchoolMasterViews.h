/*
 * Ties scene nodes and widgets to the school master's events and saved state, while the rules of
 * his working time stay in SchoolMasterCtrl. The figure changes state only inside its two
 * coroutines, and the button keeps no copy of the time. The purchase pop-up does hold state of its
 * own: two display states that Open must set before the reward and toggle handlers can rely on
 * them, and a copy of the switch that is settled on closing.
 */
#pragma once
// The school master's figure in the classroom, his HUD button with the time left, and the two pop-ups that
// add time by a rewarded ad (and, on Google Play, sell the permanent master with his on/off switch).

#include <string>

#include "core/base/GameBase.h"
#include "core/routines/StepRoutine.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Text.h"
#include "engine/core/Enum.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class SchoolMasterWorkStartArgs;
class SchoolMasterWorkEndArgs;
class SchoolMasterAddTimeArgs;
class OnSchoolMasterEternalActiveToggleArgs;
class OnIAPPurchaseSucArgs;

// Null lasts until the first patrol begins. A start waits only while the state is Active, so Null
// and Hide both let the figure appear.
CHALK_ENUM(SchoolMasterAnim_MoveDirection, Null = 0, Hide, Active);

class SchoolMasterAnim : public Component {
 public:
  Ref<Animator> _Animator;
  Ref<Node> _MainMoveAnchor, _ExitAnchor;
  // The run takes this long whatever the distance, so a farther exit makes the figure faster.
  float _ExitDuration = 2;
  FIELDS(_Animator, _MainMoveAnchor, _ExitAnchor, _ExitDuration)
  SchoolMasterAnim_MoveDirection _ScMtState = SchoolMasterAnim_MoveDirection::Null;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // The coroutines are advanced here, and without this tick neither would get past its wait.
  void Update() override { routines_.Tick(); }
  void StartPatrol();
  void FinishPatrol();

 private:
  StepRoutine IPatrolStart();
  StepRoutine IPatrolExit();
  void ShowFigure(bool shown);
  void OnWorkStart(SchoolMasterWorkStartArgs&) { StartPatrol(); }
  void OnWorkEnd(SchoolMasterWorkEndArgs&) { FinishPatrol(); }
  void OnToggle(OnSchoolMasterEternalActiveToggleArgs&) {}
  StepRoutineRunner routines_;
  // Each handle keeps the latest routine of its kind, so that a repeated request can replace it
  // and the opposite routine can cancel it when it completes.
  StepRoutineHandle start_, exit_;
  // Set by the tween's completion callback and polled by IPatrolExit.
  bool exitTweenDone_ = false;
};

class SchoolMasterButton : public Component {
 public:
  Ref<UIButton> _ButtonTrigger;
  Ref<Node> _ShownIsOn;
  Ref<Text> _CountDown;
  FIELDS(_ButtonTrigger, _ShownIsOn, _CountDown)
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

 private:
  void OnClick();
  void OnStart(SchoolMasterWorkStartArgs&) { Refresh(); }
  void OnEnd(SchoolMasterWorkEndArgs&) { Refresh(); }
  void OnAdd(SchoolMasterAddTimeArgs&) { Refresh(); }
};

class Pop_OpenSchoolMaster : public PopWindowBase {
 public:
  Ref<UIButton> _RewardButton;
  std::vector<Ref<DisplayChildSwitchTool>> _DiffStyles;
  Ref<Text> _OpenContentText, _ContinueContentText;
  FIELDS_WITH_BASE(PopWindowBase, _RewardButton, _DiffStyles, _OpenContentText, _ContinueContentText)
  void Init(PopWindowName name) override;
  void Open() override;
  // Asks for the ad of one reward's time; `closePop` is closed first when it pays out.
  static void AskReward(PopWindowBase* closePop);

 private:
  void OnReward() { AskReward(this); }
};

CHALK_ENUM(Pop_OpenSchoolMasterGP_PurchaseState, NotInit = 0, NotPurchase, Purchased);
// NotInit holds until Open picks a state. NoAds marks an owner: it blocks the ad request and is
// the one state in which toggle changes are kept.
CHALK_ENUM(Pop_OpenSchoolMasterGP_RewardState, NotInit = 0, FirstOpen, Continue, NoAds);

class Pop_OpenSchoolMasterGP : public PopWindowBase {
 public:
  Ref<UIButton> _RewardButton, _PurchaseButton;
  Ref<UIToggle> _EternalActiveToggle;
  Ref<DisplayObjectGroup> _DifPopStyle_Purchase, _DifPopStyle_RewardBtn;
  Ref<Text> _FirstOpenDesc, _ContinueDesc, _NoAdsDesc, _Price;
  FIELDS_WITH_BASE(PopWindowBase, _RewardButton, _PurchaseButton, _EternalActiveToggle, _DifPopStyle_Purchase,
                   _DifPopStyle_RewardBtn, _FirstOpenDesc, _ContinueDesc, _NoAdsDesc, _Price)
  Pop_OpenSchoolMasterGP_RewardState _RewardState = Pop_OpenSchoolMasterGP_RewardState::NotInit;
  Pop_OpenSchoolMasterGP_PurchaseState _PurchaseState = Pop_OpenSchoolMasterGP_PurchaseState::NotInit;
  // The choice as it stands in the open pop-up, which OnClose compares with the save to decide
  // whether to write.
  bool _ToggleIsOn = true;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SyncToggle(bool value);
  void OnReward();
  void OnPurchase();
  void OnToggle(bool isOn);
  void OnPurchased(OnIAPPurchaseSucArgs& args);
};

}  // namespace chalk
