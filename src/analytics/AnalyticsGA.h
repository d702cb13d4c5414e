#pragma once
// The analytics facade's level report, the conversion tracker's level call and the beacon service. The
// facade and its services come with their feature; until then the level is kept as the last reported one
// and the tracker and beacon calls go nowhere.

#include <map>
#include <string>

namespace chalk {

class AnalyticsGA {
 public:
  // Reports the level only when it is above the last reported one (kept in the preference
  // "talkingdatalevel"); true when reported.
  static bool SetLevel(int level);
};

class BDTrackAdapter {
 public:
  static void updateLevelEventWithLevel(int /*level*/) {}
  static void EventV3(const std::string& /*name*/, const std::map<std::string, std::string>& /*values*/) {}
  static void checkoutEvent(const std::string&, const std::string&, const std::string&, int, int) {}
  static void purchaseEvent(const std::string&, const std::string&, const std::string&, int,
                            const std::string&, int) {}
};

class BeaconAction {
 public:
  static void Event(const std::string& /*name*/, const std::map<std::string, std::string>& /*values*/) {}
};

class TalkingDataGA {
 public:
  static std::string GetDeviceId();
};

}  // namespace chalk
