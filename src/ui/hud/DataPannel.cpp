/*
 * Shows the player's counters, opens the pop-ups behind the HUD buttons and runs the gift box.
 * Each counter reads its value from PlayerDataCtrl when enabled and again when its event arrives,
 * and leaves its text alone while _PlayerData is not there. The gift box is a small state machine:
 * Play fills the slots and arms it, button handlers only set flags, and Update reads those flags
 * to move from stage to stage until Close reports the result.
 */
#include "ui/hud/DataPannel.h"

#include <spdlog/spdlog.h>

#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayerData.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Layout.h"
#include "engine/core/ComponentRegistry.h"
#include "monetization/ads/AdPlayManager.h"
#include "ui/progress/ProgressBars.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(UILayerFloat);
REGISTER_COMPONENT(KeyPannel);
REGISTER_COMPONENT(PreparePoint);
REGISTER_COMPONENT(StarPannel);
REGISTER_COMPONENT(SettingButton);
REGISTER_COMPONENT(AwardItem);
REGISTER_COMPONENT(UIGiftBox);

// Rolls from whatever the text shows at the moment to the new value; a null text is ignored.
void ScrollPanelNumber(Text* text, const std::string& newValue) {
  if (text) UIEffectsUtility::ScrollNumber(text, text->Shown(), newValue);
}

void UILayerFloat::FloatToTop(bool floatTop) {
  Node* render = _RenderNode.Get();
  if (!render) return;
  if (floatTop) {
    GetNode()->SetActive(true);
    // Activating the node has no visible effect under an inactive parent, so no draw order is
    // added in that case.
    if (!GetNode()->ActiveInHierarchy()) return;
    DrawOrder* order = render->GetOrAddComponent<DrawOrder>();
    order->order = _FloatOrder;
  } else if (auto* order = render->GetComponentInChildren<DrawOrder>(true)) {
    // Putting the node back means removing the component, not resetting its number; a later lift
    // adds a fresh one.
    order->Destroy();
  }
}

// ---- counters ----

void KeyPannel::Show() {
  if (!LocalDataCtrl::Instance()._PlayerData) return;  // no documents yet
  if (Text* number = _KeyNumber.Get())
    number->SetText(std::to_string(PlayerDataCtrl::Instance().GetKeyCount()));
}

void KeyPannel::OnEnable() {
  DataPannel::OnEnable();
  Show();
  // Both listeners are added here and removed with the same arguments in OnDisable, so repeated
  // enabling does not stack them. Changes missed in between are caught up by the Show call above.
  EventCentre::AddListener<OnKeyCountChangedArgs>(
      GameEventType::OnKeyCountChanged, CallBack<OnKeyCountChangedArgs>(this, &KeyPannel::OnKeyChanged));
  if (auto* button = GetNode()->GetComponent<UIButton>())
    button->onClick.Add(Event<>::Listener(this, &KeyPannel::OpenKeyPop));
}

void KeyPannel::OnDisable() {
  DataPannel::OnDisable();
  EventCentre::RemoveListener<OnKeyCountChangedArgs>(
      GameEventType::OnKeyCountChanged, CallBack<OnKeyCountChangedArgs>(this, &KeyPannel::OnKeyChanged));
  if (auto* button = GetNode()->GetComponent<UIButton>())
    button->onClick.Remove(Event<>::Listener(this, &KeyPannel::OpenKeyPop));
}

void KeyPannel::OpenKeyPop() { PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_AwardByAds_Key); }

// The subscription is made in Awake and OnDisable does not undo it, so unlike KeyPannel's it does
// not follow the panel's enabled state.
void PreparePoint::Awake() {
  GameBase::Awake();
  EventCentre::AddListener(GameEventType::PreparePointChanged_NoArgs,
                           CallBack<>(this, &PreparePoint::OnChanged));
}

void PreparePoint::OnChanged() {
  if (!LocalDataCtrl::Instance()._PlayerData) return;  // no documents yet
  UpdateNumber(_PreparePoint.Get(), std::to_string(PlayerDataCtrl::Instance().GetPreparePoint()));
}

void PreparePoint::OnEnable() {
  DataPannel::OnEnable();
  if (!LocalDataCtrl::Instance()._PlayerData) return;  // no documents yet
  // Set directly on enable, without a roll; only OnChanged rolls the number.
  if (Text* number = _PreparePoint.Get())
    number->SetText(std::to_string(PlayerDataCtrl::Instance().GetPreparePoint()));
}

void StarPannel::Awake() {
  GameBase::Awake();
  EventCentre::AddListener<OnChangeStarPointArgs>(
      GameEventType::OnChangeStarPoint, CallBack<OnChangeStarPointArgs>(this, &StarPannel::OnChanged));
}

// The event's arguments are ignored: the total is read back from PlayerDataCtrl, so the roll ends
// on the stored value.
void StarPannel::OnChanged(OnChangeStarPointArgs&) {
  if (!LocalDataCtrl::Instance()._PlayerData) return;  // no documents yet
  UpdateNumber(_StarPoint.Get(), std::to_string(PlayerDataCtrl::Instance().GetStar()));
}

void StarPannel::ShowNow() {
  if (!LocalDataCtrl::Instance()._PlayerData) return;  // no documents yet
  if (Text* number = _StarPoint.Get()) number->SetText(std::to_string(PlayerDataCtrl::Instance().GetStar()));
}

void StarPannel::OnEnable() {
  DataPannel::OnEnable();
  ShowNow();
}

void SettingButton::OnEnable() {
  if (UIButton* button = Setting.Get()) button->onClick.Add(Event<>::Listener(this, &SettingButton::Open));
}

void SettingButton::OnDisable() {
  if (UIButton* button = Setting.Get()) button->onClick.Remove(Event<>::Listener(this, &SettingButton::Open));
}

void SettingButton::Open() { PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Setting); }

// ---- gift box ----

void AwardItem::SetData(const IAwardConfig& config) {
  std::string type = config.GetAwardType();
  Icon* icon = _Icon.Get();
  // A type is accepted when it names an EmojiID or consists only of digits, such as "12". The
  // empty check is needed because all_of is true for an empty string.
  bool known =
      EnumParse<EmojiID>(type).has_value() ||
      (!type.empty() && std::all_of(type.begin(), type.end(), [](char c) { return c >= '0' && c <= '9'; }));
  if (!known) {
    spdlog::error("Parse config fail {} {}", type, config.GetAwardValue());
  } else {
    if (icon) icon->Display(type);
    if (Text* value = _Value.Get()) value->SetText(" x" + config.GetAwardValue());
  }
  // Runs after the text is set, because the new value can change the width the layout has to fit.
  LayoutRebuilder::ForceRebuild(GetNode());
}

void UIGiftBox::Awake() {
  GameBase::Awake();
  if (UIButton* range = _ClickRange.Get()) range->onClick.Add(Event<>::Listener(this, &UIGiftBox::Tap));
}

void UIGiftBox::OnEnable() {
  if (UIButton* reward = _Reward.Get()) reward->onClick.Add(Event<>::Listener(this, &UIGiftBox::AskReward));
  if (UIButton* close = _Close.Get()) close->onClick.Add(Event<>::Listener(this, &UIGiftBox::Close));
}

void UIGiftBox::OnDisable() {
  if (UIButton* reward = _Reward.Get())
    reward->onClick.Remove(Event<>::Listener(this, &UIGiftBox::AskReward));
  if (UIButton* close = _Close.Get()) close->onClick.Remove(Event<>::Listener(this, &UIGiftBox::Close));
}

void UIGiftBox::AskReward() {
  // The ad can finish long after the tap, so the callback holds a Ref and does nothing if the box
  // can no longer be reached. It only sets the flag; Update closes the box.
  Ref<UIGiftBox> self = this;
  AdPlayManager::Instance().PlayReward(PlayRewardArgs("GA.1001.EventValue.1021"), [self] {
    if (UIGiftBox* box = self.Get()) box->_RewardFlag = true;
  });
}

void UIGiftBox::Play(const std::vector<const IAwardConfig*>& configs) {
  GetNode()->SetActive(true);
  for (size_t i = 0; i < _Awards.size(); ++i) {
    AwardItem* slot = _Awards[i].Get();
    if (!slot) continue;
    // Awards go to slots by index: with five slots and two configs, slots 0 and 1 are filled and 2
    // to 4 are hidden. Configs beyond the last slot are not shown.
    bool used = i < configs.size() && configs[i];
    slot->GetNode()->SetActive(used);
    if (used) slot->SetData(*configs[i]);
  }
  // A new run replaces the box's earlier one.
  _RewardFlag = false;
  if (Node* ads = _AdsButtons.Get()) ads->SetActive(false);
  if (Animator* anim = _Anim.Get()) anim->Play("Enter", 0);
  // A tap made before this run must not open the box, so the flag is cleared before stage 1 starts
  // to watch it.
  _ClickTriggerFlag = false;
  stage_ = 1;
}

void UIGiftBox::Update() {
  // At most one stage is passed per call, and a stage whose condition is not met returns without
  // changing anything but the countdown.
  switch (stage_) {
    case 1:
      if (!_ClickTriggerFlag) return;
      if (Animator* anim = _Anim.Get()) anim->SetTrigger("Play");
      // Counted down by the scene's frame delta: at 0.02 per frame the buttons appear after about
      // 200 updates.
      wait_ = 4;
      stage_ = 2;
      return;
    case 2:
      wait_ -= Scene::Current()->GetTime().delta;
      if (wait_ > 0) return;
      if (Node* ads = _AdsButtons.Get()) ads->SetActive(true);
      stage_ = 3;
      return;
    case 3:
      if (!_RewardFlag) return;
      if (Node* ads = _AdsButtons.Get()) ads->SetActive(false);
      // Reset before Close, because onComplete may call Play again, and a reset after it would
      // wipe out the new run's stage 1.
      stage_ = 0;
      Close();
      return;
    default:
      return;
  }
}

// Reached from the close button as well as from stage 3, so the callback gets false unless a
// reward was recorded. It is called last, when the box is already hidden.
void UIGiftBox::Close() {
  GetNode()->SetActive(false);
  if (onComplete) onComplete(_RewardFlag);
}

}  // namespace chalk
