#pragma once
// The educate chase after a solved riddle: a student runs off, each tap on the chase button pushes the
// teacher on, the teacher falls back by himself, and the chase is won when the teacher reaches the student
// before the student reaches the end of the track. Its two result pop-ups offer stamina (free, or more for
// a rewarded ad) or a retry; both lead back to the level map, which pays the level's one-time clear bonus.

#include "core/routines/StepRoutine.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/Slider.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

CHALK_ENUM(EducateState, Idle = 0, Running, Won, Lost);

class GameView_Educate : public GameViewBase {
 public:
  Ref<UIButton> btnChase;
  Ref<Slider> student, teacher;
  Ref<DisplayChildSwitchTool> studentShowStyle, teacherShowStyle;
  Ref<UIFrame> studentSheet, teacherSheet;
  FIELDS_WITH_BASE(GameViewBase, btnChase, student, teacher, studentShowStyle, teacherShowStyle, studentSheet,
                   teacherSheet)

  // Seconds per frame of the teacher's run with fast tapping and with none; the student's head start.
  float fastFrame = 0.03f, slowFrame = 0.1f, _studentProgressBegine = 0.3f;
  // The student runs from the head start to the end in this many seconds.
  static constexpr float kStudentRunSeconds = 5;

  int _gameState = 0;
  int _ChaseCountDown = 0;
  float _TeacherProgress = 0, _TeacherSpeed = 0, _StudentProgress = 0;
  float animFrameSpeed = 0, _releaseSpeed = 0, _studentMoveTimer = 0;
  StepRoutineHandle _Ready;

  void Init(GameViewName name) override;
  void Open() override;
  void Close() override;
  void Update() override;
  void Chase();
  // One running frame of `dt` seconds (the per-frame rule, callable from tests).
  void Step(float dt);
  StepRoutine Ready();

 private:
  void ShowProgress();
  void Lose();
  void Win();
  StepRoutineRunner routines_;
};

class Pop_Educate_Bonus : public PopWindowBase {
 public:
  Ref<UIButton> bonus, adBonus;
  Ref<Node> bonus_hp;
  Ref<Text> bonusHpText, adBonusHpText;
  Ref<DisplayChildSwitchTool> adBonusPic;
  FIELDS_WITH_BASE(PopWindowBase, bonus, adBonus, bonus_hp, bonusHpText, adBonusHpText, adBonusPic)

  void Open() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBonus();
  void OnAdBonus();
};

class Pop_Educate_Fail : public PopWindowBase {
 public:
  Ref<UIButton> _GiveUp, _ReTry;
  Ref<Node> _NormalBonus;
  Ref<Text> _Txt_NormalBonus, _Txt_EducateBonus;
  FIELDS_WITH_BASE(PopWindowBase, _GiveUp, _ReTry, _NormalBonus, _Txt_NormalBonus, _Txt_EducateBonus)

  void Open() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGiveUp();
  void OnRetry();
};

}  // namespace chalk
