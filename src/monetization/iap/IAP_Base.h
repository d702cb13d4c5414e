#pragma once
// The store back-end interface the purchase manager talks to, with the steps every back end shares (product
// records at start, success and failure reports, the purchase time-out), the order-server hooks, the
// product records with store prices and subscription states, and the simulated back end.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "monetization/iap/IAPTypes.h"

namespace chalk::Lumora::IAP {

struct SubscriptionInfo {
  std::string productId;
  int64_t purchaseDate = 0, expireDate = 0;
  bool is_cancelled = false, is_free_trial = false, is_auto_renewing = false;
  FIELDS(productId, purchaseDate, expireDate, is_cancelled, is_free_trial, is_auto_renewing)
  std::string toString() const;
};

struct PurchaseArgs {
  std::string orderId, packageName, productId;
  int64_t purchaseTime = 0;
  int32_t purchaseState = 0;
  std::string purchaseToken;
  int32_t quantity = 0;
  bool acknowledged = false;
  std::string serverOrderId, payload, obfuscatedAccountId;
  FIELDS(orderId, packageName, productId, purchaseTime, purchaseState, purchaseToken, quantity, acknowledged,
         serverOrderId, payload, obfuscatedAccountId)
  int32_t PurchaseTime() const;
  void syncOrderId();
};

struct OneTimePurchaseOfferDetails {
  int64_t priceAmountMicros = 0;
  std::string priceCurrencyCode, formattedPrice;
  FIELDS(priceAmountMicros, priceCurrencyCode, formattedPrice)
};
struct PricingPhases {
  int64_t priceAmountMicros = 0;
  std::string priceCurrencyCode, formattedPrice, billingPeriod;
  int32_t recurrenceMode = 0;
  FIELDS(priceAmountMicros, priceCurrencyCode, formattedPrice, billingPeriod, recurrenceMode)
};
struct SubscriptionOfferDetail {
  std::string offerIdToken;
  std::vector<PricingPhases> pricingPhases;
  FIELDS(offerIdToken, pricingPhases)
};
struct ProductDetail {
  std::string productId, type, title, name, description, skuDetailsToken;
  std::vector<std::string> localizedIn;
  std::vector<SubscriptionOfferDetail> subscriptionOfferDetails;
  OneTimePurchaseOfferDetails oneTimePurchaseOfferDetails;
  FIELDS(productId, type, title, name, description, skuDetailsToken, localizedIn, subscriptionOfferDetails,
         oneTimePurchaseOfferDetails)
  std::string GetPrice() const;
  std::string getPriceCurrencyCode() const;
};

struct VerificationReceiptResult {
  bool IsSuc = false, IsSub = false;
  int64_t ExpireTime = 0;
  bool IsSkip = false;
  // Fills the subscription fields from a store receipt; for an order server's use.
  void UpdateSubInfo(const std::string& receipt, const std::string& productId);
};

struct IAP_ProductInfo {
  std::string ID, ProductID;
  int32_t ProductType = 0;
  IAPItem* iapItem = nullptr;
  std::unique_ptr<SubscriptionInfo> subInfo;
  std::unique_ptr<ProductDetail> productDetail;
  std::unique_ptr<PurchaseArgs> purchaseArgs;
  bool initOk = false;
  std::string localizedPriceString() const {
    return productDetail ? productDetail->GetPrice() : std::string();
  }
  std::string getPriceCurrencyCode() const {
    return productDetail ? productDetail->getPriceCurrencyCode() : std::string();
  }
  int64_t getExpireDate() const;
};

class IAP_ProductMgr {
 public:
  static void SetProducts(std::vector<std::unique_ptr<IAP_ProductInfo>> list);
  static IAP_ProductInfo* GetProductInfoByID(const std::string& id);
  static IAP_ProductInfo* GetProductInfoByProductID(const std::string& productId);
  static void UpdateSubInfo(const SubscriptionInfo& info);
  static void UpdateSubInfo(const std::string&, const std::string&) {}
  static SubscriptionInfo* GetSubscriptionInfo(const std::string& id);
  static std::vector<std::unique_ptr<IAP_ProductInfo>>& products();
};

// The optional order server: each operation that is set replaces its hook's fallback. None is set in this
// build.
class IAPRequest {
 public:
  std::function<void(const std::string&, const std::function<void(std::string)>&)> RequestGetIapOrder;
  std::function<void(const std::string&, const std::string&,
                     const std::function<void(VerificationReceiptResult)>&)>
      RequestVerificationReceiptData;
  std::function<void(const std::string&, const std::string&, const std::function<void(bool)>&)>
      RequestCompletionOrder;
  std::function<void()> RequestUnfinishedOrder;
};

class IAP_ServerCtr {
 public:
  static IAPRequest& _iapRequest();
  static void RequestGetIapOrder(const std::string& productId,
                                 const std::function<void(std::string)>& callback);
  static void RequestVerificationReceiptData(const std::string& productId, const std::string& receipt,
                                             const std::function<void(VerificationReceiptResult)>& callback);
  static void RequestCompletionOrder(const std::string& orderId, const std::string& productId,
                                     const std::function<void(bool)>& callback);
  static void RequestUnfinishedOrder();
};

// A receipt sent to the publisher's server for verification. The answer is handled in the first frame after
// it came, while the component still lives.
class ReceiptVerification : public Component {
 public:
  void Update() override;

 protected:
  void Verify(const std::string& productId, const std::string& receipt);
  virtual void OnAnswer(const VerificationReceiptResult& answer) = 0;

 private:
  std::optional<VerificationReceiptResult> answer_;
  bool waiting_ = false;
};

class IAP_Base {
 public:
  virtual ~IAP_Base() = default;
  std::function<void()> OnInitSuc;
  std::function<void(const std::string&)> OnInitFail;
  std::function<void(IAPResult)> OnPurchaseSuc, OnPurchaseFail;
  std::function<void(bool, const std::string&)> OnRestore;
  IAP_Config* iapCfg = nullptr;
  bool haveSubs = false;
  std::vector<std::string> nonConsumableList;
  std::string nowBuyId;

  virtual void Init(IAP_Config* config);
  virtual void Buy(IAPItem* item) = 0;
  virtual void Buy(const std::string& id) = 0;
  virtual void RestoreTransactions() = 0;
  virtual void ValidationReceiptData(const std::string& receipt) = 0;
  virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
  virtual void CompletionOrder(const std::string& productId, const std::string& orderId) = 0;
  virtual void PurchaseSuc(const std::string& productId);
  // A store that exchanges codes keeps the callback for its answer, so it takes it by value.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void GiftExchange(const std::string&, std::function<void(const GiftInfo*)>) {}
  virtual void PurchaseFail(const std::string& id, IAPResult::ErrorType type);

  static std::unique_ptr<IAP_Base> CreateIAP();
  void PurchaseFailed(float seconds);  // the time-out routine, under "StorePurchaseFailed"
  static void StopPurchaseFailed();
  void HideLoading();
  void AddTestSubsInfo(const std::string&) {}
  static constexpr const char* kTimeOutRoutine = "StorePurchaseFailed";

 protected:
  // A store purchase by table id: the loading overlay, then the publisher's order for the product, then the
  // store. An id the table lacks fails at once.
  void BuyWithServerOrder(const std::string& id);
};

// The back end of the TapTap channel: every purchase succeeds a second later, without payment.
class IAP_Editor : public IAP_Base {
 public:
  void Init(IAP_Config* config) override;
  void Buy(IAPItem* item) override;
  void Buy(const std::string& id) override;
  void RestoreTransactions() override {}
  void ValidationReceiptData(const std::string&) override {}
  void ConfirmPendingPurchase(const std::string&) override {}
  void CompletionOrder(const std::string&, const std::string&) override {}
  void PurchaseSuc(const std::string&) override {}
};

class IAPLog {
 public:
  static void i(const std::string& message);
};
class IAP_AppStore {};

}  // namespace chalk::Lumora::IAP
