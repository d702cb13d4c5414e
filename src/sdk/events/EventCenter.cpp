#include "sdk/events/EventCenter.h"

#include <exception>

#include "sdk/corelib/Log.h"

namespace chalk::L_SDK {

namespace {
constexpr const char* kStaticRefused = "EventCenter ->A callback function cannot be a static function.";
}

std::map<std::string, std::vector<EventStruct>>& EventCenter::notifyDic() {
  static std::map<std::string, std::vector<EventStruct>> table;
  return table;
}

void EventCenter::AddEvent(EventOwner regTaget, const std::string& Name, EventAction action) {
  notifyDic()[Name].push_back(EventStruct{std::move(regTaget), std::move(action), {}});
}
void EventCenter::AddEvent(EventOwner regTaget, const std::string& Name, EventAction2 action) {
  notifyDic()[Name].push_back(EventStruct{std::move(regTaget), {}, std::move(action)});
}
void EventCenter::AddEvent(const EventOwner&, const std::string&, void (*)(const std::any&)) {
  Log::e(kStaticRefused);
}
void EventCenter::AddEvent(const EventOwner&, const std::string&, void (*)()) { Log::e(kStaticRefused); }

void EventCenter::SetEvent(EventOwner regTaget, const std::string& Name, EventAction action) {
  auto& list = notifyDic()[Name];
  list.clear();
  list.push_back(EventStruct{std::move(regTaget), std::move(action), {}});
}
void EventCenter::SetEvent(EventOwner regTaget, const std::string& Name, EventAction2 action) {
  auto& list = notifyDic()[Name];
  list.clear();
  list.push_back(EventStruct{std::move(regTaget), {}, std::move(action)});
}

void EventCenter::RemoveEvent(const EventOwner& regTaget) {
  for (auto& [name, list] : notifyDic())
    for (std::size_t i = list.size(); i-- > 0;)
      if (list[i].regTaget.key == regTaget.key) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void EventCenter::SendEvent(const std::string& Name, const std::any& args) {
  auto found = notifyDic().find(Name);
  if (found == notifyDic().end()) return;
  std::vector<EventStruct> dead;
  // By position, re-reading the length: listeners added meanwhile are reached in this delivery. The list
  // node itself is stable (std::map), and each registration is copied out before its call.
  for (std::size_t i = 0; i < found->second.size(); ++i) {
    EventStruct each = found->second[i];
    const bool hasAction = each.action && each.action.IsTargetAlive();
    const bool hasAction2 = each.action2 && each.action2.IsTargetAlive();
    if (!each.regTaget.Alive() || (!hasAction && !hasAction2)) {
      dead.push_back(each);
      continue;
    }
    try {
      if (hasAction) {
        each.action(args);
        if (hasAction2) each.action2();
      } else {
        each.action2();
      }
    } catch (const std::exception& failure) {
      Log::e(failure.what());
    } catch (...) {
      Log::e("EventCenter: a listener failed");
    }
  }
  auto& list = found->second;
  for (const auto& gone : dead) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == gone) {
        list.erase(it);
        break;
      }
    }
  }
}

bool EventCenter::HasList(const std::string& Name) { return notifyDic().count(Name) != 0; }
std::size_t EventCenter::Count(const std::string& Name) {
  auto found = notifyDic().find(Name);
  return found == notifyDic().end() ? 0 : found->second.size();
}

}  // namespace chalk::L_SDK
