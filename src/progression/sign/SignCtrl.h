#pragma once
// The daily sign-in controller. Its feature fills it in; until then it takes its place in the start-up order
// and does nothing.

#include "core/base/BaseCtrl.h"

namespace chalk {

class SignCtrl : public BaseCtrl<SignCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  // A sign-in is due today.
  bool CanSign() const { return false; }
};

}  // namespace chalk
