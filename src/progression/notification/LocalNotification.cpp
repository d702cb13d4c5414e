/*
 * Holds pending notifications and taps in one static record shared by all the static calls, and
 * relays taps from a component on the game's root node. A tap moves its id from the table to the
 * stack, which Update empties. Install must have found the root node before taps can reach the
 * listener.
 */
#include "progression/notification/LocalNotification.h"

#include <map>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/base/MonoSingleton.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "sdk/tools/Tools.h"

namespace chalk {

REGISTER_COMPONENT(LocalNotification);

namespace {
struct DeviceSide {
  std::map<int, PendingNotification> pending;
  std::vector<int> notificationClickStack;
  bool installed = false;
};
// Made on first use and never deleted, so it stays valid even while other static objects are
// destroyed at exit.
DeviceSide& Device() {
  static DeviceSide* device = new DeviceSide();
  return *device;
}
}  // namespace

int LocalNotification::SendNotification(int id, int timeDelay, const std::string& title,
                                        const std::string& body) {
  if (!L_SDK::Tools::IsNotificationOpen()) {
    spdlog::info("===本地通知未开启===");
    return 0;
  }
  PendingNotification entry;
  entry.id = id;
  entry.delaySeconds = timeDelay;
  entry.fireAt = L_SDK::Tools::GetNowTimeStamp() + timeDelay;
  entry.title = title;
  entry.body = body;
  Device().pending[id] = std::move(entry);
  return 0;
}

void LocalNotification::CancelNotification(int id) { Device().pending.erase(id); }

void LocalNotification::SendTestNotification() {
  spdlog::info("=== 发送测试通知 ===");
  SendNotification(0, 5, "Test", "Test notification");
}

void LocalNotification::NotificationClick(int id) {
  Device().pending.erase(id);
  Device().notificationClickStack.push_back(id);
}

std::vector<PendingNotification> LocalNotification::PendingNotifications() {
  std::vector<PendingNotification> list;
  for (const auto& [id, entry] : Device().pending) list.push_back(entry);
  return list;
}

std::string LocalNotification::DescribePending() {
  std::string text;
  for (const auto& [id, entry] : Device().pending)
    text += fmt::format("{}  in {} s  {}: {}\n", entry.id, entry.delaySeconds, entry.title, entry.body);
  return text;
}

void LocalNotification::Install() {
  if (Device().installed) return;
  // Without a root node the flag stays false, so a later call tries again.
  if (Node* root = GameRootNode()) {
    root->AddComponent<LocalNotification>();
    Device().installed = true;
  }
}

void LocalNotification::Update() {
  auto& stack = Device().notificationClickStack;
  if (stack.empty()) return;
  const int id = stack.back();
  // Popped before the listener runs, so a tap reported from inside the listener stays on the stack
  // for the next frame. With no listener set, the tap is dropped.
  stack.pop_back();
  if (OnNotificationClick) OnNotificationClick(id);
}

}  // namespace chalk
