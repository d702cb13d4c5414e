#include "monetization/iap/IAP_Google.h"

#include <nlohmann/json.hpp>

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

}  // namespace

// ---- the listener (plugin threads) ----

void IBilling::OnInitSuc(const std::string& text) {
  auto list = nlohmann::json::parse(text, nullptr, false);
  if (list.is_array()) {
    for (const auto& element : list) {
      if (!element.is_string() || element.get<std::string>().empty()) continue;
      // Each element is an escaped JSON object: resolved by reading it as a JSON string first.
      std::string inner = element.get<std::string>();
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
        record->productDetail = std::make_unique<ProductDetail>(*detail);
        record->initOk = true;
        break;
      }
    }
  }
  IAP_Google* back = iap;
  OnMain([back] {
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
  bridge->Init();
  return bridge;
}

void GoogleBilling::Init() {
  javaPurchasing = &BillingPlugin::Get();
  listener = std::make_unique<IBilling>(_iapBase);
  auto& preferences = platform::Platform::GetPreferences();
  int reset = L_SDK::Tools::IsDev() ? static_cast<int>(preferences.GetInt("ResetNonConsumable", 0)) : 0;
  javaPurchasing->Init(listener.get(), _iapBase->iapCfg ? _iapBase->iapCfg->cfgText : std::string(), reset);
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
  IAP_Base::Init(config);
  _billing = GoogleBilling::Create(this);
}

void IAP_Google::Buy(const std::string& id) {
  LMLoading::Show("");
  IAPItem* row = iapCfg ? iapCfg->GetCfgByID(id) : nullptr;
  if (!row) {
    PurchaseFail(id, IAPResult::ErrorType::Other);  // an id the table lacks never reaches the store
    return;
  }
  IAP_ServerCtr::RequestGetIapOrder(row->ProductId, [this, row](std::string order) {
    row->payload = std::move(order);
    Buy(row);
  });
}

void IAP_Google::Buy(IAPItem* item) {
  if (!iapCfg) {
    if (OnPurchaseFail) OnPurchaseFail(IAPResult::Failure(item->ID, IAPResult::ErrorType::Not_Init));
    IAPLog::i("内购未初始化成功!");
    return;
  }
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
  if (!args || purchaseJson.empty()) return;
  std::string productId = args->productId;
  IAPManager* manager = IAPManager::Existing();
  IAPItem* row = manager ? manager->GetIAPItemByProductID(productId) : nullptr;
  int32_t purchaseSeconds = args->PurchaseTime();
  IAP_ServerCtr::RequestVerificationReceiptData(
      productId, purchaseJson, [this, productId, row, purchaseSeconds](VerificationReceiptResult answer) {
        if (!answer.IsSuc) {
          PurchaseFail(row ? row->ID : std::string(), IAPResult::ErrorType::API_SERVER_ORDER_VERIFY_ERORR);
          return;
        }
        ConfirmPendingPurchase(productId);
        if (row && row->IsSubscription()) {
          SubscriptionInfo info;
          info.productId = productId;
          info.purchaseDate = purchaseSeconds;
          info.is_free_trial = false;
          info.is_auto_renewing = true;
          info.is_cancelled = answer.IsSub;
          info.expireDate =
              answer.ExpireTime > 0 ? answer.ExpireTime : int64_t{purchaseSeconds} + row->SubscriptionTime;
          IAP_ProductMgr::UpdateSubInfo(info);
        }
      });
}

void IAP_Google::ConfirmPendingPurchase(const std::string& productId) {
  if (_billing) _billing->ConfirmPendingPurchase(productId);
}

void IAP_Google::CompletionOrder(const std::string& productId, const std::string& orderId) {
  IAPLog::i(" 完成订单 productId:[" + productId + "]   serverOrderId:[" + orderId + "]");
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
  try {
    if (OnPurchaseFail) OnPurchaseFail(IAPResult::Failure(id, reason));
  } catch (const std::exception& error) {
    IAPLog::i(std::string("OnPurchaseFailed: ") + error.what());
  }
  StopPurchaseFailed();
}

}  // namespace chalk::Lumora::IAP
