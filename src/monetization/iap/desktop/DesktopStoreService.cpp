/*
 * Acts as the app-store service for a StoreListener, keeping purchases in a ledger and showing
 * them to the game as receipts on its products. Initialize builds the products and then answers
 * with success or with a failure asked for in the settings; one object serves as both controller
 * and extensions. A purchase goes from InitiatePurchase through the dialog to Answer, which
 * records it and hands it to ProcessPurchase. The listener's result either settles it at once or
 * leaves it open for ConfirmPendingPurchase. OfferReceipts derives the receipts from the ledger,
 * so it runs again after a successful start, a confirmation or a restore.
 */
#include "monetization/iap/desktop/DesktopStoreService.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/iap/desktop/DesktopBilling.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/tools/Tools.h"

namespace chalk {

using Lumora::IAP::PurchaseFailureReason;
using Lumora::IAP::PurchaseProcessingResult;
using Lumora::IAP::StoreProduct;
using Lumora::IAP::StoreProductType;

namespace Lumora::IAP {
namespace {
std::unique_ptr<StoreService>& Installed() {
  static std::unique_ptr<StoreService> service;  // NOLINT: one per process, made on first use
  return service;
}
}  // namespace
StoreService& StoreService::Get() {
  if (!Installed()) Installed() = std::make_unique<DesktopStoreService>();
  return *Installed();
}
void StoreService::Install(std::unique_ptr<StoreService> service) { Installed() = std::move(service); }
}  // namespace Lumora::IAP

// The layers are nested as text: Payload is a dumped JSON string whose json field is itself the
// purchase record, so a reader has to parse each layer in turn.
std::string DesktopStoreService::ReceiptOf(const Entry& entry) {
  nlohmann::json payload = {{"json", StandInPurchaseRecord(entry, entry.transactionId, entry.transactionId)},
                            {"signature", "desktop stand-in"}};
  nlohmann::json receipt = {
      {"Store", "GooglePlay"}, {"TransactionID", entry.transactionId}, {"Payload", payload.dump()}};
  return receipt.dump();
}

StoreProduct* DesktopStoreService::Find(const std::string& productId) {
  for (auto& product : products_)
    if (product->id == productId) return product.get();
  return nullptr;
}

std::vector<StoreProduct*> DesktopStoreService::all() {
  std::vector<StoreProduct*> list;
  for (auto& product : products_) list.push_back(product.get());
  return list;
}

// Each product's receipt: its oldest open purchase, or, for a non-consumable, the purchase that owns it.
void DesktopStoreService::OfferReceipts() {
  for (auto& product : products_) {
    product->receipt.clear();
    for (const Entry& entry : ledger_.entries) {
      if (entry.productId != product->id) continue;
      // Entries are appended as purchases happen, so the first match is the oldest. With a settled
      // and then an open purchase of one consumable, the first is passed over and the second gives
      // the receipt.
      if (!entry.settled || !entry.consumable) {
        product->receipt = ReceiptOf(entry);
        break;
      }
    }
  }
}

void DesktopStoreService::Initialize(Lumora::IAP::StoreListener* listener,
                                     const Lumora::IAP::ConfigurationBuilder& builder) {
  listener_ = listener;
  products_.clear();
  IAPManager* manager = IAPManager::Existing();
  for (const auto& [id, type] : builder.products) {
    auto product = std::make_unique<StoreProduct>();
    product->id = id;
    product->type = type;
    IAPItem* row = manager ? manager->GetIAPItemByProductID(id) : nullptr;
    product->localizedPriceString = StandInPrice(row ? row->Price : 0);
    product->isoCurrencyCode = "USD";
    products_.push_back(std::move(product));
  }
  ledger_.Load();
  const int64_t failFirst = platform::Platform::GetSettings().GetInt("standins.storeFailStarts", 0);
  StandInLater([this, failFirst] {
    if (!listener_) return;
    // startsFailed_ carries over from one Initialize to the next: with the setting at 2, the first
    // two starts fail and the third succeeds.
    if (startsFailed_ < failFirst) {
      ++startsFailed_;
      listener_->OnInitializeFailed(Lumora::IAP::InitializationFailureReason::PurchasingUnavailable,
                                    "desktop stand-in: failing as the settings ask");
      return;
    }
    // Receipts are filled in before the listener hears of the start, so it can read purchases left
    // open by an earlier run from the products.
    OfferReceipts();
    listener_->OnInitialized(this, this);
  });
}

void DesktopStoreService::InitiatePurchase(const std::string& productId, const std::string& payload) {
  StoreProduct* product = Find(productId);
  IAPManager* manager = IAPManager::Existing();
  IAPItem* row = manager ? manager->GetIAPItemByProductID(productId) : nullptr;
  std::string name = row && !row->ProductName.empty() ? row->ProductName : productId;
  auto answer = [this, productId, payload](bool confirmed) { Answer(productId, payload, confirmed); };
  if (!product || !BillingStandInDialog::Show(name, product->localizedPriceString, answer)) {
    StandInLater([this, productId] {
      // For an id that was never registered, Find gives null here, and the listener receives that
      // null as its product.
      if (listener_) listener_->OnPurchaseFailed(Find(productId), PurchaseFailureReason::ProductUnavailable);
    });
  }
}

void DesktopStoreService::Answer(const std::string& productId, const std::string& payload, bool confirmed) {
  if (!confirmed) {
    StandInLater([this, productId] {
      if (listener_) listener_->OnPurchaseFailed(Find(productId), PurchaseFailureReason::UserCancelled);
    });
    return;
  }
  StoreProduct* product = Find(productId);
  if (!product) return;
  Entry entry;
  entry.productId = productId;
  // An account id, once set, takes the place of the payload as the order id in the record.
  entry.orderId = accountId_.empty() ? payload : accountId_;
  entry.transactionId = L_SDK::Tools::RandomString(12, true);
  entry.purchaseTime = static_cast<int64_t>(platform::Platform::GetClock().UnixTime() * 1000);
  entry.consumable = product->type != StoreProductType::NonConsumable;
  ledger_.entries.push_back(entry);
  ledger_.Save();  // paid: from here the purchase survives a kill until it is finished
  const std::string transaction = entry.transactionId;
  StandInLater([this, productId, transaction] {
    // Only ids were captured: another purchase may have grown the ledger and a new Initialize may
    // have replaced the products, so both are looked up again.
    StoreProduct* bought = Find(productId);
    if (!listener_ || !bought) return;
    for (const Entry& e : ledger_.entries)
      if (e.transactionId == transaction) bought->receipt = ReceiptOf(e);
    // Pending leaves the entry open, so its receipt is offered again at the next start until
    // ConfirmPendingPurchase settles it.
    if (listener_->ProcessPurchase(bought) == PurchaseProcessingResult::Complete) {
      for (Entry& e : ledger_.entries)
        if (e.transactionId == transaction) e.settled = true;
      ledger_.Save();
    }
  });
}

void DesktopStoreService::ConfirmPendingPurchase(StoreProduct* product) {
  if (!product) return;
  for (Entry& entry : ledger_.entries) {
    if (entry.productId != product->id || entry.settled) continue;
    entry.settled = true;
    ledger_.Save();
    break;
  }
  OfferReceipts();  // a finished consumable has no receipt any more
}

// No purchase is handed to ProcessPurchase here: a restore refreshes the receipts and reports
// success, and the caller finds the purchases on the products from all().
void DesktopStoreService::RestoreTransactions(std::function<void(bool, const std::string&)> callback) {
  StandInLater([this, callback] {
    OfferReceipts();
    if (callback) callback(true, "");
  });
}

std::optional<Lumora::IAP::SubscriptionReport> DesktopStoreService::ReadSubscription(
    const std::string& receipt, const std::string& productId) {
  StoreProduct* product = Find(productId);
  if (!product || product->type != StoreProductType::Subscription || receipt.empty()) return std::nullopt;
  for (const Entry& entry : ledger_.entries) {
    if (entry.productId != productId) continue;
    Lumora::IAP::SubscriptionReport report;
    report.productId = productId;
    report.purchaseDate = entry.purchaseTime / 1000;
    // The dates come from the ledger, not from the receipt text. A purchase time of 1700000000500
    // ms was cut to 1700000000 s, and 2592000 seconds later is 1702592000; at that very second the
    // subscription already counts as ended.
    report.expireDate = report.purchaseDate + 30 * 24 * 3600;  // the stand-in sells months
    report.subscribedNow =
        report.expireDate > static_cast<int64_t>(platform::Platform::GetClock().UnixTime());
    return report;
  }
  return std::nullopt;
}

}  // namespace chalk
