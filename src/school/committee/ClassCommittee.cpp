/*
 * Runs the class committee's patrol on a stock of seconds held in the player data, with the button
 * and pop-ups that show and extend it. A pop-up's reward callback adds time;
 * ClassCommittee::Update sees it above zero, starts the patrol, counts the time down and ends the
 * patrol at zero. The button polls the same data for its clock. The static
 * IsClassCommitteePatroling tells the pop-ups whether to offer a start or an extension.
 * Pop_ClassCommitteeGP adds a purchase and a switch that is stored on closing.
 */
#include "school/committee/ClassCommittee.h"

#include <algorithm>
#include <cmath>

#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/timers/TimerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdPlayManager.h"
#include "monetization/iap/IAPCtrl.h"
#include "monetization/iap/IAPManager.h"
#include "school/common/School.h"
#include "sdk/tools/Tools.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(ClassCommittee);
REGISTER_COMPONENT(ClasscommitteeButton);
REGISTER_COMPONENT(Pop_ClassCommittee);
REGISTER_COMPONENT(Pop_ClassCommitteeGP);

// ---- the figure ----

float ClassCommittee::_TimeRemain() { return school::Player().Get_ClassCommitteePatrolTimeRemain(); }
// The time lives in the player data and not in the figure, so it outlasts the figure being
// disabled and the button can read it too.
void ClassCommittee::SetTimeRemain(float seconds) {
  school::Player().Set_ClassCommitteePatrolTimeRemain(seconds);
}

void ClassCommittee::OnAwake() {
  if (DisplayChildSwitchTool* toggle = toggleState.Get()) toggle->Display(0);
}

void ClassCommittee::OnEnable() {
  SetPause(false);
  EventCentre::AddListener(GameEventType::OnAddCmTime_NoArgs, CallBack<>(this, &ClassCommittee::Nothing));
  PatrolStart();
}

void ClassCommittee::OnDisable() {
  SetPause(true);
  EventCentre::RemoveListener(GameEventType::OnAddCmTime_NoArgs, CallBack<>(this, &ClassCommittee::Nothing));
}

void ClassCommittee::PatrolStart() {
  // Makes the call harmless while a patrol runs, which Update relies on, as it calls this every
  // frame while time remains.
  if (IsActive || !school::DocumentsReady() || _TimeRemain() <= 0) return;
  GetNode()->SetAnchoredPosition(patrolRight);
  // The goal equals the starting point on purpose: the first Step finds the figure at the right
  // end and sends it left.
  currentPatrolDestination = patrolRight;
  currentState = 0;
  // Patrol loops without end, so an earlier routine has to be stopped or two of them would write
  // currentState.
  patrol_.Stop();
  patrol_ = routines_.Start(Patrol());
  // A patrol may restart within the second after the last one ended. Without this the pending
  // timer would clear the patrolling flag and switch the display back in the middle of the new
  // patrol.
  TimerManager::Instance().BreakTimer(TIMEOUT_KEY_NAME);
  IsActive = true;
  IsClassCommitteePatroling = true;
  EventCentre::Broadcast(GameEventType::OnPatrolStart_NoArgs);
}

// Ends in two stages: the closing display shows at once, and a second later the flag falls and the
// finish event goes out. Until then the pop-ups still treat the patrol as running.
void ClassCommittee::PatrolFinish() {
  if (!IsActive) return;
  IsActive = false;
  if (DisplayChildSwitchTool* toggle = toggleState.Get()) toggle->Display(2);
  Ref<ClassCommittee> self(this);
  TimerManager::Instance().AddTimer(TIMEOUT_KEY_NAME, 1, [self] {
    // The flag and the event do not depend on the figure, so they are handled even if it has gone;
    // only the display needs it.
    IsClassCommitteePatroling = false;
    EventCentre::Broadcast(GameEventType::OnPatrolFinish_NoArgs);
    if (ClassCommittee* figure = self.Get())
      if (DisplayChildSwitchTool* toggle = figure->toggleState.Get()) toggle->Display(0);
  });
}

// Only sets the state over time; Step does the moving. The figure walks in state 0 and stands in
// states 1 to 3, which last one second, one second and a random while.
StepRoutine ClassCommittee::Patrol() {
  if (DisplayChildSwitchTool* toggle = toggleState.Get()) toggle->Display(1);
  while (true) {
    currentState = 0;
    co_await WaitSeconds{static_cast<float>(school::RandomInt(3, 5))};
    currentState = 1;
    co_await WaitSeconds{1};
    currentState = 2;
    co_await WaitSeconds{1};
    currentState = 3;
    co_await WaitSeconds{static_cast<float>(school::RandomInt(1, 3))};
  }
}

void ClassCommittee::Step() {
  if (DisplayChildSwitchTool* sheet = walkStateSheet.Get()) sheet->Display(currentState);
  Node* node = GetNode();
  glm::vec2 at = node->AnchoredPosition();
  if (currentState == 0) {
    glm::vec2 towards = currentPatrolDestination - at;
    float distance = std::sqrt(towards.x * towards.x + towards.y * towards.y);
    // moveSpeed is the distance per call. The last piece snaps to the goal, which prevents
    // overshooting and also avoids dividing by a distance of 0. With speed 3, a figure 2 away
    // lands exactly on the goal.
    at = distance <= moveSpeed ? currentPatrolDestination : at + towards / distance * moveSpeed;
    node->SetAnchoredPosition(at);
  }
  // Turning depends on x alone and runs in every state. The mirrored scale makes the figure face
  // the end it will walk to next.
  if (at.x <= patrolLeft.x) {
    currentPatrolDestination = patrolRight;
    node->SetLocalScale({-1, 1});
  } else if (at.x >= patrolRight.x) {
    currentPatrolDestination = patrolLeft;
    node->SetLocalScale({1, 1});
  }
}

void ClassCommittee::Update() {
  if (!school::DocumentsReady()) return;
  // Ticked before the activity check, so a routine's waits advance here whether or not a patrol is
  // active.
  routines_.Tick();
  // Time added while no patrol is running starts one from here, without the pop-up having to know
  // the figure.
  if (_TimeRemain() > 0) PatrolStart();
  if (!IsActive) return;
  Step();
  // A pause holds the remaining time but does not skip the checks around it.
  if (!IsPaused()) SetTimeRemain(_TimeRemain() - school::DeltaTime());
  if (_TimeRemain() <= 0) {
    // The last subtraction usually goes below zero, for example 0.01 - 0.016, so the stored value
    // is set to exactly 0 before the patrol ends.
    SetTimeRemain(0);
    PatrolFinish();
  }
}

// ---- button ----

void ClasscommitteeButton::Awake() {
  if (!_Button) _Button = GetNode()->GetComponent<UIButton>();
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &ClasscommitteeButton::OnClick));
}

void ClasscommitteeButton::OnEnable() {
  UpdateClassCommitteeTimeRemain();
  Ref<ClasscommitteeButton> self(this);
  // Polls ten times a second, so the clock needs no event when time is added or used up. The Ref
  // guards a tick that comes after the button has gone.
  TimerManager::Instance().AddTimerRepeat("CM_UI_UPDATE", 0.1f, [self] {
    if (ClasscommitteeButton* button = self.Get()) button->UpdateClassCommitteeTimeRemain();
  });
}

void ClasscommitteeButton::OnDisable() { TimerManager::Instance().Destroy("CM_UI_UPDATE"); }

void ClasscommitteeButton::ToggleClassCommittee(bool isOn) {
  // Switches the first child and not the button's own node, so the button stays clickable when no
  // time is left. A node without children is left alone.
  if (GetNode()->ChildCount() > 0 && GetNode()->Child(0)->ActiveSelf() != isOn)
    GetNode()->Child(0)->SetActive(isOn);
}

void ClasscommitteeButton::UpdateClassCommitteeTimeRemain() {
  if (!school::DocumentsReady()) return;
  PlayerData& player = school::Player();
  // A bought committee has no countdown: the sign shows while its switch is on, and the seconds
  // are not looked at.
  if (player.Get_IsClassCommitteeEternal()) {
    bool on = player.Get_ClassCommitteeEternalActive();
    ToggleClassCommittee(on);
    if (on) school::SetText(partrolRemain.Get(), "∞");
    return;
  }
  // Fractions are cut off, so the clock already disappears when less than one second is left.
  int s = static_cast<int>(player.ClassCommitteePatrolTimeRemain);
  if (s <= 0) {
    ToggleClassCommittee(false);
    return;
  }
  ToggleClassCommittee(true);
  // Pads to two digits: 125 seconds gives 2 and 5, shown as "02:05". Minutes are not split into
  // hours, so 3600 seconds reads "60:00".
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  school::SetText(partrolRemain.Get(), two(s / 60) + ":" + two(s % 60));
}

void ClasscommitteeButton::OnClick() {
  // The channel picks the window: 6 gets the one with the purchase, and other channels the plain
  // one.
  PopWindowManager::Instance().OpenWindow(ChannelString::GetChannelID() == 6
                                              ? PopWindowName::Pop_ClassCommitteeGP
                                              : PopWindowName::Pop_ClassCommittee,
                                          {});
}

// ---- offers ----

void Pop_ClassCommittee::AskForTime() {
  AdPlayManager::Instance().PlayReward(
      [] {
        // Time is granted inside the callback, not when the button is pressed. Bonus 1005 counts
        // in seconds: a configured 60 with a bonus of 10 adds 70.
        school::Player().AddCmTime(school::Config().ClassCommitteePatrolTime + school::Bonus(1005));
        EventCentre::Broadcast(GameEventType::OnAddCmTimeFromPop_NoArgs);
      },
      PlayRewardArgs("GA.1001.EventValue.1004"));
}

void Pop_ClassCommittee::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = mainBtn.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_ClassCommittee::OnMain));
}

void Pop_ClassCommittee::Open() {
  PopWindowBase::Open();
  // Chosen anew at each opening, since a patrol may have begun or ended since the last one.
  // Buttons and texts use the same index so that they match.
  int style = ClassCommittee::IsClassCommitteePatroling ? 1 : 0;
  if (DisplayChildSwitchTool* s = btnStyle.Get()) s->Display(style);
  if (DisplayChildSwitchTool* s = textStyle.Get()) s->Display(style);
  std::string seconds = school::FloatText(school::Config().ClassCommitteePatrolTime);
  school::SetText(textIntroduce.Get(), school::Lang("1.学生学习效率x2") + "\n" +
                                           school::Lang("2.学生不会睡觉") + "\n" +
                                           school::LangFormat("3.持续时间{0}秒", {seconds}));
  school::SetText(textProlong.Get(),
                  school::LangFormat("班委当前激活中，是否延长班委激活时间（延长{0}秒）", {seconds}));
}

void Pop_ClassCommittee::OnMain() {
  CloseSelf();
  AskForTime();
}

// An empty price or "0" gives an empty text. A bare number gets a dollar sign, so "4.99" becomes
// "$4.99", while a price with any other character, such as "€4.99", is shown as it came.
std::string Pop_ClassCommitteeGP::PriceText(const std::string& price) {
  if (price.empty() || price == "0") return {};
  bool bare =
      std::all_of(price.begin(), price.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  return bare ? "$" + price : price;
}

void Pop_ClassCommitteeGP::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* b = _MainBtn.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_ClassCommitteeGP::OnMain));
  if (UIButton* b = _PurchaseBtn.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_ClassCommitteeGP::OnPurchase));
  if (UIToggle* t = _EternalActiveToggle.Get())
    t->onValueChanged.Add(Event<bool>::Listener(this, &Pop_ClassCommitteeGP::OnToggle));
}

// The toggle starts at the switch in effect, without writing it: opening and closing changes nothing.
void Pop_ClassCommitteeGP::OnEnable() {
  _ToggleIsOn = school::Player().Get_ClassCommitteeEternalActive();
  if (UIToggle* t = _EternalActiveToggle.Get()) t->Toggle(_ToggleIsOn);
  EventCentre::AddListener<OnIAPPurchaseSucArgs>(
      GameEventType::OnIAPPurchaseSuc,
      CallBack<OnIAPPurchaseSucArgs>(this, &Pop_ClassCommitteeGP::OnPurchased));
}

void Pop_ClassCommitteeGP::OnDisable() {
  EventCentre::RemoveListener<OnIAPPurchaseSucArgs>(
      GameEventType::OnIAPPurchaseSuc,
      CallBack<OnIAPPurchaseSucArgs>(this, &Pop_ClassCommitteeGP::OnPurchased));
}

void Pop_ClassCommitteeGP::OnPurchased(OnIAPPurchaseSucArgs&) {
  // Takes over the stored switch after a purchase. Otherwise OnClose would compare against the
  // value from before and could write the old one back.
  _ToggleIsOn = school::Player().Get_ClassCommitteeEternalActive();
  if (UIToggle* t = _EternalActiveToggle.Get()) t->Toggle(_ToggleIsOn);
}

void Pop_ClassCommitteeGP::Open() {
  PopWindowBase::Open();
  PlayerData& player = school::Player();
  // Both states are set together: a bought committee needs no ad, and otherwise the ad text
  // depends on whether a patrol is running. OnMain and OnToggle go by this state later.
  if (player.Get_IsClassCommitteeEternal()) {
    _PurchaseState = Pop_ClassCommitteeGP_PurchaseState::Purchased;
    _RewardState = Pop_ClassCommitteeGP_RewardState::NoAds;
  } else {
    _PurchaseState = Pop_ClassCommitteeGP_PurchaseState::NotPurchase;
    _RewardState = ClassCommittee::IsClassCommitteePatroling ? Pop_ClassCommitteeGP_RewardState::Continue
                                                             : Pop_ClassCommitteeGP_RewardState::FirstOpen;
  }
  if (DisplayObjectGroup* g = _PurchaseDiff.Get()) g->Display(_PurchaseState);
  if (DisplayObjectGroup* g = _RewardDiff.Get()) g->Display(_RewardState);
  std::string seconds = school::FloatText(school::Config().ClassCommitteePatrolTime);
  school::SetText(_FirstOpenDecs.Get(),
                  school::LangFormat("Pop_ClassCommittee_FirstOpen_Content_Format1", {seconds}));
  school::SetText(_ContinueDecs.Get(),
                  school::LangFormat("Pop_ClassCommittee_Continue_Content_Format1", {seconds}));
  school::SetText(_NoAdsDecs.Get(), school::Lang("Pop_ClassCommittee_Eternal_Toggle_Content"));
  // Shows the price of product 9, the same product that OnPurchase buys, so the two ids have to
  // change together.
  school::SetText(_EternalPurchasePrice.Get(), PriceText(IAPManager::Instance()->GetProdectPrice("9")));
}

void Pop_ClassCommitteeGP::OnMain() {
  // Once the committee is bought, the main button asks for no ad and just closes the window.
  if (_RewardState != Pop_ClassCommitteeGP_RewardState::NoAds) Pop_ClassCommittee::AskForTime();
  CloseSelf();
}

void Pop_ClassCommitteeGP::OnPurchase() {
  IAPCtrl::Instance().Purchase(9);
  CloseSelf();
}

void Pop_ClassCommitteeGP::OnToggle(bool isOn) {
  // Toggle events before the purchase are ignored, so _ToggleIsOn keeps the value read from the
  // player data.
  if (_RewardState == Pop_ClassCommitteeGP_RewardState::NoAds) _ToggleIsOn = isOn;
}

// The switch is written only once the committee is bought, and only when the player changed it.
void Pop_ClassCommitteeGP::OnClose() {
  // Read before the base call, so the test below judges the window as it was on entry, and closing
  // a window that was not open writes nothing.
  bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  PlayerData& player = school::Player();
  if (!player.Get_IsClassCommitteeEternal() || player.Get_ClassCommitteeEternalActive() == _ToggleIsOn)
    return;
  player.Set_ClassCommitteeEternalActive(_ToggleIsOn);
  // Reached only after a real change, so the player gets no message for closing the window
  // untouched.
  school::ToastCenter(school::Lang(_ToggleIsOn ? "Msg_ClassCommittee_Eternal_Toggle_True"
                                               : "Msg_ClassCommittee_Eternal_Toggle_False"));
}

}  // namespace chalk
