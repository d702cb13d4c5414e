#pragma once
// The weights by which the ad controller picks a network for weighted requests: rewarded and interstitial
// lists for Simplified-Chinese devices ("cn") and all others ("other"), with the caps on picking one
// network many times in a row. Loaded from the app's "adsdkconfig" or from a JSON text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "monetization/ads/AdTypes.h"

namespace chalk::L_SDK {

// The weights file as read: keys (ADTYPE member names) and their weights in units of 100.
struct AdConfigItem {
  std::vector<std::string> key;
  std::vector<int64_t> value;
};

// The weights file, or its interstitial section (which has no section of its own).
struct AdConfig {
  AdConfigItem cn, other;
  int32_t oneAdPlayMaxCount = 2;
  int32_t InterstitialAdTime = 240;
  std::shared_ptr<AdConfig> InterstitialAd;
};

struct RandomObject {
  int32_t Weight = 0;
};
struct ItemRandomObject : RandomObject {
  int32_t item = 0;  // the entry's index in its source list
  std::string name;  // the key as written
  ADTYPE adtype = ADTYPE::A_Auto;
};

class AdRandomCtr {
 public:
  static inline std::vector<ItemRandomObject> cn, other;
  static inline int32_t oneAdPlayMaxCount = 2;
  static inline std::vector<ItemRandomObject> cnInterstitialAd, otherInterstitialAd;
  static inline int32_t oneAdPlayMaxCountInterstitialAd = 2;
  static inline int32_t InterstitialAdWaitTime = 240;

  // Empty text: the "adsdkconfig" resource. A text that does not read as weights leaves every list empty
  // (weighted requests then fall back to any ready network); false then.
  static bool InitRandomConfig(const std::string& configJson = {});
  static void InitRandomConfigUrl(const std::string& url);

  // The weighted pick of the controller; the list must not be empty.
  static const ItemRandomObject& GetItemRandom3(const std::vector<ItemRandomObject>& list);
  // The pick of a draw r in 0..total-1 (the part after the draw, for tests); none when r matches no entry.
  static const ItemRandomObject* PickByDraw(const std::vector<ItemRandomObject>& list, int64_t r);
  static const ItemRandomObject& GetRandomItem2(const std::vector<ItemRandomObject>& list);
  static const std::vector<ItemRandomObject>* GetRandomList(const std::vector<ItemRandomObject>* list,
                                                            int count, std::vector<ItemRandomObject>& out);
  static int32_t GetRandomSeed();
};

}  // namespace chalk::L_SDK
