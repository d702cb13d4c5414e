/*
 * Runs the shop pop-up and the entries on its pages. A tap on an entry either passes its product
 * id to IAPCtrl or plays a rewarded ad whose callback adds the good to PlayerDataCtrl. The entries
 * never call the pop-up: while enabled it listens for change events and rereads the affected
 * counter from PlayerDataCtrl. An Order value is the index into both the tab list and the counter
 * list, so the screen template must fill both in enum order.
 */
#include "monetization/shop/Pop_Shop.h"

#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "core/localization/LanguageManager.h"
#include "core/utils/TextFormat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdPlayManager.h"
#include "monetization/iap/IAPCtrl.h"
#include "monetization/iap/IAPManager.h"
#include "sdk/tools/Tools.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(IAPGameItem);
REGISTER_COMPONENT(Pop_Shop);

namespace {
// Gives 0 unless the whole text was read as a number: "5" gives 5, while "5x" stops after one
// character and gives 0. Empty text and a number too large for int make stoi throw, which also
// ends as 0.
int AmountOf(const std::string& text) {
  try {
    size_t used = 0;
    int value = std::stoi(text, &used);
    return used == text.size() ? value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}
}  // namespace

// ---- one entry ----

void IAPGameItem::OnAwake() {
  // Chosen once at wake, so changing _IsReward later does not switch the look.
  if (DisplayChildSwitchTool* look = _RewardDiff.Get()) look->displayNodeIndex = _IsReward ? 1 : 0;
}

void IAPGameItem::OnEnable() {
  GameBase::OnEnable();
  // OnDisable passes the same object and method to Remove; change the two together, or a disabled
  // entry keeps its handler on the button.
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &IAPGameItem::OnClickButton));
  UpdateState();
}

void IAPGameItem::OnDisable() {
  GameBase::OnDisable();
  if (UIButton* button = _Button.Get())
    button->onClick.Remove(Event<>::Listener(this, &IAPGameItem::OnClickButton));
}

void IAPGameItem::UpdateState() {
  // The text is shown as it stands, but GetAward parses it, so it has to be a plain whole number
  // for the player to get what is shown.
  if (_IsReward) {
    if (Text* number = _Number.Get()) number->SetText("x" + _Info._AwardValue);
    return;
  }
  if (_IAPItemID <= 0) return;
  IAPManager* manager = IAPManager::Existing();
  const std::string id = std::to_string(_IAPItemID);
  if (Text* number = _Number.Get())
    number->SetText("x" + std::to_string(manager ? manager->GetBuyNumByID(id) : 0));
  // Empty before the store has started: the entry keeps that until it is enabled again.
  if (Text* price = _Price.Get()) price->SetText(manager ? manager->GetProdectPrice(id) : std::string());
}

void IAPGameItem::OnClickButton() {
  if (_IsReward) {
    // The ad ends some time after the tap, so the callback holds a Ref and tests it before paying
    // out.
    Ref<IAPGameItem> self(this);
    AdPlayManager::Instance().PlayReward(
        [self] {
          if (self) self->GetAward();
        },
        PlayRewardArgs("内购界面看广告_{0}", {EnumName(_Info._AwardType)}));
    return;
  }
  if (_IAPItemID > 0) IAPCtrl::Instance().Purchase(_IAPItemID);
}

void IAPGameItem::GetAward() {
  auto& economy = PlayerDataCtrl::Instance();
  const int amount = AmountOf(_Info._AwardValue);
  switch (_Info._AwardType) {
    case IAPAwardType::HP:
      economy.AppendHp(amount);
      break;
    case IAPAwardType::Key:
      economy.AddKey(amount, true);
      break;
    case IAPAwardType::Star:
      economy.AppendStarPoint(amount);
      break;
    case IAPAwardType::Bulb:
      economy.AppenPreparePoint(amount, true);
      break;
  }
}

// ---- the pop-up ----

void Pop_Shop::OpenOnPage(Order order) {
  // The page is chosen once the queue has opened the shop: before its first wake its tabs have no group.
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Shop,
                                          ExcuteOnPopCreate::Lambda([order](PopWindowBase* pop) {
                                            // The callback receives the base window type; a window
                                            // that is not the shop is left alone.
                                            if (auto* shop = dynamic_cast<Pop_Shop*>(pop))
                                              shop->SetOrder(order);
                                          }));
}

bool Pop_Shop::CanOpen() { return ChannelString::GetChannelID() == 6; }

void Pop_Shop::Open() {
  PopWindowBase::Open();
  // The listeners report only later changes, so the counters need their current values on opening.
  UpdateTexts();
}

void Pop_Shop::OnEnable() {
  PopWindowBase::OnEnable();
  // Events without arguments call the update methods directly; the key and star events carry an
  // argument object and go through small adapters.
  EventCentre::AddListener(GameEventType::OnChangeHP_NoArgs, CallBack<>(this, &Pop_Shop::UpdateHp));
  EventCentre::AddListener(GameEventType::OnKeyCountChanged,
                           CallBack<OnKeyCountChangedArgs>(this, &Pop_Shop::OnKeyChanged));
  EventCentre::AddListener(GameEventType::OnChangeStarPoint,
                           CallBack<OnChangeStarPointArgs>(this, &Pop_Shop::OnStarChanged));
  EventCentre::AddListener(GameEventType::PreparePointChanged_NoArgs,
                           CallBack<>(this, &Pop_Shop::UpdatePreparePoint));
}

void Pop_Shop::OnDisable() {
  PopWindowBase::OnDisable();
  EventCentre::RemoveListener(GameEventType::OnChangeHP_NoArgs, CallBack<>(this, &Pop_Shop::UpdateHp));
  EventCentre::RemoveListener(GameEventType::OnKeyCountChanged,
                              CallBack<OnKeyCountChangedArgs>(this, &Pop_Shop::OnKeyChanged));
  EventCentre::RemoveListener(GameEventType::OnChangeStarPoint,
                              CallBack<OnChangeStarPointArgs>(this, &Pop_Shop::OnStarChanged));
  EventCentre::RemoveListener(GameEventType::PreparePointChanged_NoArgs,
                              CallBack<>(this, &Pop_Shop::UpdatePreparePoint));
}

void Pop_Shop::UpdateTexts() {
  UpdateHp();
  UpdateKey();
  UpdateStar();
  UpdatePreparePoint();
}

void Pop_Shop::SetCounter(Order order, int value) {
  // A negative value becomes a huge index here, so the one bound check covers both ends. With two
  // counters set up, Star (2) is skipped.
  const auto index = static_cast<size_t>(order);
  if (index >= _IAPBorads.size()) return;
  // The Chinese text is the look-up key; {0} is filled in after translation, so a translation has
  // to keep it.
  if (Text* counter = _IAPBorads[index].Get())
    counter->SetText(FormatWith(LanguageManager::Instance().GetText("当前拥有：{0}"), std::to_string(value)));
}

void Pop_Shop::UpdateHp() { SetCounter(Order::HP, PlayerDataCtrl::Instance().HeartPoint()); }
void Pop_Shop::UpdateKey() { SetCounter(Order::Key, PlayerDataCtrl::Instance().GetKeyCount()); }
void Pop_Shop::UpdateStar() { SetCounter(Order::Star, PlayerDataCtrl::Instance().GetStar()); }
void Pop_Shop::UpdatePreparePoint() { SetCounter(Order::Bulb, PlayerDataCtrl::Instance().GetPreparePoint()); }
// The argument is ignored and the count read anew, so the counter shows what PlayerDataCtrl holds.
void Pop_Shop::OnKeyChanged(OnKeyCountChangedArgs&) { UpdateKey(); }
void Pop_Shop::OnStarChanged(OnChangeStarPointArgs&) { UpdateStar(); }

void Pop_Shop::SetOrder(Order order) {
  const auto index = static_cast<size_t>(order);
  // A page missing from the template leaves the current tab as it is.
  if (index >= _Pages.size()) return;
  if (UIToggle* tab = _Pages[index].Get()) tab->ToggleWithGroup();
}

}  // namespace chalk
