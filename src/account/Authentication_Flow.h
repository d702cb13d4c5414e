#pragma once
// The compliance flow (identity check and age tip). Its feature fills it in; until then no check blocks the
// player: the flow completes at once.

#include <functional>
#include <string>

namespace chalk {

class Authentication_Flow {
 public:
  static void Init(std::function<void()> onComplete) {
    if (onComplete) onComplete();
  }
  static void OpenAgeTip(const std::string& /*replacement*/) {}
};

}  // namespace chalk
