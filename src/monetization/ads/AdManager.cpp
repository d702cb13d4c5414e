/*
 * Show and hide calls pass straight to the network controller, while results come back through the
 * event bus or the Native* calls and wait in callbackQueue. Tick, run once per frame by Update,
 * counts down the interstitial wait, drains that queue and then updates the controller, so caller
 * callbacks run on the thread that ticks. Init has to run before bus results can arrive, because
 * it adds the listeners. One callback slot exists for rewarded videos and one for interstitials,
 * so a new request replaces the callback of the one before.
 */
#include "monetization/ads/AdManager.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "monetization/ads/AdRandomCtr.h"
#include "monetization/ads/TopOnAD.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/EventCenter.h"

namespace chalk {

using L_SDK::ADTYPE;

void AdManager::Create() {
  // The mediation network registers first, as it does before the first scene on a phone.
  TopOnRegister::OnBeforeSceneLoadRuntimeMethod();
  if (AdManager* manager = Instance()) manager->Init();
}

// Runs its body once; IsInit guards against adding the listeners twice. The weights are loaded
// before the controller starts.
void AdManager::Init() {
  if (IsInit) return;
  isInterstitialWaitTimeOK = false;
  L_SDK::AdRandomCtr::InitRandomConfig();
  AdCtr().Init();
  using L_SDK::EventAction;
  L_SDK::EventCenter::AddEvent(this, EventCenterName::RewardComplete,
                               EventAction(this, &AdManager::OnRewardComplete));
  L_SDK::EventCenter::AddEvent(this, EventCenterName::RewardClose,
                               EventAction(this, &AdManager::OnAdRewardClose));
  L_SDK::EventCenter::AddEvent(this, EventCenterName::InterstitialClose,
                               EventAction(this, &AdManager::OnInterstitialClose));
  L_SDK::EventCenter::AddEvent(this, EventCenterName::RewardFail, EventAction(this, &AdManager::RewardFail));
  IsInit = true;
}

// Creates the controller on first use. The other methods test m_AdCtr instead, so before that
// first use they do nothing or answer false.
L_SDK::AdCtr& AdManager::AdCtr() {
  if (!m_AdCtr) m_AdCtr = std::make_unique<L_SDK::AdCtr>();
  return *m_AdCtr;
}

void AdManager::RetryInitSdk() {
  if (m_AdCtr) m_AdCtr->RetryInitSdk();
}
void AdManager::ExitGame() {
  if (m_AdCtr) m_AdCtr->OnExitGame();
}
void AdManager::LoginAccount() {
  if (m_AdCtr) m_AdCtr->LoginAccount();
}

bool AdManager::IsBannerReady() { return m_AdCtr && m_AdCtr->IsBannerReady(ADTYPE::A_Auto); }
bool AdManager::IsCubeReady() { return m_AdCtr && m_AdCtr->IsCubeReady(ADTYPE::A_Auto); }
bool AdManager::IsInterAdOk(ADTYPE adtype) { return m_AdCtr && m_AdCtr->IsInterAdReady(adtype); }
bool AdManager::IsRewardAdOk(ADTYPE adtype) { return m_AdCtr && m_AdCtr->IsRewardAdReady(adtype); }
bool AdManager::IsExpressFeedReady(ADTYPE adtype) { return m_AdCtr && m_AdCtr->IsExpressFeedReady(adtype); }
bool AdManager::IsFullScreenVideoAdReady() { return m_AdCtr && m_AdCtr->IsFullScreenVideoAdReady(); }

bool AdManager::IsInterAd_WaitTimeOk() {
  if (isInterstitialWaitTimeOK) return m_AdCtr && m_AdCtr->IsInterAdReady(ADTYPE::A_Auto);
  Log::i("====插页剩余等待时间==== " + std::to_string(interstitialAdWaitTime));
  return false;
}

void AdManager::ShowBannerAd() {
  Log::i("====显示 底部横条广告====");
  if (m_AdCtr) m_AdCtr->ShowBannerAd(ADTYPE::A_Auto);
  isBannerShow = true;
}
void AdManager::HideBannerAd() {
  Log::i("====隐藏 底部横条广告====");
  isBannerShow = false;
  if (m_AdCtr) m_AdCtr->HideBannerAd();
}
void AdManager::ShowClueAd() {
  Log::i("====显示 中间方形广告====");
  if (m_AdCtr) m_AdCtr->ShowClueAd(ADTYPE::A_Auto);
}
void AdManager::HideClueAd() {
  Log::i("====隐藏 中间方形广告====");
  if (m_AdCtr) m_AdCtr->HideClueAd();
}

// The callback is stored before the request goes out, so a close reported at once already finds
// it. A missing Init is only logged and does not stop the request.
void AdManager::ShowInterstitialAd(std::function<void()> closeCallBack, ADTYPE adtype) {
  if (!IsInit) Log::i("LSDK 还未初始化!");
  OnAdInterstitialClose = std::move(closeCallBack);
  if (m_AdCtr) m_AdCtr->ShowInterstitialAd(adtype);
}

// During the wait the request is dropped and closeCallBack never runs. Otherwise the permission is
// used up before the show, so the next wait begins even if no ad appears.
void AdManager::ShowInterstitialAd_WaitTime(std::function<void()> closeCallBack) {
  if (!isInterstitialWaitTimeOK) {
    Log::i("====插页剩余等待时间====" + std::to_string(interstitialAdWaitTime));
    return;
  }
  isInterstitialWaitTimeOK = false;
  ShowInterstitialAd(std::move(closeCallBack), ADTYPE::A_Auto);
}

// Changes both the running countdown and the later ones. A permission already granted stays valid.
void AdManager::SetInterstitialAdWaitTime(float t) {
  waitTime = t;
  interstitialAdWaitTime = t;
}

void AdManager::ShowRewardAd(std::function<void(bool)> action, ADTYPE adtype) {
  OnAdRewarded = std::move(action);
  if (!IsInit) Log::i("LSDK 还未初始化!");
  if (m_AdCtr) m_AdCtr->ShowRewardAd(adtype);
}
void AdManager::ShowRewardAdConfig(std::function<void(bool)> action) {
  OnAdRewarded = std::move(action);
  if (m_AdCtr) m_AdCtr->ShowRewardAdConfig();
}
// Leaves OnAdRewarded as it is, so the result goes to the callback stored last.
void AdManager::ShowRewardAd2() {
  if (m_AdCtr) m_AdCtr->ShowRewardAd(ADTYPE::A_Auto);
}
void AdManager::ShowFullScreenVideoAd() {
  if (m_AdCtr) m_AdCtr->ShowFullScreenVideoAd();
}
void AdManager::ShowExpressFeedAd(ADTYPE adtype) {
  if (m_AdCtr) m_AdCtr->ShowExpressFeedAd(adtype);
}
void AdManager::HideExpressFeedAd() {
  if (m_AdCtr) m_AdCtr->HideExpressFeedAd();
}

// ---- results ----

void AdManager::Enqueue(std::function<void()> step) {
  std::lock_guard lock(queueLock_);
  callbackQueue.push_back(std::move(step));
}

void AdManager::OnRewardComplete(const std::any&) {
  Log::i("====:激励发放奖励回调!");
  Ref<AdManager> self(this);
  Enqueue([self] {
    if (!self) return;
    // Moved out first: the callback may start the next request.
    if (auto rewarded = std::exchange(self->OnAdRewarded, nullptr)) rewarded(true);
  });
}

void AdManager::OnAdRewardClose(const std::any&) {
  Log::i("====:激励广告关闭回调!");
  Ref<AdManager> self(this);
  Enqueue([self] {
    if (OnRewardClose) OnRewardClose();
    if (self) self->AdClose();
  });
}

// The caller hears false before the close hooks run. The manager is tested again for each use,
// while the static OnRewardClose runs either way.
void AdManager::RewardFail(const std::any&) {
  Log::i("====:激励广告错误!");
  Ref<AdManager> self(this);
  Enqueue([self] {
    if (self)
      if (auto rewarded = std::exchange(self->OnAdRewarded, nullptr)) rewarded(false);
    if (OnRewardClose) OnRewardClose();
    if (self) self->AdClose();
  });
}

void AdManager::OnInterstitialClose(const std::any&) {
  Ref<AdManager> self(this);
  Enqueue([self] {
    if (!self) return;
    // Calls a copy, because the callback may request another interstitial and so overwrite the
    // member while it runs.
    if (auto close = self->OnAdInterstitialClose) close();
    self->AdClose();
  });
}

// The reward is queued ahead of the close, and the queue keeps order, so the caller is paid before
// the close hooks run.
void AdManager::NativeRewardComplete(const std::string&) {
  OnRewardComplete({});
  OnAdRewardClose({});
}
void AdManager::NativeRewardClose(const std::string&) { OnAdRewardClose({}); }
void AdManager::NativeInterstitialClose(const std::string&) { OnInterstitialClose({}); }
void AdManager::AdLog(const std::string& str) { Log::i(str); }

void AdManager::AdClose() {
  if (OnAdClose) OnAdClose();
}

void AdManager::Update() {
  Scene* scene = Scene::Current();
  Tick(scene ? scene->GetTime().delta : 0.0f);
}

void AdManager::Tick(float deltaSeconds) {
  // The wait runs out when the countdown reaches 0 or below; a wait of 0 or less never starts counting.
  if (interstitialAdWaitTime > 0 && !isInterstitialWaitTimeOK) {
    interstitialAdWaitTime -= deltaSeconds;
    // With 0.01 s left and a 0.02 s frame the countdown reaches -0.01: the permission is set and
    // the countdown returns to waitTime. It then stands still until the permission is used.
    if (interstitialAdWaitTime <= 0) {
      isInterstitialWaitTimeOK = true;
      interstitialAdWaitTime = waitTime;
    }
  }
  for (;;) {
    std::function<void()> step;
    {
      std::lock_guard lock(queueLock_);
      if (callbackQueue.empty()) break;
      step = std::move(callbackQueue.front());
      callbackQueue.pop_front();
    }
    // Runs outside the lock, since a step may queue another one and would block on the mutex.
    // Steps added this way still run in this same call.
    step();
  }
  if (m_AdCtr) m_AdCtr->Update();
}

}  // namespace chalk
