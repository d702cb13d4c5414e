#pragma once
// The store-service back end of the iOS channels (IOS_CN, IOS_EN): it registers the table's products with
// the platform's purchase service, starts purchases with the order id attached, validates every receipt
// through the order-server hooks before it reports a purchase, keeps consumables pending in the service
// until their receipt was accepted, restores purchases after each start, records subscription states and
// restarts the service after a failed start with a growing delay.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "monetization/iap/IAP_Base.h"
#include "monetization/iap/StoreService.h"

namespace chalk::Lumora::IAP {

class IAP_Store : public IAP_Base, public StoreListener {
 public:
  static constexpr const char* InitStateVal1 = "Initialized";
  static constexpr const char* InitStateVal2 = "Restore";

  StoreController* m_controller = nullptr;
  StoreExtensions* m_extensions = nullptr;
  ConfigurationBuilder m_configurationBuilder;
  std::vector<std::string> listInitState{InitStateVal1};
  static inline int32_t retCount = 0;  // restarts so far, and the seconds before the next one
  // Products whose receipt is being validated: a receipt offered twice meanwhile is validated once.
  std::set<std::string> inValidation;

  void Init(IAP_Config* config) override;
  void Buy(IAPItem* item) override;
  void Buy(const std::string& id) override;
  void RestoreTransactions() override;
  void ValidationReceiptData(const std::string&) override {}
  void ConfirmPendingPurchase(const std::string&) override {}
  void CompletionOrder(const std::string&, const std::string&) override {}

  void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override;
  PurchaseProcessingResult ProcessPurchase(StoreProduct* product) override;
  void OnPurchaseFailed(StoreProduct* product, PurchaseFailureReason reason) override;
  void OnInitialized(StoreController* controller, StoreExtensions* extensions) override;

  void InitPurchas();
  // Starts the service again with the kept configuration.
  void Restart();
  void SendInitSuc(const std::string& step);
  void DoRestoreTransactions();
  void OnRestoreTransactions(bool success, const std::string& error);
  void Restore();
  bool HandleSubProduct(StoreProduct* product, const std::optional<VerificationReceiptResult>& answer);
  void RestoreFailed(float seconds);
  void PurchaseComplete(StoreProduct* product, const VerificationReceiptResult& answer);

 private:
  void ReportRestoreFailure(const std::string& error);
};

// The purchase data inside a service receipt.
class IAP_StoreParseReceipt {
 public:
  std::string receipt;
  // Android: the Google Play purchase JSON inside the receipt; it also gives the row its order id back.
  void Parse(const std::string& serviceReceipt);
  // iOS: the App Store receipt, unchanged.
  void ParseIOS(const std::string& serviceReceipt);
};

// One receipt's validation, on a node of its own ("Validation_" + product id); it ends with its node.
class IAP_Store_Validation : public ReceiptVerification {
 public:
  StoreController* m_controller = nullptr;
  IAP_Store* iapStore = nullptr;
  StoreProduct* product = nullptr;
  IAPItem* iapitem = nullptr;

  static IAP_Store_Validation* Validation(StoreProduct* product, StoreController* controller,
                                          IAP_Store* store);
  void Start() override;

 private:
  void OnAnswer(const VerificationReceiptResult& answer) override;
  void OnNoticeServerPurchaseCompletion(const VerificationReceiptResult& answer);
  void Finish();
};

}  // namespace chalk::Lumora::IAP
