/*
 * Connects the excavation game to the rest of the interface: an entry button with play count and
 * countdown, a pop-up that grants plays for an ad, and two result pop-ups. The results start from
 * the list of found ids in ExcavateGameCtrl: one adds up point values, the other shows fragments
 * of collectable items. Both build their content inside CanOpen and refuse to open when nothing is
 * left to show. ExcavateResultDelayShow watches the same list, opens the item result when the list
 * changes and waits until it is closed.
 */
#include "minigames/excavate/ExcavateEntry.h"

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/routines/CoroutineManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/Countdown.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/core/ComponentRegistry.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/excavate/ExcavateState.h"
#include "monetization/ads/AdPlayManager.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/guide/GuideManager.h"
#include "progression/items/ItemViews.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::Excavate {

REGISTER_COMPONENT(ExcavateEntryButton);
REGISTER_COMPONENT(Pop_ExcavateGameTimesAdd);
REGISTER_COMPONENT(Pop_ExcavateFuncLimited);
REGISTER_COMPONENT(Excavate_ItemBox);
REGISTER_COMPONENT(Pop_ExcavateResult_Point);
REGISTER_COMPONENT(Pop_ExcavateResult_ItemsBonus);
REGISTER_COMPONENT(ExcavateResultDelayShow);

namespace {
// Null until the config controller exists; the caller then shows 0.
const GameConfig* Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}
std::string Text_(const std::string& id) { return LanguageManager::Instance().GetText(id); }
// "MM:SS后+1" in the player's language, hours and minutes from an hour on; empty at 0 or less.
std::string RecoverText(int second) { return RecoverCountdownText(second); }
}  // namespace

// ---- entry ----

ExcavateState& ExcavateEntryButton::_State() { return ExcavateGameCtrl::_State(); }

// Refreshes once by hand so the button is right at once and not after the next second's event.
// Each listener added here has its match in OnDisable; one left over would keep calling a disabled
// button, and enabling again would add it twice.
void ExcavateEntryButton::OnEnable() {
  UpdateInfo();
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs,
                           CallBack<>(this, &ExcavateEntryButton::UpdateInfo));
  EventCentre::AddListener(GameEventType::UpdateHandleTimes,
                           CallBack<UpdateHandleTimesArgs>(this, &ExcavateEntryButton::UpdateHandleTimes));
  EventCentre::AddListener(GameEventType::TeacherProfessionalUp,
                           CallBack<TeacherProfessionalUpArgs>(this, &ExcavateEntryButton::OnProfessionalUp));
  if (UIButton* button = _ExcavateButton.Get())
    button->onClick.Add(Event<>::Listener(this, &ExcavateEntryButton::OpenExcavate));
}

// Mirrors OnEnable entry by entry, with the same event, object and method.
void ExcavateEntryButton::OnDisable() {
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs,
                              CallBack<>(this, &ExcavateEntryButton::UpdateInfo));
  EventCentre::RemoveListener(GameEventType::UpdateHandleTimes,
                              CallBack<UpdateHandleTimesArgs>(this, &ExcavateEntryButton::UpdateHandleTimes));
  EventCentre::RemoveListener(
      GameEventType::TeacherProfessionalUp,
      CallBack<TeacherProfessionalUpArgs>(this, &ExcavateEntryButton::OnProfessionalUp));
  if (UIButton* button = _ExcavateButton.Get())
    button->onClick.Remove(Event<>::Listener(this, &ExcavateEntryButton::OpenExcavate));
}

void ExcavateEntryButton::UpdateHandleTimes(UpdateHandleTimesArgs&) { UpdateInfo(); }

// Runs each second and on changes of the play count, and does nothing until the save's play state
// is there. Look 1 is the unlocked style and look 0 the locked one.
void ExcavateEntryButton::UpdateInfo() {
  if (!LocalDataCtrl::Existing() || !LocalDataCtrl::Instance()._PlayState) return;
  if (ExcavateGameCtrl::Instance().IsFuncUnlocked()) {
    if (DisplayChildSwitchTool* look = _LockStyleDiff.Get()) look->Display(1);
    ExcavateState& state = _State();
    // Brings the state up to date before currentValue and remainSecond are read, so both labels
    // come from the same moment.
    state.UpdateInfo();
    if (Text* plays = _GameTimes.Get())
      plays->SetText(FormatWith("{0}/{1}", std::to_string(state.currentValue),
                                std::to_string(ExcavateState::kMaxPlays)));
    // The countdown shows while plays are still missing; at kMaxPlays it is blanked so that no old
    // time stays on screen.
    if (Text* countdown = _RecoverSecond.Get())
      countdown->SetText(state.currentValue < ExcavateState::kMaxPlays ? RecoverText(state.remainSecond)
                                                                       : std::string());
  } else {
    if (DisplayChildSwitchTool* look = _LockStyleDiff.Get()) look->Display(0);
    if (Text* countdown = _RecoverSecond.Get()) countdown->SetText("");
  }
}

void ExcavateEntryButton::OpenExcavate() {
  // The surrounding window is closed after the game view reports success, so a refused start
  // leaves the player where they were.
  if (ExcavateGameCtrl::Instance().OpenGameView()) WindowManager::Instance().CloseWindow();
}

void ExcavateEntryButton::OnProfessionalUp(TeacherProfessionalUpArgs& args) {
  // Reacts to reaching level 1 and to no other level. The check runs as a coroutine because it has
  // to outwait the level-up pop-up.
  if (args.curPlv == 1)
    CoroutineManager::Instance().AddCoroutine("ExcavateEntryButton_CheckGuide", ICheckGuide());
}

StepRoutine ExcavateEntryButton::ICheckGuide() {
  // Waits first for the level-up pop-up to become the one being handled. Without this step the
  // next wait could pass before that pop-up has even opened, and the guide would start underneath
  // it.
  co_await WaitUntil{[] {
    const auto& handling = PopWindowManager::HandlingProcessWindow();
    return handling && handling->_Pop && handling->_Pop->m_PopWindowName == PopWindowName::Pop_ProfessionalUp;
  }};
  // Then waits for the screen to be free of pop-ups, which covers others that follow the first.
  // The unlock is tested after that, so the guide starts on the state of that moment.
  co_await WaitUntil{[] { return !PopWindowManager::_HasPopOpenning(); }};
  if (ExcavateGameCtrl::Instance().IsFuncUnlocked())
    GuideManager::Instance().StartGuide(GuideGroupID::ExcavateGuide);
}

// ---- plays for an ad ----

void Pop_ExcavateGameTimesAdd::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* ok = _OK.Get())
    ok->onClick.Add(Event<>::Listener(this, &Pop_ExcavateGameTimesAdd::OnClickButton));
}

void Pop_ExcavateGameTimesAdd::Open() {
  PopWindowBase::Open();
  const GameConfig* config = Config();
  if (Text* text = _Introduce.Get())
    text->SetText(FormatWith(Text_("UI_PopExcavateGameTimesAdd_Introduce_Format1"),
                             std::to_string(config ? config->AdBonusExcavateGameTimes : 0)));
}

// The pop-up closes before the ad starts. The reward callback captures nothing from it, so the
// plays are added whether or not the pop-up still exists.
void Pop_ExcavateGameTimesAdd::OnClickButton() {
  CloseSelf();
  AdPlayManager::Instance().PlayReward(PlayRewardArgs("GA.1001.EventValue.1014"),
                                       [] { ExcavateGameCtrl::Instance().AddGameTimes(true); });
}

// ---- item box ----

void Excavate_ItemBox::SetMessage(const std::string& text) {
  if (EmojiMessage* info = _Info.Get()) {
    info->text = text;
    info->SetMessage(text);
  }
}

void Excavate_ItemBox::UpdateInfo(const std::string& itemID) {
  if (Image* icon = _Icon.Get()) icon->SetSprite(ExcavateGameCtrl::Instance().GetResSprite(itemID));
  auto [current, need] = CollectableItemsCtrl::Instance().GetFragCollectInfo(itemID);
  // Shows progress such as "3/10" while fragments are missing, and the full-collection text once
  // the count reaches the need.
  SetMessage(current < need ? FormatWith("{0}/{1}", std::to_string(current), std::to_string(need))
                            : Text_("UI_CollectionItem_FullCollect"));
  // Logged and nothing more: the box is already filled, and "0" stays visible as the current
  // count.
  if (current == 0) spdlog::error("当前存在物品碎片数量==0的情况，物品ID {}", itemID);
}

// Child 1 is the ink look, child 0 the look of other items.
void Excavate_ItemBox::SetRectStyle(bool isInk) {
  if (DisplayChildSwitchTool* diff = _Diff.Get()) diff->Display(isInk ? 1 : 0);
}

std::string ExcavateResultInfo::_ShowText() const {
  if (_IsCollected()) return LanguageManager::Instance().GetText("UI_CollectionItem_FullCollect");
  return FormatWith("{0}/{1}", std::to_string(_CurrentFrag), std::to_string(_NeedFrag));
}

// ---- points result ----

void Pop_ExcavateResult_Point::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = _GetBonus.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_ExcavateResult_Point::AdClose));
}

// Not a plain test: it also fills the boxes and the total for the opening that follows. A sum of 0
// keeps the pop-up shut.
bool Pop_ExcavateResult_Point::CanOpen() { return GenBonusList() > 0; }

// Splits the found ids into inks and others, shows the inks first and returns the sum. Found
// values of 3 (other), 5 (ink) and 0 (other) fill two boxes, 5 then 3, and return 8. Values beyond
// the last box still count in the sum, though they are not shown.
int Pop_ExcavateResult_Point::GenBonusList() {
  auto& game = ExcavateGameCtrl::Instance();
  std::vector<std::string> inks, others;
  int64_t total = 0;
  for (const std::string& id : game._ExcavateTreasuresBonusID) {
    const ExcavateItemsConfig* row = game.FindConfig(id);
    int value = row ? NodeExtensions::ToInt(row->BonusValue, 0) : 0;
    // A missing row yields 0 and is skipped here together with worthless items, which is why row
    // can be used below without a null test.
    if (value <= 0) continue;
    total += value;
    (row->_ItemType() == static_cast<int>(ExcavateItemType::Ink) ? inks : others).push_back(id);
  }
  _SlotForeachID = 0;
  for (const std::string& id : inks) SetData(id);
  for (const std::string& id : others) SetData(id);
  // Boxes past the last one used may still show an earlier result, so they are hidden.
  for (size_t i = static_cast<size_t>(_SlotForeachID); i < _Items.size(); ++i)
    if (Excavate_ItemBox* box = _Items[i].Get()) box->GetNode()->SetActive(false);
  int sum = static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
  SetTotalBonus(sum);
  return sum;
}

// Takes the next free box through _SlotForeachID, which GenBonusList sets to 0 beforehand. Once
// the boxes run out further ids are dropped.
void Pop_ExcavateResult_Point::SetData(const std::string& configID) {
  if (_SlotForeachID >= static_cast<int>(_Items.size())) return;
  Excavate_ItemBox* box = _Items[static_cast<size_t>(_SlotForeachID++)].Get();
  if (!box) return;
  auto& game = ExcavateGameCtrl::Instance();
  const ExcavateItemsConfig* row = game.FindConfig(configID);
  box->GetNode()->SetActive(true);
  const Sprite* icon = game.GetIconSprite(configID);
  // Items without an icon of their own fall back to the resource sprite.
  if (!icon) icon = game.GetResSprite(configID);
  if (Image* image = box->_Icon.Get()) image->SetSprite(icon);
  box->SetRectStyle(row && row->_ItemType() == static_cast<int>(ExcavateItemType::Ink));
  box->SetMessage(BonusText(row ? row->BonusValue : "0"));
}

void Pop_ExcavateResult_Point::SetTotalBonus(int bonus) {
  if (EmojiMessage* total = _TotalBonus.Get()) {
    total->text = FormatWith(Text_("总计：[{0}] {1}"), std::string("PreparePoint"), std::to_string(bonus));
    total->SetMessage(total->text);
  }
}

// Puts two bracketed tags before the value: "5" becomes "[Arrow][PreparePoint]5".
std::string Pop_ExcavateResult_Point::BonusText(const std::string& bonusBase) {
  return FormatWith("[{0}][{1}]{2}", std::string("Arrow"), std::string("PreparePoint"), bonusBase);
}

void Pop_ExcavateResult_Point::Open() {
  // Lowered at each opening, so that a doubling bought for an earlier result does not apply to
  // this one.
  _DoubleFlag = false;
  PopWindowBase::Open();
}

void Pop_ExcavateResult_Point::AdClose() {
  Ref<Pop_ExcavateResult_Point> self = this;
  AdPlayManager::Instance().PlayReward(PlayRewardArgs("GA.1001.EventValue.1016"), [self] {
    if (!self) return;
    // Raised before CloseSelf, because OnClose passes it on when it settles the bonus. If the
    // pop-up is gone by the time the ad ends, nothing happens.
    self->_DoubleFlag = true;
    self->CloseSelf();
  });
}

// The bonus is settled on close, so leaving without the ad goes through here as well, with the
// flag still false.
void Pop_ExcavateResult_Point::OnClose() {
  ExcavateGameCtrl::Instance().GetCurListBonus(_DoubleFlag);
  PopWindowBase::OnClose();
}

// ---- item result ----

void Pop_ExcavateResult_ItemsBonus::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = _GetBonus.Get()) {
    Ref<PopWindowBase> self = this;
    button->onClick.Add(Event<>::Listener::Lambda([self] {
      if (self) self->CloseSelf();
    }));
  }
}

bool Pop_ExcavateResult_ItemsBonus::CanOpen() {
  // Works on a copy, so the check for completed collections in OnClose sees the ids that were
  // shown even if the game's list has changed meanwhile.
  _BonusList = ExcavateGameCtrl::Instance()._ExcavateTreasuresBonusID;
  return GenList() > 0;
}

// A box keeps the position of its id in the list, so ids that are not collectable leave their box
// hidden and the rest do not move up. With an ink first and a collectable second, box 0 is hidden,
// box 1 is shown and the result is 1.
int Pop_ExcavateResult_ItemsBonus::GenList() {
  HideAllSlot();
  int shown = 0;
  auto& game = ExcavateGameCtrl::Instance();
  for (size_t i = 0; i < _BonusList.size(); ++i) {
    const ExcavateItemsConfig* row = game.FindConfig(_BonusList[i]);
    if (row && row->IsCollectAble()) {
      ShowSlot(static_cast<int>(i), _BonusList[i]);
      // Counts an item just when a box exists for it, so items past the last box cannot open an
      // empty pop-up.
      if (GetSlot(static_cast<int>(i))) ++shown;
    } else {
      HideSlot(static_cast<int>(i));
    }
  }
  return shown;
}

void Pop_ExcavateResult_ItemsBonus::HideAllSlot() {
  for (size_t i = 0; i < _Items.size(); ++i) HideSlot(static_cast<int>(i));
}

void Pop_ExcavateResult_ItemsBonus::ShowSlot(int index, const std::string& configID) {
  if (Excavate_ItemBox* box = GetSlot(index)) {
    box->GetNode()->SetActive(true);
    box->SetRectStyle(false);
    box->UpdateInfo(configID);
  }
}

void Pop_ExcavateResult_ItemsBonus::HideSlot(int index) {
  if (Excavate_ItemBox* box = GetSlot(index)) box->GetNode()->SetActive(false);
}

// Null for an index outside the list as well as for an unset reference; ShowSlot and HideSlot then
// do nothing.
Excavate_ItemBox* Pop_ExcavateResult_ItemsBonus::GetSlot(int index) {
  if (index < 0 || index >= static_cast<int>(_Items.size())) return nullptr;
  return _Items[static_cast<size_t>(index)].Get();
}

void Pop_ExcavateResult_ItemsBonus::OnClose() {
  PopWindowBase::OnClose();
  CheckIfFullCollection();
}

// Gathers the shown ids for which NeedPopRecallNotice holds and announces them in one pop-up. The
// list is copied into the callback, which may run after this method has returned.
void Pop_ExcavateResult_ItemsBonus::CheckIfFullCollection() {
  std::vector<std::string> complete;
  auto& items = CollectableItemsCtrl::Instance();
  for (const std::string& id : _BonusList)
    if (items.NeedPopRecallNotice(id)) complete.push_back(id);
  if (complete.empty()) return;
  PopWindowManager::Instance().OpenWindow(
      PopWindowName::Pop_ItemsCollectionComplete, ExcuteOnPopCreate::Lambda([complete](PopWindowBase* pop) {
        if (auto* done = dynamic_cast<ItemSystem::Pop_ItemsCollectionComplete*>(pop))
          done->SetBonus(complete);
      }));
}

// ---- the office's delayed item result ----

void ExcavateResultDelayShow::OnOpen() { NeedShow(); }

// Compares the found ids, order included, with the list handled last. An equal list returns false,
// so repeated openings do not bring up the same result again. The new list is remembered before
// the routine starts.
bool ExcavateResultDelayShow::NeedShow() {
  const auto& found = ExcavateGameCtrl::Instance()._ExcavateTreasuresBonusID;
  if (_ObserveBonus == found) return false;
  _ObserveBonus = found;
  CoroutineManager::Instance().AddCoroutine("PopResultAnim", PopResultAnim());
  return true;
}

StepRoutine ExcavateResultDelayShow::PopResultAnim() {
  _IsAnimShown = true;
  // Lowered before OpenWindow, since the creation callback and the close notice could otherwise
  // come first and be wiped out, leaving the wait below to the fallback test.
  resultClosed_ = false;
  Ref<ExcavateResultDelayShow> self = this;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_ExcavateResult_ItemsBonus,
                                          ExcuteOnPopCreate::Lambda([self](PopWindowBase* pop) {
                                            pop->onCloseDoOnce.Add(Event<>::Listener::Lambda([self] {
                                              if (self) self->resultClosed_ = true;
                                            }));
                                          }));
  co_await WaitUntil{[this] { return ResultClosed(); }};
  _IsAnimShown = false;
}

// A result with nothing to show closes inside its opening, before a close notice can be asked for.
bool ExcavateResultDelayShow::ResultClosed() const {
  if (resultClosed_) return true;
  auto& pops = PopWindowManager::Instance();
  PopWindowBase* pop = pops.FindPop(PopWindowName::Pop_ExcavateResult_ItemsBonus);
  // No such pop-up counts as closed. One that exists but is not open counts as closed just when
  // the queue is empty and no pop-up is opening, because otherwise the result may still be waiting
  // for its turn.
  return !pop || (!pop->IsOpen && pops.QueueLength() == 0 && !PopWindowManager::_HasPopOpenning());
}

StepRoutine ExcavateResultDelayShow::ShowPop() { co_await WaitFrames{1}; }

}  // namespace chalk::Excavate
