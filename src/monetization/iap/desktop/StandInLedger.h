#pragma once
// What the desktop's store stand-ins share: the ledger of purchases each keeps in a file of its own (a
// restore of the data folder deletes loose files), the purchase record shaped as the Android store writes
// it, the price text, and the short delay of their answers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace chalk {

struct StandInPurchase {
  std::string productId, orderId, transactionId;
  int64_t purchaseTime = 0;  // milliseconds
  bool settled = false;      // confirmed (billing) or finished (store service) by the game
  bool consumable = true;
};

class StandInLedger {
 public:
  // `file` below the data folder; `settledKey` names the settled flag in it; with `transactions` the
  // transaction ids are kept too; `owner` names the stand-in in its error line.
  StandInLedger(const char* file, const char* settledKey, bool transactions, const char* owner)
      : file_(file), settledKey_(settledKey), transactions_(transactions), owner_(owner) {}

  std::vector<StandInPurchase> entries;

  // A missing or damaged file is an empty ledger.
  void Load();
  void Save() const;

 private:
  const char* file_;
  const char* settledKey_;
  bool transactions_;
  const char* owner_;
};

// The purchase record: its order id is "GPA.desktop-" + `orderRef`, its token "token-" + `tokenRef`.
std::string StandInPurchaseRecord(const StandInPurchase& entry, const std::string& orderRef,
                                  const std::string& tokenRef);
std::string StandInPrice(float price);
// Runs the action 0.3 unscaled seconds later; at once without a scene.
void StandInLater(std::function<void()> action);

}  // namespace chalk
