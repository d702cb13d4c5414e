#pragma once
// Offline income and the award plane: the welcome-back pop-up that pays the time away (doubled for an ad),
// the paper plane that wanders over the classroom and offers an hour of income for an ad, six times a day,
// and the pop-up that brings back students a damaged save lost.

#include <string>

#include <glm/vec2.hpp>

#include "core/base/GameBase.h"
#include "core/routines/StepRoutine.h"
#include "engine/canvas/Text.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class Pop_OffLineBonus : public PopWindowBase {
 public:
  Ref<Text> _textOffline, _textBonus;
  Ref<UIButton> _singleBonus, _doubleBonus;
  FIELDS_WITH_BASE(PopWindowBase, _textOffline, _textBonus, _singleBonus, _doubleBonus)
  float bonusScale = 1;
  std::string _basicBonus;
  int _offLineMinu = 0;

  void Init(PopWindowName name) override;
  void SetData(int offLineMinu);
  void OnClose() override;
  void RefreshTexts();
  // Opens it for the minutes away, or, while it is open, adds them to what it offers.
  static void Offer(int minutes);

 private:
  void OnSingle();
  void OnDouble();
};

CHALK_ENUM(PlaneState, Null = 0, Flying, FlyOut, CD);

class AwardPlaneAnim : public GameBase {
 public:
  Ref<Node> _MoveZone, _InOutPos;
  float _MoveSpeed = 3;
  float _CheckRadius = 1;
  FIELDS(_MoveZone, _InOutPos, _MoveSpeed, _CheckRadius)
  glm::vec2 _Desination{0, 0};

  void Play();
  void Hide(bool flyOut, std::function<void()> callBack);
  void Update() override { routines_.Tick(); }
  void FixedUpdate() override { fixedRoutines_.Tick(); }

 protected:
  void OnAwake() override { Hide(false, nullptr); }

 private:
  StepRoutine MoveSchedule();
  StepRoutine HideSchedule(bool flyOut, std::function<void()> callBack);
  StepRoutine MoveTowards(int budget);
  void NewDestination();
  StepRoutineRunner routines_, fixedRoutines_;
  StepRoutineHandle move_, hide_;
  bool arrived_ = false;
};

class AwardPlane : public GameBase {
 public:
  Ref<AwardPlaneAnim> _PlaneAnim;
  Ref<UIButton> _Plane;
  FIELDS(_PlaneAnim, _Plane)
  static constexpr float MaxApearTime = 60, MaxLifeTime = 30;
  static constexpr int _LimitTime = 6;
  PlaneState _PlaneState = PlaneState::CD;
  float _Life = 30;
  float _AppearTimer = 60;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClickPlane();
  void Appear();
  void FlyOut();

 protected:
  void OnAwake() override { _PlaneState = PlaneState::CD; }
};

class Pop_PlaneBonus : public PopWindowBase {
 public:
  Ref<UIButton> _SingleBonus, _DoubleBonus;
  Ref<Text> _BonusText, _RemainClaimTimes;
  FIELDS_WITH_BASE(PopWindowBase, _SingleBonus, _DoubleBonus, _BonusText, _RemainClaimTimes)
  std::string _WillGetBonus;

  void Open() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSingle() { CloseSelf(); }
  void OnDouble();
};

class Pop_StudentRetrieve : public PopWindowBase {
 public:
  Ref<UIButton> _Retrieve;
  FIELDS_WITH_BASE(PopWindowBase, _Retrieve)
};

}  // namespace chalk
