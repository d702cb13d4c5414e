#pragma once
// The Google Play billing back end: it drives the billing plugin class, receives its notices through a
// listener (on the plugin's threads; each notice is handed to the main thread whole), validates receipts and
// completes orders through the order-server hooks, and reports outcomes to the purchase manager.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"

#include "monetization/iap/IAP_Base.h"

namespace chalk::Lumora::IAP {

class IAP_Google;

// The plugin's listener interface.
class IBilling {
 public:
  explicit IBilling(IAP_Google* back) : iap(back) {}
  void OnInitSuc(const std::string& text);
  void OnInitFailed(const std::string& reason);
  void OnQueryPurchasesOk();
  void OnRestoreTransactions();
  void OnVerification(const std::string& purchaseJson);
  void OnPurchaseSuc(const std::string& purchaseJson);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);
  void ShowLog(const std::string& text);
  IAP_Google* iap;
};

// The billing plugin class "com.lumora.google.purchasing.Purchasing" as the back end calls it.
class BillingPlugin {
 public:
  virtual ~BillingPlugin() = default;
  virtual void Init(IBilling* listener, const std::string& cfgText, int resetFlag) = 0;
  virtual void BuyProduct(const std::string& productId, const std::string& orderId) = 0;
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
  virtual void RestoreTransactions() = 0;
  // The installed plugin (the desktop stand-in unless a test put another in place).
  static BillingPlugin& Get();
  static void Install(std::unique_ptr<BillingPlugin> plugin);
};

class GoogleBilling {
 public:
  IAP_Google* _iapBase = nullptr;
  BillingPlugin* javaPurchasing = nullptr;
  std::unique_ptr<IBilling> listener;
  static std::unique_ptr<GoogleBilling> Create(IAP_Google* back);
  void Init();
  void BuyProduct(const std::string& productId, const std::string& orderId);
  void ConfirmPendingPurchase(const std::string& productId);
  void RestoreTransactions();
};

class IAP_Google : public IAP_Base {
 public:
  std::unique_ptr<GoogleBilling> _billing;

  void Init(IAP_Config* config) override;
  void Buy(IAPItem* item) override;
  void Buy(const std::string& id) override;
  void RestoreTransactions() override;
  void ValidationReceiptData(const std::string& purchaseJson) override;
  void ConfirmPendingPurchase(const std::string& productId) override;
  void CompletionOrder(const std::string& productId, const std::string& orderId) override;
  // A failure the plugin reported: the waiting caller hears it, and the time-out stops.
  void ReportStoreFailure(const std::string& productId, const std::string& reason);
};

// One purchase's receipt validation, on a node of its own ("Validation_" + product id); it ends with its
// node.
class IAP_Google_Validation : public ReceiptVerification {
 public:
  IAP_Google* iap = nullptr;
  IAPItem* iapitem = nullptr;
  std::string productID;
  std::string receipt;  // the purchase JSON

  static IAP_Google_Validation* Validation(const std::string& productId, const std::string& purchaseJson,
                                           IAP_Google* back);
  void Start() override;

 private:
  void OnAnswer(const VerificationReceiptResult& answer) override;
  void Settle(const VerificationReceiptResult& answer);
};

}  // namespace chalk::Lumora::IAP
