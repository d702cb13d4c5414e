/*
 * Plays the part of the mediation SDK on the desktop. A load moves a key through loading_ into
 * ready_; a show checks ready_ and puts an AdStandInOverlay on the canvas, which drives the
 * listener from Begin through CountDown to Close. Delayed calls and overlays reach the listeners
 * by pointer into the SDK object, so that object must outlive them.
 */
#include "monetization/ads/desktop/DesktopMediationSdk.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Tween.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

namespace chalk {

REGISTER_COMPONENT(AdStandInOverlay);

namespace {

std::unique_ptr<MediationSdk>& Installed() {
  static std::unique_ptr<MediationSdk> sdk;  // NOLINT: one per process, made on first use
  return sdk;
}

// Runs on a later frame of the scene (immediately when there is no scene: tools without one).
void Later(float seconds, std::function<void()> action) {
  if (!Scene::Current()) {
    action();
    return;
  }
  // Unscaled, because an open overlay sets the time scale to 0.01, at which a 0.5 second delay
  // would last 50.
  tweens::DelayedCall(seconds, Delegate<void()>::Lambda(std::move(action))).SetUnscaled();
}

}  // namespace

// Fills the slot only when it is empty, so an SDK installed beforehand is kept.
MediationSdk& MediationSdk::Get() {
  if (!Installed()) Installed() = std::make_unique<DesktopMediationSdk>();
  return *Installed();
}
void MediationSdk::Install(std::unique_ptr<MediationSdk> sdk) { Installed() = std::move(sdk); }

// Asked for at each load result and each show. Any text other than "nofill" and "fail" acts as
// "fill".
std::string DesktopMediationSdk::Mode() {
  return platform::Platform::GetSettings().GetText("standins.ad", "fill");
}

void DesktopMediationSdk::InitSdk(const std::string& appId, const std::string& appKey) {
  initialized_ = !appId.empty() && !appKey.empty();
}

// Drops the request without a callback before a successful InitSdk and while the key is loading or
// ready. After "nofill" the key is in neither set, so the next request tries again. The key's
// prefix keeps equal ids of different ad forms apart.
void DesktopMediationSdk::Load(const std::string& key, const std::string& placement,
                               MediationListener* listener) {
  if (!initialized_ || ready_.count(key) || loading_.count(key)) return;
  // Must come before Later, which runs the action at once when there is no scene; otherwise the
  // erase would run first and the key would stay in loading_, blocking retries after a "nofill".
  loading_.insert(key);
  Later(0.5f, [this, key, placement, listener] {
    loading_.erase(key);
    if (Mode() == "nofill") {
      if (listener->onLoadFail) listener->onLoadFail(placement, "2001", "desktop stand-in: no fill");
      return;
    }
    ready_.insert(key);
    if (listener->onLoaded) listener->onLoaded(placement);
  });
}

void DesktopMediationSdk::AddAutoLoadReward(const std::string& placement) {
  Load("reward:" + placement, placement, &reward_);
}
void DesktopMediationSdk::AddAutoLoadInterstitial(const std::string& placement) {
  Load("inter:" + placement, placement, &interstitial_);
}
void DesktopMediationSdk::LoadBanner(const std::string& placement, const AdExtras&) {
  Load("banner:" + placement, placement, &banner_);
}

std::string DesktopMediationSdk::RewardStatus(const std::string& placement) {
  return IsRewardReady(placement) ? "{\"isReady\":true}" : "{\"isReady\":false}";
}
std::string DesktopMediationSdk::InterstitialStatus(const std::string& placement) {
  return IsInterstitialReady(placement) ? "{\"isReady\":true}" : "{\"isReady\":false}";
}

void DesktopMediationSdk::ShowReward(const std::string& placement, const AdExtras&) { Show(placement, true); }
void DesktopMediationSdk::ShowInterstitial(const std::string& placement, const AdExtras&) {
  Show(placement, false);
}

void DesktopMediationSdk::Show(const std::string& placement, bool rewarded) {
  MediationListener* listener = rewarded ? &reward_ : &interstitial_;
  if (!(rewarded ? IsRewardReady(placement) : IsInterstitialReady(placement))) return;
  // The next video is loaded at once, so readiness stays as it was between plays.
  if (Mode() == "fail") {
    // A failed play still ends in onClose, so a caller waiting for the close can go on, but
    // onReward is not called.
    Later(0.2f, [listener, placement] {
      if (listener->onPlayFail) listener->onPlayFail(placement, "3001", "desktop stand-in: play failed");
      if (listener->onClose) listener->onClose(placement, "{}");
    });
    return;
  }
  const Prefab* prefab = Assets::Instance().FindPrefab("StandIn_Ad");
  Canvas* canvas = Canvas::Current();
  if (!prefab || !canvas) {
    spdlog::error("the ad stand-in's template StandIn_Ad is missing");
    Later(0.2f, [listener, placement] {
      if (listener->onPlayFail) listener->onPlayFail(placement, "3002", "desktop stand-in: no template");
      if (listener->onClose) listener->onClose(placement, "{}");
    });
    return;
  }
  Node* node = prefab->Instantiate(canvas->Root());
  auto* overlay = node->GetComponent<AdStandInOverlay>();
  if (!overlay) {
    node->Destroy();
    return;
  }
  // Begin reports to the listener and picks its text and countdown from these, so they are set
  // first.
  overlay->placement = placement;
  overlay->rewarded = rewarded;
  overlay->listener = listener;
  overlay->Begin();
}

// ---- the overlay ----

void AdStandInOverlay::Begin() {
  if (Scene* scene = Scene::Current()) {
    heldScale_ = scene->GetTime().scale;
    scene->SetTimeScale(0.01f);  // game time holds while the "video" covers the game
  }
  if (closeButton) {
    Ref<AdStandInOverlay> self(this);
    closeButton->onClick.Add(Delegate<void()>::Lambda([self] {
      if (self) self->Close();
    }));
  }
  if (listener && listener->onPlayStart) listener->onPlayStart(placement, "{}");
  if (status) status->SetTextId(rewarded ? "看完即可领取奖励" : "插页广告");
  // With 0 the countdown loop is skipped, and an interstitial goes straight to the done state and
  // onPlayEnd.
  StartRoutine(this, CountDown(rewarded ? seconds : 0));
}

// A total of 3 shows 3, 2, 1. A total of 2.5 shows the same, since lround takes halves up, but
// waits 1, 1 and 0.5 seconds. The waits use real seconds because game time is nearly stopped.
Routine AdStandInOverlay::CountDown(float total) {
  for (float left = total; left > 0; left -= 1) {
    if (countdown) countdown->SetText(std::to_string(std::lround(left)));
    co_await RealSeconds(left >= 1 ? 1 : left);
  }
  if (countdown) countdown->SetText("");
  if (done) done->SetActive(true);
  if (listener && listener->onPlayEnd) listener->onPlayEnd(placement, "{}");
  if (rewarded) {
    if (listener && listener->onReward) listener->onReward(placement, "{}", 0.01);
    if (status) status->SetTextId("奖励已发放，点 × 返回游戏");
  }
}

// closed_ makes a second click do nothing, so the close is reported once. Destroy comes last
// because onClose still reads this component's placement and listener.
void AdStandInOverlay::Close() {
  if (closed_) return;
  closed_ = true;
  if (Scene* scene = Scene::Current()) scene->SetTimeScale(heldScale_);
  if (listener && listener->onClose) listener->onClose(placement, "{}");
  if (Node* node = GetNode()) node->Destroy();
}

}  // namespace chalk
