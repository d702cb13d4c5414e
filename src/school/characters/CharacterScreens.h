#pragma once
// The exceptional students' screens: the button that opens their list, the list with one card per
// character in three styles (locked with its unlock condition, unlocked with the star price to take the
// character into the class, taken with the current and next skill and the level-up price), the
// announcement of a new one, and the listener that announces them. All rules live in CharacterCtrl.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/effects/Effects.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/VirtualList.h"
#include "progression/redpoint/RedPointReceivers.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class OpenCharacterListButton : public Component {
 public:
  Ref<UIButton> _Button;
  FIELDS(_Button)
  void Awake() override;
};

class CharacterConfig;
struct OwnCharacterData;
class OnCharacterLevelUpArgs;

// What the three card styles share: the name, three lines, the head icon and the one button.
class ExceptionalStudentInfoRect_Common : public Component {
 public:
  Ref<Text> Name, Introduction, Introduction_2, Introduction_3;
  Ref<UIButton> Button;
  Ref<Image> HeadIcon;
  FIELDS(Name, Introduction, Introduction_2, Introduction_3, Button, HeadIcon)
  const CharacterConfig* _CharacterConfig = nullptr;

  virtual void SetStyle(const CharacterConfig& config);

 protected:
  void SetButtonShown(bool shown);
  void SetHeadAlpha(float alpha);
};

class ExceptionalStudentInfoRect_Locked : public ExceptionalStudentInfoRect_Common {
 public:
  void SetStyle(const CharacterConfig& config) override;

 private:
  void GoToLevel();
};

class ExceptionalStudentInfoRect_Unlocked : public ExceptionalStudentInfoRect_Common {
 public:
  Ref<Node> UnlockIconGrey;
  Ref<Text> UnlockPayValue;
  FIELDS_WITH_BASE(ExceptionalStudentInfoRect_Common, UnlockIconGrey, UnlockPayValue)
  void SetStyle(const CharacterConfig& config) override;

 private:
  void TakeIntoClass();
};

class ExceptionalStudentInfoRect_LevelUp : public ExceptionalStudentInfoRect_Common {
 public:
  Ref<Text> LevelUpPayValue, Level, LimitText;
  Ref<Node> Pay, Limit, LevelUpGrey;
  Ref<Particles> LevelUpEffect;
  Ref<Animator> LevelUpEffect_Anim;
  FIELDS_WITH_BASE(ExceptionalStudentInfoRect_Common, LevelUpPayValue, Level, LimitText, Pay, Limit,
                   LevelUpGrey, LevelUpEffect, LevelUpEffect_Anim)
  OwnCharacterData* OwnCharacterData_ = nullptr;
  void SetStyle(const CharacterConfig& config) override;

 private:
  void LevelUpClick();
};

// One card of the list: shows its record in the style that fits its level.
class ExceptionalStudentInfoRect : public Component {
 public:
  Ref<ExceptionalStudentInfoRect_Locked> LockedState;
  Ref<ExceptionalStudentInfoRect_Unlocked> UnlockedState;
  Ref<ExceptionalStudentInfoRect_LevelUp> LevelUpState;
  Ref<DisplayChildSwitchTool> SwitchStyle;
  Ref<RedPointReceiverMeet> _RedPoint;
  FIELDS(LockedState, UnlockedState, LevelUpState, SwitchStyle, _RedPoint)
  const CharacterConfig* _CharacterConfig = nullptr;
  OwnCharacterData* _OwnCharacterData = nullptr;

  void ShowWithData(OwnCharacterData* record);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelUp(OnCharacterLevelUpArgs&);
};

class Pop_ExceptionalStudent : public PopWindowBase {
 public:
  Ref<VirtualList> _List;
  Ref<Node> _GuidePoint;
  Ref<Text> _TextHint;
  FIELDS_WITH_BASE(PopWindowBase, _List, _GuidePoint, _TextHint)

  // The records in list order: those at level 0 in table order, then the others by level, highest first.
  std::vector<OwnCharacterData*> _Datas;
  static std::vector<OwnCharacterData*> ListOrder();

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;

 private:
  void BindRow(Node* row, int index);
};

class Pop_NewExStudentUnlock : public PopWindowBase {
 public:
  Ref<UIButton> _Button;
  Ref<Image> _HeadIcon;
  Ref<Text> _Introduce;
  Ref<Text> _Name;  // the newcomer's name, when the template has a place for it
  FIELDS_WITH_BASE(PopWindowBase, _Button, _HeadIcon, _Introduce, _Name)
  void SetStyle(const std::string& characterID);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void GoClassroom();
};

// Announces unlocked exceptional students, one pop-up each, from the screens that hold it.
class NewCharacterPopListener : public Component {
 public:
  void Update() override;
};

}  // namespace chalk
