#pragma once
// The pop-ups around the teachers: the preparation, the time machine, the cool-down cleared by an ad, a newly
// unlocked teacher, a drink, the way to the unlocking level and the way to the office; the information pop
// with its pages where teachers are recruited and levelled up, and the teacher list; the title's rise and the
// title help, with the title panel and icon.

#include <string>
#include <vector>

#include "core/configs/FeatureConfigs.h"
#include "core/saves/FeatureStates.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "progression/items/UseableItemsCtrl.h"
#include "school/office/TeacherOffice.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/hud/DataPannel.h"
#include "ui/progress/ProgressBars.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class OnTeacherLevelUpArgs;
class OnTeacherUnlockedArgs;
class OnTeacherStartPrepareArgs;
class SchoolMasterWorkStartArgs;
class SchoolMasterWorkEndArgs;

// The preparation: what the teacher yields and how long it takes, and the button that starts it by hand.
class Pop_PrepareLessons : public PopWindowBase {
 public:
  Ref<Text> _Topic, _Topic_Level, _Info;
  Ref<UIButton> _Button;
  FIELDS_WITH_BASE(PopWindowBase, _Topic, _Topic_Level, _Info, _Button)
  std::string _TeacherID;

  void Init(PopWindowName name) override;
  void SetData(const TeacherCharacterConfig* config, const TeacherCharacterData* data);

 private:
  void OnStart();
};

CHALK_ENUM(Pop_TimeMachine_ButtonState, Null = 0, CD, Active);

class Pop_TimeMachine : public PopWindowBase {
 public:
  Ref<UIButton> _Reward;
  Ref<DisplayObjectGroup> _DisplayButton;
  Ref<Text> _TextCD;
  FIELDS_WITH_BASE(PopWindowBase, _Reward, _DisplayButton, _TextCD)
  Pop_TimeMachine_ButtonState _State = Pop_TimeMachine_ButtonState::Null;

  void Init(PopWindowName name) override;
  void OnEnable() override;
  void OnDisable() override;
  void CheckEnable();

 private:
  void OnReward();
};

class Pop_ClearLeveUpCD : public PopWindowBase {
 public:
  Ref<UIButton> _OK;
  FIELDS_WITH_BASE(PopWindowBase, _OK)
  std::string _TeacherID;
  void Init(PopWindowName name) override;

 private:
  void OnOK();
};

class Pop_NewTeacherUnlock : public PopWindowBase {
 public:
  Ref<UIButton> _Button;
  Ref<Image> _HeadIcon;
  Ref<Text> _Introduce, _Name;
  FIELDS_WITH_BASE(PopWindowBase, _Button, _HeadIcon, _Introduce, _Name)
  void Init(PopWindowName name) override;
  void SetStyle(const std::string& teacherID);

 private:
  void OnGo();
};

// A drink from the office's drink bar: it names the teacher whose preparation it would shorten.
class Pop_UseItem_Drink : public PopWindowBase {
 public:
  Ref<UIButton> _UseItem;
  Ref<Text> _Topic, _Content;
  Ref<Node> _UseDisable;  // the grey look over the use button, shown while the drink cannot be used
  FIELDS_WITH_BASE(PopWindowBase, _UseItem, _Topic, _Content, _UseDisable)
  std::string ID;
  ItemUseResult _UseSimulateResult = ItemUseResult::Null;
  void Init(PopWindowName name) override;
  void Setdata(const std::string& itemID);

 private:
  void OnUse();
};

class Pop_GotoLvCheck : public PopWindowBase {
 public:
  Ref<UIButton> _GotoUnlock;
  Ref<Text> _Hint;
  FIELDS_WITH_BASE(PopWindowBase, _GotoUnlock, _Hint)
  int _UnlockValue = 0;
  void Init(PopWindowName name) override;
  void SetUnlockValue(int value);

 private:
  void OnGo();
};

class Pop_GotoTeacherOffice : public PopWindowBase {
 public:
  Ref<UIButton> _GoToOffice;
  FIELDS_WITH_BASE(PopWindowBase, _GoToOffice)
  void Init(PopWindowName name) override;

 private:
  void OnGo();
};

// ---- the information pop

CHALK_ENUM(TeacherInfo_PageState, Locked = 0, Lv_0, Basic, MaxLv, LevelupCD, LevelupLimited);

class Pop_TeacherInfo;

// A page of the information pop; every page renders the pop's shared snapshot.
class TeacherInfoSubPage_Mono : public Component {
 public:
  Pop_TeacherInfo* _BasePage = nullptr;
  virtual void OnInit() {}
  virtual void OnRender() {}
  TeacherInfo_PageState _PageState() const;
  const std::string& _TeacherID() const;
};

class TeacherInfo_Ability : public TeacherInfoSubPage_Mono {
 public:
  Ref<Text> _CurLvInfoText, _NextLvInfoText, _CurLvInfo2Text, _NextLvInfo2Text;
  FIELDS(_CurLvInfoText, _NextLvInfoText, _CurLvInfo2Text, _NextLvInfo2Text)
  void OnRender() override;
};

class TeacherInfo_Button : public TeacherInfoSubPage_Mono {
 public:
  Ref<UIButton> _LevelUpBtn;
  Ref<Text> _LevelUpBtnText, _ConsumeText;
  Ref<Image> _ConsumeIcon;
  Ref<Node> _ConsumeBox;  // the frame around the price, shown and hidden with it
  Ref<DisplayChildSwitchTool> _DiffButton, _DiffLevelMax;
  FIELDS(_LevelUpBtn, _LevelUpBtnText, _ConsumeText, _ConsumeIcon, _ConsumeBox, _DiffButton, _DiffLevelMax)
  void OnInit() override;
  void OnRender() override;
  void LevelUp();
};

class TeacherInfo_Data : public TeacherInfoSubPage_Mono {
 public:
  Ref<TeacherCharReskin> _TeacherReskin;
  Ref<Text> _NameText, _IntroText, _LevelText;
  FIELDS(_TeacherReskin, _NameText, _IntroText, _LevelText)
  void OnInit() override;
  void OnRender() override;

 private:
  void OnLevelUp(OnTeacherLevelUpArgs& args);
};

class TeacherInfo_Progress : public TeacherInfoSubPage_Mono {
 public:
  Ref<ProgressBarBetter> _SmoothBar;
  FIELDS(_SmoothBar)
  void OnInit() override;
  void OnRender() override;
  void OnEnable() override;
  void OnDisable() override;
  void SetDefault();
  void UpdateSpeed();

 private:
  void OnStart(OnTeacherStartPrepareArgs&) { UpdateSpeed(); }
  void OnWorkStart(SchoolMasterWorkStartArgs&) { UpdateSpeed(); }
  void OnWorkEnd(SchoolMasterWorkEndArgs&) { UpdateSpeed(); }
  bool refreshing_ = false;
};

class Pop_TeacherInfo : public PopWindowBase {
 public:
  std::vector<Ref<TeacherInfoSubPage_Mono>> _PagesGroup;
  FIELDS_WITH_BASE(PopWindowBase, _PagesGroup)
  std::string _TeacherID;
  TeacherInfo_PageState _PageState = TeacherInfo_PageState::Locked;
  TeacherCharacterData* _Data = nullptr;
  const TeacherCharacterConfig* _Config = nullptr;
  const TeacherLevelData* _CurrentLvDataCache = nullptr;
  const TeacherLevelData* _NextLvDataCache = nullptr;
  bool _Lv0 = false, _MaxLevel = false;
  LevelUpResult _SimulateLevelUpCurrent = LevelUpResult::Error;
  int _LevelUpCdReamin = 0;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdatePage();
  void SetID(const std::string& configID);
  // Opens the pop for a teacher (the office slots and the list).
  static void Show(const std::string& teacherID);

 private:
  void OnUnlocked(OnTeacherUnlockedArgs& args);
  void OnLevelUp(OnTeacherLevelUpArgs& args);
};

// ---- the teacher list

class TeacherListItem;

struct TeacherListItem_Locked {
  Ref<Text> _UnlockHint;
  Ref<UIButton> _Button;
  FIELDS(_UnlockHint, _Button)
  int _UnlockValue = 0;
  TeacherListItem* _Slot = nullptr;
  void SetData();
  void OnClick();
};

struct TeacherListItem_Lv0 {
  Ref<Text> _TeacherName;
  Ref<UIButton> _Button;
  FIELDS(_TeacherName, _Button)
  TeacherListItem* _Slot = nullptr;
  void SetData();
};

struct TeacherListItem_Active {
  Ref<UIButton> _ClickTeacher;
  Ref<Text> _Name;
  Ref<ProgressBarBetter> _Progress;
  FIELDS(_ClickTeacher, _Name, _Progress)
  TeacherListItem* _Slot = nullptr;
  void SetData();
  void SyncProgress();
};

class TeacherListItem : public Component {
 public:
  std::string _ConfigID;
  Ref<Text> _Lv;
  Ref<DisplayChildSwitchTool> _DiffStyle;
  Ref<Node> _TeacherAnimAnchor;
  TeacherListItem_Locked _R_Locked;
  TeacherListItem_Lv0 _R_Lv0;
  TeacherListItem_Active _R_Active;
  FIELDS(_ConfigID, _Lv, _DiffStyle, _TeacherAnimAnchor, _R_Locked, _R_Lv0, _R_Active)
  TeacherCharacterData* _State = nullptr;
  const TeacherCharacterConfig* _Config = nullptr;
  bool _Inited = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void ShowTeacher();
  static void CloseList();
  // Opens the preparation pop for this teacher (no view calls it).
  void PopPrepare();

 private:
  void OnLocked() { _R_Locked.OnClick(); }
  void OnUnlocked(OnTeacherUnlockedArgs&) { Refresh(); }
  void OnLevelUp(OnTeacherLevelUpArgs&) { Refresh(); }
};

class Pop_TeacherList : public PopWindowBase {
 public:
  FIELDS_WITH_BASE(PopWindowBase)
};

// ---- titles

class Pop_ProfessionalUp : public PopWindowBase {
 public:
  Ref<DisplayChildSwitchTool> _IconFrom, _IconTo;
  Ref<Text> _ClassroomItemLv_From, _TeacherLvText_From, _ClassroomItemLv_To, _TeacherLvText_To;
  std::vector<Ref<Image>> _NewUnlockItemsIcon;
  FIELDS_WITH_BASE(PopWindowBase, _IconFrom, _IconTo, _ClassroomItemLv_From, _TeacherLvText_From,
                   _ClassroomItemLv_To, _TeacherLvText_To, _NewUnlockItemsIcon)
  std::vector<std::string> _NewItems;
  void SetData(int prePlv, int curPlv);
  void ShowNewUnlockItems();
};

class Pop_OfficeHelp : public PopWindowBase {
 public:
  Ref<Node> _HelpParent;
  FIELDS_WITH_BASE(PopWindowBase, _HelpParent)
  void Init(PopWindowName name) override;
};

// The HUD panel with the staff's title and the levels still missing to the next.
class ProfessionalPannel : public Component {
 public:
  Ref<Text> _CurrentTeachersLv, _NextTeachersLv;
  Ref<DisplayChildSwitchTool> _ProfIcons;
  FIELDS(_CurrentTeachersLv, _NextTeachersLv, _ProfIcons)
  void OnEnable() override;
  void OnDisable() override;
  void Show();

 private:
  void OnLevelUp(OnTeacherLevelUpArgs&) { Show(); }
};

class ProfessionalIcon : public Component {
 public:
  Ref<UIButton> _Button;
  bool _Interactive = true;
  FIELDS(_Button, _Interactive)
  void Awake() override;
  void SetInteractive(bool isInteractive);

 private:
  void OnClick();
};

}  // namespace chalk
