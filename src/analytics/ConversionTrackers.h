#pragma once
// The two conversion-tracking adapters (GDT and ByteDance attribution). Both services are off in this
// build: their start only checks the analytics settings for keys that would need them, and every report
// has no effect. The full set stays so that callers are written once.

#include <cstdint>
#include <map>
#include <string>

namespace chalk {

class GDTActionTrackAdapter {
 public:
  // One native warning when GDT keys are configured while the service is off.
  static void Init();
  static void initGDTAction(const std::string&, const std::string&, const std::string&, bool) {}
  static void registerEventByMethod(const std::string&) {}
  static void loginEventByMethod(const std::string&) {}
  static void reportBindSocialAccountEventByMethod(const std::string&) {}
  static void reportFinishQuestActionWithQuestID(const std::string&, const std::string&, const std::string&,
                                                 int, const std::string&) {}
  static void reportCreateRoleActionWithRole(const std::string&) {}
  static void reportUpgradeLevelActionWithLevel(int) {}
  static void reportViewContentActionWithContentType(const std::string&, const std::string&,
                                                     const std::string&) {}
  static void reportAddingToCartActionWithContentType(const std::string&, const std::string&,
                                                      const std::string&, int) {}
  static void reportCheckoutActionWithContentType(const std::string&, const std::string&, const std::string&,
                                                  int, bool, const std::string&, const std::string&) {}
  static void reportPurchaseActionWithContentType(const std::string&, const std::string&, const std::string&,
                                                  int, const std::string&, const std::string&, int64_t) {}
  static void reportAddPaymentChannelActionWithChannel(const std::string&) {}
  static void reportRateActionWithRate(float) {}
  static void reportShareActionWithChannel(const std::string&) {}
};

class BDTrackAdapter {
 public:
  // One native warning when ByteDance keys are configured while the service is off.
  static void Init();
  static void InitBDTrack(const std::string&, const std::string&, bool) {}
  static void registerEvent(const std::string&) {}
  static void loginEventByMethod(const std::string&) {}
  static void updateLevelEventWithLevel(int) {}
  static void questEventWithQuestID(const std::string&, const std::string&, const std::string&, int,
                                    const std::string&) {}
  static void checkoutEvent(const std::string&, const std::string&, const std::string&, int, int) {}
  static void purchaseEvent(const std::string&, const std::string&, const std::string&, int,
                            const std::string&, int) {}
  static void EventV3(const std::string&, const std::map<std::string, std::string>&) {}
};

// The iOS twins, empty as well.
class GDTActionTrackAdapterIOS {};
class BDTrackAdapterIOS {};

}  // namespace chalk
