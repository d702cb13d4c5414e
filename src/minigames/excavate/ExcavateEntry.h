#pragma once
// Around an excavation game: the entry button with the plays held and the countdown to the next one, the
// first-time guide, the pop-ups that refuse entry or offer plays for an ad, the points result (doubled by an
// ad) at the end of a game, and the item result that the teacher office shows when it next opens.

#include <string>
#include <vector>

#include "core/base/GameBase.h"
#include "core/routines/StepRoutine.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/text/EmojiMessage.h"

namespace chalk {
class UpdateHandleTimesArgs;
class TeacherProfessionalUpArgs;
class ExcavateState;
}  // namespace chalk

namespace chalk::Excavate {

class ExcavateEntryButton : public Component {
 public:
  Ref<UIButton> _ExcavateButton;
  Ref<Text> _GameTimes, _RecoverSecond;
  Ref<DisplayChildSwitchTool> _LockStyleDiff;
  FIELDS(_ExcavateButton, _GameTimes, _RecoverSecond, _LockStyleDiff)
  static ExcavateState& _State();

  void OnEnable() override;
  void OnDisable() override;
  void UpdateInfo();
  void OpenExcavate();
  void UpdateHandleTimes(UpdateHandleTimesArgs& args);
  void OnProfessionalUp(TeacherProfessionalUpArgs& args);
  static StepRoutine ICheckGuide();
};

class Pop_ExcavateGameTimesAdd : public PopWindowBase {
 public:
  Ref<UIButton> _OK;
  Ref<Text> _Introduce;
  FIELDS_WITH_BASE(PopWindowBase, _OK, _Introduce)
  std::string _TeacherID;
  void Init(PopWindowName name) override;
  void Open() override;
  void OnClickButton();
};

class Pop_ExcavateFuncLimited : public PopWindowBase {
 public:
  FIELDS_WITH_BASE(PopWindowBase)
};

class Excavate_ItemBox : public Component {
 public:
  Ref<Image> _Icon;
  Ref<EmojiMessage> _Info;
  Ref<DisplayChildSwitchTool> _Diff;
  FIELDS(_Icon, _Info, _Diff)
  void UpdateInfo(const std::string& itemID);
  void SetRectStyle(bool isInk);
  void SetMessage(const std::string& text);
};

class Pop_ExcavateResult_Point : public PopWindowBase {
 public:
  std::vector<Ref<Excavate_ItemBox>> _Items;
  Ref<UIButton> _GetBonus;
  Ref<EmojiMessage> _TotalBonus;
  FIELDS_WITH_BASE(PopWindowBase, _Items, _GetBonus, _TotalBonus)
  int _SlotForeachID = 0;
  bool _DoubleFlag = false;

  void Init(PopWindowName name) override;
  bool CanOpen() override;
  int GenBonusList();
  void Open() override;
  void OnClose() override;
  void AdClose();
  void SetData(const std::string& configID);
  void SetTotalBonus(int bonus);
  static std::string BonusText(const std::string& bonusBase);
};

class Pop_ExcavateResult_ItemsBonus : public PopWindowBase {
 public:
  std::vector<Ref<Excavate_ItemBox>> _Items;
  Ref<UIButton> _GetBonus;
  FIELDS_WITH_BASE(PopWindowBase, _Items, _GetBonus)
  std::vector<std::string> _BonusList;

  void Init(PopWindowName name) override;
  bool CanOpen() override;
  int GenList();
  void OnClose() override;
  void CheckIfFullCollection();
  void HideAllSlot();
  void ShowSlot(int index, const std::string& configID);
  void HideSlot(int index);
  Excavate_ItemBox* GetSlot(int index);
  void Log(const std::string&) {}
};

// The plain records of a result row.
struct ExcavateResultInfo {
  std::string _ID;
  int _NeedFrag = 0, _CurrentFrag = 0;
  bool _UseSprite = false;
  bool _IsCollected() const { return _CurrentFrag >= _NeedFrag; }
  bool _IsCollectAble() const { return _NeedFrag > 0; }
  std::string _ShowText() const;
};
struct ExcavateResultInfo2 {
  const class Sprite* _Sprite = nullptr;
  std::string _Text;
};

// On the teacher office: shows the item result of the last game once, at the first opening after it.
class ExcavateResultDelayShow : public Component {
 public:
  FIELDS()
  std::vector<std::string> _ObserveBonus;
  bool _IsAnimShown = false;
  void OnOpen();
  bool NeedShow();
  StepRoutine PopResultAnim();
  StepRoutine ShowPop();

 private:
  bool ResultClosed() const;
  bool resultClosed_ = true;
};

}  // namespace chalk::Excavate
