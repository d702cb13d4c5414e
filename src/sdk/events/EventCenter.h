#pragma once
// The SDK's own publish-and-subscribe bus, keyed by event names, separate from the game's bus. Main thread
// only; no locks (workers hand their results over through the main-thread queue first).

#include <any>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(EventCenterName, PlayVideoName = 0, PlayInterstitialName = 1, RewardComplete = 2, RewardClose = 3,
           RewardFail = 4, InterstitialClose = 5, AdClose = 6, PlayAd = 7, TopOnEcpm = 8, UserInfo = 9,
           LoginOut = 10, SwitchAccount = 11, IDFA = 12, LanguageChanged = 13, OnUserDataSignError = 14,
           Ecpm = 15, ADSourceName = 16, AppLovinAdRevenue = 17, IAPInitOk = 18, InstallReferrer = 19);

namespace L_SDK {

// Who registered: a scene object (the registration dies with it) or any other object by address.
struct EventOwner {
  const void* key = nullptr;
  RefBase life;
  bool tracked = false;
  EventOwner() = default;
  EventOwner(std::nullptr_t) {}
  EventOwner(const Object* object) : key(object), life(object), tracked(object != nullptr) {}
  EventOwner(const void* other) : key(other) {}
  bool Alive() const { return key && (!tracked || static_cast<bool>(life)); }
};

using EventAction = Delegate<void(const std::any&)>;
using EventAction2 = Delegate<void()>;

struct EventStruct {
  EventOwner regTaget;
  EventAction action;
  EventAction2 action2;
  bool operator==(const EventStruct& other) const {
    return regTaget.key == other.regTaget.key && action == other.action && action2 == other.action2;
  }
};

class EventCenter {
 public:
  static void AddEvent(EventOwner regTaget, const std::string& Name, EventAction action);
  static void AddEvent(EventOwner regTaget, const std::string& Name, EventAction2 action);
  static void AddEvent(EventOwner regTaget, EventCenterName Name, EventAction action) {
    AddEvent(std::move(regTaget), EnumName(Name), std::move(action));
  }
  static void AddEvent(EventOwner regTaget, EventCenterName Name, EventAction2 action) {
    AddEvent(std::move(regTaget), EnumName(Name), std::move(action));
  }
  // A free function has no target object: refused with an error line.
  static void AddEvent(const EventOwner& regTaget, const std::string& Name, void (*action)(const std::any&));
  static void AddEvent(const EventOwner& regTaget, const std::string& Name, void (*action)());

  static void SetEvent(EventOwner regTaget, const std::string& Name, EventAction action);
  static void SetEvent(EventOwner regTaget, const std::string& Name, EventAction2 action);
  static void SetEvent(EventOwner regTaget, EventCenterName Name, EventAction action) {
    SetEvent(std::move(regTaget), EnumName(Name), std::move(action));
  }
  static void SetEvent(EventOwner regTaget, EventCenterName Name, EventAction2 action) {
    SetEvent(std::move(regTaget), EnumName(Name), std::move(action));
  }
  static void RemoveEvent(const EventOwner& regTaget);
  static void SendEvent(const std::string& Name, const std::any& args = {});
  static void SendEvent(EventCenterName Name, const std::any& args = {}) { SendEvent(EnumName(Name), args); }

  static bool HasList(const std::string& Name);
  static std::size_t Count(const std::string& Name);

 private:
  static std::map<std::string, std::vector<EventStruct>>& notifyDic();
};

}  // namespace L_SDK
}  // namespace chalk
