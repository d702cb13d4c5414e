#pragma once
// The teacher office: a furnished room with one slot per teacher. A slot shows the animated teacher at a desk
// that follows the staff's title, the level, the preparation bar and the bulbs of finished preparations; its
// buttons open the information pop or the preparation pop. The window's buttons open the teacher list, the
// collection, the title help and the time machine.

#include <string>
#include <vector>

#include "core/base/GameBase.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/effects/Effects.h"
#include "engine/tween/Tween.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/progress/ProgressBars.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

struct TeacherCharacterData;
class TeacherCharacterConfig;
class PreparePointBulbCreator;
class OnGetPreparePointBonusArgs;
class OnTeacherUnlockedArgs;
class OnTeacherLevelUpArgs;
class OnTeacherStartPrepareArgs;
class OnPrepareCompleteArgs;
class OnUseDrinkArgs;
class GuideCompleteAllArgs;
class SchoolMasterWorkStartArgs;
class SchoolMasterWorkEndArgs;
class OnSchoolMasterEternalActiveToggleArgs;

// ---- bulbs

// One bulb: it jumps out of the teacher onto the floor and, when collected, flies to the prepare-point
// counter.
class PreparePointBulb : public GameBase {
 public:
  FIELDS()
  Ref<PreparePointBulbCreator> _Group;
  Ref<Node> _MoveTarget;  // the icon of the prepare-point counter
  bool _HasPiced = false;
  Tween _PickupSeq, _JumpSeq;
  void Jump(glm::vec2 startWorldPos, glm::vec2 targetWorldPos);
  // The flight to the counter, or an empty tween when it already flies.
  Tween PickUp();

 protected:
  void OnAwake() override {}
  void OnNodeDestroy() override;
};

class PreparePointBulbCreator : public Component {
 public:
  std::string _TeacherID;
  Ref<Node> _StartPos, _DropRange;
  Ref<Node> _BulbTemplate;
  int _LimitBulbCount = 20;
  Ref<Animator> _PreparePointBonusAnim;
  Ref<Text> _PreparePointBonusText;
  FIELDS(_TeacherID, _StartPos, _DropRange, _BulbTemplate, _LimitBulbCount, _PreparePointBonusAnim,
         _PreparePointBonusText)
  std::vector<Ref<PreparePointBulb>> _Instances;
  int _NeedBulbRequest = 0;
  bool _IsPicking = false;

  int _Count() const { return static_cast<int>(_Instances.size()); }
  void Init(const std::string& teacherID) { _TeacherID = teacherID; }
  void CreateBulbs(int totalBulbNumber) { _NeedBulbRequest = totalBulbNumber; }
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void ExcuteCreateBulbs(int bulbNumber);
  void PlayerPickUpGroup();
  void DestroyAll();
  void PlayBulbBonuText(std::string bonus);

 private:
  void CreateBulb();
  void OnBonus(OnGetPreparePointBonusArgs& args);
  void PickUpGroup(const std::function<void()>& callback, const std::string& pickText);
  bool subscribed_ = false;
};

// ---- the teacher's look

// Puts a teacher's model, the desk of a title and the teacher's desk items in place.
class TeacherCharReskin : public Component {
 public:
  Ref<Node> _AnchorPeople, _AnchorDeskItems;
  Ref<Particles> _LevelUpEffect;
  Ref<Animator> _TeacherDrink;
  Ref<Image> _TeacherDrinkIcon;
  FIELDS(_AnchorPeople, _AnchorDeskItems, _LevelUpEffect, _TeacherDrink, _TeacherDrinkIcon)
  Ref<Node> _AnchorDesk;
  Ref<Animator> _TeacherAnimator;
  std::string _TeacherID;

  void Reskin(const std::string& teacherID, int level);
  void Reskin(const std::string& teacherID);
  void ReskinDesk(int level);
  void PlayDrink(const std::string& itemID);
  void PlayEffect();
};

CHALK_ENUM(TeacherSlotAnimState, NullInit = 0, NoPrepare, Prepare);

class TeacherSlotAnim : public Component {
 public:
  Ref<TeacherCharReskin> _Reskin;
  Ref<Node> _Buff;
  FIELDS(_Reskin, _Buff)
  bool _Inited = false;
  std::string _TeacherID;
  bool _RandAnimFlag = false;
  std::vector<std::string> _IdleAnimNames = {"Rest", "Work", "Sleep"};
  float _RandDurationMin = 5.0f, _RandDurationMax = 7.0f, _RandDuration = 0;
  TeacherSlotAnimState _AnimState = TeacherSlotAnimState::NullInit;

  void Init(const std::string& teacherID);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void UpdateState();
  void UpdateBuff();
  void UpdateProf(int prolv);
  void ForceSetNormal();

 private:
  void PlayRandomIdle();
  void OnStart(OnTeacherStartPrepareArgs&) { UpdateState(); }
  void OnToggle(OnSchoolMasterEternalActiveToggleArgs&) { UpdateState(); }
  void OnWorkStart(SchoolMasterWorkStartArgs&) { UpdateBuff(); }
  void OnWorkEnd(SchoolMasterWorkEndArgs&) { UpdateBuff(); }
};

// ---- one teacher's place in the office

class TeacherSlot;

// The slot's look while the teacher is locked: the level that brings them, and the way to it.
struct TeacherSlot_Locked {
  Ref<Text> _UnlockHint;
  Ref<UIButton> _Button;
  FIELDS(_UnlockHint, _Button)
  int _UnlockValue = 0;
  TeacherSlot* _Slot = nullptr;
  void SetData();
  void OnClick();
};

// Unlocked but not yet recruited: the button that opens the information pop.
struct TeacherSlot_Lv0 {
  Ref<Text> _UnlockHint;
  Ref<UIButton> _Button;
  FIELDS(_UnlockHint, _Button)
  TeacherSlot* _Slot = nullptr;
  void SetData();
};

// The preparation part of a recruited teacher: idle with its button, or preparing with its bar.
struct TeacherSlot_Active_Prepare {
  Ref<DisplayChildSwitchTool> _PrepareDiffStyle;
  Ref<ProgressBarBetter> _ProgressBar;
  FIELDS(_PrepareDiffStyle, _ProgressBar)
  std::string _TeacherID;
  void UpdateState();
  void SetupProgressBar();
  void UpdateBarSpeed();
  void Sync();
};

struct TeacherSlot_Active {
  TeacherSlot_Active_Prepare _PrepareRender;
  Ref<UIButton> _ClickTeacher, _Prepare;
  FIELDS(_PrepareRender, _ClickTeacher, _Prepare)
  TeacherSlot* _Slot = nullptr;
  void SetData();
};

class TeacherSlot : public GameBase {
 public:
  std::string _ConfigID;
  Ref<Text> _Lv;
  Ref<DisplayChildSwitchTool> _DiffStyle;
  Ref<TeacherSlotAnim> _SlotAnim;
  Ref<PreparePointBulbCreator> _PrepareBulbCreator;
  Ref<Node> _LineBg;
  TeacherSlot_Locked _R_Locked;
  TeacherSlot_Lv0 _R_Lv0;
  TeacherSlot_Active _R_Active;
  FIELDS(_ConfigID, _Lv, _DiffStyle, _SlotAnim, _PrepareBulbCreator, _LineBg, _R_Locked, _R_Lv0, _R_Active)
  TeacherCharacterData* _State = nullptr;
  const TeacherCharacterConfig* _Config = nullptr;
  int _ProfLv = -1;

  void OnEnable() override;
  void OnDisable() override;
  void UpdateInfo();
  void UpdateProf();
  void ShowTeacher();
  void PopPrepare();
  void RequestBulbs();

 protected:
  void OnAwake() override;

 private:
  void OnUnlocked(OnTeacherUnlockedArgs&) { UpdateInfo(); }
  void OnLevelUp(OnTeacherLevelUpArgs& args);
  void OnDrink(OnUseDrinkArgs& args);
  void OnStart(OnTeacherStartPrepareArgs&);
  void OnComplete(OnPrepareCompleteArgs& args);
  void OnWorkStart(SchoolMasterWorkStartArgs&) { _R_Active._PrepareRender.UpdateBarSpeed(); }
  void OnWorkEnd(SchoolMasterWorkEndArgs&) { _R_Active._PrepareRender.UpdateBarSpeed(); }
  void OnLocked() { _R_Locked.OnClick(); }
};

CHALK_ENUM(TimeMachieState, Null = 0, IsCD, Active);

class TimeMachine : public GameBase {
 public:
  Ref<UIButton> _Button;
  Ref<DisplayObjectGroup> _Display;
  Ref<Text> _Time;
  FIELDS(_Button, _Display, _Time)
  TimeMachieState _TimeMachieState = TimeMachieState::Null;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

 protected:
  void OnAwake() override;

 private:
  void OnClick();
};

class Window_TeacherOffice : public WindowBase {
 public:
  Ref<UIButton> _BackHangUp, _TeacherList, _Collection, _Help;
  Ref<Text> _ItemsCollectionProgress;
  Ref<Node> _ResultShow, _ItemBar, _ClassroomBookFullNotice, _CollectionRender;
  FIELDS_WITH_BASE(WindowBase, _BackHangUp, _TeacherList, _Collection, _Help, _ItemsCollectionProgress,
                   _ResultShow, _ItemBar, _ClassroomBookFullNotice, _CollectionRender)

  void Init(WindowName name) override;
  void Open() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowCollectionProgress();
  void BackToClassroom();
  // The bulb under a window point, if any (the touch check of each frame).
  PreparePointBulb* BulbAt(glm::vec2 windowPoint) const;

 private:
  void OpenList();
  void OpenCollection();
  void OpenHelp();
  void OnGuideComplete(GuideCompleteAllArgs& args);
  void PerSecond() {}
  bool created_ = false;
};

}  // namespace chalk
