#pragma once
// The hand tips' controller. Its feature fills it in; until then it takes its place in the start-up order and does nothing.

#include "core/base/BaseCtrl.h"

namespace chalk {

class HandTipCtrl : public BaseCtrl<HandTipCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
};

}  // namespace chalk
