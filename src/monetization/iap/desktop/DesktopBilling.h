#pragma once
// The desktop's stand-in for the Google Play billing plugin. A purchase shows a dialog, above the loading
// overlay, that says no money moves and asks to confirm or cancel; a confirmed purchase is verified, and
// confirmed to the "store" only when the game asks. A small ledger (a file of the stand-in's own) remembers
// purchases, so a restore replays the unconfirmed ones and the owned non-consumables, never a confirmed
// consumable. Notices come on later frames.

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/core/Component.h"
#include "monetization/iap/IAP_Google.h"
#include "monetization/iap/desktop/StandInLedger.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class DesktopBilling final : public Lumora::IAP::BillingPlugin {
 public:
  using Entry = StandInPurchase;  // settled: confirmed to the store

  void Init(Lumora::IAP::IBilling* listener, const std::string& cfgText, int resetFlag) override;
  void BuyProduct(const std::string& productId, const std::string& orderId) override;
  void ConfirmPendingPurchase(const std::string& productId) override;
  void RestoreTransactions() override;

  // The dialog's answer.
  void Answer(const std::string& productId, const std::string& orderId, bool confirmed);
  const std::vector<Entry>& Ledger() const { return ledger_.entries; }
  static std::string PurchaseJson(const Entry& entry);

 private:
  struct Product {
    std::string productId, name;
    float price = 0;
    int32_t type = 1;
  };
  const Product* Find(const std::string& productId) const;
  Lumora::IAP::IBilling* listener_ = nullptr;
  std::vector<Product> products_;
  StandInLedger ledger_{"standins/billing_ledger.json", "confirmed", false, "billing"};
};

// The confirm-or-cancel dialog, on the root of the template "StandIn_Billing"; the store stand-ins share it.
class BillingStandInDialog final : public Component {
 public:
  Ref<Text> product;
  Ref<Text> price;
  Ref<UIButton> confirm;
  Ref<UIButton> cancel;
  FIELDS(product, price, confirm, cancel)

  // Shows the dialog over everything; `answer` runs once with the player's choice.
  static bool Show(const std::string& name, const std::string& priceText, std::function<void(bool)> answer);
  void Open(std::function<void(bool)> answer, const std::string& name, const std::string& priceText);

 private:
  void Finish(bool confirmed);
  std::function<void(bool)> answer_;
  bool done_ = false;
};

}  // namespace chalk
