/*
 * Turns the product table's JSON into rows that can be found by id, and builds the results that
 * report a purchase. Parse only makes the rows; AfterLoaded must follow before a lookup by ID or
 * ProductId finds anything. Success and Failure end in Create, which ties the result to its table
 * row through the manager's config. The IAP_Config owns the rows, and results, maps and lists hold
 * plain pointers to them.
 */
#include "monetization/iap/IAPTypes.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/utils/NodeExtensions.h"
#include "monetization/iap/IAPManager.h"
#include "sdk/corelib/JsonUtil.h"

namespace chalk {

// The store's price text wins once it is set; until then the table's Price is used, so 0.99 reads
// "0.99" and 6 reads "6".
std::string IAPItem::PriceString() const {
  if (!_price.empty()) return _price;
  // The general number format, free of locale.
  return fmt::format("{:g}", Price);
}

namespace {
struct TableFile {
  std::vector<IAPItem> Datas;
  FIELDS(Datas)
};
}  // namespace

std::unique_ptr<IAP_Config> IAP_Config::Parse(const std::string& text) {
  TableFile file;
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  // Broken JSON yields a discarded value instead of an exception and fails this test, as an array
  // or a bare number does.
  if (!parsed.is_object()) return nullptr;
  if (!LumoraCore::JsonUtil::FromJson(text, FieldedRef(file))) return nullptr;
  auto config = std::make_unique<IAP_Config>();
  for (IAPItem& row : file.Datas) config->Datas.push_back(std::make_unique<IAPItem>(std::move(row)));
  return config;
}

void IAP_Config::AfterLoaded() {
  _dicId.clear();
  _dicProductId.clear();
  for (const auto& row : Datas) {
    // The first row wins when an id repeats. Empty ids are left out, so looking one up gives null.
    if (!row->ID.empty()) _dicId.emplace(row->ID, row.get());
    if (!row->ProductId.empty()) _dicProductId.emplace(row->ProductId, row.get());
  }
  loaded_ = true;
}

IAPItem* IAP_Config::GetCfgByID(const std::string& id) const {
  auto found = _dicId.find(id);
  return found == _dicId.end() ? nullptr : found->second;
}
IAPItem* IAP_Config::GetCfgByProductID(const std::string& productId) const {
  auto found = _dicProductId.find(productId);
  return found == _dicProductId.end() ? nullptr : found->second;
}
std::string IAP_Config::GetIDByProductID(const std::string& productId) const {
  IAPItem* row = GetCfgByProductID(productId);
  return row ? row->ID : std::string();
}
std::string IAP_Config::GetProductIDByID(const std::string& id) const {
  IAPItem* row = GetCfgByID(id);
  return row ? row->ProductId : std::string();
}
std::vector<IAPItem*> IAP_Config::OfType(int32_t type) const {
  std::vector<IAPItem*> rows;
  for (const auto& row : Datas)
    if (row->ProductType == type) rows.push_back(row.get());
  return rows;
}
int32_t IAP_Config::GetBuyNumByID(const std::string& id) const {
  IAPItem* row = GetCfgByID(id);
  return row ? row->BuyNum : 0;
}
std::string IAP_Config::GetProdectPrice(const std::string& id) const {
  IAPItem* row = GetCfgByID(id);
  return row ? row->PriceString() : std::string();
}
std::string IAP_Config::GetPriceCurrencyCode(const std::string& id) const {
  IAPItem* row = GetCfgByID(id);
  return row ? row->PriceCurrencyCode() : std::string();
}

std::string IAPResult::MessageOf(ErrorType type) {
  switch (type) {
    case ErrorType::None:
      return {};
    case ErrorType::Not_Init:
      return "内购未初始化成功";
    case ErrorType::User_Canceled:
      return "用户取消购买";
    case ErrorType::TimeOut:
      return "购买超时,自动取消";
    case ErrorType::BILLING_UNAVAILABLE:
      return "购买错误";
    case ErrorType::API_SERVER_ORDER_ERORR:
      return "服务器获取订单错误";
    case ErrorType::API_SERVER_ORDER_VERIFY_ERORR:
      return "服务器验证订单错误";
    case ErrorType::API_SERVER_ORDER_FINISH_ERORR:
      return "服务器完成订单错误";
    // Other lands here, as do the types from ExistingPurchasePending to DuplicateTransaction,
    // which have no text of their own.
    default:
      return "未知错误";
  }
}

IAPResult IAPResult::Success(const std::string& id) {
  IAPResult result;
  result.Create(id, true);
  return result;
}

IAPResult IAPResult::Failure(const std::string& id, ErrorType type) {
  IAPResult result;
  result.errorType = type;
  result.errorMsg = MessageOf(type);
  result.Create(id, false);
  return result;
}

IAPResult IAPResult::Failure(const std::string& id, const std::string& reason) {
  IAPResult result;
  if (reason == "USER_CANCELED")
    result.errorType = ErrorType::User_Canceled;
  else if (reason == "BILLING_UNAVAILABLE")
    result.errorType = ErrorType::BILLING_UNAVAILABLE;
  else if (reason == "API_SERVER_ERORR")
    result.errorType = ErrorType::API_SERVER_ORDER_ERORR;
  else if (reason == "API_SERVER_ORDER_VERIFY_ERORR")
    result.errorType = ErrorType::API_SERVER_ORDER_VERIFY_ERORR;
  else if (reason == "API_SERVER_ORDER_FINISH_ERORR")
    result.errorType = ErrorType::API_SERVER_ORDER_FINISH_ERORR;
  else
    result.errorType = ErrorType::Other;
  // Even an empty reason stays a failure, because errorType is not None on any branch above.
  result.errorMsg = reason;
  result.Create(id, false);
  return result;
}

// A failure for a known id gets its row but leaves BuyNum at 0. A success for an id the table
// lacks is turned into an Other error, so isSuc is false and the manager reports it as failed.
void IAPResult::Create(const std::string& id, bool success) {
  IAPManager* manager = IAPManager::Existing();
  IAPItem* row = manager && manager->iapCfg ? manager->iapCfg->GetCfgByID(id) : nullptr;
  if (row) {
    iapItem = row;
    ID = row->ID;
    if (success) BuyNum = row->BuyNum;
    return;
  }
  iapItem = nullptr;
  ID = id;
  if (success) {
    errorType = ErrorType::Other;
    errorMsg = MessageOf(ErrorType::Other);
  }
}

// Works back from the amount: a value of "500" names the first row in table order whose BuyNum is
// 500, even if later rows give as much. Any propType other than golds has no product.
std::string GiftInfo::ProductId() const {
  if (propType != "golds") return {};
  IAPManager* manager = IAPManager::Existing();
  if (!manager || !manager->iapCfg) return {};
  int32_t amount = NodeExtensions::ToInt(value, 0);
  for (const auto& row : manager->iapCfg->Datas)
    if (row->BuyNum == amount) return row->ID;
  return {};
}

}  // namespace chalk
