#pragma once
// The SDK's loading overlay as the purchase layer uses it: shown while a store answers, with a message,
// above the game and below the platform's own dialogs. Until the SDK layer's overlay is linked, this one
// draws the template "LMLoading" itself.

#include <string>

namespace chalk {

class LMLoading {
 public:
  static void Show(const std::string& message);
  static void Hide();
  static bool IsShown();
};

}  // namespace chalk
