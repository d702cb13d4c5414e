/*
 * Runs purchases through the general store service, from product registration to the verified and
 * reported result. Init registers the table's products; OnInitialized then copies prices into the
 * rows, reports the start and begins a restore. New purchases arrive in ProcessPurchase and
 * restored ones in Restore, and both go to an IAP_Store_Validation, which verifies the receipt,
 * closes the purchase in the service and reports through PurchaseComplete or PurchaseFail. The
 * inValidation set is shared by these paths and holds the products whose receipts are being
 * checked.
 */
#include "monetization/iap/IAP_Store.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "monetization/common/LMLoading.h"
#include "monetization/iap/IAPManager.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sdk/corelib/JsonUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/tools/Tools.h"

namespace chalk::Lumora::IAP {
namespace {

// Null when no manager exists yet, so callers check the row before using it.
IAPItem* RowOf(const std::string& productId) {
  IAPManager* manager = IAPManager::Existing();
  return manager ? manager->GetIAPItemByProductID(productId) : nullptr;
}

IAPResult::ErrorType TypeOf(PurchaseFailureReason reason) {
  using E = IAPResult::ErrorType;
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return E::BILLING_UNAVAILABLE;
    case PurchaseFailureReason::ExistingPurchasePending:
      return E::ExistingPurchasePending;
    case PurchaseFailureReason::ProductUnavailable:
      return E::ProductUnavailable;
    case PurchaseFailureReason::SignatureInvalid:
      return E::SignatureInvalid;
    case PurchaseFailureReason::UserCancelled:
      return E::User_Canceled;
    case PurchaseFailureReason::PaymentDeclined:
      return E::PaymentDeclined;
    case PurchaseFailureReason::DuplicateTransaction:
      return E::DuplicateTransaction;
    case PurchaseFailureReason::Unknown:
      // Unknown, like a value outside the enumeration, ends up as Other.
      break;
  }
  return E::Other;
}

// A missing key and a value of another type both give an empty string: {"Payload": 5} reads like
// {}.
std::string TextOf(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// ---- start ----

void IAP_Store::Init(IAP_Config* config) {
  IAP_Base::Init(config);
  InitPurchas();
}

void IAP_Store::InitPurchas() {
  ConfigurationBuilder builder;
  if (iapCfg)
    for (const auto& row : iapCfg->Datas) {
      if (row->ProductId.empty()) continue;
      // Table type 0 is a non-consumable and 3 a subscription; every other number, such as 1 or 2,
      // is registered as a consumable.
      StoreProductType type = row->ProductType == 0   ? StoreProductType::NonConsumable
                              : row->ProductType == 3 ? StoreProductType::Subscription
                                                      : StoreProductType::Consumable;
      builder.AddProduct(row->ProductId, type);
    }
  // Kept as a member so that Restart can initialize again with the same products without reading
  // the table.
  m_configurationBuilder = builder;
  StoreService::Get().Initialize(this, m_configurationBuilder);
}

void IAP_Store::Restart() { StoreService::Get().Initialize(this, m_configurationBuilder); }

void IAP_Store::OnInitialized(StoreController* controller, StoreExtensions* extensions) {
  Log::i("IAP_Store", "商店服务初始化成功");
  m_controller = controller;
  for (StoreProduct* product : controller->all()) {
    IAPItem* row = iapCfg ? iapCfg->GetCfgByProductID(product->id) : nullptr;
    if (row) {
      row->_price = product->localizedPriceString;
      row->_priceCurrencyCode = product->isoCurrencyCode;
      // No server answer exists at this point, so the subscription is recorded as active with an
      // expiry of 0 until a validation supplies the date.
      if (row->IsSubscription() && product->availableToPurchase && product->hasReceipt())
        HandleSubProduct(product, std::nullopt);
    }
    if (product->hasReceipt()) IAPLog::i("===[" + product->id + "] 有收据:" + product->receipt);
  }
  // Must be set before the restore below, which reports a failure while m_extensions is null.
  m_extensions = extensions;
  SendInitSuc(InitStateVal1);
  DoRestoreTransactions();
}

void IAP_Store::SendInitSuc(const std::string& step) {
  // Makes OnInitSuc fire once: the call that removes the last outstanding step reports, and later
  // calls, as after a repeated initialization, find the list empty and stop here.
  if (listInitState.empty()) return;
  std::erase(listInitState, step);
  if (listInitState.empty() && OnInitSuc) OnInitSuc();
}

void IAP_Store::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
  const std::string name = EnumName(reason);
  Log::i("IAP_Store", "商店服务初始化失败:" + name + " " + message);
  if (OnInitFail) OnInitFail(name);
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  // The wait grows by a second per failure: with retCount at 3 the retry comes after 3 s and the
  // one after it after 4 s. There is no upper limit, and OnInitFail is called for each failed
  // attempt.
  scheduler->DelayStart(static_cast<float>(retCount), [this] {
    ++retCount;
    Restart();
  });
}

// ---- restore ----

void IAP_Store::RestoreTransactions() {
  // The overlay belongs to restores the caller asks for; the one at start calls
  // DoRestoreTransactions directly and shows none. Every outcome of DoRestoreTransactions has to
  // lead to LMLoading::Hide, or the overlay stays up.
  LMLoading::Show("");
  DoRestoreTransactions();
}

void IAP_Store::ReportRestoreFailure(const std::string& error) {
  // Nothing will ever answer this restore: the overlay goes and the caller hears the failure.
  LMLoading::Hide();
  if (OnRestore) OnRestore(false, error);
}

void IAP_Store::DoRestoreTransactions() {
  if (!iapCfg) {
    IAPLog::i("===恢复购买失败,还未初始化内购!");
    ReportRestoreFailure("===恢复购买失败,还未初始化内购!");
    return;
  }
  if constexpr (L_SDK::Platform::IsAndroid || L_SDK::Platform::IsiOS) {
    if (!m_extensions) {  // the service has not started yet
      ReportRestoreFailure("store service not started");
      return;
    }
    m_extensions->RestoreTransactions(
        [this](bool success, const std::string& error) { OnRestoreTransactions(success, error); });
  } else {
    ReportRestoreFailure("no store on this platform");
  }
}

void IAP_Store::OnRestoreTransactions(bool success, const std::string& error) {
  // Receipts are validated whether or not the service reported success, since products may hold
  // receipts from earlier.
  Restore();
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  auto report = [this, success, error] {
    if (OnRestore) OnRestore(success, error);
    LMLoading::Hide();
  };
  // The report follows two seconds later but does not wait for the validations just started, so
  // OnRestore may be heard before their results. With no scheduler it goes out at once.
  if (scheduler)
    scheduler->DelayStart(2, report);
  else
    report();
}

void IAP_Store::Restore() {
  if (!m_controller) return;
  for (StoreProduct* product : m_controller->all()) {
    if (!product->availableToPurchase || !product->hasReceipt()) continue;
    IAPLog::i("==此商品 " + product->id + " 有收据");
    // A product already being validated is skipped inside Validation, so overlapping restores do
    // no double work.
    IAP_Store_Validation::Validation(product, m_controller, this);
  }
}

// Only takes the overlay away after the delay; OnRestore is not called.
void IAP_Store::RestoreFailed(float seconds) {
  if (auto* scheduler = L_SDK::DelayCallAction::Instance())
    scheduler->DelayStart(seconds, [] { LMLoading::Hide(); });
}

// ---- buying ----

void IAP_Store::Buy(const std::string& id) { BuyWithServerOrder(id); }

void IAP_Store::Buy(IAPItem* item) {
  if (!iapCfg) {
    if (OnPurchaseFail) OnPurchaseFail(IAPResult::Failure(item->ID, IAPResult::ErrorType::Not_Init));
    spdlog::info("内购未初始化成功! {}", item->ID);
    return;
  }
  // Stops the time-out of an earlier purchase, which could otherwise fail this one before its own
  // 180 seconds are over.
  StopPurchaseFailed();
  nowBuyId = item->ID;
  // The account id has to be in place before the purchase starts, because it is what ties the
  // order id in payload to the purchase.
  if constexpr (L_SDK::Platform::IsAndroid)
    if (m_extensions) m_extensions->SetObfuscatedAccountId(item->payload);
  if (m_controller) m_controller->InitiatePurchase(item->ProductId, item->payload);
  PurchaseFailed(180);
}

// Validation only starts here and its answer comes later, so the return value cannot depend on it.
// A product without a table row counts as complete.
PurchaseProcessingResult IAP_Store::ProcessPurchase(StoreProduct* product) {
  IAP_Store_Validation::Validation(product, m_controller, this);
  IAPItem* row = RowOf(product->id);
  // A consumable stays open in the service until its receipt was accepted.
  return row && row->IsConsumable() ? PurchaseProcessingResult::Pending : PurchaseProcessingResult::Complete;
}

void IAP_Store::OnPurchaseFailed(StoreProduct* product, PurchaseFailureReason reason) {
  const std::string productId = product ? product->id : std::string();
  IAPItem* row = RowOf(productId);
  if (!row) {
    Log::i("IAP_Store", "购买失败, 未知商品:" + productId);
  } else {
    Log::i("IAP_Store", "购买失败:" + row->ProductId + " " + EnumName(reason));
    // An exception from the failure handler is logged and goes no further, so the time-out is
    // still stopped and the overlay hidden.
    try {
      PurchaseFail(row->ID, TypeOf(reason));
    } catch (const std::exception& error) {
      Log::i("IAP_Store", error.what());
    }
    StopPurchaseFailed();
  }
  HideLoading();
}

void IAP_Store::PurchaseComplete(StoreProduct* product, const VerificationReceiptResult& answer) {
  IAPItem* row = RowOf(product->id);
  // HandleSubProduct is reached only for subscription rows and must succeed for them; other
  // products, and those without a row, go straight to success. A subscription whose receipt shows
  // no active period is reported as Other.
  if (!row || !row->IsSubscription() || HandleSubProduct(product, answer))
    PurchaseSuc(row ? row->ProductId : product->id);
  else
    PurchaseFail(row->ID, IAPResult::ErrorType::Other);
}

bool IAP_Store::HandleSubProduct(StoreProduct* product,
                                 const std::optional<VerificationReceiptResult>& answer) {
  if (!product->hasReceipt() || product->type != StoreProductType::Subscription) return false;
  auto report = StoreService::Get().ReadSubscription(product->receipt, product->id);
  // A receipt alone is not enough: the service must also say the subscription is running now,
  // otherwise the stored state is left as it was.
  if (!report || !report->subscribedNow) {
    IAPLog::i("==商品" + product->id + "订阅转换订阅信息为空");
    return false;
  }
  SubscriptionInfo info;
  info.productId = report->productId;
  info.purchaseDate = report->purchaseDate;
  info.expireDate = 0;
  info.is_cancelled = false;
  info.is_free_trial = false;
  info.is_auto_renewing = true;
  // Expiry and cancellation come from the server's answer, not from the store report. IsSub holds
  // the cancelled flag, as UpdateSubInfo below sets it.
  if (answer) {
    info.expireDate = answer->ExpireTime;
    info.is_cancelled = answer->IsSub;
  }
  IAP_ProductMgr::UpdateSubInfo(info);
  return true;
}

// ---- receipts ----

void IAP_StoreParseReceipt::Parse(const std::string& serviceReceipt) {
  auto outer = nlohmann::json::parse(serviceReceipt, nullptr, false);
  if (!outer.is_object()) return;
  // The receipt is JSON nested in strings: the outer object's Payload is text to be parsed again,
  // and its json field is the purchase JSON, again as text. Any level that cannot be read leaves
  // the receipt empty.
  auto payload = nlohmann::json::parse(TextOf(outer, "Payload"), nullptr, false);
  if (!payload.is_object()) return;
  receipt = TextOf(payload, "json");
  if (receipt.empty()) return;
  // The receipt is already stored, so a purchase JSON that does not fit PurchaseArgs is still sent
  // for verification.
  auto args = LumoraCore::JsonUtil::FromJson<PurchaseArgs>(receipt);
  if (!args) return;
  args->syncOrderId();
  // Gives the row the order id of this very purchase, which OnNoticeServerPurchaseCompletion later
  // reads from it. A restored purchase has had no Buy in this run to set it.
  if (IAPItem* row = RowOf(args->productId)) row->payload = args->payload;
}

// Here Payload is itself the receipt, so it is taken without a second parse, and the row's payload
// is not touched.
void IAP_StoreParseReceipt::ParseIOS(const std::string& serviceReceipt) {
  auto outer = nlohmann::json::parse(serviceReceipt, nullptr, false);
  if (outer.is_object()) receipt = TextOf(outer, "Payload");
}

void VerificationReceiptResult::UpdateSubInfo(const std::string& receipt, const std::string& productId) {
  auto report = StoreService::Get().ReadSubscription(receipt, productId);
  // Without an active subscription the result keeps its former values; IsSuc is not changed in
  // either case.
  if (!report || !report->subscribedNow) return;
  ExpireTime = report->expireDate;
  DateTime expiry = DateTimeExtension::UtcOf(report->expireDate);
  IAPLog::i("[" + productId + "]->订阅过期时间:" + DateTimeExtension::To_yyyy_MM_dd_HH_mm_ss(expiry));
  IsSub = report->cancelled;
}

// ---- one validation ----

IAP_Store_Validation* IAP_Store_Validation::Validation(StoreProduct* product, StoreController* controller,
                                                       IAP_Store* store) {
  // The insert doubles as the lock: if Restore and ProcessPurchase both bring product "a", the
  // second insert fails and that caller gets null. The entry stays until Finish removes it, so
  // every way out of a validation must go through Finish, or the product could not be validated
  // again.
  if (!product || !store || !store->inValidation.insert(product->id).second) return nullptr;
  Node* node = Node::Create("Validation_" + product->id);
  auto* validation = node->AddComponent<IAP_Store_Validation>();
  validation->m_controller = controller;
  validation->iapStore = store;
  validation->product = product;
  return validation;
}

void IAP_Store_Validation::Start() {
  iapitem = RowOf(product->id);
  if (!product->hasReceipt()) {
    Finish();
    return;
  }
  IAP_StoreParseReceipt parsed;
  if constexpr (L_SDK::Platform::IsAndroid)
    parsed.Parse(product->receipt);
  else
    parsed.ParseIOS(product->receipt);
  // Parsing comes first because it also sets the row's payload. A receipt that could not be parsed
  // is passed on as an empty string.
  Verify(product->id, parsed.receipt);
}

void IAP_Store_Validation::OnAnswer(const VerificationReceiptResult& answer) {
  // The purchase is not confirmed on this path, so a consumable stays pending in the service.
  if (!answer.IsSuc) {
    iapStore->PurchaseFail(iapitem ? iapitem->ID : std::string(),
                           IAPResult::ErrorType::API_SERVER_ORDER_VERIFY_ERORR);
    LMLoading::Hide();
    IAP_Base::StopPurchaseFailed();
    Finish();
    return;
  }
  // Closes what ProcessPurchase left pending. This happens before the order server hears of
  // completion, so a failure there is reported for a purchase the service already regards as
  // finished.
  if (iapitem && iapitem->IsConsumable()) {
    IAPLog::i("==ConfirmPendingPurchase :" + product->id);
    m_controller->ConfirmPendingPurchase(product);
  } else if (iapitem && iapitem->IsNonConsumable() && L_SDK::Tools::IsDev() &&
             platform::Platform::GetPreferences().GetInt("ResetNonConsumable", 0) > 0) {
    m_controller->ConfirmPendingPurchase(product);
  }
  OnNoticeServerPurchaseCompletion(answer);
  Finish();
}

void IAP_Store_Validation::OnNoticeServerPurchaseCompletion(const VerificationReceiptResult& answer) {
  // Subscriptions skip the completion request and report at once, with the answer supplying their
  // expiry.
  if (iapitem && iapitem->IsSubscription()) {
    IAPLog::i(" 订阅不用通知服务器客户端订单完成");
    iapStore->PurchaseComplete(product, answer);
    return;
  }
  const std::string order = iapitem ? iapitem->payload : std::string();
  IAPLog::i(" 通知服务器完成订单 productId:[" + product->id + "]   serverOrderId:[" + order + "]");
  // Copied into locals because Finish destroys this component right after the request, while the
  // answer may come later; the callback must not capture this.
  IAP_Store* store = iapStore;
  StoreProduct* bought = product;
  IAPItem* row = iapitem;
  IAP_ServerCtr::RequestCompletionOrder(order, product->id, [store, bought, row, answer](bool ok) {
    if (ok)
      store->PurchaseComplete(bought, answer);
    else
      store->PurchaseFail(row ? row->ID : std::string(), IAPResult::ErrorType::API_SERVER_ORDER_FINISH_ERORR);
  });
}

void IAP_Store_Validation::Finish() {
  // Releases the product first, so a new validation can start even though the node's destruction
  // may still be under way.
  if (iapStore) iapStore->inValidation.erase(product->id);
  if (Node* node = GetNode()) node->Destroy();
}

}  // namespace chalk::Lumora::IAP
