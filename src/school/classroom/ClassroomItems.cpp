/*
 * Runs the classroom item buttons, their drawing and the ad offer for extra levels. A button keeps
 * its lock, cost and cap state and sends taps to ClassroomAbilityCtrl; it refreshes itself when
 * the resulting OnItemLvUp event comes back, not in the tap handler. Its render reads that state,
 * so the button updates its own fields before calling the render. The cudgel variants replace the
 * unlock condition and its wording. An item landing on a multiple of ten opens the offer, which
 * grants its levels through the same button.
 */
#include "school/classroom/ClassroomItems.h"

#include <algorithm>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/numbers/BigDecimal.h"
#include "core/pools/Pools.h"
#include "core/timers/TimerManager.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "monetization/ads/AdPlayManager.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/classroom/Collectors.h"
#include "school/common/School.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(ClassroomAbility);
REGISTER_COMPONENT(ClassroomAbility_Cudgel);
REGISTER_COMPONENT(ClassroomAbilityRender);
REGISTER_COMPONENT(ClassroomAbilityRender_Cudgel);
REGISTER_COMPONENT(Pop_LvUpBonus);

// ---- button ----

std::vector<ClassroomAbility*>& ClassroomAbility::Enabled() {
  // Allocated once and not freed, so the list still exists if a component is disabled while
  // statics are being destroyed at exit.
  static auto* list = new std::vector<ClassroomAbility*>();
  return *list;
}

int ClassroomAbility::Level() const { return ClassroomAbilityCtrl::Instance().CurrentLevel(_ItemID); }

void ClassroomAbility::InitItem() {
  // OnEnable comes here each time the button is shown, but the lookups and the render's Init run
  // once.
  if (inited_) return;
  inited_ = true;
  // Looks on the button's own node first and accepts whatever implements the render interface,
  // which lets the cudgel's render in; if several match, the last one is kept. The child search
  // below is the fallback.
  for (const auto& component : GetNode()->Components())
    if (auto* render = dynamic_cast<IClassroomAbilityRender*>(component.get())) _Render = render;
  if (!_Render) _Render = GetNode()->GetComponentInChildren<ClassroomAbilityRender>(true);
  if (!_Button) _Button = GetNode()->GetComponent<UIButton>();
  auto* configs = LocalConfigsCtrl::Existing();
  _ItemConfig = configs && configs->_HangupItemConfigs ? configs->_HangupItemConfigs->Get(_ItemID) : nullptr;
  _Consume = ClassroomAbilityCtrl::Instance().GetItemLvUpConsume(_ItemID);
  // Comes last because the render's Init reads _ItemConfig. The lock it draws here is provisional
  // until OnEnable calls UpdateLockState.
  if (_Render) _Render->Init(this);
}

void ClassroomAbility::OnEnable() {
  InitItem();
  // InitItem has to run before this point, since it finds the button whose click is subscribed
  // next.
  Enabled().push_back(this);
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &ClassroomAbility::OnClickButton));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &ClassroomAbility::OnPerSecond));
  EventCentre::AddListener<OnItemLvUpArgs>(GameEventType::OnItemLvUp,
                                           CallBack<OnItemLvUpArgs>(this, &ClassroomAbility::OnItemLvUp));
  EventCentre::AddListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &ClassroomAbility::OnCharacterLevelUp));
  // A virtual hook: an ordinary item waits for new students, the cudgel for a character's first
  // level-up.
  RegisteUnlockListener();
  // A cost cut while the list was away shows at once.
  _Consume = ClassroomAbilityCtrl::Instance().GetItemLvUpConsume(_ItemID);
  // Compares the balance with the cached _Consume, so the cost must be refreshed first.
  UpdateConsumeState();
  UpdateLockState();
}

// Mirrors OnEnable. Each listener is removed with the same object and method it was added with;
// one added there and forgotten here would go on calling a disabled button.
void ClassroomAbility::OnDisable() {
  auto& all = Enabled();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (UIButton* button = _Button.Get())
    button->onClick.Remove(Event<>::Listener(this, &ClassroomAbility::OnClickButton));
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs,
                              CallBack<>(this, &ClassroomAbility::OnPerSecond));
  EventCentre::RemoveListener<OnItemLvUpArgs>(GameEventType::OnItemLvUp,
                                              CallBack<OnItemLvUpArgs>(this, &ClassroomAbility::OnItemLvUp));
  EventCentre::RemoveListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &ClassroomAbility::OnCharacterLevelUp));
  RemoveUnlockListener();
}

void ClassroomAbility::RegisteUnlockListener() {
  EventCentre::AddListener(GameEventType::OnGetStudent_NoArgs,
                           CallBack<>(this, &ClassroomAbility::UpdateLockState));
}

void ClassroomAbility::RemoveUnlockListener() {
  EventCentre::RemoveListener(GameEventType::OnGetStudent_NoArgs,
                              CallBack<>(this, &ClassroomAbility::UpdateLockState));
}

void ClassroomAbility::UpdateLockState() {
  // The controller returns the number of students still missing, so 2 means locked and 0 means
  // open.
  _IsLocked = ClassroomAbilityCtrl::Instance().ItemUnlockNeed(_ItemID) > 0;
  if (_Render) _Render->UpdateLockState();
  // Must follow the new _IsLocked, since the collector's visibility is taken from it.
  ToggleGameItemEnable();
}

void ClassroomAbility::ToggleGameItemEnable() {
  // The collector is looked up by the id as text. If the panel has none for this item, nothing
  // happens, and its visibility waits for the next lock update.
  if (ClassroomGameItem* collector = ClassroomGameItemPanel::Find(std::to_string(_ItemID)))
    collector->ToggleVisible(!_IsLocked);
}

void ClassroomAbility::OnClickButton() {
  // A locked item answers with a hint and never reaches the payment.
  if (_IsLocked) {
    if (_Render) _Render->ClickLockedItem();
    return;
  }
  // One tap asks for the configured number of paid levels; the controller may stop sooner at the
  // cap or when the points run out.
  LevelUp(school::Config().m_HangupLevelUpTimes, false);
}

void ClassroomAbility::LevelUp(int lvUp, bool forceUp) {
  ClassroomAbilityCtrl::Instance().LevelUp(_ItemID, lvUp, forceUp);
}

bool ClassroomAbility::PayForLevelUp() {
  // Refreshed before paying, so the cost shown by the button's state matches the one the
  // controller is about to charge.
  _Consume = ClassroomAbilityCtrl::Instance().GetItemLvUpConsume(_ItemID);
  return ClassroomAbilityCtrl::Instance().PayForLevelUp(_ItemID);
}

// Grey when the price cannot be paid, and grey too at the title's cap, where a tap only leads to the office;
// the cap also shows in words on the button, so the two greys read apart.
void ClassroomAbility::UpdateConsumeState() {
  if (!_Render) return;
  bool capped = ClassroomAbilityCtrl::Instance().IsAtLevelCap(_ItemID);
  // The text depends on the cap as well as on the level, so it is redrawn when the cap state flips
  // in either direction, for instance after a higher title lifts the cap.
  if (capped != _Capped) {
    _Capped = capped;
    _Render->UpdateItemText();
  }
  // The order matters: an empty cost counts as unaffordable and ends the test before BigDecimal
  // has to compare it.
  bool grey = capped || _Consume.empty() ||
              !BigDecimal::IsBiggerOrEqualThan(PlayerDataCtrl::Instance().LearnPoint(), _Consume);
  _Render->SetIconGrey(grey);
}

void ClassroomAbility::OnItemLvUp(OnItemLvUpArgs& args) {
  // The event reaches every enabled button, so the id decides whose cost, text and effect change.
  if (args.itemID == std::to_string(_ItemID)) {
    _Consume = ClassroomAbilityCtrl::Instance().GetItemLvUpConsume(_ItemID);
    if (_Render) {
      _Render->UpdateItemText();
      _Render->PlayLevelUpEffect();
    }
    int level = Level();
    // Tests the level after the whole batch: landing on 10 or 20 opens the offer, while going from
    // 8 to 12 in one batch does not.
    if (level % 10 == 0) {
      // The popup callback holds a Ref instead of a bare this, and SetItem accepts null if the
      // button has gone by then.
      Ref<ClassroomAbility> self(this);
      PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_LvUpBonus,
                                              ExcuteOnPopCreate::Lambda([self](PopWindowBase* pop) {
                                                if (auto* offer = dynamic_cast<Pop_LvUpBonus*>(pop))
                                                  offer->SetItem(self.Get());
                                              }));
    }
  }
  // Outside the id check on purpose: a payment for one item lowers the balance shared by all of
  // them, so other buttons may have to turn grey.
  UpdateConsumeState();
}

// A cost cut by bonus 1011 makes the button affordable at once.
void ClassroomAbility::OnCharacterLevelUp(OnCharacterLevelUpArgs&) {
  // The price cut applies to the controller's result, not to the cached text, so the cost is
  // evaluated again before the grey test.
  _Consume = ClassroomAbilityCtrl::Instance().GetItemLvUpConsume(_ItemID);
  UpdateConsumeState();
}

// ---- cudgel ----

void ClassroomAbility_Cudgel::RegisteUnlockListener() {
  // Replaces the student event, because this item's lock depends on a character's level and not on
  // the number of students.
  EventCentre::AddListener<OnCharacterLevelUpFirstArgs>(
      GameEventType::OnCharacterLevelUpFirst,
      CallBack<OnCharacterLevelUpFirstArgs>(this, &ClassroomAbility_Cudgel::OnFirst));
}

// Has to name the same event and method as the override above; the base version would remove a
// listener that was not added and leave this one behind.
void ClassroomAbility_Cudgel::RemoveUnlockListener() {
  EventCentre::RemoveListener<OnCharacterLevelUpFirstArgs>(
      GameEventType::OnCharacterLevelUpFirst,
      CallBack<OnCharacterLevelUpFirstArgs>(this, &ClassroomAbility_Cudgel::OnFirst));
}

void ClassroomAbility_Cudgel::UpdateLockState() {
  // Readiness is tested first, so character data is not asked for before the documents are there.
  // After that, level 1 or more of character "1008" opens the item.
  _IsLocked = !school::DocumentsReady() || CharacterCtrl::Instance().FindOwnCharacterData("1008").Level <= 0;
  if (_Render) _Render->UpdateLockState();
  ToggleGameItemEnable();
}

// ---- view ----

void ClassroomAbilityRender::Init(ClassroomAbility* hangUpGameItem) {
  // Set before anything else because UpdateLockState and UpdateItemText return at once without it.
  HangUpGameItem = hangUpGameItem;
  // With no images assigned, every image under the node is collected, so the whole button turns
  // grey together.
  if (_GreyThisNode.empty())
    for (Image* image : GetNode()->GetComponentsInChildren<Image>(true)) _GreyThisNode.emplace_back(image);
  _IconTextureName = "TeacherItem_" + std::to_string(hangUpGameItem->_ItemID);
  if (Image* icon = _Icon.Get()) icon->SetSprite(_IconTextureName);
  if (hangUpGameItem->_ItemConfig)
    school::SetText(txtName.Get(), school::Lang(hangUpGameItem->_ItemConfig->MultLanguageNameID));
  if (Text* level = txtLv.Get()) {
    // Two yoyo loops of 0.3 seconds grow the level text to 1.5 and bring it back. Without
    // auto-kill off, the tween would be gone after its first run and PlayLevelUpEffect could not
    // restart it.
    _LevelUpTextTween =
        tweens::ScaleTo(level->GetNode(), 1.5f, 0.3f).SetLoops(2, LoopType::Yoyo).SetAutoKill(false);
    _LevelUpTextTween.Pause();
  }
  UpdateLockState();
  UpdateItemText();
}

void ClassroomAbilityRender::OnEnable() {
  EventCentre::AddListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &ClassroomAbilityRender::OnCharacterLevelUp));
}

void ClassroomAbilityRender::OnDisable() {
  EventCentre::RemoveListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &ClassroomAbilityRender::OnCharacterLevelUp));
}

void ClassroomAbilityRender::UpdateItemText() {
  if (!HangUpGameItem) return;
  auto& items = ClassroomAbilityCtrl::Instance();
  const int id = HangUpGameItem->_ItemID;
  school::SetText(txtLv.Get(), "Lv." + items.GetItemState(id).lv);
  // At the cap the price gives way to the words for the title limit, as no further level can be
  // bought.
  school::SetText(txtLearnPoint.Get(), items.IsAtLevelCap(id)
                                           ? school::Lang("职称上限")
                                           : BigDecimal::ToScientific(items.GetItemLvUpConsume(id)));
  // The description shows the first bonus value. Testing the config here also keeps
  // GetItemBonusValue away from its throw for an item without a table row.
  if (HangUpGameItem->_ItemConfig)
    school::SetText(txtDescribe.Get(),
                    school::LangFormat(HangUpGameItem->_ItemConfig->MultLanguageDescribeID,
                                       {BigDecimal::ToScientific(items.GetItemBonusValue(id).lastValue)}));
}

void ClassroomAbilityRender::SetIconGrey(bool grey) {
  // 1 stands for normal and 2 for grey. A repeated request returns early, so frequent balance
  // checks do not touch each image again.
  int style = grey ? 2 : 1;
  if (_localGreyStyle == style) return;
  _localGreyStyle = style;
  for (auto& image : _GreyThisNode)
    if (Image* target = image.Get()) target->SetGrey(grey);
}

void ClassroomAbilityRender::PlayLevelUpEffect() {
  // A level-up can land in the middle of the previous pulse, so the scale goes back to 1 before
  // the tween restarts.
  if (Text* level = txtLv.Get()) level->GetNode()->SetLocalScale(1.0f);
  if (_LevelUpTextTween.IsActive()) _LevelUpTextTween.Restart();
}

void ClassroomAbilityRender::UpdateLockState() {
  if (!HangUpGameItem) return;
  int need = ClassroomAbilityCtrl::Instance().ItemUnlockNeed(HangUpGameItem->_ItemID);
  school::SetText(_LockText.Get(), school::LangFormat("还需{0}人解锁", {std::to_string(need)}));
  // Visibility follows the button's _IsLocked, not the count above, so the button must update that
  // flag first. The text is written even when the lock is hidden.
  if (Node* lock = _LockShow.Get()) lock->SetActive(HangUpGameItem->_IsLocked);
}

void ClassroomAbilityRender::ClickLockedItem() {
  school::ToastCenter(school::Lang("关卡中寻找更多学生后解锁"));
}

void ClassroomAbilityRender::ShowHandtips(float time) {
  Animator* tips = _Handtips.Get();
  if (!tips || !HangUpGameItem) return;
  // The node is switched on before Play, since an animator on an inactive node would not run.
  tips->GetNode()->SetActive(true);
  tips->Play("Start", 0);
  Ref<Node> node(tips->GetNode());
  // The item id in the timer's name keeps hints of different items apart, such as
  // "ItemHandleTips3" and "ItemHandleTips4". The Ref lets the callback skip a node destroyed in
  // the meantime.
  TimerManager::Instance().AddTimer("ItemHandleTips" + std::to_string(HangUpGameItem->_ItemID), time, [node] {
    if (Node* hint = node.Get()) hint->SetActive(false);
  });
}

bool ClassroomAbilityRender::IsInViewport() {
  ScrollView* scroll = GetNode()->GetComponentInParent<ScrollView>(true);
  if (!scroll) return false;
  // Falls back to the scroll view's own node when no viewport is assigned.
  Node* viewport = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->GetNode();
  auto corners = viewport->WorldCorners();
  glm::vec2 at = GetNode()->WorldPosition();
  // Corners 0 and 2 are opposite and give the lower and upper bounds. The test takes the node's
  // position and not its rectangle, so a button cut by the edge counts as visible as long as that
  // point is inside or on the border.
  return at.x >= corners[0].x && at.x <= corners[2].x && at.y >= corners[0].y && at.y <= corners[2].y;
}

// The base text counts missing students, which says nothing about this item, so a fixed sign-in
// text takes its place.
void ClassroomAbilityRender_Cudgel::UpdateLockState() {
  if (!HangUpGameItem) return;
  school::SetText(_LockText.Get(), school::Lang("3日签到解锁"));
  if (Node* lock = _LockShow.Get()) lock->SetActive(HangUpGameItem->_IsLocked);
}

void ClassroomAbilityRender_Cudgel::ClickLockedItem() {
  const CharacterConfig* row = CharacterCtrl::Instance().FindConfig("1008");
  // Without a table row for the character, the id itself stands in for the name.
  school::ToastCenter(
      school::LangFormat("解锁角色 {0} 后可开启", {row ? school::Lang(row->NameID) : "1008"}));
}

// ---- ad offer ----

void Pop_LvUpBonus::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* get = _Btn_Get.Get()) get->onClick.Add(Event<>::Listener(this, &Pop_LvUpBonus::OnGet));
  if (UIButton* cancel = _Btn_Cancel.Get())
    cancel->onClick.Add(Event<>::Listener(this, &Pop_LvUpBonus::OnCancel));
}

void Pop_LvUpBonus::SetItem(ClassroomAbility* item) {
  // Stored even when null: OnGet then does nothing and OnCancel reports item 0.
  itemForPlus = Ref<ClassroomAbility>(item);
  if (!item) return;
  if (Image* icon = _Img_Icon.Get()) {
    icon->SetSprite("TeacherItem_" + std::to_string(item->_ItemID));
    // Has to follow SetSprite, because the native size comes from the sprite just set.
    icon->SetNativeSize();
  }
  int level = item->Level();
  school::SetText(_Txt_Intro.Get(), school::LangFormat("获得免费连升{0}级的机会！", {std::to_string(plus)}));
  school::SetText(_Txt_FromLV.Get(), "LV." + std::to_string(level));
  // A preview from the level at this moment. The grant adds plus to whatever level the item has
  // when the reward arrives.
  school::SetText(_Txt_ToLv.Get(), "LV." + std::to_string(level + plus));
}

void Pop_LvUpBonus::OnGet() {
  if (!itemForPlus) return;
  // The reward callback can run after this call has returned, so it holds a Ref and looks up the
  // popup and the button again. If the popup is gone, it stops there.
  Ref<Pop_LvUpBonus> self(this);
  AdPlayManager::Instance().PlayReward(
      [self] {
        Pop_LvUpBonus* pop = self.Get();
        if (!pop) return;
        if (ClassroomAbility* item = pop->itemForPlus.Get()) {
          // True makes the levels forced: no learn points are taken and the title's cap does not
          // stop them. OnItemLvUp goes out inside this call, ahead of the ad event below.
          item->LevelUp(pop->plus, true);
          EventCentre::Broadcast(GameEventType::AD_ItemLevelUpContinue,
                                 AD_ItemLevelUpContinueArgs(item->_ItemID, true));
        }
        pop->CloseSelf();
      },
      PlayRewardArgs("GA.1001.EventValue.1007"));
}

void Pop_LvUpBonus::OnCancel() {
  // The id is read before closing; 0 reports a popup that has no button.
  int id = itemForPlus ? itemForPlus->_ItemID : 0;
  EventCentre::Broadcast(GameEventType::AD_ItemLevelUpContinue, AD_ItemLevelUpContinueArgs(id, false));
  CloseSelf();
}

}  // namespace chalk
