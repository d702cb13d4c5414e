#pragma once
// The device's local notifications. Its slot for the tap callback holds one handler.

#include <functional>

namespace chalk {

class LocalNotification {
 public:
  static inline std::function<void(int)> OnNotificationClick;
};

}  // namespace chalk
