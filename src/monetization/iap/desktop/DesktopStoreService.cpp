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

namespace {

// The stand-ins keep their files in a folder of their own: a restore of the data folder deletes loose files.
const char* kLedgerFile = "standins/store_ledger.json";

void Later(std::function<void()> action) {
  if (!Scene::Current()) {
    action();
    return;
  }
  tweens::DelayedCall(0.3f, Delegate<void()>::Lambda(std::move(action))).SetUnscaled();
}

std::string Formatted(float price) { return fmt::format("US${:.2f}", price); }

}  // namespace

void DesktopStoreService::LoadLedger() {
  ledger_.clear();
  auto read = platform::Platform::GetFileSystem().Read(kLedgerFile);
  if (!read.Ok()) return;
  auto list = nlohmann::json::parse(read.data, nullptr, false);
  if (!list.is_array()) return;
  for (const auto& item : list) {
    if (!item.is_object()) continue;
    Entry entry;
    entry.productId = item.value("productId", "");
    entry.orderId = item.value("orderId", "");
    entry.transactionId = item.value("transactionId", "");
    entry.purchaseTime = item.value("purchaseTime", int64_t{0});
    entry.finished = item.value("finished", false);
    entry.consumable = item.value("consumable", true);
    if (!entry.productId.empty()) ledger_.push_back(entry);
  }
}

void DesktopStoreService::SaveLedger() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& entry : ledger_)
    list.push_back({{"productId", entry.productId},
                    {"orderId", entry.orderId},
                    {"transactionId", entry.transactionId},
                    {"purchaseTime", entry.purchaseTime},
                    {"finished", entry.finished},
                    {"consumable", entry.consumable}});
  auto written = platform::Platform::GetFileSystem().Write(kLedgerFile, list.dump(1));
  if (!written.Ok()) spdlog::error("store stand-in: the ledger was not written: {}", written.error);
}

std::string DesktopStoreService::ReceiptOf(const Entry& entry) {
  nlohmann::json purchase = {{"orderId", "GPA.desktop-" + entry.transactionId},
                             {"packageName", "desktop"},
                             {"productId", entry.productId},
                             {"purchaseTime", entry.purchaseTime},
                             {"purchaseState", 0},
                             {"purchaseToken", "token-" + entry.transactionId},
                             {"quantity", 1},
                             {"acknowledged", entry.finished},
                             {"obfuscatedAccountId", entry.orderId}};
  nlohmann::json payload = {{"json", purchase.dump()}, {"signature", "desktop stand-in"}};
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
    for (const Entry& entry : ledger_) {
      if (entry.productId != product->id) continue;
      if (!entry.finished || !entry.consumable) {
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
    product->localizedPriceString = Formatted(row ? row->Price : 0);
    product->isoCurrencyCode = "USD";
    products_.push_back(std::move(product));
  }
  LoadLedger();
  const int64_t failFirst = platform::Platform::GetSettings().GetInt("standins.storeFailStarts", 0);
  Later([this, failFirst] {
    if (!listener_) return;
    if (startsFailed_ < failFirst) {
      ++startsFailed_;
      listener_->OnInitializeFailed(Lumora::IAP::InitializationFailureReason::PurchasingUnavailable,
                                    "desktop stand-in: failing as the settings ask");
      return;
    }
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
    Later([this, productId] {
      if (listener_) listener_->OnPurchaseFailed(Find(productId), PurchaseFailureReason::ProductUnavailable);
    });
  }
}

void DesktopStoreService::Answer(const std::string& productId, const std::string& payload, bool confirmed) {
  if (!confirmed) {
    Later([this, productId] {
      if (listener_) listener_->OnPurchaseFailed(Find(productId), PurchaseFailureReason::UserCancelled);
    });
    return;
  }
  StoreProduct* product = Find(productId);
  if (!product) return;
  Entry entry;
  entry.productId = productId;
  entry.orderId = accountId_.empty() ? payload : accountId_;
  entry.transactionId = L_SDK::Tools::RandomString(12, true);
  entry.purchaseTime = static_cast<int64_t>(platform::Platform::GetClock().UnixTime() * 1000);
  entry.consumable = product->type != StoreProductType::NonConsumable;
  ledger_.push_back(entry);
  SaveLedger();  // paid: from here the purchase survives a kill until it is finished
  const std::string transaction = entry.transactionId;
  Later([this, productId, transaction] {
    StoreProduct* bought = Find(productId);
    if (!listener_ || !bought) return;
    for (const Entry& e : ledger_)
      if (e.transactionId == transaction) bought->receipt = ReceiptOf(e);
    if (listener_->ProcessPurchase(bought) == PurchaseProcessingResult::Complete) {
      for (Entry& e : ledger_)
        if (e.transactionId == transaction) e.finished = true;
      SaveLedger();
    }
  });
}

void DesktopStoreService::ConfirmPendingPurchase(StoreProduct* product) {
  if (!product) return;
  for (Entry& entry : ledger_) {
    if (entry.productId != product->id || entry.finished) continue;
    entry.finished = true;
    SaveLedger();
    break;
  }
  OfferReceipts();  // a finished consumable has no receipt any more
}

void DesktopStoreService::RestoreTransactions(std::function<void(bool, const std::string&)> callback) {
  Later([this, callback] {
    OfferReceipts();
    if (callback) callback(true, "");
  });
}

std::optional<Lumora::IAP::SubscriptionReport> DesktopStoreService::ReadSubscription(
    const std::string& receipt, const std::string& productId) {
  StoreProduct* product = Find(productId);
  if (!product || product->type != StoreProductType::Subscription || receipt.empty()) return std::nullopt;
  for (const Entry& entry : ledger_) {
    if (entry.productId != productId) continue;
    Lumora::IAP::SubscriptionReport report;
    report.productId = productId;
    report.purchaseDate = entry.purchaseTime / 1000;
    report.expireDate = report.purchaseDate + 30 * 24 * 3600;  // the stand-in sells months
    report.subscribedNow =
        report.expireDate > static_cast<int64_t>(platform::Platform::GetClock().UnixTime());
    return report;
  }
  return std::nullopt;
}

}  // namespace chalk
