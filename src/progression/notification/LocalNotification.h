#pragma once
// The device's local notifications, as the game reaches them. The device side posts nothing: it keeps the
// table of pending notifications (a send replaces the one of its id, a cancel removes it), which developer
// screens list, and it reports taps. Taps are kept on a stack and handed to the listener one a frame, the
// last tap first.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace chalk {

struct PendingNotification {
  int id = 0;
  int delaySeconds = 0;
  int64_t fireAt = 0;  // SDK-clock seconds
  std::string title;
  std::string body;
};

class LocalNotification : public Component {
 public:
  // The game root sets it; it receives the id of each tapped notification.
  static inline std::function<void(int)> OnNotificationClick;

  // Sends (replacing a pending one of the same id); 0 always. With notifications not allowed it only logs.
  static int SendNotification(int id, int timeDelay, const std::string& title, const std::string& body);
  static void CancelNotification(int id);
  static void SendTestNotification();
  // The device side reports a tap on a notification: it leaves the table and its id goes on the stack.
  static void NotificationClick(int id);

  // The pending table, in order of id: for developer screens and tests.
  static std::vector<PendingNotification> PendingNotifications();
  // The same as one line per notification ("3  in 79200 s  title: body"), empty when none is pending.
  static std::string DescribePending();

  // Makes the per-frame relay on the game root (once).
  static void Install();
  void Update() override;
};

}  // namespace chalk
