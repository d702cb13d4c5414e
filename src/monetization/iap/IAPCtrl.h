#pragma once
// The game's side of in-app purchases: buys by the game's numeric item id through the purchase manager and
// grants what each product gives, also for purchases delivered late (after a restart or a time-out).

#include "core/base/BaseCtrl.h"
#include "engine/core/Enum.h"

namespace chalk {

class IAPResult;

CHALK_ENUM(IAPItemsID, HP_1 = 1, HP_2 = 2, Key_1 = 3, Key_2 = 4, Star_1 = 5, Star_2 = 6, Bulb_1 = 7,
           Bulb_2 = 8, ClassCommittee = 9, SchoolMaster = 10);

class IAPCtrl : public BaseCtrl<IAPCtrl> {
 public:
  void Initialize() override {}
  // The re-delivery handler is installed once the saves and screens exist: results restored earlier wait
  // in the purchase manager until then.
  void OnGameStart() override;
  void Purchase(int32_t id);
  void OnPurchaseSuc(bool success, const IAPResult& result);
  void OnPurchaseSuc(const IAPResult& result);
};

}  // namespace chalk
