/*
 * Shows the school master's state on screen and turns the player's taps into ad requests,
 * purchases and switch changes. The figure follows the work start and end events through two
 * coroutines, while the HUD button redraws from the current countdown on those events and once a
 * second. Both pop-ups add time through one shared ad request, and the one with a purchase button
 * also edits the permanent master's switch. The player's choice on that switch stays in the pop-up
 * until it closes and is then written to the save.
 */
#include "school/schoolmaster/SchoolMasterViews.h"

#include "core/events/EventCentre.h"
#include "core/utils/Countdown.h"
#include "core/utils/NodeExtensions.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "monetization/ads/AdPlayManager.h"
#include "monetization/iap/IAPCtrl.h"
#include "monetization/iap/IAPManager.h"
#include "school/common/School.h"
#include "school/schoolmaster/SchoolMasterCtrl.h"
#include "sdk/tools/Tools.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(SchoolMasterAnim);
REGISTER_COMPONENT(SchoolMasterButton);
REGISTER_COMPONENT(Pop_OpenSchoolMaster);
REGISTER_COMPONENT(Pop_OpenSchoolMasterGP);

namespace {
SchoolMasterCtrl& Master() { return SchoolMasterCtrl::Instance(); }
// The pop-up texts take this whole string as a single argument, unit included.
std::string RewardSecondsText() {
  return school::LangFormat("{0}秒", {std::to_string(Master().GetRewardAddMasterDuration())});
}
}  // namespace

// ---- figure

void SchoolMasterAnim::Awake() {
  // Hidden until IPatrolStart shows it, since there may be no working time when the scene begins.
  ShowFigure(false);
  EventCentre::AddListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &SchoolMasterAnim::OnWorkStart));
  EventCentre::AddListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd,
      CallBack<SchoolMasterWorkEndArgs>(this, &SchoolMasterAnim::OnWorkEnd));
  EventCentre::AddListener<OnSchoolMasterEternalActiveToggleArgs>(
      GameEventType::OnSchoolMasterEternalActiveToggle,
      CallBack<OnSchoolMasterEternalActiveToggleArgs>(this, &SchoolMasterAnim::OnToggle));
}

// The listeners last from Awake to OnDestroy, not from enable to disable, so a start or end sent
// while the component is disabled still starts its routine. The removals name the same event,
// object and method as the registrations.
void SchoolMasterAnim::OnDestroy() {
  EventCentre::RemoveListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &SchoolMasterAnim::OnWorkStart));
  EventCentre::RemoveListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd,
      CallBack<SchoolMasterWorkEndArgs>(this, &SchoolMasterAnim::OnWorkEnd));
  EventCentre::RemoveListener<OnSchoolMasterEternalActiveToggleArgs>(
      GameEventType::OnSchoolMasterEternalActiveToggle,
      CallBack<OnSchoolMasterEternalActiveToggleArgs>(this, &SchoolMasterAnim::OnToggle));
}

void SchoolMasterAnim::OnEnable() {
  // The start event is sent once per working span and may have gone out before this figure was
  // listening, so the countdown is checked directly.
  if (Master().GetCountDown() > 0) StartPatrol();
}

void SchoolMasterAnim::ShowFigure(bool shown) {
  if (Animator* animator = _Animator.Get()) animator->GetNode()->SetActive(shown);
}

void SchoolMasterAnim::StartPatrol() {
  start_.Stop();  // a routine of that name already running is replaced
  start_ = routines_.Start(IPatrolStart());
}

void SchoolMasterAnim::FinishPatrol() {
  exit_.Stop();
  exit_ = routines_.Start(IPatrolExit());
}

StepRoutine SchoolMasterAnim::IPatrolStart() {
  // Holds back while the figure is already Active, so a repeated start does not snap it back to
  // the middle. From Null or Hide the routine goes straight on.
  co_await WaitUntil{[this] { return _ScMtState != SchoolMasterAnim_MoveDirection::Active; }};
  ShowFigure(true);
  // The last exit left the anchor shifted towards the exit, so it is put back before the figure is
  // seen moving again.
  if (Node* move = _MainMoveAnchor.Get()) move->SetAnchoredPosition({0, 0});
  if (Animator* animator = _Animator.Get()) animator->Play("Idle");
  _ScMtState = SchoolMasterAnim_MoveDirection::Active;
  // An exit requested while the figure was hidden is still waiting for Active. Left alive, it
  // would send the figure running as soon as it appeared.
  exit_.Stop();
}

StepRoutine SchoolMasterAnim::IPatrolExit() {
  co_await WaitUntil{[this] { return _ScMtState == SchoolMasterAnim_MoveDirection::Active; }};
  if (Animator* animator = _Animator.Get()) animator->Play("RunAway");
  // Cleared before the tween starts, because the wait below ends on this flag and an earlier run
  // leaves it true.
  exitTweenDone_ = false;
  Node* move = _MainMoveAnchor.Get();
  Node* exit = _ExitAnchor.Get();
  // With either anchor missing there is no path to run, so the figure is simply hidden.
  if (move && exit) {
    glm::vec2 world = move->WorldPosition();
    // Only the exit's x is used and the figure's own world height is kept.
    world.x = exit->WorldPosition().x;
    glm::vec2 local = move->Parent() ? move->Parent()->WorldToLocal(world) : world;
    // The tween needs an anchored x, but the target is known in the parent's local space. The
    // distance is the same in both, so it is added on: anchored 0, local 50 and a target at local
    // 650 give 600.
    float x = move->AnchoredPosition().x + (local.x - move->LocalPosition().x);
    tweens::AnchorXTo(move, x, _ExitDuration).OnComplete([this] { exitTweenDone_ = true; });
    co_await WaitUntil{[this] { return exitTweenDone_; }};
  }
  ShowFigure(false);
  _ScMtState = SchoolMasterAnim_MoveDirection::Hide;
  // A start requested while the figure was Active is still waiting for it to leave that state.
  // Without this stop it would bring the figure back once Hide is set.
  start_.Stop();
}

// ---- HUD button

void SchoolMasterButton::Awake() {
  // A button already assigned to the field wins; otherwise the one on this node is used.
  if (!_ButtonTrigger) _ButtonTrigger = GetNode()->GetComponent<UIButton>();
  if (UIButton* b = _ButtonTrigger.Get())
    b->onClick.Add(Event<>::Listener(this, &SchoolMasterButton::OnClick));
}

void SchoolMasterButton::OnClick() {
  // Channel 6 gets the pop-up with the purchase button, and the other channels get the one with
  // the ad alone.
  PopWindowManager::Instance().OpenWindow(ChannelString::GetChannelID() == 6
                                              ? PopWindowName::Pop_OpenSchoolMasterGP
                                              : PopWindowName::Pop_OpenSchoolMaster,
                                          {});
}

void SchoolMasterButton::OnEnable() {
  EventCentre::AddListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &SchoolMasterButton::OnStart));
  EventCentre::AddListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd,
      CallBack<SchoolMasterWorkEndArgs>(this, &SchoolMasterButton::OnEnd));
  EventCentre::AddListener<SchoolMasterAddTimeArgs>(
      GameEventType::SchoolMasterAddTime,
      CallBack<SchoolMasterAddTimeArgs>(this, &SchoolMasterButton::OnAdd));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &SchoolMasterButton::Refresh));
  // Catches up on changes made while the button was disabled and not listening.
  Refresh();
}

void SchoolMasterButton::OnDisable() {
  EventCentre::RemoveListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &SchoolMasterButton::OnStart));
  EventCentre::RemoveListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd,
      CallBack<SchoolMasterWorkEndArgs>(this, &SchoolMasterButton::OnEnd));
  EventCentre::RemoveListener<SchoolMasterAddTimeArgs>(
      GameEventType::SchoolMasterAddTime,
      CallBack<SchoolMasterAddTimeArgs>(this, &SchoolMasterButton::OnAdd));
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs,
                              CallBack<>(this, &SchoolMasterButton::Refresh));
}

void SchoolMasterButton::Refresh() {
  // Returning leaves the last display as it was. GetCountDown alone would answer 0 here and switch
  // the node off.
  if (!school::DocumentsReady()) return;
  int left = Master().GetCountDown();
  if (Node* on = _ShownIsOn.Get()) on->SetActive(left > 0);
  // Owning the permanent master is enough for the ∞ sign, whatever his switch says, while the node
  // above follows the countdown alone.
  school::SetText(_CountDown.Get(),
                  SchoolMasterCtrl::_State().IsEternalSchoolMaster ? "∞" : CountdownText(left));
}

// ---- pop-ups

void Pop_OpenSchoolMaster::AskReward(PopWindowBase* closePop) {
  // Read once, so the length tested against the limit is the length paid out after the ad.
  int time = Master().GetRewardAddMasterDuration();
  if (!Master().CanAddWorkTime(time)) {
    Master().MsgAddWorkTimeLimited();
    return;
  }
  // The ad finishes later, when the pop-up may be gone, so the callback holds a Ref and asks it
  // again before closing.
  Ref<PopWindowBase> pop(closePop);
  AdPlayManager::Instance().PlayReward(
      [pop, time] {
        if (PopWindowBase* p = pop.Get()) p->CloseSelf();
        // Runs whether or not the pop-up still exists. AddWorkdTime tests the limit once more
        // against the time left by then.
        SchoolMasterCtrl::Instance().AddWorkdTime(time);
      },
      PlayRewardArgs(school::Lang("GA.1001.EventValue.1019")));
}

void Pop_OpenSchoolMaster::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* b = _RewardButton.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_OpenSchoolMaster::OnReward));
}

void Pop_OpenSchoolMaster::Open() {
  PopWindowBase::Open();
  // The style is picked at opening, 1 if he is working and 0 if not, and work that starts or ends
  // later does not change it here.
  int style = Master()._IsSchoolMasterWorking ? 1 : 0;
  for (auto& diff : _DiffStyles)
    if (DisplayChildSwitchTool* s = diff.Get()) s->Display(style);
  school::SetText(
      _OpenContentText.Get(),
      school::LangFormat("UI_PopOpenSchoolMaster_FirstOpen_Content_Format1", {RewardSecondsText()}));
  school::SetText(
      _ContinueContentText.Get(),
      school::LangFormat("UI_PopOpenSchoolMaster_Continue_Content_Format1", {RewardSecondsText()}));
}

void Pop_OpenSchoolMasterGP::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* b = _RewardButton.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_OpenSchoolMasterGP::OnReward));
  if (UIButton* b = _PurchaseButton.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_OpenSchoolMasterGP::OnPurchase));
  if (UIToggle* t = _EternalActiveToggle.Get())
    t->onValueChanged.Add(Event<bool>::Listener(this, &Pop_OpenSchoolMasterGP::OnToggle));
}

void Pop_OpenSchoolMasterGP::Open() {
  PopWindowBase::Open();
  // Ownership is tested before the working flag, so an owner gets NoAds even while work is
  // running. OnReward and OnToggle both rely on that state.
  if (SchoolMasterCtrl::_State().IsEternalSchoolMaster) {
    _RewardState = Pop_OpenSchoolMasterGP_RewardState::NoAds;
    _PurchaseState = Pop_OpenSchoolMasterGP_PurchaseState::Purchased;
  } else {
    _PurchaseState = Pop_OpenSchoolMasterGP_PurchaseState::NotPurchase;
    _RewardState = Master()._IsSchoolMasterWorking ? Pop_OpenSchoolMasterGP_RewardState::Continue
                                                   : Pop_OpenSchoolMasterGP_RewardState::FirstOpen;
  }
  if (DisplayObjectGroup* g = _DifPopStyle_Purchase.Get()) g->Display(_PurchaseState);
  if (DisplayObjectGroup* g = _DifPopStyle_RewardBtn.Get()) g->Display(_RewardState);
  school::SetText(_FirstOpenDesc.Get(), school::LangFormat("UI_PopOpenSchoolMaster_FirstOpen_Content_Format1",
                                                           {RewardSecondsText()}));
  school::SetText(_ContinueDesc.Get(), school::LangFormat("UI_PopOpenSchoolMaster_Continue_Content_Format1",
                                                          {RewardSecondsText()}));
  school::SetText(
      _NoAdsDesc.Get(),
      school::LangFormat("UI_PopOpenSchoolMaster_Eternal_Toggle_Content_Format1", {RewardSecondsText()}));
  // With no IAPManager the price is shown empty instead of following a null pointer.
  std::string price = IAPManager::Instance() ? IAPManager::Instance()->GetProdectPrice("10") : std::string();
  school::SetText(_Price.Get(), price);
}

// The toggle takes the effective switch. Before the purchase that switch reads off, and storing it then would
// leave the paid master switched off: the stored switch is written only once the master is bought.
void Pop_OpenSchoolMasterGP::SyncToggle(bool value) {
  _ToggleIsOn = value;
  if (UIToggle* t = _EternalActiveToggle.Get()) t->Toggle(value);
  if (SchoolMasterCtrl::_State().IsEternalSchoolMaster) Master().SetEternalActive(value);
}

void Pop_OpenSchoolMasterGP::OnEnable() {
  SyncToggle(SchoolMasterCtrl::_State()._SchoolMasterEternalActive());
  EventCentre::AddListener<OnIAPPurchaseSucArgs>(
      GameEventType::OnIAPPurchaseSuc,
      CallBack<OnIAPPurchaseSucArgs>(this, &Pop_OpenSchoolMasterGP::OnPurchased));
}

void Pop_OpenSchoolMasterGP::OnDisable() {
  EventCentre::RemoveListener<OnIAPPurchaseSucArgs>(
      GameEventType::OnIAPPurchaseSuc,
      CallBack<OnIAPPurchaseSucArgs>(this, &Pop_OpenSchoolMasterGP::OnPurchased));
}

void Pop_OpenSchoolMasterGP::OnPurchased(OnIAPPurchaseSucArgs&) { SyncToggle(true); }

void Pop_OpenSchoolMasterGP::OnToggle(bool isOn) {
  // Before the purchase there is nothing to switch, so a change is kept only once Open has chosen
  // NoAds.
  if (_RewardState == Pop_OpenSchoolMasterGP_RewardState::NoAds) _ToggleIsOn = isOn;
}

void Pop_OpenSchoolMasterGP::OnClose() {
  PopWindowBase::OnClose();
  SchoolMasterState& state = SchoolMasterCtrl::_State();
  // Closing with the toggle as the save already has it sends no event and shows no message.
  if (!state.IsEternalSchoolMaster || state._SchoolMasterEternalActive() == _ToggleIsOn) return;
  Master().SetEternalActive(_ToggleIsOn);
  school::ToastCenter(school::Lang(_ToggleIsOn ? "Msg_SchoolMaster_Eternal_Toggle_True"
                                               : "Msg_SchoolMaster_Eternal_Toggle_False"));
}

void Pop_OpenSchoolMasterGP::OnReward() {
  // The click listener stays attached in every reward state, so an owner's tap has to be turned
  // away here.
  if (_RewardState == Pop_OpenSchoolMasterGP_RewardState::NoAds) return;
  Pop_OpenSchoolMaster::AskReward(this);
}

void Pop_OpenSchoolMasterGP::OnPurchase() {
  // This is the product whose price Open displays. The ID is a number here and text there, so the
  // two must change together.
  IAPCtrl::Instance().Purchase(10);
  CloseSelf();
}

}  // namespace chalk
