/*
 * Decides which ad network shows an ad. AdCtr holds the registry of adapters and hands each show
 * to the rule for its form: rewarded and interstitial ads follow an order of networks set by
 * language, or a weighted draw, while banners, squares and in-feed ads go through a reordered
 * list. A rule shows at most one ad, and only from an adapter that reports itself ready. The
 * weighted draws keep their repeat counts in AdCtr, where the rewarded order reads them too, and
 * interstitials share one last-play time that blocks both readiness and shows for a while.
 */
#include "monetization/ads/AdCtr.h"

#include <algorithm>

#include "analytics/ConversionTrackers.h"
#include "monetization/ads/AdRandomCtr.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/EventCenter.h"
#include "sdk/tools/Tools.h"

namespace chalk::L_SDK {
namespace {

// Asks one adapter directly and knows nothing of the interstitial cooldown; AdReady and
// InterstitialShow add that test. An interstitial counts as ready with either a full-screen video
// or a plain one.
bool NetworkReady(AdBase& ad, AdForm form) {
  switch (form) {
    case AdForm::Reward:
      return ad.IsRewardAdReady(ADTYPE::A_Auto);
    case AdForm::Interstitial:
      return ad.IsFullScreenVideoAdReady() || ad.IsInterAdReady(ADTYPE::A_Auto);
    case AdForm::Banner:
      return ad.IsBannerReady(ADTYPE::A_Auto);
    case AdForm::Cube:
      return ad.IsCubeReady(ADTYPE::A_Auto);
    case AdForm::Feed:
      return ad.IsExpressFeedReady(ADTYPE::A_Auto);
  }
  return false;
}

bool IsAny(ADTYPE type) { return type == ADTYPE::A_Auto || type == ADTYPE::A_Config; }

// The language table, then every registered key not yet in it, in registry order.
std::vector<ADTYPE> TryList(const AdRegistry& ads, std::vector<ADTYPE> list) {
  // Networks outside the table stay reachable, after the preferred ones: table A_Admob, A_GDT with
  // A_GDT and A_MTGAD registered gives A_Admob, A_GDT, A_MTGAD. A_Admob stays in without an
  // adapter, since the show functions turn it down.
  for (ADTYPE key : ads.Keys())
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
  return list;
}

// The weighted rule's pick: repeat count kept in `look`, and past the cap the exclusion pick instead.
ADTYPE WeightedChoice(const AdRegistry& ads, AdForm form, const std::vector<ItemRandomObject>& weights,
                      LookCount& look, int32_t cap, ADTYPE (*exclude)(const AdRegistry&, ADTYPE),
                      const char* kindLog, const char* playLog) {
  std::vector<ItemRandomObject> ready;
  // Networks that are not ready are left out before the draw, so it cannot land on one of them.
  for (const auto& entry : weights)
    if (AdReady(ads, form, entry.adtype)) ready.push_back(entry);
  // Nothing was drawn, so the repeat count stays as it is. A_Auto leaves the choice to the
  // caller's own fallback.
  if (ready.empty()) return ADTYPE::A_Auto;
  const ItemRandomObject& picked = AdRandomCtr::GetItemRandom3(ready);
  ADTYPE choice = picked.adtype;
  if (picked.adtype == look.type) {
    ++look.count;
  } else {
    look.type = picked.adtype;
    look.count = 1;
  }
  // With a cap of 2, two draws in a row of the same network stand. The third brings the count to
  // 3, so another pick replaces it and the count is cleared; the replacement itself is not
  // counted.
  if (look.count >= cap + 1) {
    choice = exclude(ads, picked.adtype);
    look = LookCount{};
  }
  Log::i("随机命中:" + EnumName(picked.adtype) + kindLog + EnumName(look.type) +
         " 播放次数: " + std::to_string(look.count) + playLog + EnumName(choice));
  return choice;
}

// Runs over the values of the enum rather than the configured weights, so a network without a
// configured entry can come up here, with its fixed weight from GetAdLoacWeight.
ADTYPE ExcludePick(const AdRegistry& ads, AdForm form, ADTYPE exclude) {
  std::vector<ItemRandomObject> kept;
  const EnumInfo& info = EnumInfoFor<ADTYPE>();
  for (size_t i = 0; i < info.Count(); ++i) {
    auto type = static_cast<ADTYPE>(info.ValueAt(i));
    if (type == exclude || !AdReady(ads, form, type)) continue;
    ItemRandomObject entry;
    entry.adtype = type;
    entry.name = info.NameAt(i);
    entry.item = static_cast<int32_t>(kept.size());
    entry.Weight = GetAdLoacWeight(type);
    kept.push_back(entry);
  }
  if (kept.empty()) return ADTYPE::A_Auto;
  return AdRandomCtr::GetItemRandom3(kept).adtype;
}

}  // namespace

// Fixed weights for the exclusion pick. They are relative and need not add up to 100: the three
// named networks alone make 110.
int32_t GetAdLoacWeight(ADTYPE type) {
  switch (type) {
    case ADTYPE::A_TTAd:
      return 30;
    case ADTYPE::A_Admob:
      return 50;
    case ADTYPE::A_GDT:
      return 30;
    default:
      return 10;
  }
}

// Names, if given, is appended with every ready network, each followed by a comma, even when one
// network is asked about. It stays untouched when the cooldown or an empty registry ends the call
// early.
bool AdReady(const AdRegistry& ads, AdForm form, ADTYPE adtype, std::string* names) {
  // During the cooldown every network counts as not ready, so IsInterAdReady is false just after
  // an interstitial was shown.
  if (form == AdForm::Interstitial && AdInterstitial::TooSoon()) return false;
  if (ads.Empty()) return false;
  bool any = false;
  ads.ForEach([&](ADTYPE key, AdBase& ad) {
    if (!NetworkReady(ad, form)) return;
    any = true;
    if (names) *names += EnumName(key) + ",";
  });
  if (IsAny(adtype)) return any;
  AdBase* single = ads.Get(adtype);
  return single && NetworkReady(*single, form);
}

// ---- registry ----

void AdCtr::RegisterAd(std::unique_ptr<AdBase> ad) {
  if (!ad) return;
  // The first adapter of a key stays; a second one is destroyed when this function returns, as it
  // was passed in by ownership.
  if (m_AdDic.Contains(ad->adType)) {
    spdlog::warn("===已经创建过了:{}", EnumName(ad->adType));
    return;
  }
  Log::i("===RegisterAd:" + EnumName(ad->adType));
  // Read before the move, because the arguments of Add may be evaluated in either order and ad is
  // null once moved from.
  ADTYPE key = ad->adType;
  m_AdDic.Add(key, std::move(ad));
}

void AdCtr::Init() {
  lookCount = LookCount{};
  lookInterstitialCount = LookCount{};
  // These Create hooks add nothing to the registry, so the RegisterInit round at the end reaches
  // the adapters that were added before Init ran.
  Google_AdmobAdMgr::Create(ADTYPE::A_Admob, m_AdDic);
  TTAdsMgr::Create(ADTYPE::A_TTAd, m_AdDic);
  EngineAdMgr::Create(ADTYPE::A_EngineAd, m_AdDic);
  VungleAdMgr::Create(ADTYPE::A_VungleAd, m_AdDic);
  TanvADManager::Create(ADTYPE::A_TanvAD, m_AdDic);
  MintegralAdMgr::Create(ADTYPE::A_MTGAD, m_AdDic);
  M4399Ads::Create(ADTYPE::A_M4399, m_AdDic);
  // The conversion trackers start with the ads: they only check the analytics settings.
  GDTActionTrackAdapter::Init();
  BDTrackAdapter::Init();
  m_AdDic.ForEach([](ADTYPE, AdBase& ad) { ad.RegisterInit(); });
}

void AdCtr::Update() {
  m_AdDic.ForEach([](ADTYPE, AdBase& ad) { ad.Update(); });
}
void AdCtr::OnExitGame() {
  m_AdDic.ForEach([](ADTYPE, AdBase& ad) { ad.OnExitGame(); });
}
void AdCtr::LoginAccount() {
  m_AdDic.ForEach([](ADTYPE, AdBase& ad) { ad.LoginAccount(); });
}

// ---- readiness ----

bool AdCtr::IsBannerReady(ADTYPE adtype) {
  std::string names;
  bool ready = AdReady(m_AdDic, AdForm::Banner, adtype, &names);
  Log::i("===准备好了的Banner广告===:" + names);
  return ready;
}
bool AdCtr::IsCubeReady(ADTYPE adtype) {
  std::string names;
  bool ready = AdReady(m_AdDic, AdForm::Cube, adtype, &names);
  Log::i("===准备好了的 中间方形 Banner广告===:" + names);
  return ready;
}
bool AdCtr::IsInterAdReady(ADTYPE adtype) {
  std::string names;
  bool ready = AdReady(m_AdDic, AdForm::Interstitial, adtype, &names);
  Log::i("===准备好了的插页广告===:" + names);
  return ready;
}
bool AdCtr::IsRewardAdReady(ADTYPE adtype) {
  std::string names;
  bool ready = AdReady(m_AdDic, AdForm::Reward, adtype, &names);
  Log::i("===准备好了的激励广告===:" + names);
  return ready;
}
// The same answer as IsRewardAdReady, without the log line.
bool AdCtr::IsRewardAdOk2(ADTYPE adtype) { return AdReady(m_AdDic, AdForm::Reward, adtype); }
bool AdCtr::IsExpressFeedReady(ADTYPE adtype) {
  std::string names;
  bool ready = AdReady(m_AdDic, AdForm::Feed, adtype, &names);
  Log::i("===准备好了的 信息流广告===:" + names);
  return ready;
}

// ---- shows ----

void AdCtr::ShowBannerAd(ADTYPE adtype) {
  // A named network that is not ready ends the request here, whereas ShowClueAd and
  // ShowExpressFeedAd leave that case to BannerRule, which then tries other networks.
  if (IsBannerReady(adtype)) AdBanner::ShowBannerAd(*this, adtype);
}
void AdCtr::HideBannerAd() {
  // Goes to every adapter, since no record is kept of which one is showing the banner.
  m_AdDic.ForEach([](ADTYPE, AdBase& ad) { ad.HideBannerAd(); });
}
void AdCtr::ShowClueAd(ADTYPE adtype) { AdBanner::ShowCubeBannerAd(*this, adtype); }
void AdCtr::HideClueAd() {
  m_AdDic.ForEach([](ADTYPE, AdBase& ad) { ad.HideClueAd(); });
}
void AdCtr::ShowInterstitialAd(ADTYPE adtype) {
  if (adtype == ADTYPE::A_Config)
    AdInterstitial::ShowInterstitialAdConfig(*this);
  else
    AdInterstitial::ShowInterstitialAd(*this, adtype);
}
void AdCtr::ShowInterstitialAdConfig() { AdInterstitial::ShowInterstitialAdConfig(*this); }
void AdCtr::ShowRewardAd(ADTYPE adtype) {
  if (adtype == ADTYPE::A_Config)
    AdReward::ShowRewardAdConfig(*this);
  else
    AdReward::ShowRewardAd(*this, adtype);
}
void AdCtr::ShowRewardAdConfig() { AdReward::ShowRewardAdConfig(*this); }
void AdCtr::ShowRewardAd2() { AdReward::ShowRewardAd(*this, ADTYPE::A_Auto); }
void AdCtr::ShowExpressFeedAd(ADTYPE adtype) { AdBanner::ShowExpressFeedAd(*this, adtype); }
void AdCtr::HideExpressFeedAd() {
  m_AdDic.ForEach([](ADTYPE, AdBase& ad) { ad.HideExpressFeedAd(); });
}

// ---- rewarded videos ----

std::vector<ADTYPE> AdReward::FallbackTable() {
  using enum ADTYPE;
  if (Tools::IsSimplifiedChinese()) return {A_TTAd, A_GDT, A_Admob, A_EngineAd, A_VungleAd};
  return {A_Admob, A_FaceBook, A_EngineAd, A_MTGAD, A_VungleAd};
}

void AdReward::ShowRewardAd(AdCtr& ctr, ADTYPE adtype) {
  const AdRegistry& ads = ctr.m_AdDic;
  if (ads.Empty()) return;
  // A named network plays at once if it is ready; if not, the request falls through to the general
  // order instead of failing.
  if (adtype != ADTYPE::A_Auto && AdReady(ads, AdForm::Reward, adtype)) {
    RewardVideoShow(ctr, adtype);
    return;
  }
  if (!AdReady(ads, AdForm::Reward, ADTYPE::A_Auto)) return;
  std::vector<ADTYPE> list = TryList(ads, FallbackTable());
  for (ADTYPE entry : list) {
    // The first pass skips the network that the weighted draw has just picked more than once: with
    // a count of 2 for A_Admob, the next ready network gets its turn.
    if (entry == ctr.lookCount.type && ctr.lookCount.count > 1) continue;
    if (RewardVideoShow(ctr, entry)) return;
  }
  // The second pass drops that rule, so a repeat is shown rather than no video when nothing else
  // is ready.
  for (ADTYPE entry : list)
    if (RewardVideoShow(ctr, entry)) return;
}

// False means that nothing was shown, which lets the callers move on to their next entry.
bool AdReward::RewardVideoShow(AdCtr& ctr, ADTYPE adtype) {
  AdBase* network = nullptr;
  if (IsAny(adtype)) {
    ctr.m_AdDic.ForEach([&](ADTYPE, AdBase& ad) {
      // ForEach cannot stop early, so the test on network keeps the first ready adapter in
      // registry order and spares the later ones the query.
      if (!network && NetworkReady(ad, AdForm::Reward)) network = &ad;
    });
  } else if (AdBase* single = ctr.m_AdDic.Get(adtype); single && NetworkReady(*single, AdForm::Reward)) {
    network = single;
  }
  if (!network) return false;
  network->ShowRewardAd(adtype);
  EventCenter::SendEvent(EventCenterName::PlayAd);
  return true;
}

ADTYPE AdReward::GetRewardOkExclude(const AdRegistry& ads, ADTYPE exclude) {
  return ExcludePick(ads, AdForm::Reward, exclude);
}

void AdReward::ShowRewardAdConfig(AdCtr& ctr) {
  bool chinese = Tools::IsSimplifiedChinese();
  Log::i(chinese ? "======CN 随机=======" : "======Other 随机=======");
  ADTYPE choice = WeightedChoice(ctr.m_AdDic, AdForm::Reward, chinese ? AdRandomCtr::cn : AdRandomCtr::other,
                                 ctr.lookCount, AdRandomCtr::oneAdPlayMaxCount, &GetRewardOkExclude,
                                 "  观看广告类型:", "   即将播放广告: ");
  // When no weighted network is ready the choice is A_Auto, and the first ready adapter in the
  // registry plays, even one without a weight.
  RewardVideoShow(ctr, choice);
}

// ---- interstitials ----

bool AdInterstitial::TooSoon() { return Tools::GetNowTimeStamp() - lastPlayTime <= 5; }

std::vector<ADTYPE> AdInterstitial::FallbackTable() {
  using enum ADTYPE;
  if (Tools::IsSimplifiedChinese()) return {A_TTAd, A_Admob, A_GDT, A_EngineAd, A_VungleAd};
  return {A_Admob, A_GDT, A_TTAd, A_EngineAd, A_VungleAd};
}

void AdInterstitial::ShowInterstitialAd(AdCtr& ctr, ADTYPE adtype) {
  const AdRegistry& ads = ctr.m_AdDic;
  if (ads.Empty()) return;
  if (adtype != ADTYPE::A_Auto && AdReady(ads, AdForm::Interstitial, adtype)) {
    InterstitialShow(ctr, adtype);
    return;
  }
  // This test includes the cooldown, so a request that comes too early ends here before any
  // network is tried.
  if (!AdReady(ads, AdForm::Interstitial, ADTYPE::A_Auto)) return;
  for (ADTYPE entry : TryList(ads, FallbackTable()))
    if (InterstitialShow(ctr, entry)) return;
}

bool AdInterstitial::InterstitialShow(AdCtr& ctr, ADTYPE adtype) {
  AdBase* network = nullptr;
  if (IsAny(adtype)) {
    ctr.m_AdDic.ForEach([&](ADTYPE, AdBase& ad) {
      if (!network && NetworkReady(ad, AdForm::Interstitial)) network = &ad;
    });
  } else if (AdBase* single = ctr.m_AdDic.Get(adtype);
             single && NetworkReady(*single, AdForm::Interstitial)) {
    network = single;
  }
  // The adapters were asked directly, so the cooldown is tested again here. A last play at stamp
  // 100 blocks up to and including 105; 106 is free.
  if (!network || TooSoon()) return false;
  lastPlayTime = Tools::GetNowTimeStamp();
  // The video wins when both kinds are ready. The network is asked directly, so the time just
  // stored does not block its own show.
  if (network->IsFullScreenVideoAdReady())
    network->ShowFullScreenVideoAd();
  else if (network->IsInterAdReady(ADTYPE::A_Auto))
    network->ShowInterstitialAd(adtype);
  EventCenter::SendEvent(EventCenterName::PlayAd);
  return true;
}

ADTYPE AdInterstitial::GetInterstitialOkExclude(const AdRegistry& ads, ADTYPE exclude) {
  return ExcludePick(ads, AdForm::Interstitial, exclude);
}

void AdInterstitial::ShowInterstitialAdConfig(AdCtr& ctr) {
  bool chinese = Tools::IsSimplifiedChinese();
  Log::i(chinese ? "======插页 CN 随机=======" : "======插页 Other 随机=======");
  ADTYPE choice = WeightedChoice(ctr.m_AdDic, AdForm::Interstitial,
                                 chinese ? AdRandomCtr::cnInterstitialAd : AdRandomCtr::otherInterstitialAd,
                                 ctr.lookInterstitialCount, AdRandomCtr::oneAdPlayMaxCountInterstitialAd,
                                 &GetInterstitialOkExclude, "  插页广告类型:", "   即将播放插页广告: ");
  // Goes through ShowInterstitialAd, so an A_Auto choice follows the language order instead of the
  // registry order. During the cooldown the draw finds nothing ready, no repeat is counted and
  // nothing is shown.
  ShowInterstitialAd(ctr, choice);
}

// ---- banners, middle squares, in-feed ads ----

std::vector<ADTYPE> AdBanner::FallbackTable() {
  using enum ADTYPE;
  // The order matters little here, as BannerRule passes the list through RandomSortList before
  // trying it.
  if (Tools::IsSimplifiedChinese()) return {A_TTAd, A_GDT, A_Admob, A_MTGAD};
  return {A_Admob, A_GDT, A_TTAd, A_MTGAD};
}

namespace {

// One rule for three forms: form selects the readiness query and show the matching request. The
// member pointer names a virtual method, so an adapter's override still runs.
void BannerRule(AdCtr& ctr, ADTYPE adtype, AdForm form, const char* logSuffix, void (AdBase::*show)(ADTYPE)) {
  const AdRegistry& ads = ctr.m_AdDic;
  if (ads.Empty()) return;
  auto tryShow = [&](ADTYPE entry) {
    AdBase* network = ads.Get(entry);
    // A table entry without an adapter fails here like one that is not ready, and the loop below
    // goes on to the next.
    if (!network || !NetworkReady(*network, form)) return false;
    Log::i("======显示 " + EnumName(entry) + logSuffix);
    (network->*show)(ADTYPE::A_Auto);
    return true;
  };
  if (adtype != ADTYPE::A_Auto && AdReady(ads, form, adtype)) {
    tryShow(adtype);
    return;
  }
  if (!AdReady(ads, form, ADTYPE::A_Auto)) return;
  std::vector<ADTYPE> list = TryList(ads, AdBanner::FallbackTable());
  for (ADTYPE entry : Tools::RandomSortList(&list))
    if (tryShow(entry)) return;
}

}  // namespace

void AdBanner::ShowBannerAd(AdCtr& ctr, ADTYPE adtype) {
  BannerRule(ctr, adtype, AdForm::Banner, " Banner", &AdBase::ShowBannerAd);
}
// Differs from the banner only in the readiness it asks for and the request it sends; the text is
// just for the log.
void AdBanner::ShowCubeBannerAd(AdCtr& ctr, ADTYPE adtype) {
  BannerRule(ctr, adtype, AdForm::Cube, "中间方形 Banner", &AdBase::ShowClueAd);
}
void AdBanner::ShowExpressFeedAd(AdCtr& ctr, ADTYPE adtype) {
  BannerRule(ctr, adtype, AdForm::Feed, "信息流广告", &AdBase::ShowExpressFeedAd);
}

}  // namespace chalk::L_SDK
