#pragma once
// The quiz's entry on the classroom: locked until the class has enough students, then the plays left today
// and the cool-down between plays; a tap starts a play or explains why none can start. With it the four
// small pop-ups that explain: too few students, no plays left (with or without more to gain by students),
// and the one-time notice that the quiz is open.

#include <string>

#include "core/base/GameBase.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {
class OnCharacterLevelUpArgs;
}

namespace chalk::AnswerGameSystem {

class AnswerItem : public GameBase {
 public:
  Ref<Text> TimeLimit, lockText;
  Ref<Node> lockShow, unlockShow;
  Ref<DisplayChildSwitchTool> DifIconStyle;
  Ref<Node> _CD_Node;
  Ref<Image> _CD_Fill;
  Ref<Text> _CD_Text;
  Ref<Animator> _ShinyAnim;
  Ref<UIButton> _Button;
  FIELDS(TimeLimit, lockText, lockShow, unlockShow, DifIconStyle, _CD_Node, _CD_Fill, _CD_Text, _ShinyAnim,
         _Button)

  bool isLocked = true;
  int CD = 0;
  int remain = 0;  // may be negative
  int limit = 0;
  bool hasGetAllStudentLimitTimesBonus = false;
  int CDMax() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnClick();
  void UpdateItem();
  void UpdateLockState();
  void RefreshAnswerLimitTimes();
  void UpdateCD();
  void PopStudentUnlock();
  void PopSupplement();
  static std::string ConvertStrSecond2Minu(int second);
  void OnCharacterLevelUp(OnCharacterLevelUpArgs& args);

 protected:
  void OnAwake() override;

 private:
  void OnGetStudent() {
    UpdateLockState();
    RefreshAnswerLimitTimes();
  }
};

class Pop_AnswerUnlock : public PopWindowBase {
 public:
  Ref<UIButton> _ButtonGetStudent;
  Ref<Text> _TextInfo;
  FIELDS_WITH_BASE(PopWindowBase, _ButtonGetStudent, _TextInfo)
  void Init(PopWindowName name) override;
  void Open() override;
};

class Pop_AnswerSupplementByStudent : public PopWindowBase {
 public:
  Ref<UIButton> _ButtonGetStudent;
  Ref<Text> _TextInfo;
  FIELDS_WITH_BASE(PopWindowBase, _ButtonGetStudent, _TextInfo)
  void Init(PopWindowName name) override;
  void Open() override;
};

class Pop_AnswerSupplement : public PopWindowBase {
 public:
  Ref<UIButton> _Button;
  FIELDS_WITH_BASE(PopWindowBase, _Button)
  void Init(PopWindowName name) override;
};

class Pop_AnswerFuncUnlockHint : public PopWindowBase {
 public:
  Ref<UIButton> _Button;
  FIELDS_WITH_BASE(PopWindowBase, _Button)
  void Init(PopWindowName name) override;
  void OnClickButton();
};

}  // namespace chalk::AnswerGameSystem
