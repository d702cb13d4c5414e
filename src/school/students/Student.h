#pragma once
// One seat of the classroom: the student placed there, the book timer, taking books, the skin and the
// student's three states (writing, asleep, hurrying while the committee patrols).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/base/GameBase.h"
#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "ui/helpers/DisplayHelpers.h"

namespace chalk {

struct ClassmateData;
class Student;
class StudentDiaPop;
class OnCharacterLevelUpArgs;
class Image;
class ClassmateStateController;

CHALK_ENUM(StudentStyle, Normal = 0, Sleep, Fast);

class IStudentNodeRender {
 public:
  virtual ~IStudentNodeRender() = default;
  virtual void PlayWakeUp() = 0;
  virtual void SetBookNumber(int number) = 0;
  virtual void SwitchStudentStyle(StudentStyle style) = 0;
  virtual void ToggleStudentVisible(bool visible) = 0;
};

// The view of a skin. The plain skins of boys and girls dress their figure from `looks` by the seat, so a
// full class shows 36 different faces; a named skin has one look.
class StudentNodeRender : public Component, public IStudentNodeRender {
 public:
  Ref<Node> peroson;
  Ref<DisplayChildSwitchTool> _SwitchStateStyle;
  Ref<Node> _BooksParent;
  Ref<Animator> wakeUpEffect;
  std::string AnimState_WakeUp = "wakeUp";
  std::vector<std::string> looks;  // sprite stems: the stem, stem_sleep and stem_fast dress the three styles
  FIELDS(peroson, _SwitchStateStyle, _BooksParent, wakeUpEffect, AnimState_WakeUp, looks)
  int _CacheBookNumber = -1;

  void PlayWakeUp() override;
  void SetBookNumber(int number) override;
  void SwitchStudentStyle(StudentStyle style) override;
  void ToggleStudentVisible(bool visible) override;
  void DressForSeat(int seatOrder);
};

class Student : public GameBase {
 public:
  int seatOrder = 0;
  glm::vec2 seatRowColumn{0, 0};
  Ref<Node> _DefaultDesk;
  Ref<Node> _RenderParent;
  FIELDS(seatOrder, seatRowColumn, _DefaultDesk, _RenderParent)
  // The speech bubbles' speaker beside the seat (found when the seat wakes).
  StudentDiaPop* Speaker() const;

  ClassmateData* _Data = nullptr;
  std::unique_ptr<ClassmateStateController> _FSM;
  float _ExCharMul = 1;
  bool _IsActiveNode = false;
  float _BookTimer = 0;
  IStudentNodeRender* _Render = nullptr;
  Ref<Node> currentSkin;
  StudentStyle _StudentStateStyle = StudentStyle::Normal;
  std::string SkinName;

  static std::map<std::pair<float, float>, Ref<Student>>& _SeatDic();

  void SetData(ClassmateData* initData);
  void ActiveStudent();
  void TriggerStudentByFinger();
  bool TryGetBook(int getCount);
  void WakeUpStudent();
  void ChangeBookNumberByNow(int numberAppend);
  void ReplaceSkinBySex();
  void ReplaceSkinByID(const std::string& characterID);
  void ReplaceSkinRender(const std::string& templateName);
  bool IsSkin(const std::string& characterID) const;
  bool _IsVisible() const;
  static Student* GetStudent(float x, float y);
  static std::vector<Student*> GetRoundStudent(Student* searchOriginNode);
  void SwitchStudentStyle(StudentStyle style);
  void UpdateBookUI();
  // The state machine's current state (the numbers of StateID: 1 normal, 2 fast, 3 asleep; 0 without one).
  int CurrentState() const;
  bool IsAsleep() const { return CurrentState() == 3; }
  // The book-taking effect: a paper from the pool for two seconds.
  void PlayGetBookEffect();

  Student();
  ~Student() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override;
  void OnPauseToggle(bool pause) override { _IsActiveNode = !pause && _Data; }

 private:
  void OnCharacterLevelUp(OnCharacterLevelUpArgs& args);
  void RefreshExCharMul();
  void StepBooks(float dt);
};

}  // namespace chalk
