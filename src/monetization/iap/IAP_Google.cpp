/*
 * Carries a Google purchase from Buy to its reported result, with the plugin's notices moved to
 * the main thread on the way. Buy hands the product and order id to the plugin through
 * GoogleBilling; OnVerification brings the purchase JSON back, and an IAP_Google_Validation has it
 * verified. An accepted receipt is confirmed with the plugin, and OnPurchaseSuc then leads to
 * CompletionOrder, which reports success or failure. The listener, the validations and the order
 * callbacks hold plain pointers to the back end, so it must outlive them.
 */
#include "monetization/iap/IAP_Google.h"

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/threads/MainThreadQueue.h"
#include "monetization/common/LMLoading.h"
#include "monetization/iap/IAPManager.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sdk/corelib/JsonUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/tools/Tools.h"

namespace chalk::Lumora::IAP {
namespace {

// The back end lives for the process once made; notices reach it on the main thread.
void OnMain(std::function<void()> notice) { SdkMainQueue().Post(std::move(notice)); }

// The start answer's product details: their prices go into the rows, the details into the records.
void ReadProductDetails(const std::string& text) {
  auto list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return;
  for (const auto& element : list) {
    if (!element.is_string() || element.get<std::string>().empty()) continue;
    // Each element is an escaped JSON object: resolved by reading it as a JSON string first.
    std::string inner = element.get<std::string>();
    // An element such as {\"productId\":\"a\"} becomes plain JSON here. One that holds bare quotes
    // already fails this parse, which yields a discarded value instead of throwing, and is then
    // used as it stands.
    auto unescaped = nlohmann::json::parse("\"" + inner + "\"", nullptr, false);
    if (unescaped.is_string()) inner = unescaped.get<std::string>();
    auto detail = LumoraCore::JsonUtil::FromJson<ProductDetail>(inner);
    if (!detail) continue;
    for (auto& record : IAP_ProductMgr::products()) {
      if (record->ProductID != detail->productId) continue;
      if (record->iapItem) {
        record->iapItem->SetPriceString(detail->GetPrice());
        record->iapItem->SetPriceCurrencyCode(detail->getPriceCurrencyCode());
      }
      // The record keeps its details even when it has no table row, since localizedPriceString
      // reads them from the record.
      record->productDetail = std::make_unique<ProductDetail>(*detail);
      record->initOk = true;
      break;
    }
  }
}

}  // namespace

// ---- the listener (plugin threads) ----

void IBilling::OnInitSuc(const std::string& text) {
  // The product records belong to the main thread: the whole notice goes there.
  IAP_Google* back = iap;
  // Prices are read before OnInitSuc so that its handler finds them filled in; the restore comes
  // last, after the caller knows the store is up.
  OnMain([back, text] {
    ReadProductDetails(text);
    if (back->OnInitSuc) back->OnInitSuc();
    back->RestoreTransactions();
  });
}

void IBilling::OnInitFailed(const std::string& reason) {
  IAP_Google* back = iap;
  OnMain([back, reason] {
    if (back->OnInitFail) back->OnInitFail(reason);
  });
}

void IBilling::OnQueryPurchasesOk() { IAPLog::i("OnQueryPurchasesOk"); }

void IBilling::OnRestoreTransactions() {
  IAP_Google* back = iap;
  OnMain([back] {
    if (auto* scheduler = L_SDK::DelayCallAction::Instance())
      scheduler->DelayAction(0.1f, [back] {
        if (back->OnRestore) back->OnRestore(true, "");
      });
  });
}

void IBilling::OnVerification(const std::string& purchaseJson) {
  IAP_Google* back = iap;
  OnMain([back, purchaseJson] { back->ValidationReceiptData(purchaseJson); });
}

void IBilling::OnPurchaseSuc(const std::string& purchaseJson) {
  IAP_Google* back = iap;
  OnMain([back, purchaseJson] {
    auto args = LumoraCore::JsonUtil::FromJson<PurchaseArgs>(purchaseJson);
    if (!args) return;
    back->CompletionOrder(args->productId, args->obfuscatedAccountId);
  });
}

void IBilling::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  IAP_Google* back = iap;
  OnMain([back, productId, reason] { back->ReportStoreFailure(productId, reason); });
}

void IBilling::ShowLog(const std::string& text) { Log::i("<color=#C71585>GoogleBilling</color>", text); }

// ---- the plugin bridge ----

std::unique_ptr<GoogleBilling> GoogleBilling::Create(IAP_Google* back) {
  auto bridge = std::make_unique<GoogleBilling>();
  bridge->_iapBase = back;
  // The back end's _billing is still null while this runs, so a confirm or restore asked of the
  // back end during Init does nothing.
  bridge->Init();
  return bridge;
}

void GoogleBilling::Init() {
  javaPurchasing = &BillingPlugin::Get();
  // The bridge owns the listener and the plugin gets a bare pointer to it, so the bridge has to
  // stay alive as long as the plugin may send notices.
  listener = std::make_unique<IBilling>(_iapBase);
  auto& preferences = platform::Platform::GetPreferences();
  int reset = L_SDK::Tools::IsDev() ? static_cast<int>(preferences.GetInt("ResetNonConsumable", 0)) : 0;
  javaPurchasing->Init(listener.get(), _iapBase->iapCfg ? _iapBase->iapCfg->cfgText : std::string(), reset);
  // Cleared on every start, in development or not, so a reset request takes effect once at most.
  preferences.SetInt("ResetNonConsumable", 0);
}

void GoogleBilling::BuyProduct(const std::string& productId, const std::string& orderId) {
  if (javaPurchasing) javaPurchasing->BuyProduct(productId, orderId);
}
void GoogleBilling::ConfirmPendingPurchase(const std::string& productId) {
  if (javaPurchasing) javaPurchasing->ConfirmPendingPurchase(productId);
}
void GoogleBilling::RestoreTransactions() {
  if (javaPurchasing) javaPurchasing->RestoreTransactions();
}

// ---- the back end ----

void IAP_Google::Init(IAP_Config* config) {
  // The base goes first because creating the bridge already reads iapCfg for the plugin's
  // configuration text.
  IAP_Base::Init(config);
  _billing = GoogleBilling::Create(this);
}

void IAP_Google::Buy(const std::string& id) { BuyWithServerOrder(id); }

void IAP_Google::Buy(IAPItem* item) {
  if (!iapCfg) {
    if (OnPurchaseFail) OnPurchaseFail(IAPResult::Failure(item->ID, IAPResult::ErrorType::Not_Init));
    IAPLog::i("内购未初始化成功!");
    return;
  }
  // An earlier purchase's time-out must go first: started at 0 s, it would otherwise fire at 120 s
  // and fail a purchase begun at 100 s.
  StopPurchaseFailed();
  nowBuyId = item->ID;
  if (_billing) _billing->BuyProduct(item->ProductId, item->payload);
  PurchaseFailed(120);
}

void IAP_Google::RestoreTransactions() {
  if (_billing) _billing->RestoreTransactions();
}

void IAP_Google::ValidationReceiptData(const std::string& purchaseJson) {
  auto args = LumoraCore::JsonUtil::FromJson<PurchaseArgs>(purchaseJson);
  if (!args) return;
  IAP_Google_Validation::Validation(args->productId, purchaseJson, this);
}

// ---- one validation ----

IAP_Google_Validation* IAP_Google_Validation::Validation(const std::string& productId,
                                                         const std::string& purchaseJson, IAP_Google* back) {
  // The fields are filled in after AddComponent returns, and Start depends on them, so nothing in
  // Start may move to construction.
  Node* node = Node::Create("Validation_" + productId);
  auto* validation = node->AddComponent<IAP_Google_Validation>();
  validation->iap = back;
  validation->productID = productId;
  validation->receipt = purchaseJson;
  return validation;
}

void IAP_Google_Validation::Start() {
  IAPManager* manager = IAPManager::Existing();
  iapitem = manager ? manager->GetIAPItemByProductID(productID) : nullptr;
  // An empty receipt ends the validation without any report to the caller.
  if (receipt.empty()) {
    GetNode()->Destroy();
    return;
  }
  Verify(productID, receipt);
}

void IAP_Google_Validation::OnAnswer(const VerificationReceiptResult& answer) {
  // Settling reads this component's members, so the node is destroyed only afterwards.
  Settle(answer);
  GetNode()->Destroy();
}

void IAP_Google_Validation::Settle(const VerificationReceiptResult& answer) {
  // A refused receipt is never confirmed with the plugin. The reported id is empty when the
  // product has no table row.
  if (!answer.IsSuc) {
    iap->PurchaseFail(iapitem ? iapitem->ID : std::string(),
                      IAPResult::ErrorType::API_SERVER_ORDER_VERIFY_ERORR);
    return;
  }
  // Success is not reported from here; PurchaseSuc is called from CompletionOrder once the order
  // is finished.
  iap->ConfirmPendingPurchase(productID);
  if (!iapitem || !iapitem->IsSubscription()) return;
  auto args = LumoraCore::JsonUtil::FromJson<PurchaseArgs>(receipt);
  const int32_t purchaseSeconds = args ? args->PurchaseTime() : 0;
  SubscriptionInfo info;
  info.productId = productID;
  info.purchaseDate = purchaseSeconds;
  info.is_free_trial = false;
  info.is_auto_renewing = true;
  // IsSub carries the cancelled state: VerificationReceiptResult::UpdateSubInfo fills it from the
  // store report's cancelled flag.
  info.is_cancelled = answer.IsSub;
  // Without a server expiry the table's duration is added to the purchase time: 1,000,000 +
  // 604,800 gives 1,604,800. The sum is made in 64 bits so that a late date cannot overflow.
  info.expireDate =
      answer.ExpireTime > 0 ? answer.ExpireTime : int64_t{purchaseSeconds} + iapitem->SubscriptionTime;
  IAP_ProductMgr::UpdateSubInfo(info);
}

void IAP_Google::ConfirmPendingPurchase(const std::string& productId) {
  if (_billing) _billing->ConfirmPendingPurchase(productId);
}

void IAP_Google::CompletionOrder(const std::string& productId, const std::string& orderId) {
  IAPLog::i(" 完成订单 productId:[" + productId + "]   serverOrderId:[" + orderId + "]");
  // PurchaseSuc takes the store's product id but PurchaseFail takes the table id, hence the lookup
  // on failure only.
  IAP_ServerCtr::RequestCompletionOrder(orderId, productId, [this, productId](bool ok) {
    if (ok)
      PurchaseSuc(productId);
    else
      PurchaseFail(iapCfg ? iapCfg->GetIDByProductID(productId) : std::string(),
                   IAPResult::ErrorType::API_SERVER_ORDER_FINISH_ERORR);
  });
}

void IAP_Google::ReportStoreFailure(const std::string& productId, const std::string& reason) {
  std::string id = iapCfg ? iapCfg->GetIDByProductID(productId) : std::string();
  // A handler that throws a standard exception must not keep the time-out from being stopped
  // below.
  try {
    if (OnPurchaseFail) OnPurchaseFail(IAPResult::Failure(id, reason));
  } catch (const std::exception& error) {
    IAPLog::i(std::string("OnPurchaseFailed: ") + error.what());
  }
  StopPurchaseFailed();
}

}  // namespace chalk::Lumora::IAP
