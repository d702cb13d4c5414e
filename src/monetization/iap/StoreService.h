#pragma once
// The app-store purchase service that the platform offers, as the store-service back end uses it: products
// registered with their kinds, a start that answers a listener, purchases with an order id attached,
// pending purchases that stay open until confirmed, the stores' restore, and a reader of subscription
// receipts. On the desktop a stand-in serves it (desktop/DesktopStoreService).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"

namespace chalk::Lumora::IAP {

CHALK_ENUM(StoreProductType, Consumable, NonConsumable, Subscription);
CHALK_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown);
CHALK_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
           SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown);
enum class PurchaseProcessingResult { Complete, Pending };

struct StoreProduct {
  std::string id;  // the store's product id
  StoreProductType type = StoreProductType::Consumable;
  std::string localizedPriceString, isoCurrencyCode;
  bool availableToPurchase = true;
  std::string receipt;
  bool hasReceipt() const { return !receipt.empty(); }
};

// The products and their kinds handed to the service at start.
struct ConfigurationBuilder {
  std::vector<std::pair<std::string, StoreProductType>> products;
  void AddProduct(std::string id, StoreProductType type) { products.emplace_back(std::move(id), type); }
};

class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual std::vector<StoreProduct*> all() = 0;
  virtual void InitiatePurchase(const std::string& productId, const std::string& payload) = 0;
  virtual void ConfirmPendingPurchase(StoreProduct* product) = 0;
};

// The store-specific extensions: the Google Play and the Apple restore, and Google Play's obfuscated account
// id.
class StoreExtensions {
 public:
  virtual ~StoreExtensions() = default;
  virtual void RestoreTransactions(std::function<void(bool, const std::string&)> callback) = 0;
  virtual void SetObfuscatedAccountId(const std::string& accountId) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(StoreProduct* product) = 0;
  virtual void OnPurchaseFailed(StoreProduct* product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(StoreController* controller, StoreExtensions* extensions) = 0;
};

// What a subscription receipt says.
struct SubscriptionReport {
  std::string productId;
  int64_t purchaseDate = 0, expireDate = 0;  // Unix seconds
  bool subscribedNow = false, cancelled = false;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  virtual void Initialize(StoreListener* listener, const ConfigurationBuilder& builder) = 0;
  // The subscription of that product in that receipt, or none.
  virtual std::optional<SubscriptionReport> ReadSubscription(const std::string& receipt,
                                                             const std::string& productId) = 0;
  // The installed service (the desktop stand-in unless a test put another in place).
  static StoreService& Get();
  static void Install(std::unique_ptr<StoreService> service);
};

}  // namespace chalk::Lumora::IAP
