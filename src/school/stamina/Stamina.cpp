/*
 * Works out how stamina refills with time, pays the regained points while the HUD counter is
 * enabled, and offers stamina or keys for an ad. No running timer is stored: the save holds one
 * timestamp, and the points due are the whole cycles passed since then. UpdateHeartPoint pays
 * those points and moves the timestamp on, keeping the part of a cycle already waited. Each pop-up
 * lifts its matching HUD counter to the top while open, and the reward is paid from the ad's
 * callback.
 */
#include "school/stamina/Stamina.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/time/TimeHelp.h"
#include "core/utils/Countdown.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdPlayManager.h"
#include "school/common/Pops.h"
#include "school/common/School.h"
#include "sdk/tools/Tools.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(HpPanel);
REGISTER_COMPONENT(Pop_AwardByAds_HP);
REGISTER_COMPONENT(Pop_AwardByAds_Key);

// ---- arithmetic ----

int HPHelper::Now() { return TimeHelp::NowTimeStampTicks(); }
int HPHelper::GetHP() { return school::Player().heartPoint; }
// The cast cuts the bonus to whole points: a base of 30 with a bonus of 2.9 gives 32.
int HPHelper::GetMaxHP() { return school::Config().AutoRecoverMaxHp + static_cast<int>(school::Bonus(1002)); }

int HPHelper::GetRecoverCycle() {
  int cycle = static_cast<int>(school::Config().HpRecoverCycle);
  float b = school::Bonus(1001);
  // The bonus is a percentage taken off the cycle: 600 seconds with a bonus of 20 gives 600 - 120
  // = 480.
  int r = cycle - static_cast<int>(b * static_cast<float>(cycle) * 0.01f);
  // The floor of 60 seconds also keeps the divisions by the cycle away from zero: 600 with a bonus
  // of 95 gives 30 and becomes 60. A negative bonus cannot stretch the cycle past its configured
  // length.
  return r < 60 ? 60 : std::min(r, cycle);
}

// Zero or a negative argument stands for the current time.
int HPHelper::GetRecoverTimeStampPassBy(int now) { return (now <= 0 ? Now() : now) - GetRecoverTimeStamp(); }
// Dates the stamp back, so that passCycle seconds of the running cycle count as already waited.
void HPHelper::SetRecoverTimeStampFromCycle(int passCycle) {
  school::Player().lastRecoverHP_Timestamp = Now() - passCycle;
}
int HPHelper::GetRecoverTimeStamp() { return school::Player().lastRecoverHP_Timestamp; }

int HPHelper::GetFullHpNeedSecond() {
  int now = Now();
  int stamp = GetRecoverTimeStamp();
  // A stamp ahead of the clock would make the elapsed time negative. It is pulled back to now in
  // the save as well, so the wait starts afresh.
  if (stamp > now) {
    spdlog::error("体力恢复开始时间 超过了 当前时间 ，lastRecoverTime:{0} > nowTimeStamp:{1}", stamp, now);
    school::Player().lastRecoverHP_Timestamp = now;
    stamp = now;
  }
  int passed = now - stamp;
  int cycle = GetRecoverCycle();
  int done = passed / cycle;
  int missing = GetMaxHP() - GetHP() - done;
  if (missing <= 0) return 0;
  // The part of the running cycle already waited is taken off. With 26 of 30 points, a cycle of
  // 300 and 700 seconds passed, 2 points are due and 2 are missing, so 600 - 100 = 500 seconds
  // remain.
  return std::max(0, cycle * missing - (passed - cycle * done));
}

// ---- HUD counter ----

void HpPanel::OnEnable() {
  DataPannel::OnEnable();
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &HpPanel::UpdateHeartPoint));
  EventCentre::AddListener(GameEventType::OnChangeHP_NoArgs, CallBack<>(this, &HpPanel::UpdateHeartPoint));
  if (UIButton* plus = PlusHP.Get()) plus->onClick.Add(Event<>::Listener(this, &HpPanel::OpenPop));
  UpdateHeartPoint();
}

void HpPanel::OnDisable() {
  DataPannel::OnDisable();
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &HpPanel::UpdateHeartPoint));
  EventCentre::RemoveListener(GameEventType::OnChangeHP_NoArgs, CallBack<>(this, &HpPanel::UpdateHeartPoint));
  if (UIButton* plus = PlusHP.Get()) plus->onClick.Remove(Event<>::Listener(this, &HpPanel::OpenPop));
}

void HpPanel::OpenPop() { PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_AwardByAds_HP, {}); }

void HpPanel::UpdateHeartPoint() {
  if (!school::DocumentsReady()) return;
  int hp = HPHelper::GetHP(), max = HPHelper::GetMaxHP(), cycle = HPHelper::GetRecoverCycle();
  school::SetText(txtHeartPoint.Get(), std::to_string(hp));
  int now = HPHelper::Now();
  // The timer's label shows only while a point is on its way.
  if (Text* timer = txtRecoverTime.Get(); timer && timer->GetNode()->ActiveSelf() != (hp < max))
    timer->GetNode()->SetActive(hp < max);
  if (hp >= max) {
    school::SetText(txtRecoverTime.Get(), "");
    // At full stamina the stamp follows the clock, so the first point spent starts a whole cycle
    // instead of cashing in the time spent full.
    school::Player().lastRecoverHP_Timestamp = now;
    return;
  }
  int passed = now - HPHelper::GetRecoverTimeStamp();
  // With a cycle of 300 and 700 seconds passed, 100 belong to the running cycle, the label shows
  // 200 and 2 points are due.
  int passCycle = passed % cycle;
  int secs = std::max(0, cycle - passCycle);
  school::SetText(txtRecoverTime.Get(), RecoverCountdownText(secs));
  int gain = passed / cycle;
  if (gain <= 0) return;
  // Cycles beyond the maximum are lost: at 29 of 30, two finished cycles pay one point.
  gain = std::min(gain, max - hp);
  if (gain > 0) {
    // Moved before the points are paid. The stamina change event also runs this method, and a run
    // set off by AppendHp must not find the same cycles again.
    school::Player().lastRecoverHP_Timestamp = now - passCycle;
    PlayerDataCtrl::Instance().AppendHp(gain, false);
  }
}

// ---- stamina for an ad ----

void Pop_AwardByAds_HP::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* b = _Btn_Bonus_Ad.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_AwardByAds_HP::OnAd));
}

void Pop_AwardByAds_HP::OnEnable() {
  if (UIButton* b = _Purchase.Get()) {
    b->onClick.Add(Event<>::Listener(this, &Pop_AwardByAds_HP::OnShop));
    b->GetNode()->SetActive(ChannelString::GetChannelID() == 6);
  }
}

void Pop_AwardByAds_HP::OnDisable() {
  if (UIButton* b = _Purchase.Get()) b->onClick.Remove(Event<>::Listener(this, &Pop_AwardByAds_HP::OnShop));
}

void Pop_AwardByAds_HP::Open() {
  PopWindowBase::Open();
  school::SetRichText(_Txt_Bonus_Ad.Get(), "[HeartPoint] +" + std::to_string(school::Config().Bonus_Shop_Ad));
  if (Text* need = _Txt_Need.Get()) {
    // The line needs both a feature that opened the pop-up and a cost it named.
    const bool shown = !_ShopOpenInfo.initiativeOpen && _ShopOpenInfo.need > 0;
    need->GetNode()->SetActive(shown);
    // The step that asks names its price: a level's entry, a hint, a submission.
    const char* format = _ShopOpenInfo.openFrom == "解密提示"   ? "提示需要♥{0}，现有♥{1}"
                         : _ShopOpenInfo.openFrom == "提交线索" ? "提交需要♥{0}，现有♥{1}"
                                                                : "本关需要♥{0}，现有♥{1}";
    if (shown)
      school::SetText(need, school::LangFormat(format, {std::to_string(_ShopOpenInfo.need),
                                                        std::to_string(HPHelper::GetHP())}));
  }
  if (HpPanel* panel = HpPanel::Instance())
    if (auto* floating = panel->GetNode()->GetComponent<UILayerFloat>()) floating->FloatToTop(true);
}

void Pop_AwardByAds_HP::OnClose() {
  // Read before the base class closes the window. The shared info is static and may already be
  // filled for the next opening, so closing a pop-up that was not open must not reset it.
  bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  _ShopOpenInfo.Reset();
  if (HpPanel* panel = HpPanel::Instance())
    if (auto* floating = panel->GetNode()->GetComponent<UILayerFloat>()) floating->FloatToTop(false);
}

void Pop_AwardByAds_HP::OnAd() {
  // Copied now because OnClose resets the shared info, and the callback may run after that.
  bool initiative = _ShopOpenInfo.initiativeOpen;
  Ref<Pop_AwardByAds_HP> self(this);
  AdPlayManager::Instance().PlayReward(
      [self, initiative] {
        if (initiative)
          EventCentre::Broadcast(GameEventType::OnGetHpInShop, OnGetHpInShopArgs{});
        else
          EventCentre::Broadcast(GameEventType::OnNoticeGetHPInShop, OnNoticeGetHPInShopArgs{});
        PlayerDataCtrl::Instance().AppendHp(school::Config().Bonus_Shop_Ad, true);
        if (Pop_AwardByAds_HP* pop = self.Get()) pop->CloseSelf();
      },
      PlayRewardArgs(initiative ? "GA.1001.EventValue.1011.A" : "GA.1001.EventValue.1011.B"));
}

void Pop_AwardByAds_HP::OnShop() {
  school::OpenShop(0);
  CloseSelf();
}

// ---- keys for an ad ----

void Pop_AwardByAds_Key::OnEnable() {
  if (UIButton* b = _RewardButton.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_AwardByAds_Key::OnAd));
  if (UIButton* b = _Purchase.Get()) {
    b->onClick.Add(Event<>::Listener(this, &Pop_AwardByAds_Key::OnShop));
    b->GetNode()->SetActive(ChannelString::GetChannelID() == 6);
  }
  school::SetRichText(_BonusValue.Get(), "[Key] +" + std::to_string(school::Config()._RewardKeyCount));
}

void Pop_AwardByAds_Key::OnDisable() {
  if (UIButton* b = _RewardButton.Get())
    b->onClick.Remove(Event<>::Listener(this, &Pop_AwardByAds_Key::OnAd));
  if (UIButton* b = _Purchase.Get()) b->onClick.Remove(Event<>::Listener(this, &Pop_AwardByAds_Key::OnShop));
}

void Pop_AwardByAds_Key::Open() {
  PopWindowBase::Open();
  if (KeyPannel* panel = KeyPannel::Instance())
    if (auto* floating = panel->GetNode()->GetComponent<UILayerFloat>()) floating->FloatToTop(true);
}

void Pop_AwardByAds_Key::OnClose() {
  bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  if (KeyPannel* panel = KeyPannel::Instance())
    if (auto* floating = panel->GetNode()->GetComponent<UILayerFloat>()) floating->FloatToTop(false);
}

void Pop_AwardByAds_Key::OnAd() {
  // Closed before the ad begins, so the callback needs nothing from this pop-up.
  CloseSelf();
  AdPlayManager::Instance().PlayReward(
      [] { PlayerDataCtrl::Instance().AddKey(school::Config()._RewardKeyCount, true); },
      PlayRewardArgs("GA.1001.EventValue.1020"));
}

void Pop_AwardByAds_Key::OnShop() {
  school::OpenShop(1);
  CloseSelf();
}

}  // namespace chalk
