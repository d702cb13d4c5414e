#pragma once
// The ad vendor's manager. Its slot for the rewarded-ad-closed callback holds one handler.

#include <functional>

namespace chalk {

class AdManager {
 public:
  static inline std::function<void()> OnRewardClose;
};

}  // namespace chalk
