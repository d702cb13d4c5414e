/*
 * Declares the classroom's view, its window, the side panel and two entry buttons. Each class
 * hands its single Ref members to the FIELDS macro and leaves its running state out of it. The
 * inline private handlers pass events on: a character's first level-up redoes the exceptional
 * students' dress in the view, while learn-point and title events reach the window's counter and
 * title methods. Routines started on the window's runner move forward through its Update.
 */
#pragma once
// The classroom's two screens: the view with the seats, collectors, committee and the finger swipe, and the
// window over it with the counter and its flying gains, the school days, the month-test gift, the item list
// and the side panel; with the flying texts and the buttons that enter and leave the classroom.

#include <map>
#include <vector>

#include "core/routines/StepRoutine.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Text.h"
#include "school/committee/ClassCommittee.h"
#include "school/year/SchoolYear.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

// Forward declarations are enough because these types appear here behind pointers, references or
// Ref. An inline handler that read a member of its args would need the full definition.
class Student;
class OnChangeLearnPointArgs;
class OnAppPauseArgs;
class GuideCompleteAllArgs;
class OnCharacterLevelUpFirstArgs;
class TeacherProfessionalUpArgs;

// Both flags start false, so an entry newly made in _Overlaping begins with nothing triggered and
// no bonus.
struct OverlapInfo {
  bool isTriggeredCurrent = false;
  bool hasTriggerBonus = false;
};

class GameView_HangUp : public GameViewBase {
 public:
  Ref<Node> classmateAnchorNode;
  Ref<ClassCommittee> classCommittee;
  FIELDS_WITH_BASE(GameViewBase, classmateAnchorNode, classCommittee)

  std::vector<Ref<Student>> _AllClassmateNode;
  bool _Trailed = false;
  float _PointRange = 0.3f;
  // The keys are raw pointers and own nothing. An entry left behind by a destroyed student must
  // not be followed through its key.
  std::map<Student*, OverlapInfo> _Overlaping;
  float _OverlapTimer = 0;

  void Init(GameViewName name) override;
  void Open() override;
  void Close() override;
  // Returns a fresh list of non-owning pointers, so use it at once rather than store it.
  std::vector<Student*> GetActiveStudents() const;
  void PlaceStudents();
  void DressExceptionalStudents();
  void Update() override;
  void TouchTest(glm::vec2 windowPoint);

 private:
  // The args are ignored: whichever character levelled up, the dressing runs over the whole set
  // again.
  void OnFirst(OnCharacterLevelUpFirstArgs&) { DressExceptionalStudents(); }
  bool pointerWasDown_ = false;
};

// Text, target, duration and callback arrive with each Show call; the class declares just the zone
// as a member and no list of texts in flight.
class TextsCreator : public Component {
 public:
  Ref<Node> createZone;
  FIELDS(createZone)
  void Show(const std::string& newText, glm::vec2 moveTo, float duration,
            const std::function<void()>& onComplete);
};

class Window_HangUp : public WindowBase {
 public:
  Ref<UIButton> GoOffice, btnClassCommittee, help, helpClose;
  Ref<DisplayChildSwitchTool> _ProfDiff;
  Ref<Text> learnPoint, learnDay;
  Ref<TextsCreator> _textsCreator;
  Ref<Node> _Star;
  Ref<Node> _textsMoveto;
  Ref<BonusButton> scoreList;
  Ref<Node> _BulbNotice;
  Ref<UIButton> _LeiShenSkill;
  FIELDS_WITH_BASE(WindowBase, GoOffice, btnClassCommittee, help, helpClose, _ProfDiff, learnPoint, learnDay,
                   _textsCreator, _Star, _textsMoveto, scoreList, _BulbNotice, _LeiShenSkill)

  Tween _learnPointTween;
  // Declared before checkAtFirst_, so C++ destroys the handle first and the runner after it.
  StepRoutineRunner routines_;
  StepRoutineHandle checkAtFirst_;

  void Init(WindowName name) override;
  void Open() override;
  void Close() override;
  // One Tick per Update, so routines on this runner stand still while the window is not being
  // updated.
  void Update() override { routines_.Tick(); }
  void UpdateLearnPoint(OnChangeLearnPointArgs* args);
  void ShowLearnPoint();
  void ShowDays();
  void AfterDay();
  void GetPerformace_Month();
  void GetPerformace_Final();
  StepRoutine HangUpCheckAtFirst();
  void NewStudentAnnouncement();

 private:
  // Passes the address of the event's own args, so UpdateLearnPoint may use the pointer during the
  // call but must not keep it.
  void OnLearnPoint(OnChangeLearnPointArgs& args) { UpdateLearnPoint(&args); }
  void OnAppPause(OnAppPauseArgs& args);
  void OnGuideComplete(GuideCompleteAllArgs& args);
  void OnSkillButton();
  void OnOffice();
  void RefreshBulb();
  void ShowTitle();
  void ShowOffice();
  // The args are dropped and ShowTitle takes none, so the new title has to be in place before the
  // event is sent.
  void OnTitleUp(TeacherProfessionalUpArgs&) { ShowTitle(); }
  bool created_ = false;
};

class HangUpLeftPannel : public Component {
 public:
  Ref<UIToggle> _Toggle;
  Ref<Animator> _PannelMoveAnim;
  Ref<UIButton> _Mask, _Btn_Achieve, _Btn_Sign, _Btn_Mission, _Btn_Shop, _Btn_Setting, _Btn_Notification;
  Ref<Node> _NotificationNotice;
  FIELDS(_Toggle, _PannelMoveAnim, _Mask, _Btn_Achieve, _Btn_Sign, _Btn_Mission, _Btn_Shop, _Btn_Setting,
         _Btn_Notification, _NotificationNotice)

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnToggle(bool isOn);
  void ClosePanel();
  void Achieve();
  void Sign();
  void Mission();
  void Shop();
  void Setting();
  void Notification();
  void RefreshNotification();
};

class EnterClassroomButton : public Component {
 public:
  Ref<UIButton> _Button;
  FIELDS(_Button)
  void Awake() override;
  void EnterHangUpGame();
};

class GoOutToPatrol : public Component {
 public:
  Ref<UIButton> _GoOutPatrol;
  Ref<Node> _HintGift;
  FIELDS(_GoOutPatrol, _HintGift)
  void Awake() override;
  void OnEnable() override;
};

}  // namespace chalk
