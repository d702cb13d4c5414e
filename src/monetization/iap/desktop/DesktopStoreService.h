#pragma once
// The desktop's stand-in for the platform's purchase service. A purchase shows the stand-in payment dialog
// (no money moves); a confirmed purchase is handed to the listener, and a consumable answered pending stays
// open until the game confirms it. A small ledger (a file of the stand-in's own) remembers purchases, so the
// next start offers the unconfirmed ones and the owned non-consumables as receipts, never a confirmed
// consumable. The setting "standins.storeFailStarts" makes that many starts fail first. Answers come on
// later frames; receipts are shaped as the service writes them on Android.

#include <string>
#include <vector>

#include "monetization/iap/StoreService.h"
#include "monetization/iap/desktop/StandInLedger.h"

namespace chalk {

class DesktopStoreService final : public Lumora::IAP::StoreService,
                                  public Lumora::IAP::StoreController,
                                  public Lumora::IAP::StoreExtensions {
 public:
  using Entry = StandInPurchase;  // settled: finished by the game

  void Initialize(Lumora::IAP::StoreListener* listener,
                  const Lumora::IAP::ConfigurationBuilder& builder) override;
  std::optional<Lumora::IAP::SubscriptionReport> ReadSubscription(const std::string& receipt,
                                                                  const std::string& productId) override;
  std::vector<Lumora::IAP::StoreProduct*> all() override;
  void InitiatePurchase(const std::string& productId, const std::string& payload) override;
  void ConfirmPendingPurchase(Lumora::IAP::StoreProduct* product) override;
  void RestoreTransactions(std::function<void(bool, const std::string&)> callback) override;
  void SetObfuscatedAccountId(const std::string& accountId) override { accountId_ = accountId; }

  void Answer(const std::string& productId, const std::string& payload, bool confirmed);
  const std::vector<Entry>& Ledger() const { return ledger_.entries; }
  static std::string ReceiptOf(const Entry& entry);

 private:
  void OfferReceipts();
  Lumora::IAP::StoreProduct* Find(const std::string& productId);
  Lumora::IAP::StoreListener* listener_ = nullptr;
  std::vector<std::unique_ptr<Lumora::IAP::StoreProduct>> products_;
  StandInLedger ledger_{"standins/store_ledger.json", "finished", true, "store"};
  std::string accountId_;
  int64_t startsFailed_ = 0;
};

}  // namespace chalk
