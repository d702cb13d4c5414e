/*
 * Connects the game's ad controller to the mediation SDK. Registration puts a TopOnAD under
 * A_Auto; its Init or RegisterInit then fetches the single TopOnAdAdapter, whose Init reads the
 * ids, starts the SDK, sets listeners and asks for loads. Requests go down through Sdk(); results
 * come back through the listeners, which post reward and close notices to the main thread as
 * EventCenter events and only log the rest. The placement ids are the shared state: an empty id
 * turns its ad form off.
 */
#include "monetization/ads/TopOnAD.h"

#include <nlohmann/json.hpp>

#include "engine/canvas/Canvas.h"
#include "engine/threads/MainThreadQueue.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/MediationSdk.h"
#include "monetization/common/Resources.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/events/EventCenter.h"
#include "sdk/tools/Tools.h"

namespace chalk {

using L_SDK::ADTYPE;

namespace {

// SDK callbacks may come on the SDK's thread: the whole notice is handed to the main thread, where the
// SDK bus lives.
void OnMain(std::function<void()> notice) { SdkMainQueue().Post(std::move(notice)); }

// A missing key and a value of another type both come back empty, so {"appId": 123} reads the same
// as no appId.
std::string Text(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// An entry already registered under A_Auto is kept, so a second call creates no second TopOnAD.
void TopOnRegister::OnBeforeSceneLoadRuntimeMethod() {
  AdManager* manager = AdManager::Instance();
  if (!manager || manager->AdCtr().m_AdDic.Contains(ADTYPE::A_Auto)) return;
  Log::i("==注册TopOn插件");
  manager->AdCtr().RegisterAd(L_SDK::AdBase::CreateObj<TopOnAD>(ADTYPE::A_Auto));
}

TopOnAD* TopOnAD::Create(ADTYPE adType, L_SDK::AdRegistry& registry) {
  return L_SDK::AdBase::CreateObj<TopOnAD>(adType, registry);
}

// Until the manager exists and reports IsInit, the call leaves m_IAd unset and has to be repeated
// later to get the bridge. RegisterInit takes the bridge without that condition.
void TopOnAD::Init() {
  AdManager* manager = AdManager::Existing();
  if (!m_IAd && manager && manager->IsInit) {
    Log::i("TopOnAdAdapter Init create");
    m_IAd = TopOnAdAdapter::Create();
  }
}

void TopOnAD::RegisterInit() {
  if (m_IAd) return;
  Log::i("TopOnAdAdapter RegisterInit create");
  m_IAd = TopOnAdAdapter::Create();
}

TopOnAdAdapter* TopOnAdAdapter::Adapter = nullptr;

// The first call alone runs Init. Adapter stays set even when Init returned early on a bad config,
// so later calls do not read the config again; such a bridge keeps empty ids, reports rewarded and
// interstitial ads as not ready and ignores show requests.
TopOnAdAdapter* TopOnAdAdapter::Create() {
  if (!Adapter) {
    Adapter = new TopOnAdAdapter();  // one bridge for the process
    Adapter->Init();
  }
  return Adapter;
}

// Looked up on each call and not stored, because Install can replace the SDK and destroy the
// object behind an earlier reference.
MediationSdk& TopOnAdAdapter::Sdk() { return MediationSdk::Get(); }

// Only appId and appKey decide the result; a missing placement id still gives true and leaves that
// ad form off. Malformed text parses to a discarded value, which the is_object test rejects. After
// false, out may be partly filled.
bool TopOnAdAdapter::ReadConfig(const std::string& json, bool android, TopOnCfg& out) {
  auto asset = nlohmann::json::parse(json, nullptr, false);
  if (!asset.is_object()) return false;
  auto platform = asset.find(android ? "android" : "ios");
  if (platform == asset.end() || !platform->is_object()) return false;
  out.appId = Text(*platform, "appId");
  out.appKey = Text(*platform, "appKey");
  out.InterteristalCodeID = Text(*platform, "InterteristalCodeID");
  out.RewardVideoCodeID = Text(*platform, "RewardVideoCodeID");
  out.BannerCodeID = Text(*platform, "BannerCodeID");
  out.AdmobID = Text(*platform, "AdmobID");
  out.Name = Text(*platform, "Name");
  return !out.appId.empty() && !out.appKey.empty();
}

// The order matters: ids first, then debug log and channel, InitSdk, and for each ad form its
// listener before its load, so that a quick result finds a listener. The desktop SDK drops loads
// requested before InitSdk. The banner loads at once, the rewarded video after 1 second, the
// interstitial after 2.
void TopOnAdAdapter::Init() {
  TopOnCfg cfg;
  auto text = ReadResource("TopOnAsset");
  if (!text || !ReadConfig(*text, L_SDK::Platform::IsAndroid, cfg)) {
    spdlog::error("请检查 TopOnAsset 配置文件");
    return;
  }
  appid = cfg.appId;
  appKey = cfg.appKey;
  rewardedID = cfg.RewardVideoCodeID;
  interstitialID = cfg.InterteristalCodeID;
  bannerID = cfg.BannerCodeID;

  Sdk().SetDebugLog(true);
  if (auto analytics = ReadResource("AnalyzeAsset")) {
    auto parsed = nlohmann::json::parse(*analytics, nullptr, false);
    if (parsed.is_object() && !Text(parsed, "TalkingDataChannel").empty())
      Sdk().SetChannel(Text(parsed, "TalkingDataChannel"));
  }
  Log::i("TopOn appid:" + appid);
  Sdk().InitSdk(appid, appKey);

  if (rewardedID.empty()) {
    Log::i("==TopOn 激励广告ID为空跳过加载");
  } else {
    MediationListener reward;
    reward.onLoaded = [](const std::string& id) {
      Log::i("== [TopOn] onRewardedVideoAdLoaded placementId:" + id);
    };
    reward.onLoadFail = [](const std::string& id, const std::string& code, const std::string& message) {
      Log::i("== [TopOn] onRewardedVideoAdLoadFail placementId:" + id + "  code:" + code +
             "   message:" + message);
    };
    reward.onPlayStart = [](const std::string& id, const std::string& json) {
      Log::i("== [TopOn] onRewardedVideoAdPlayStart:placementId:" + id + "  json:" + json);
    };
    reward.onPlayEnd = [](const std::string& id, const std::string& json) {
      Log::i("== [TopOn] onRewardedVideoAdPlayEnd:placementId:" + id + "  json:" + json);
    };
    reward.onPlayFail = [](const std::string& id, const std::string& code, const std::string& message) {
      Log::i("== [TopOn] onRewardedVideoAdPlayFail placementId:" + id + "  code:" + code +
             "   message:" + message);
    };
    reward.onClick = [](const std::string& id, const std::string& json) {
      Log::i("== [TopOn] onRewardedVideoAdPlayClicked:placementId:" + id + "  json:" + json);
    };
    reward.onReward = [](const std::string& id, const std::string& json, double price) {
      // Both events travel in one notice, so the price is sent before RewardComplete. It is a
      // double inside std::any, and a subscriber has to cast to exactly that type.
      OnMain([price] {
        L_SDK::EventCenter::SendEvent(EventCenterName::TopOnEcpm, std::any(price));
        L_SDK::EventCenter::SendEvent(EventCenterName::RewardComplete);
      });
      Log::i("== [TopOn] onReward placementId:" + id + "  json:" + json);
    };
    reward.onClose = [](const std::string& id, const std::string& json) {
      // Sent on a close with or without a reward before it, so RewardClose alone does not mean the
      // reward was earned.
      OnMain([] { L_SDK::EventCenter::SendEvent(EventCenterName::RewardClose); });
      Log::i("== [TopOn] onRewardedVideoAdPlayClosed:placementId:" + id + "  json:" + json);
    };
    Sdk().SetRewardListener(std::move(reward));
    RequestRewardLoad(1);
  }

  if (interstitialID.empty()) {
    Log::i("==TopOn 插页广告ID为空跳过加载");
  } else if (auto* scheduler = L_SDK::DelayCallAction::Instance()) {
    // Listener and load are both set up inside the delayed call. The captured this stays valid
    // because nothing here deletes the bridge.
    scheduler->DelayAction(2, [this] {
      Log::i("== 开始加载TopOn 插页广告[" + interstitialID + "]");
      MediationListener inter;
      inter.onLoaded = [](const std::string& id) { Log::i("== [TopOn] onInterstitialAdLoad :" + id); };
      inter.onLoadFail = [](const std::string& id, const std::string& code, const std::string& message) {
        Log::i("== [TopOn] onInterstitialAdLoadFail :" + id + "--code:" + code + "--msg:" + message);
      };
      inter.onPlayEnd = [](const std::string& id, const std::string&) {
        Log::i("== [TopOn] onInterstitialAdEndPlayingVideo :" + id);
      };
      inter.onPlayFail = [](const std::string& id, const std::string& code, const std::string& message) {
        Log::i("== [TopOn] onInterstitialAdFailedToPlayVideo :" + id + "--code:" + code + "--msg:" + message);
      };
      inter.onClick = [](const std::string& id, const std::string&) {
        Log::i("== [TopOn] onInterstitialAdClick :" + id);
      };
      inter.onClose = [](const std::string& id, const std::string&) {
        OnMain([] { L_SDK::EventCenter::SendEvent(EventCenterName::InterstitialClose); });
        Log::i("== [TopOn] onInterstitialAdClose :" + id);
      };
      Sdk().SetInterstitialListener(std::move(inter));
      Sdk().AddAutoLoadInterstitial(interstitialID);
    });
  }

  if (!bannerID.empty()) {
    MediationListener banner;
    banner.onLoaded = [](const std::string& id) { Log::i("Topon Banner 广告加载成功 :" + id); };
    banner.onLoadFail = [](const std::string& id, const std::string& code, const std::string& message) {
      Log::i("Topon Banner 广告加载失败 : : " + id + "--code:" + code + "--msg:" + message);
    };
    Sdk().SetBannerListener(std::move(banner));
    // The banner asks for the window's width and a height of 100: a width of 1920 gives
    // "1920x100". Without a canvas 1136 is used. The width is read once, so a later resize does
    // not change the request.
    float width = Canvas::Current() ? static_cast<float>(Canvas::Current()->WindowSize().x) : 1136.0f;
    std::string w = std::to_string(static_cast<int>(width));
    Sdk().LoadBanner(
        bannerID,
        {{"size", w + "x100"}, {"inline_adaptive_width", w}, {"inline_adaptive_orientation", "current"}});
  }
}

// Serves the first load and the retries from IsRewardAdReady, so a placement may be added
// repeatedly; the desktop SDK ignores a repeat while it is loading or ready.
void TopOnAdAdapter::RequestRewardLoad(float t) {
  if (rewardedID.empty()) return;
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  scheduler->DelayAction(t, [this] {
    Log::i("== 开始加载TopOn 激励广告[" + rewardedID + "]");
    Sdk().AddAutoLoadReward(rewardedID);
  });
}

// More than a query: a not-ready answer can also schedule a new load, so polling keeps an unfilled
// placement trying.
bool TopOnAdAdapter::IsRewardAdReady(ADTYPE) {
  if (rewardedID.empty()) return false;
  bool ready = Sdk().IsRewardReady(rewardedID);
  Log::i(fmt::format("== TopOn 激励广告准备状态:{0} 广告ID:[{1}] msg:{2}", ready, rewardedID,
                     Sdk().RewardStatus(rewardedID)));
  if (ready) return true;
  int64_t now = L_SDK::Tools::GetNowTimeStamp();
  // Spaces out the retries. With the last one stamped 100, polls at 101 and 102 schedule nothing;
  // one at 103 does and stores 103.
  if (now - lastLoadTime > 2) {
    lastLoadTime = now;
    RequestRewardLoad(1);
  }
  return false;
}

void TopOnAdAdapter::ShowRewardAd(ADTYPE adtype) {
  if (IsRewardAdReady(adtype)) Sdk().ShowReward(rewardedID, {{"Scenario", ""}});
}

// Unlike the rewarded check, this requests no load when not ready; the interstitial relies on the
// automatic loading started in Init.
bool TopOnAdAdapter::IsInterAdReady(ADTYPE) {
  if (interstitialID.empty()) return false;
  bool ready = Sdk().IsInterstitialReady(interstitialID);
  Log::i(fmt::format("== TopOn 插页广告准备状态:{0} 广告ID:[{1}]  msg:{2}", ready, interstitialID,
                     Sdk().InterstitialStatus(interstitialID)));
  return ready;
}

// Tests only the id, not readiness. The desktop SDK ignores a show for a placement that is not
// ready.
void TopOnAdAdapter::ShowInterstitialAd(ADTYPE) {
  if (!interstitialID.empty()) Sdk().ShowInterstitial(interstitialID, {{"Scenario", ""}});
}

void TopOnAdAdapter::ShowBannerAd(ADTYPE) {
  if (!bannerID.empty()) Sdk().ShowBannerAtBottom(bannerID);
}
void TopOnAdAdapter::HideBannerAd() {
  if (!bannerID.empty()) Sdk().HideBanner(bannerID);
}

// Here and in the five methods below, callbackInfo is logged unparsed, and the bridge's state does
// not change.
void TopOnAdAdapter::startLoadingADSource(const std::string& placementId, const std::string& callbackInfo) {
  Log::i("== [TopOn] startLoadingADSource placementId:" + placementId + "  json:" + callbackInfo);
}

void TopOnAdAdapter::finishLoadingADSource(const std::string& placementId, const std::string& callbackInfo) {
  Log::i("== [TopOn] finishLoadingADSource placementId:" + placementId + "  json:" + callbackInfo);
}

void TopOnAdAdapter::failToLoadADSource(const std::string& placementId, const std::string& callbackInfo,
                                        const std::string& code, const std::string& message) {
  Log::i("== [TopOn] failToLoadADSource placementId:" + placementId + "  json:" + callbackInfo +
         "  code:" + code + "   message:" + message);
}

void TopOnAdAdapter::startBiddingADSource(const std::string& placementId, const std::string& callbackInfo) {
  Log::i("== [TopOn] startBiddingADSource placementId:" + placementId + "  json:" + callbackInfo);
}

void TopOnAdAdapter::finishBiddingADSource(const std::string& placementId, const std::string& callbackInfo) {
  Log::i("== [TopOn] finishBiddingADSource placementId:" + placementId + "  json:" + callbackInfo);
}

void TopOnAdAdapter::failBiddingADSource(const std::string& placementId, const std::string& callbackInfo,
                                         const std::string& code, const std::string& message) {
  Log::i("== [TopOn] failBiddingADSource placementId:" + placementId + "  json:" + callbackInfo +
         "  code:" + code + "   message:" + message);
}

}  // namespace chalk
