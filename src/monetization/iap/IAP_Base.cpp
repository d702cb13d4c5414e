/*
 * Holds what the store back ends share: product records, order-server hooks, the purchase time-out
 * and loading overlay handling, plus a simulated store that reports success after a second. Init
 * turns the table into records kept in one process-wide set. BuyWithServerOrder gets an order id,
 * puts it in the row's payload and then calls the back end's Buy. PurchaseSuc and PurchaseFail
 * report the outcome to the handlers set on the back end, hide the overlay and cancel the
 * time-out.
 */
#include "monetization/iap/IAP_Base.h"

#include <chrono>
#include <memory>

#include "monetization/common/LMLoading.h"
#include "monetization/iap/IAP_Google.h"
#include "monetization/iap/IAP_Store.h"
#include "sdk/corelib/JsonUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/tools/Tools.h"

namespace chalk::Lumora::IAP {

void IAPLog::i(const std::string& message) { Log::i("<color=#C71585>IAP</color>", message); }

std::string SubscriptionInfo::toString() const {
  SubscriptionInfo copy = *this;
  return LumoraCore::JsonUtil::ToJson(copy);
}

// Keeps the first ten digits, which cuts a Unix time in milliseconds to seconds: 1700000000123
// becomes 1700000000. Ten-digit seconds pass unchanged, and anything shorter is logged and gives
// 0.
int32_t PurchaseArgs::PurchaseTime() const {
  std::string text = std::to_string(purchaseTime);
  if (text.size() >= 10) return static_cast<int32_t>(std::stoll(text.substr(0, 10)));
  Log::i("支付时间异常");
  return 0;
}

void PurchaseArgs::syncOrderId() {
  if (!obfuscatedAccountId.empty() && payload.empty()) {
    serverOrderId = payload = obfuscatedAccountId;
  } else if (!payload.empty() && obfuscatedAccountId.empty()) {
    serverOrderId = obfuscatedAccountId = payload;
  }
}

std::string ProductDetail::GetPrice() const {
  if (type == "inapp") return oneTimePurchaseOfferDetails.formattedPrice;
  // A subscription is priced by the first phase of its first offer; without one the price is
  // empty.
  if (type == "subs" && !subscriptionOfferDetails.empty() &&
      !subscriptionOfferDetails[0].pricingPhases.empty())
    return subscriptionOfferDetails[0].pricingPhases[0].formattedPrice;
  return {};
}
std::string ProductDetail::getPriceCurrencyCode() const {
  if (type == "inapp") return oneTimePurchaseOfferDetails.priceCurrencyCode;
  if (type == "subs" && !subscriptionOfferDetails.empty() &&
      !subscriptionOfferDetails[0].pricingPhases.empty())
    return subscriptionOfferDetails[0].pricingPhases[0].priceCurrencyCode;
  return {};
}

// Adds the first offer's billing period to the purchase time and returns Unix seconds. The steps
// are made on the UTC date, and the time of day is put back at the end. Without a purchase the
// start is 0, and without a period the start itself is returned.
int64_t IAP_ProductInfo::getExpireDate() const {
  using namespace std::chrono;
  int64_t start = purchaseArgs ? purchaseArgs->PurchaseTime() : 0;
  std::string period;
  if (productDetail && !productDetail->subscriptionOfferDetails.empty() &&
      !productDetail->subscriptionOfferDetails[0].pricingPhases.empty())
    period = productDetail->subscriptionOfferDetails[0].pricingPhases[0].billingPeriod;
  sys_days day = floor<days>(sys_seconds{seconds{start}});
  seconds rest = sys_seconds{seconds{start}} - day;
  int addDays = 0, addMonths = 0, addYears = 0;
  // These periods step by week or calendar, while the rest are counted in days: P1Y ends on the
  // same date next year, but P2Y adds 730 days.
  if (period == "P1W")
    addDays = 7;
  else if (period == "P1M")
    addMonths = 1;
  else if (period == "P3M")
    addMonths = 3;
  else if (period == "P6M")
    addMonths = 6;
  else if (period == "P1Y")
    addYears = 1;
  else if (!period.empty()) {
    // An ISO 8601 duration: its whole days count; text that does not read counts as a week.
    int64_t total = 0, number = 0;
    bool ok = period[0] == 'P', inTime = false, any = false;
    for (size_t i = 1; ok && i < period.size(); ++i) {
      char c = period[i];
      if (c >= '0' && c <= '9') {
        number = number * 10 + (c - '0');
        any = true;
        continue;
      }
      // After T an M means minutes, not months; without the flag PT30M would add 900 days.
      if (c == 'T') {
        inTime = true;
        continue;
      }
      if (!any) {
        ok = false;
        break;
      }
      if (!inTime && c == 'Y')
        total += number * 365;
      else if (!inTime && c == 'M')
        total += number * 30;
      else if (!inTime && c == 'W')
        total += number * 7;
      else if (!inTime && c == 'D')
        total += number;
      else if (inTime && (c == 'H' || c == 'M' || c == 'S'))
        total += 0;
      else
        ok = false;
      number = 0;
      any = false;
    }
    // Digits left without a unit also count as unreadable: P10 gives 7 days, while P10D gives 10
    // and P1M2D gives 32.
    addDays = ok && !any ? static_cast<int>(total) : 7;
  }
  year_month_day date{day + days{addDays}};
  date = year_month_day{date.year(), date.month(), date.day()} + months{addMonths};
  date = date + years{addYears};
  // A month or year step can land on a day that does not exist: 31 January 2023 plus P1M is 31
  // February, which is drawn back to the 28th.
  if (!date.ok()) date = date.year() / date.month() / last;
  return duration_cast<seconds>((sys_days{date} + rest).time_since_epoch()).count();
}

// ---- product records ----

namespace {
struct Records {
  std::vector<std::unique_ptr<IAP_ProductInfo>> products;
  std::map<std::string, IAP_ProductInfo*> byId, byProductId;
};
Records& TheRecords() {
  static Records records;  // NOLINT: one set per process
  return records;
}
}  // namespace

// Replaces the whole set, which frees the old records with their subscription info, so pointers
// handed out earlier must not be used after this. The maps only point into products and are
// rebuilt with it.
void IAP_ProductMgr::SetProducts(std::vector<std::unique_ptr<IAP_ProductInfo>> list) {
  Records& records = TheRecords();
  records.products = std::move(list);
  records.byId.clear();
  records.byProductId.clear();
  for (const auto& info : records.products) {
    if (!info->ID.empty()) records.byId.emplace(info->ID, info.get());
    if (!info->ProductID.empty()) records.byProductId.emplace(info->ProductID, info.get());
  }
}
IAP_ProductInfo* IAP_ProductMgr::GetProductInfoByID(const std::string& id) {
  auto found = TheRecords().byId.find(id);
  return found == TheRecords().byId.end() ? nullptr : found->second;
}
IAP_ProductInfo* IAP_ProductMgr::GetProductInfoByProductID(const std::string& productId) {
  auto found = TheRecords().byProductId.find(productId);
  return found == TheRecords().byProductId.end() ? nullptr : found->second;
}
// Info for a product without a record is ignored. Otherwise the old info is freed, which ends
// pointers from GetSubscriptionInfo.
void IAP_ProductMgr::UpdateSubInfo(const SubscriptionInfo& info) {
  if (IAP_ProductInfo* record = GetProductInfoByProductID(info.productId))
    record->subInfo = std::make_unique<SubscriptionInfo>(info);
}
SubscriptionInfo* IAP_ProductMgr::GetSubscriptionInfo(const std::string& id) {
  IAP_ProductInfo* record = GetProductInfoByID(id);
  return record ? record->subInfo.get() : nullptr;
}
std::vector<std::unique_ptr<IAP_ProductInfo>>& IAP_ProductMgr::products() { return TheRecords().products; }

// ---- order-server hooks: no order server is attached ----

IAPRequest& IAP_ServerCtr::_iapRequest() {
  static IAPRequest request;  // NOLINT: made on first use, one per process
  return request;
}

void IAP_ServerCtr::RequestGetIapOrder(const std::string& productId,
                                       const std::function<void(std::string)>& callback) {
  // An installed hook takes over the whole call, callback included. Without one the callback runs
  // before this returns, with a random order id; the hooks below fall back in the same immediate
  // way.
  if (auto& hook = _iapRequest().RequestGetIapOrder) return hook(productId, callback);
  if (callback) callback(L_SDK::Tools::RandomString(32, true));
}
void IAP_ServerCtr::RequestVerificationReceiptData(
    const std::string& productId, const std::string& receipt,
    const std::function<void(VerificationReceiptResult)>& callback) {
  if (auto& hook = _iapRequest().RequestVerificationReceiptData) return hook(productId, receipt, callback);
  VerificationReceiptResult accepted;
  accepted.IsSuc = true;
  if (callback) callback(accepted);
}
void IAP_ServerCtr::RequestCompletionOrder(const std::string& orderId, const std::string& productId,
                                           const std::function<void(bool)>& callback) {
  if (auto& hook = _iapRequest().RequestCompletionOrder) return hook(orderId, productId, callback);
  if (callback) callback(true);
}
void IAP_ServerCtr::RequestUnfinishedOrder() {
  if (auto& hook = _iapRequest().RequestUnfinishedOrder) hook();
}

// ---- the base ----

std::unique_ptr<IAP_Base> IAP_Base::CreateIAP() {
  switch (L_SDK::Tools::Channel()) {
    case ChannelID::GooglePlay:
      return std::make_unique<IAP_Google>();
    case ChannelID::IOS_CN:
    case ChannelID::IOS_EN:
      return std::make_unique<IAP_Store>();
    case ChannelID::TapTap:
      return std::make_unique<IAP_Editor>();
    // With no back end made, IsInit stays false and BuyProduct answers Not_Init, unless
    // RegisterIAP supplies one.
    default:
      return nullptr;
  }
}

// Rows without a store product id get no record, and types other than 0 and 3 are logged as
// consumable. Records point at the config's rows, so the config must outlive them.
void IAP_Base::Init(IAP_Config* config) {
  iapCfg = config;
  if (!config) return;
  std::vector<std::unique_ptr<IAP_ProductInfo>> records;
  for (const auto& row : config->Datas) {
    if (row->ProductId.empty()) continue;
    if (row->ProductType == 0) {
      nonConsumableList.push_back(row->ProductId);
      IAPLog::i("非消耗项:" + row->ProductId);
    } else if (row->ProductType == 3) {
      haveSubs = true;
      IAPLog::i("订阅项:" + row->ProductId);
    } else {
      IAPLog::i("消耗项:" + row->ProductId);
    }
    auto info = std::make_unique<IAP_ProductInfo>();
    info->ID = row->ID;
    info->ProductID = row->ProductId;
    info->ProductType = row->ProductType;
    info->iapItem = row.get();
    records.push_back(std::move(info));
  }
  IAP_ProductMgr::SetProducts(std::move(records));
}

// Takes the store's product id, whereas PurchaseFail takes the table id. A standard exception from
// the handler is caught so that the overlay and time-out are still cleared; a time-out left
// running would later report a failure for this purchase.
void IAP_Base::PurchaseSuc(const std::string& productId) {
  try {
    std::string id = iapCfg ? iapCfg->GetIDByProductID(productId) : std::string();
    if (OnPurchaseSuc) OnPurchaseSuc(IAPResult::Success(id));
  } catch (const std::exception& error) {
    IAPLog::i(std::string("PurchaseSuc: ") + error.what());
  }
  LMLoading::Hide();
  StopPurchaseFailed();
}

void IAP_Base::PurchaseFail(const std::string& id, IAPResult::ErrorType type) {
  try {
    if (OnPurchaseFail) OnPurchaseFail(IAPResult::Failure(id, type));
  } catch (const std::exception& error) {
    IAPLog::i(std::string("PurchaseFail: ") + error.what());
  }
  LMLoading::Hide();
  StopPurchaseFailed();
}

void IAP_Base::StopPurchaseFailed() {
  if (auto* scheduler = L_SDK::DelayCallAction::Instance()) scheduler->RemoveCoroutine(kTimeOutRoutine);
}

// Starts the countdown that ends a purchase as TimeOut unless an outcome removes it first. With 30
// seconds and steps of 0.5 it fires on the sixtieth call.
void IAP_Base::PurchaseFailed(float seconds) {
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  auto left = std::make_shared<float>(seconds);
  scheduler->AddCoroutine(kTimeOutRoutine, [this, left](float dt) {
    *left -= dt;
    if (*left > 0) return false;
    PurchaseFail(nowBuyId, IAPResult::ErrorType::TimeOut);
    HideLoading();
    return true;
  });
}

void ReceiptVerification::Verify(const std::string& productId, const std::string& receipt) {
  waiting_ = true;
  Ref<ReceiptVerification> self(this);
  IAP_ServerCtr::RequestVerificationReceiptData(productId, receipt, [self](VerificationReceiptResult answer) {
    if (self) self->answer_ = answer;
  });
}

// The server callback only stores the answer, so OnAnswer runs from Update and not inside the
// request. Clearing waiting_ first keeps later updates from reporting the same answer again.
void ReceiptVerification::Update() {
  if (!waiting_ || !answer_) return;
  waiting_ = false;
  OnAnswer(*answer_);
}

void IAP_Base::BuyWithServerOrder(const std::string& id) {
  LMLoading::Show("");
  IAPItem* row = iapCfg ? iapCfg->GetCfgByID(id) : nullptr;
  if (!row) {
    PurchaseFail(id, IAPResult::ErrorType::Other);  // an id the table lacks never reaches the store
    return;
  }
  IAP_ServerCtr::RequestGetIapOrder(row->ProductId, [this, row](std::string order) {
    // Stored first, because Buy receives nothing but the row and finds the order id there.
    row->payload = std::move(order);
    Buy(row);
  });
}

// The second hide, 0.1 seconds later, takes down an overlay that was shown again just after the
// first.
void IAP_Base::HideLoading() {
  LMLoading::Hide();
  if (auto* scheduler = L_SDK::DelayCallAction::Instance())
    scheduler->DelayAction(0.1f, [] { LMLoading::Hide(); });
}

// ---- the simulated back end ----

void IAP_Editor::Init(IAP_Config* config) {
  // The records must stand before OnInitSuc, which opens buying at once.
  IAP_Base::Init(config);
  if (OnInitSuc) OnInitSuc();
}

void IAP_Editor::Buy(const std::string& id) {
  IAPItem* row = iapCfg ? iapCfg->GetCfgByID(id) : nullptr;
  if (!row) {
    PurchaseFail(id, IAPResult::ErrorType::Other);  // an id the table lacks never reaches a store
    return;
  }
  Buy(row);
}

void IAP_Editor::Buy(IAPItem* item) {
  LMLoading::Show("");
  std::string id = item->ID;
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  scheduler->DelayAction(1, [this, id] {
    LMLoading::Hide();
    // Calls the handler directly because id is already the table id; PurchaseSuc expects a store
    // product id.
    if (OnPurchaseSuc) OnPurchaseSuc(IAPResult::Success(id));
  });
}

}  // namespace chalk::Lumora::IAP
