/*
 * Pays income for the time away and runs the plane that offers an hour of it. The income pop-up
 * holds an unpaid amount from SetData until OnClose, so closing is what pays, not a button
 * handler. AwardPlane is a state machine ticked by Update: CD leads to Flying, then FlyOut, then
 * CD again, or to Null once the day's uses are spent. AwardPlaneAnim moves the plane with two
 * routine runners: one picks destinations and waits for arrived_, the other takes the steps and
 * sets it.
 */
#include "school/offline/Offline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/economy/EconomyHooks.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/numbers/BigDecimal.h"
#include "core/saves/DailyDatas.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdPlayManager.h"
#include "school/common/School.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(Pop_OffLineBonus);
REGISTER_COMPONENT(AwardPlaneAnim);
REGISTER_COMPONENT(AwardPlane);
REGISTER_COMPONENT(Pop_PlaneBonus);
REGISTER_COMPONENT(Pop_StudentRetrieve);

// ---- offline income ----

void Pop_OffLineBonus::Offer(int minutes) {
  auto& pops = PopWindowManager::Instance();
  // While it is open, a later check adds its minutes to the unpaid amount instead of replacing it.
  if (auto* open = dynamic_cast<Pop_OffLineBonus*>(pops.FindPop(PopWindowName::Pop_OffLineBonus));
      open && open->IsOpen) {
    int limit = school::Config().LimitOutlineBonus;
    // With a limit of 120, 100 minutes on offer and 30 new ones, the sum of 130 is cut to 120. A
    // limit of zero or less means no cap.
    int total = open->_offLineMinu + minutes;
    if (limit > 0) total = std::min(total, limit);
    open->SetData(total);
    return;
  }
  pops.OpenWindow(PopWindowName::Pop_OffLineBonus, ExcuteOnPopCreate::Lambda([minutes](PopWindowBase* pop) {
                    if (auto* offline = dynamic_cast<Pop_OffLineBonus*>(pop)) offline->SetData(minutes);
                  }));
}

void Pop_OffLineBonus::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* b = _singleBonus.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_OffLineBonus::OnSingle));
  if (UIButton* b = _doubleBonus.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_OffLineBonus::OnDouble));
}

// Only prepares the payment. The amount is worked out afresh from the minutes given, so a second
// call replaces the first, and Offer has to pass the whole total.
void Pop_OffLineBonus::SetData(int offLineMinu) {
  _offLineMinu = offLineMinu;
  _basicBonus = PlayerDataCtrl::Instance().GetOffLineBonusValue(offLineMinu);
  RefreshTexts();
}

void Pop_OffLineBonus::RefreshTexts() {
  // Empty means nothing waits to be paid: SetData has not run yet, or OnClose has cleared the
  // amount.
  if (_basicBonus.empty()) return;
  // The minutes are the ones that pay (capped), so the line says how long the class studied, not how long the
  // player was away.
  std::string studied =
      school::LangFormat("{0}h:{1}m", {std::to_string(_offLineMinu / 60), std::to_string(_offLineMinu % 60)});
  // 125 minutes read as 2h:5m; the minutes are not padded with a zero.
  school::SetText(_textOffline.Get(), school::LangFormat("同学们自习了{0}", {studied}));
  school::SetText(_textBonus.Get(), "x" + BigDecimal::ToScientific(_basicBonus));
}

void Pop_OffLineBonus::OnSingle() {
  EventCentre::Broadcast(GameEventType::AD_OffLine, AD_OffLineArgs(false));
  CloseSelf();
}

void Pop_OffLineBonus::OnDouble() {
  // The reward callback may come when the pop-up is gone, so it holds a Ref and does nothing if
  // that has become null.
  Ref<Pop_OffLineBonus> self(this);
  AdPlayManager::Instance().PlayReward(
      [self] {
        Pop_OffLineBonus* pop = self.Get();
        if (!pop) return;
        pop->CloseSelf();
        pop->bonusScale = 2;
        EventCentre::Broadcast(GameEventType::AD_OffLine, AD_OffLineArgs(true));
      },
      PlayRewardArgs("GA.1001.EventValue.1009"));
}

void Pop_OffLineBonus::OnClose() {
  // Read before the base call, which may change IsOpen. The early return below keeps a second
  // OnClose from paying again.
  bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  PlayerDataCtrl::Instance().GetOfflineBonus(_basicBonus, bonusScale);
  // The pop-up can be offered again, so neither the scale nor the paid amount may carry over to
  // the next offer.
  bonusScale = 1;
  _basicBonus.clear();
}

// ---- the plane's flight ----

void AwardPlaneAnim::NewDestination() {
  // The random point is in world space, but MoveTowards compares it with the plane's anchored
  // position, so it is converted to the parent's space. Without a zone the old destination stays.
  if (Node* zone = _MoveZone.Get())
    _Desination = GetNode()->Parent()
                      ? GetNode()->Parent()->WorldToLocal(ExtendMethod::GetRandomWorldPoint(zone))
                      : ExtendMethod::GetRandomWorldPoint(zone);
}

// Takes one step per tick of fixedRoutines_. Running out of budget counts as arriving, so a plane
// that circles its target cannot hold up the routine waiting for it. A budget of 99 allows 98
// steps, 294 units at the default speed of 3.
StepRoutine AwardPlaneAnim::MoveTowards(int budget) {
  Node* node = GetNode();
  while (true) {
    glm::vec2 at = node->AnchoredPosition();
    if (glm::length(_Desination - at) <= _CheckRadius || --budget <= 0) break;
    float angle = glm::radians(node->LocalRotation());
    // Rotation 0 points up and 90 points left; the atan2 below is the inverse of this.
    glm::vec2 u{-std::sin(angle), std::cos(angle)};
    float k = std::clamp(school::DeltaTime() * 0.01f, 0.0f, 1.0f);
    // Blends the unit heading with the full offset to the target, so a distant target turns the
    // plane faster. With a delta of 0.02, k is 0.0002; a target 300 units to the side adds 0.06
    // sideways, a turn of about 3.4 degrees.
    glm::vec2 v = u + (_Desination - at - u) * k;
    float length = glm::length(v);
    if (length > 1e-5f) {
      v /= length;
      node->SetLocalRotation(glm::degrees(std::atan2(-v.x, v.y)));
    }
    node->SetAnchoredPosition(at + u * _MoveSpeed);
    co_await WaitFrames{1};
  }
  arrived_ = true;
}

// The plane starts on the entry point with that point as its destination, so the first leg ends at
// once and the loop goes on to a random one. The loop has no end of its own; Play and Hide stop
// it.
StepRoutine AwardPlaneAnim::MoveSchedule() {
  GetNode()->SetActive(true);
  if (Node* entry = _InOutPos.Get()) {
    _Desination = entry->AnchoredPosition();
    GetNode()->SetAnchoredPosition(_Desination);
  }
  while (true) {
    // Must be cleared before the steps start: a leftover true would end the wait at once.
    arrived_ = false;
    fixedRoutines_.StopAll();
    fixedRoutines_.Start(MoveTowards(99));
    co_await WaitUntil{[this] { return arrived_; }};
    NewDestination();
  }
}

// The callback is taken by value because the routine outlives the call that started it. It runs
// last, after the node is inactive.
StepRoutine AwardPlaneAnim::HideSchedule(bool flyOut, std::function<void()> callBack) {
  if (flyOut) {
    if (Node* entry = _InOutPos.Get()) _Desination = entry->AnchoredPosition();
    arrived_ = false;
    fixedRoutines_.StopAll();
    fixedRoutines_.Start(MoveTowards(300));
    co_await WaitUntil{[this] { return arrived_; }};
  }
  GetNode()->SetActive(false);
  if (callBack) callBack();
}

void AwardPlaneAnim::Play() {
  hide_.Stop();
  move_.Stop();
  fixedRoutines_.StopAll();
  GetNode()->SetActive(true);
  move_ = routines_.Start(MoveSchedule());
}

// Stopping hide_ also drops the callback of a flight out still under way. Without flyOut, the new
// callback runs before this method returns.
void AwardPlaneAnim::Hide(bool flyOut, std::function<void()> callBack) {
  move_.Stop();
  fixedRoutines_.StopAll();
  hide_.Stop();
  if (!flyOut) {
    if (GetNode()->ActiveSelf()) GetNode()->SetActive(false);
    if (callBack) callBack();
    return;
  }
  // The hidden plane still travels to the entry point: its routines run on its parent's clock.
  hide_ = routines_.Start(HideSchedule(flyOut, std::move(callBack)));
}

// ---- the plane ----

void AwardPlane::OnEnable() {
  if (UIButton* plane = _Plane.Get()) plane->onClick.Add(Event<>::Listener(this, &AwardPlane::OnClickPlane));
}

void AwardPlane::OnDisable() {
  if (UIButton* plane = _Plane.Get())
    plane->onClick.Remove(Event<>::Listener(this, &AwardPlane::OnClickPlane));
}

void AwardPlane::Update() {
  // The plane's own node hides while it waits; its routines are driven from here.
  if (AwardPlaneAnim* anim = _PlaneAnim.Get(); anim && !anim->GetNode()->ActiveInHierarchy()) {
    // Both ticks are needed: Update checks for arrival and FixedUpdate moves the plane. Without
    // them a hidden flight out would never end, and its callback would not return AwardPlane to
    // CD.
    anim->Update();
    anim->FixedUpdate();
  }
  const float dt = school::DeltaTime();
  switch (_PlaneState) {
    case PlaneState::CD:
      _AppearTimer -= dt;
      if (_AppearTimer <= 0) Appear();
      break;
    case PlaneState::Flying:
      _Life -= dt;
      if (_Life <= 0) FlyOut();
      break;
    default:
      break;
  }
}

void AwardPlane::Appear() {
  auto& documents = LocalDataCtrl::Instance();
  // Missing daily data counts as no uses. With a limit of 6, a count of 5 still lets the plane
  // appear; 6 leads to Null, which Update does not act on.
  int used = documents._DailyDatas ? documents._DailyDatas->_DailyPlane.UsedTimes : 0;
  if (used < _LimitTime) {
    _Life = MaxLifeTime;
    if (AwardPlaneAnim* anim = _PlaneAnim.Get()) anim->Play();
    _PlaneState = PlaneState::Flying;
  } else {
    _PlaneState = PlaneState::Null;
  }
}

// The wait for the next plane starts only when the flight out has ended, since the callback sets
// the timer.
void AwardPlane::FlyOut() {
  _PlaneState = PlaneState::FlyOut;
  Ref<AwardPlane> self(this);
  if (AwardPlaneAnim* anim = _PlaneAnim.Get())
    anim->Hide(true, [self] {
      if (AwardPlane* plane = self.Get()) {
        plane->_AppearTimer = MaxApearTime;
        plane->_PlaneState = PlaneState::CD;
      }
    });
}

void AwardPlane::OnClickPlane() {
  if (AwardPlaneAnim* anim = _PlaneAnim.Get()) anim->Hide(false, nullptr);
  if (_PlaneState != PlaneState::Flying && _PlaneState != PlaneState::FlyOut) return;
  Ref<AwardPlane> self(this);
  auto* pop = PopWindowManager::Instance().OpenWindow<PopWindowBase>(PopWindowName::Pop_PlaneBonus);
  if (!pop) return;
  // The use is counted when the offer closes, whether or not the bonus was taken. FlyOut then
  // sends the hidden plane back to the entry point and restarts the cycle.
  pop->onCloseDoOnce.Add(Event<>::Listener::Lambda([self] {
    auto& documents = LocalDataCtrl::Instance();
    if (documents._DailyDatas) documents._DailyDatas->_DailyPlane.AddUseTime();
    if (AwardPlane* plane = self.Get()) plane->FlyOut();
  }));
}

// ---- the plane's offer ----

void Pop_PlaneBonus::Open() {
  PopWindowBase::Open();
  // Sixty minutes of income, fixed here so that the amount shown is the amount OnDouble pays.
  _WillGetBonus = PlayerDataCtrl::Instance().GetOffLineBonusValue(60);
  school::SetText(_BonusText.Get(), "x" + BigDecimal::ToScientific(_WillGetBonus));
  auto& documents = LocalDataCtrl::Instance();
  int used = documents._DailyDatas ? documents._DailyDatas->_DailyPlane.UsedTimes : 0;
  // This offer is not counted until it closes, so the first of the day shows 6, and 2 earlier uses
  // show 4. The 6 repeats AwardPlane::_LimitTime; change both together.
  school::SetText(_RemainClaimTimes.Get(),
                  school::LangFormat("今日剩余领取次数：{0}", {std::to_string(std::max(1, 6 - used))}));
}

void Pop_PlaneBonus::OnEnable() {
  if (UIButton* b = _SingleBonus.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_PlaneBonus::OnSingle));
  if (UIButton* b = _DoubleBonus.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_PlaneBonus::OnDouble));
}

void Pop_PlaneBonus::OnDisable() {
  if (UIButton* b = _SingleBonus.Get()) b->onClick.Remove(Event<>::Listener(this, &Pop_PlaneBonus::OnSingle));
  if (UIButton* b = _DoubleBonus.Get()) b->onClick.Remove(Event<>::Listener(this, &Pop_PlaneBonus::OnDouble));
}

// The only button here that pays: OnSingle just closes. The bonus is added inside the reward
// callback, so nothing is paid before that runs.
void Pop_PlaneBonus::OnDouble() {
  Ref<Pop_PlaneBonus> self(this);
  AdPlayManager::Instance().PlayReward(
      [self] {
        Pop_PlaneBonus* pop = self.Get();
        if (!pop) return;
        PlayerDataCtrl::Instance().AppendLearnPoint(pop->_WillGetBonus, true);
        pop->CloseSelf();
      },
      PlayRewardArgs("GA.1001.EventValue.1022"));
}

}  // namespace chalk
