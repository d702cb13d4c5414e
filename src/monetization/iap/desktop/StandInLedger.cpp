#include "monetization/iap/desktop/StandInLedger.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace chalk {

void StandInLedger::Load() {
  entries.clear();
  auto read = platform::Platform::GetFileSystem().Read(file_);
  if (!read.Ok()) return;
  // With exceptions off, bad text parses to a discarded value, which is no array, so the entries
  // stay empty.
  auto list = nlohmann::json::parse(read.data, nullptr, false);
  if (!list.is_array()) return;
  for (const auto& item : list) {
    if (!item.is_object()) continue;
    StandInPurchase entry;
    entry.productId = item.value("productId", "");
    entry.orderId = item.value("orderId", "");
    if (transactions_) entry.transactionId = item.value("transactionId", "");
    entry.purchaseTime = item.value("purchaseTime", int64_t{0});
    entry.settled = item.value(settledKey_, false);
    entry.consumable = item.value("consumable", true);
    // An entry without a product id is dropped here, and the next Save leaves it out of the file
    // too.
    if (!entry.productId.empty()) entries.push_back(entry);
  }
}

void StandInLedger::Save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const StandInPurchase& entry : entries) {
    nlohmann::json item = {{"productId", entry.productId}, {"orderId", entry.orderId}};
    if (transactions_) item["transactionId"] = entry.transactionId;
    item["purchaseTime"] = entry.purchaseTime;
    item[settledKey_] = entry.settled;
    item["consumable"] = entry.consumable;
    list.push_back(std::move(item));
  }
  auto written = platform::Platform::GetFileSystem().Write(file_, list.dump(1));
  if (!written.Ok()) spdlog::error("{} stand-in: the ledger was not written: {}", owner_, written.error);
}

std::string StandInPurchaseRecord(const StandInPurchase& entry, const std::string& orderRef,
                                  const std::string& tokenRef) {
  // The entry's own order id travels as the account id, while the visible one is built from the
  // reference: order id "A1" with reference "7" gives "GPA.desktop-7" and account id "A1".
  nlohmann::json purchase = {{"orderId", "GPA.desktop-" + orderRef},
                             {"packageName", "desktop"},
                             {"productId", entry.productId},
                             {"purchaseTime", entry.purchaseTime},
                             {"purchaseState", 0},
                             {"purchaseToken", "token-" + tokenRef},
                             {"quantity", 1},
                             {"acknowledged", entry.settled},
                             {"obfuscatedAccountId", entry.orderId}};
  return purchase.dump();
}

std::string StandInPrice(float price) { return fmt::format("US${:.2f}", price); }

// Without a scene the action runs inside this call, so a caller must have its state ready before
// calling.
void StandInLater(std::function<void()> action) {
  if (!Scene::Current()) {
    action();
    return;
  }
  tweens::DelayedCall(0.3f, Delegate<void()>::Lambda(std::move(action))).SetUnscaled();
}

}  // namespace chalk
