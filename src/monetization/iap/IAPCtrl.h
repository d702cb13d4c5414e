#pragma once
// The in-app purchase controller; the start-up makes it before everything else. Its feature fills it in; until then it takes its place in the start-up order and does nothing.

#include "core/base/BaseCtrl.h"

namespace chalk {

class IAPCtrl : public BaseCtrl<IAPCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
};

}  // namespace chalk
