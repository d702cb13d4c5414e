#pragma once
#include "core/base/BaseCtrl.h"
namespace chalk {
class IAPCtrl : public BaseCtrl<IAPCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
};
}  // namespace chalk
