#pragma once
// The vocabulary of the purchase layer: the product table's rows and the table, the outcome of one purchase,
// and the answer to a gift code.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace chalk {

// One row of the product table. The table file sets the first nine fields.
class IAPItem {
 public:
  std::string ID;
  std::string ProductId;
  int32_t BuyNum = 0;
  float Price = 0;
  int32_t ProductType = 0;  // 0 non-consumable, 1 consumable, 3 subscription
  std::string ProductName;
  std::string Describe;
  int32_t SubscriptionTime = 0;
  int32_t FirstBuyGiveNum = 0;
  FIELDS(ID, ProductId, BuyNum, Price, ProductType, ProductName, Describe, SubscriptionTime, FirstBuyGiveNum)

  std::string _price;              // the store's price text
  std::string _priceCurrencyCode;  // the store's currency code
  std::string payload;             // the order id of the purchase under way

  bool IsNonConsumable() const { return ProductType == 0; }
  bool IsConsumable() const { return ProductType == 1; }
  bool IsSubscription() const { return ProductType == 3; }
  std::string PriceString() const;
  std::string PriceCurrencyCode() const { return _priceCurrencyCode; }
  void SetPriceString(std::string value) { _price = std::move(value); }
  void SetPriceCurrencyCode(std::string value) { _priceCurrencyCode = std::move(value); }
};

class IAP_Config {
 public:
  // Rows keep their addresses: the records and results point at them.
  std::vector<std::unique_ptr<IAPItem>> Datas;
  std::string cfgText;

  // Null when the text is not a table.
  static std::unique_ptr<IAP_Config> Parse(const std::string& text);
  void AfterLoaded();
  IAPItem* GetCfgByID(const std::string& id) const;
  IAPItem* GetCfgByProductID(const std::string& productId) const;
  std::string GetIDByProductID(const std::string& productId) const;
  std::string GetProductIDByID(const std::string& id) const;
  std::vector<IAPItem*> GetSubscriptionCfgs() const { return OfType(3); }
  std::vector<IAPItem*> GetConsumableCfgs() const { return OfType(1); }
  std::vector<IAPItem*> GetNonConsumableCfgs() const { return OfType(0); }
  int32_t GetBuyNumByID(const std::string& id) const;
  std::string GetProdectPrice(const std::string& id) const;
  std::string GetPriceCurrencyCode(const std::string& id) const;

 private:
  std::vector<IAPItem*> OfType(int32_t type) const;
  std::map<std::string, IAPItem*> _dicId, _dicProductId;
  bool loaded_ = false;
};

class IAPResult {
 public:
  CHALK_ENUM(ErrorType, None = 0, Not_Init = 1, User_Canceled = 2, TimeOut = 3, Other = 4,
             BILLING_UNAVAILABLE = 5, ExistingPurchasePending = 6, ProductUnavailable = 7,
             SignatureInvalid = 8, PaymentDeclined = 9, DuplicateTransaction = 10,
             API_SERVER_ORDER_ERORR = 11, API_SERVER_ORDER_VERIFY_ERORR = 12,
             API_SERVER_ORDER_FINISH_ERORR = 13);

  std::string ID;
  int32_t BuyNum = 0;
  int32_t code = 0;
  std::string errorMsg;
  ErrorType errorType = ErrorType::None;
  IAPItem* iapItem = nullptr;

  bool isSuc() const { return errorType == ErrorType::None && errorMsg.empty(); }

  static IAPResult Success(const std::string& id);
  static IAPResult Success(int32_t id) { return Success(std::to_string(id)); }
  static IAPResult Failure(const std::string& id, ErrorType type);
  // A store's reason text: the five known reasons map to their types, any other is Other; the text is kept.
  static IAPResult Failure(const std::string& id, const std::string& reason);
  static std::string MessageOf(ErrorType type);

 private:
  void Create(const std::string& id, bool success);
};

struct GiftInfo {
  int32_t code = 0;
  std::string value;
  std::string propType = "golds";
  std::string ProductId() const;
};

}  // namespace chalk
