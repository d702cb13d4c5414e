/*
 * Separates an item button's state from its display. ClassroomAbility holds the item's data and
 * reaches its view through the IClassroomAbilityRender pointer, so the button need not know which
 * view class it drives. Listener set-up and the lock check are virtual, and the cudgel replaces
 * just those steps on both sides, button and view. Level events and a periodic refresh lead back
 * into the same update methods.
 */
#pragma once
// The item buttons of the classroom window (with their views and the cudgel's variant) and the pop-up that
// offers three free levels for a rewarded ad every tenth level.

#include <string>
#include <vector>

#include "core/base/GameBase.h"
#include "core/configs/GameConfig.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class ClassroomAbility;
class OnItemLvUpArgs;
class OnCharacterLevelUpArgs;
class OnCharacterLevelUpFirstArgs;

class IClassroomAbilityRender {
 public:
  virtual ~IClassroomAbilityRender() = default;
  virtual void Init(ClassroomAbility* hangUpGameItem) = 0;
  virtual std::string GetIcon() = 0;
  virtual void SetIconGrey(bool grey) = 0;
  virtual void PlayLevelUpEffect() = 0;
  virtual void UpdateItemText() = 0;
  virtual void ClickLockedItem() = 0;
  virtual void UpdateLockState() = 0;
  virtual void ShowHandtips(float time) = 0;
  virtual bool IsInViewport() = 0;
};

class ClassroomAbility : public GameBase {
 public:
  int _ItemID = 0;
  Ref<UIButton> _Button;
  FIELDS(_ItemID, _Button)

  bool _IsLocked = false;
  // At the title's cap when the view last looked: the view then greys and says so in place of the price.
  bool _Capped = false;
  // Starts null and is a plain pointer, so code that may run before a view is set has to check it
  // first.
  IClassroomAbilityRender* _Render = nullptr;
  const HangupItemConfig* _ItemConfig = nullptr;
  std::string _Consume;
  // Every enabled item button, in enabling order (the idle hint looks among them).
  static std::vector<ClassroomAbility*>& Enabled();

  virtual void RegisteUnlockListener();
  virtual void RemoveUnlockListener();
  virtual void UpdateLockState();
  virtual void OnClickButton();
  void LevelUp(int lvUp, bool forceUp);
  void UpdateConsumeState();
  void ToggleGameItemEnable();
  void InitItem();
  bool PayForLevelUp();
  int Level() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override { InitItem(); }
  void OnItemLvUp(OnItemLvUpArgs& args);
  void OnCharacterLevelUp(OnCharacterLevelUpArgs& args);
  // Refreshes the consume state apart from the level events, so a change that raises no such event
  // still reaches the button.
  void OnPerSecond() { UpdateConsumeState(); }
  bool inited_ = false;
};

class ClassroomAbility_Cudgel : public ClassroomAbility {
 public:
  FIELDS_WITH_BASE(ClassroomAbility)
  void RegisteUnlockListener() override;
  void RemoveUnlockListener() override;
  void UpdateLockState() override;

 private:
  // The event's arguments are ignored: whichever character it concerns, the lock is worked out
  // again from the current data.
  void OnFirst(OnCharacterLevelUpFirstArgs&) { UpdateLockState(); }
};

// The interface is not itself a Component, so getting from an IClassroomAbilityRender pointer to
// the node takes a dynamic_cast.
class ClassroomAbilityRender : public Component, public IClassroomAbilityRender {
 public:
  Ref<Text> txtName, txtLv, txtDescribe, txtLearnPoint;
  Ref<Image> _Icon;
  Ref<Text> _LockText;
  Ref<Node> _LockShow;
  Ref<Animator> _Handtips;
  std::vector<Ref<Image>> _GreyThisNode;
  FIELDS(txtName, txtLv, txtDescribe, txtLearnPoint, _Icon, _LockText, _LockShow, _Handtips, _GreyThisNode)

  ClassroomAbility* HangUpGameItem = nullptr;
  std::string _IconTextureName;
  Tween _LevelUpTextTween;
  int _localGreyStyle = 0;

  void Init(ClassroomAbility* hangUpGameItem) override;
  // Hands out the texture's name, not the image. It is empty until _IconTextureName has been
  // filled.
  std::string GetIcon() override { return _IconTextureName; }
  void SetIconGrey(bool grey) override;
  void PlayLevelUpEffect() override;
  void UpdateItemText() override;
  void ClickLockedItem() override;
  void UpdateLockState() override;
  void ShowHandtips(float time) override;
  bool IsInViewport() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Redraws the texts on any character's level-up, since the arguments are not looked at.
  void OnCharacterLevelUp(OnCharacterLevelUpArgs&) { UpdateItemText(); }
};

// Belongs with ClassroomAbility_Cudgel. Calls through the interface land in these two overrides,
// while texts, icon and hand tips stay with the base view.
class ClassroomAbilityRender_Cudgel : public ClassroomAbilityRender {
 public:
  FIELDS_WITH_BASE(ClassroomAbilityRender)
  void ClickLockedItem() override;
  void UpdateLockState() override;
};

class Pop_LvUpBonus : public PopWindowBase {
 public:
  Ref<UIButton> _Btn_Cancel, _Btn_Get;
  Ref<Image> _Img_Icon;
  Ref<Text> _Txt_Intro, _Txt_FromLV, _Txt_ToLv;
  FIELDS_WITH_BASE(PopWindowBase, _Btn_Cancel, _Btn_Get, _Img_Icon, _Txt_Intro, _Txt_FromLV, _Txt_ToLv)
  int plus = 3;
  // Held as a Ref and not as a raw pointer, so the result of Get has to be checked before the
  // levels are given.
  Ref<ClassroomAbility> itemForPlus;

  void Init(PopWindowName name) override;
  void SetItem(ClassroomAbility* item);
  void OnGet();
  void OnCancel();
};

}  // namespace chalk
