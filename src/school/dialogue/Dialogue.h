/*
 * Declares the chain from line table to bubble, and the hint component beside it. One controller
 * serves lines by condition; a speaker belongs to a student and refers to one bubble, which it
 * plays and stops. What bubbles need to know of each other is static on DialoguePop: the list of
 * those shown, the latest one and the ban list. The speaker's timing and limits have defaults
 * here, which its OnAwake replaces from the config.
 */
#pragma once
// The students' speech bubbles: the line table by condition, the per-seat speaker with its rationing, the
// bubble itself, and the idle hints that teach the swipe.

#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "core/base/GameBase.h"
#include "core/configs/FeatureConfigs.h"
#include "core/routines/StepRoutine.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Text.h"
#include "school/students/Student.h"

namespace chalk {

class Student;
class DialoguePop;
class GuideCompleteAllArgs;
class OnItemLvUpArgs;
class PlayerHandle_ClassroomStartOverlapArgs;

class StudentDialoguePopCtrl : public BaseCtrl<StudentDialoguePopCtrl> {
 public:
  void Initialize() override;
  void OnGameStart() override {}
  // Rows grouped by condition number. The pointers belong to the loaded config table, which must
  // outlive them.
  std::map<int, std::vector<const DialoguePopConfig*>> _ConfigsWithType;
  std::string GetDialogue(ConditionTypes t);
};

class StudentDiaPop : public GameBase {
 public:
  Ref<Student> _Student;
  Ref<DialoguePop> _DialoguePop;
  FIELDS(_Student, _DialoguePop)
  float _DiaPopRandShowTimer = 0;
  float _DiaPop_RandDelayMin = 3, _DiaPop_RandDelayMax = 5;
  // Zero or less means that no pause has been drawn yet, and Update then draws one.
  float _DiaPop_RandDelay = 0;
  // The second number is added to the first for event lines; it is not a limit of its own.
  int _DiaPop_CountNormal = 3, _DiaPop_CountSp = 1;
  float _DiaPop_LifeTimeMin = 3, _DiaPop_LifeTimeMax = 5;

  void SpeakSpecial(ConditionTypes t);
  void SpeakNormal();
  void Speak(ConditionTypes t);
  void ShutUp();
  bool IfAllowShowPop(int limit);
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override;

 private:
  void DrawPause();
  void OnCommittee() { SpeakSpecial(ConditionTypes::ClassCommitteeAlive); }
  void OnMonthTest() { SpeakSpecial(ConditionTypes::MonthTest); }
};

class DialoguePop : public GameBase {
 public:
  Ref<Node> _Render;
  Ref<Text> _Text;
  Ref<Node> _HideEffect;
  FIELDS(_Render, _Text, _HideEffect)
  static inline bool Visible = true;
  // Play refuses a bubble that is on this list. One already showing is not affected by being
  // added.
  static std::list<DialoguePop*>& _BanSpeak();
  static std::vector<DialoguePop*>& _ShownDialogues();
  // A plain pointer without ownership, reset by Hide when it names the bubble being hidden.
  static inline DialoguePop* _LastShownPop = nullptr;
  bool IsShown = false;
  // Called from Hide once the bubble is marked as not shown, whether it timed out or was stopped.
  std::function<void()> onDiaPopHide;
  std::string _TextForShow;

  void Play(const std::string& text, float lifeTime) { Play(text, lifeTime, false); }
  void Play(const std::string& text, float lifeTime, bool allowSameText);
  void Stop();
  void Hide();
  static int CurrentShownPopCount() { return static_cast<int>(_ShownDialogues().size()); }
  float _ShownTimeLeft() const;
  std::string TimerName() const;
  void OnDisable() override;

 protected:
  void OnAwake() override;
  void OnNodeDestroy() override;
};

class Classroom_NoticeGuide : public GameBase {
 public:
  float _ShowNoticeWhenPlayerStay = 30;
  Ref<Animator> _Animator;
  FIELDS(_ShowNoticeWhenPlayerStay, _Animator)
  float _Timer = 0;
  // Counts swipe animations played since the player's last swipe; above zero, the next swipe may
  // bring the level-up hint.
  int _ShowHandTipsCountForClick = 0;

  void ShowClassroomAbilityLevelUpHint();
  void ShowSlipStudentAnim();
  void Update() override;

 protected:
  void OnAwake() override;
  void OnNodeDestroy() override;

 private:
  void CheckLevels();
  void OnTrail(PlayerHandle_ClassroomStartOverlapArgs&);
  void OnGuide(GuideCompleteAllArgs& args);
  void OnItemLvUp(OnItemLvUpArgs&) { CheckLevels(); }
  StepRoutine GuideNotice();
  StepRoutineRunner routines_;
};

}  // namespace chalk
