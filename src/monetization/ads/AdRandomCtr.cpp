/*
 * Loads the ad network weights from JSON and draws networks by them. InitRandomConfig fills four
 * lists, a cn and an other list for the general case and the same pair for interstitials, from
 * given text or the bundled resource; InitRandomConfigUrl feeds it a downloaded one. The draw
 * functions take a list from the caller and differ in their random source and in how they treat
 * range edges. They share no state with the loader beyond the lists the caller passes in.
 */
#include "monetization/ads/AdRandomCtr.h"

#include <algorithm>
#include <cstring>
#include <random>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "assets/WebRequest.h"
#include "monetization/common/Resources.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/TimeZone.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/tools/Tools.h"

namespace chalk::L_SDK {
namespace {

// One AdConfigItem as written; false when it is not one.
bool ReadItem(const nlohmann::json& section, AdConfigItem& out) {
  if (!section.is_object()) return false;
  auto keys = section.find("key");
  auto values = section.find("value");
  if (keys == section.end() || values == section.end() || !keys->is_array() || !values->is_array())
    return false;
  for (const auto& key : *keys) {
    if (!key.is_string()) return false;
    out.key.push_back(key.get<std::string>());
  }
  // A value that is no integer counts as a flaw only where a key uses it (as a negative weight).
  for (const auto& value : *values)
    out.value.push_back(value.is_number_integer() ? value.get<int64_t>() : -1);
  return true;
}

// The item's entries, each key with the weight at its index; any flaw gives none.
bool ToEntries(const AdConfigItem& item, std::vector<ItemRandomObject>& out) {
  // Surplus values are ignored, but a key without a weight rejects the whole item.
  if (item.value.size() < item.key.size()) return false;
  for (size_t i = 0; i < item.key.size(); ++i) {
    auto type = EnumParse<ADTYPE>(item.key[i]);
    if (!type) return false;
    int64_t weight = item.value[i];
    // The upper limit keeps the scaled weight inside int32: 20000000 * 100 is 2000000000, below
    // 2147483647.
    if (weight < 0 || weight > 20000000) return false;
    ItemRandomObject entry;
    entry.Weight = static_cast<int32_t>(weight * 100);
    entry.item = static_cast<int32_t>(i);
    entry.name = item.key[i];
    entry.adtype = *type;
    out.push_back(std::move(entry));
  }
  return true;
}

// Unlike the weight lists, a missing or non-integer number is no flaw and takes the fallback.
// Larger values are clamped to the int32 range.
int32_t ReadInt(const nlohmann::json& object, const char* key, int32_t fallback) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return fallback;
  return static_cast<int32_t>(std::clamp<int64_t>(found->get<int64_t>(), INT32_MIN, INT32_MAX));
}

// The file or its interstitial section; false when any part of it is flawed.
bool ReadConfig(const nlohmann::json& json, AdConfig& out, bool withSection) {
  if (!json.is_object()) return false;
  if (!ReadItem(json.value("cn", nlohmann::json()), out.cn) ||
      !ReadItem(json.value("other", nlohmann::json()), out.other))
    return false;
  out.oneAdPlayMaxCount = ReadInt(json, "oneAdPlayMaxCount", 2);
  out.InterstitialAdTime = ReadInt(json, "InterstitialAdTime", 240);
  if (!withSection) return true;
  auto inter = json.find("InterstitialAd");
  if (inter == json.end() || inter->is_null()) return true;
  out.InterstitialAd = std::make_shared<AdConfig>();
  // Reads the section with the same rules but withSection off, so a section nested inside it is
  // ignored and the recursion ends after one level.
  return ReadConfig(*inter, *out.InterstitialAd, false);
}

// Summed in 64 bits, since two entries at the highest weight already exceed int32.
int64_t Total(const std::vector<ItemRandomObject>& list) {
  int64_t total = 0;
  for (const auto& entry : list) total += entry.Weight;
  return total;
}

}  // namespace

bool AdRandomCtr::InitRandomConfig(const std::string& configJson) {
  std::string text = configJson;
  if (text.empty()) {
    text = ReadResource("adsdkconfig").value_or("");
    Log::i("===使用广告默认配置!");
  } else {
    Log::i("===使用广告服务器配置!");
  }
  // Cleared before reading, so after a failed load all four lists are empty, even if an earlier
  // load had filled them. The repeat caps and the wait time keep their earlier values.
  cn.clear();
  other.clear();
  cnInterstitialAd.clear();
  otherInterstitialAd.clear();

  // Everything is read into new lists first: a flawed file leaves no half-filled list in use.
  AdConfig config;
  std::vector<ItemRandomObject> newCn, newOther, newCnInter, newOtherInter;
  // Parsing runs without exceptions: unreadable text gives a discarded value, which ReadConfig
  // rejects as no object.
  bool ok = ReadConfig(nlohmann::json::parse(text, nullptr, false), config, true) &&
            ToEntries(config.cn, newCn) && ToEntries(config.other, newOther);
  const AdConfig* inter = config.InterstitialAd.get();
  if (ok && inter) ok = ToEntries(inter->cn, newCnInter) && ToEntries(inter->other, newOtherInter);
  if (!ok) {
    spdlog::warn("ad weights unreadable; weighted requests fall back to any ready network");
    return false;
  }
  oneAdPlayMaxCount = config.oneAdPlayMaxCount;
  cn = std::move(newCn);
  other = std::move(newOther);
  // Without an interstitial section its two lists stay empty and its cap and wait time are left
  // alone.
  if (inter) {
    oneAdPlayMaxCountInterstitialAd = inter->oneAdPlayMaxCount;
    InterstitialAdWaitTime = inter->InterstitialAdTime;
    cnInterstitialAd = std::move(newCnInter);
    otherInterstitialAd = std::move(newOtherInter);
  }
  return true;
}

void AdRandomCtr::InitRandomConfigUrl(const std::string& url) {
  auto request = std::make_shared<WebRequest>(url, 15);
  request->Send();
  auto* scheduler = DelayCallAction::Instance();
  if (!scheduler) return;
  // The step is polled until the request is done and shares ownership of it, as this function has
  // returned by then. A failed download or a status outside 200 to 299 keeps the current lists.
  scheduler->AddCoroutine("AdRandomCtr.Url", [request](float) {
    if (!request->IsDone()) return false;
    if (!request->IsError() && request->ResponseCode() >= 200 && request->ResponseCode() < 300) {
      Log::i("SeverConfig:" + request->Bytes());
      InitRandomConfig(request->Bytes());
    }
    return true;
  });
}

// Both ends of a range are excluded. With weights 100 and 300, r = 50 gives the first and r = 250
// the second, while 0 and 100 lie in no range and give null.
const ItemRandomObject* AdRandomCtr::PickByDraw(const std::vector<ItemRandomObject>& list, int64_t r) {
  int64_t s = 0;
  for (const auto& entry : list) {
    if (s < r && r < s + entry.Weight) return &entry;
    s += entry.Weight;
  }
  return nullptr;
}

// The list must not be empty. Reseeding affects all users of the shared generator.
const ItemRandomObject& AdRandomCtr::GetItemRandom3(const std::vector<ItemRandomObject>& list) {
  int64_t total = Total(list);
  auto& random = platform::Platform::GetRandom();
  // The shared generator is reseeded from the local time in 100-ns ticks, cut to 32 bits.
  int64_t unix100ns = static_cast<int64_t>(platform::Platform::GetClock().UnixTime() * 1e7);
  int64_t local =
      unix100ns +
      int64_t{platform::Platform::GetTimeZone().UtcOffsetSeconds(unix100ns / 10000000)} * 10000000;
  random.Seed(static_cast<uint32_t>(static_cast<uint64_t>(local) & 0xffffffffu));
  // A total of 0 skips the modulo, which would divide by zero, and draws 0.
  int64_t r = total > 0 ? static_cast<int64_t>(random.Next64() % static_cast<uint64_t>(total)) : 0;
  if (const ItemRandomObject* picked = PickByDraw(list, r)) return *picked;
  // A draw that hit no range ends in a pick by index that ignores the weights.
  int index = Tools::RandomIndex(static_cast<int>(list.size()));
  return list[static_cast<size_t>(index)];
}

int32_t AdRandomCtr::GetRandomSeed() {
  unsigned char bytes[4] = {};
  platform::Platform::GetRandom().FillSecure(bytes, sizeof bytes);
  // Joins the bytes by shifts, so the result does not depend on the machine's byte order. The bits
  // are then copied unchanged, so the seed may be negative.
  uint32_t value =
      uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
  int32_t seed;
  std::memcpy(&seed, &value, sizeof seed);
  return seed;
}

// Needs a non-empty list. With weights 100 and 300 and a draw of 150, the first is too small and
// leaves 50, which the second covers. A draw of 0 takes the first entry.
const ItemRandomObject& AdRandomCtr::GetRandomItem2(const std::vector<ItemRandomObject>& list) {
  int64_t total = Total(list);
  std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
  int64_t a = total > 0 ? static_cast<int64_t>(generator() % static_cast<uint64_t>(total)) : 0;
  const ItemRandomObject* picked = &list.front();
  for (const auto& entry : list) {
    if (entry.Weight >= a) {
      picked = &entry;
      break;
    }
    a -= entry.Weight;
  }
  Log::i(fmt::format("恭喜获得一个{0}", EnumName(picked->adtype)));
  return *picked;
}

// Picks count different entries, heavier ones favoured. The result is either the list itself, when
// count is not positive or covers it all, or out; callers must use the returned pointer and keep
// its target alive.
const std::vector<ItemRandomObject>* AdRandomCtr::GetRandomList(const std::vector<ItemRandomObject>* list,
                                                                int count,
                                                                std::vector<ItemRandomObject>& out) {
  if (!list) return nullptr;
  if (count <= 0 || static_cast<size_t>(count) >= list->size()) return list;
  int64_t m = 0;
  // The extra 1 per entry keeps the modulus above zero even if all weights are 0.
  for (const auto& entry : *list) m += int64_t{entry.Weight} + 1;
  std::mt19937 generator(static_cast<uint32_t>(GetRandomSeed()));
  std::vector<std::pair<int64_t, const ItemRandomObject*>> scored;
  for (const auto& entry : *list)
    scored.emplace_back(entry.Weight + static_cast<int64_t>(generator() % static_cast<uint64_t>(m)) + 1,
                        &entry);
  // Scores are weight plus a draw plus 1. For weights 100 and 300, m is 402; draws of 350 and 10
  // give 451 and 311, so the lighter entry comes first. Equal scores keep list order.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  // The scores point into the source list, so out must be a different vector or this would destroy
  // the entries before they are copied.
  out.clear();
  for (int i = 0; i < count; ++i) out.push_back(*scored[static_cast<size_t>(i)].second);
  return &out;
}

}  // namespace chalk::L_SDK
