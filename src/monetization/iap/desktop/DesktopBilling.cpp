/*
 * Plays the Google Play billing flow from a product table and a ledger file, and holds the slot
 * through which the process reaches its billing plugin. Init must come first, since it sets the
 * listener, fills the product list and loads the ledger. A purchase then runs from BuyProduct
 * through the dialog to Answer, which records it unsettled and offers it for verification;
 * ConfirmPendingPurchase settles it and reports success. Notices to the listener are queued with
 * StandInLater, so the calling method has returned before they arrive.
 */
#include "monetization/iap/desktop/DesktopBilling.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Tween.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace chalk {

REGISTER_COMPONENT(BillingStandInDialog);

namespace Lumora::IAP {
namespace {
std::unique_ptr<BillingPlugin>& Installed() {
  static std::unique_ptr<BillingPlugin> plugin;  // NOLINT: one per process, made on first use
  return plugin;
}
}  // namespace
// Makes the desktop plugin on first use, unless Install has filled the slot before. Installing
// null empties the slot, so the next call here makes a fresh DesktopBilling.
BillingPlugin& BillingPlugin::Get() {
  if (!Installed()) Installed() = std::make_unique<DesktopBilling>();
  return *Installed();
}
void BillingPlugin::Install(std::unique_ptr<BillingPlugin> plugin) { Installed() = std::move(plugin); }
}  // namespace Lumora::IAP

// The pointer leads into products_ and holds only until the next Init clears that list; code that
// runs later keeps the product id and looks it up again.
const DesktopBilling::Product* DesktopBilling::Find(const std::string& productId) const {
  for (const Product& product : products_)
    if (product.productId == productId) return &product;
  return nullptr;
}

std::string DesktopBilling::PurchaseJson(const Entry& entry) {
  return StandInPurchaseRecord(entry, entry.orderId.substr(0, 8), entry.orderId);
}

void DesktopBilling::Init(Lumora::IAP::IBilling* listener, const std::string& cfgText, int resetFlag) {
  listener_ = listener;
  products_.clear();
  // With exceptions off, malformed text gives a discarded value, which is_object rejects: the
  // product list stays empty and OnInitSuc still comes, with an empty array.
  auto table = nlohmann::json::parse(cfgText, nullptr, false);
  if (table.is_object() && table.contains("Datas") && table["Datas"].is_array()) {
    for (const auto& row : table["Datas"]) {
      if (!row.is_object()) continue;
      Product product;
      product.productId = row.value("ProductId", "");
      product.name = row.value("ProductName", "");
      product.price = row.value("Price", 0.0f);
      product.type = row.value("ProductType", 1);
      if (!product.productId.empty()) products_.push_back(product);
    }
  }
  ledger_.Load();
  // Runs after Load, and saves, so that the reset reaches the file too; unsettled non-consumables
  // go as well, while consumables stay.
  if (resetFlag > 0) {  // a developer reset forgets the owned non-consumables
    std::erase_if(ledger_.entries, [](const Entry& e) { return !e.consumable; });
    ledger_.Save();
  }
  StandInLater([this] {
    nlohmann::json details = nlohmann::json::array();
    for (const Product& product : products_) {
      nlohmann::json detail = {{"productId", product.productId},
                               {"type", product.type == 3 ? "subs" : "inapp"},
                               {"title", product.name},
                               {"name", product.name},
                               {"description", "desktop stand-in"}};
      // Prices go out in millionths of the currency unit, so 2.5 becomes 2500000. Type 3 carries
      // its price inside an offer's pricing phase, the other types carry it directly.
      if (product.type == 3)
        detail["subscriptionOfferDetails"] = {
            {{"offerIdToken", "desktop"},
             {"pricingPhases",
              {{{"priceAmountMicros", static_cast<int64_t>(product.price * 1e6)},
                {"priceCurrencyCode", "USD"},
                {"formattedPrice", StandInPrice(product.price)},
                {"billingPeriod", "P1M"},
                {"recurrenceMode", 1}}}}}};
      else
        detail["oneTimePurchaseOfferDetails"] = {
            {"priceAmountMicros", static_cast<int64_t>(product.price * 1e6)},
            {"priceCurrencyCode", "USD"},
            {"formattedPrice", StandInPrice(product.price)}};
      details.push_back(detail.dump());  // each one an escaped JSON object, as the plugin sends them
    }
    if (listener_) listener_->OnInitSuc(details.dump());
  });
}

void DesktopBilling::BuyProduct(const std::string& productId, const std::string& orderId) {
  const Product* product = Find(productId);
  auto answer = [this, productId, orderId](bool confirmed) { Answer(productId, orderId, confirmed); };
  // An unknown product short-circuits before its name is read. When Show returns false it has not
  // run the answer, so the failure has to be reported here.
  if (!product || !BillingStandInDialog::Show(product->name.empty() ? productId : product->name,
                                              StandInPrice(product->price), answer)) {
    StandInLater([this, productId] {
      if (listener_) listener_->OnPurchaseFailed(productId, "ITEM_UNAVAILABLE");
    });
  }
}

void DesktopBilling::Answer(const std::string& productId, const std::string& orderId, bool confirmed) {
  if (!confirmed) {
    StandInLater([this, productId] {
      if (listener_) listener_->OnPurchaseFailed(productId, "USER_CANCELED");
    });
    return;
  }
  const Product* product = Find(productId);
  Entry entry;
  entry.productId = productId;
  entry.orderId = orderId;
  // The clock gives seconds and the record holds milliseconds: 1700000000.5 is stored as
  // 1700000000500.
  entry.purchaseTime = static_cast<int64_t>(platform::Platform::GetClock().UnixTime() * 1000);
  // Type 0 alone is owned for good. Subscriptions, and a product missing from the list, count as
  // consumable, so a restore no longer replays them once they are settled.
  entry.consumable = !product || product->type != 0;
  ledger_.entries.push_back(entry);
  ledger_.Save();  // paid: from here the purchase survives a kill until it is confirmed
  std::string json = PurchaseJson(entry);
  StandInLater([this, json] {
    if (listener_) listener_->OnVerification(json);
  });
}

// Settles one purchase per call, the earliest unsettled one in the ledger: two open purchases of
// the same product need two calls. An id with neither an open purchase nor an owned non-consumable
// gets no notice.
void DesktopBilling::ConfirmPendingPurchase(const std::string& productId) {
  for (Entry& entry : ledger_.entries) {
    if (entry.productId != productId || entry.settled) continue;
    entry.settled = true;
    ledger_.Save();
    std::string json = PurchaseJson(entry);
    StandInLater([this, json] {
      if (listener_) listener_->OnPurchaseSuc(json);
    });
    return;
  }
  // An owned non-consumable replayed by a restore is confirmed already: it is reported again.
  for (const Entry& entry : ledger_.entries) {
    if (entry.productId != productId || entry.consumable) continue;
    std::string json = PurchaseJson(entry);
    StandInLater([this, json] {
      if (listener_) listener_->OnPurchaseSuc(json);
    });
    return;
  }
}

void DesktopBilling::RestoreTransactions() {
  ledger_.Load();
  std::vector<std::string> replay;
  for (const Entry& entry : ledger_.entries)
    if (!entry.settled || !entry.consumable) replay.push_back(PurchaseJson(entry));
  StandInLater([this, replay] {
    if (!listener_) return;
    // Works on the strings gathered above, so a listener that confirms a purchase inside
    // OnVerification changes the ledger without disturbing this loop. The closing notice follows
    // the last replayed purchase, and also comes when there was none.
    for (const std::string& json : replay) listener_->OnVerification(json);
    listener_->OnRestoreTransactions();
  });
}

// ---- the dialog ----

bool BillingStandInDialog::Show(const std::string& name, const std::string& priceText,
                                std::function<void(bool)> answer) {
  const Prefab* prefab = Assets::Instance().FindPrefab("StandIn_Billing");
  Canvas* canvas = Canvas::Current();
  if (!prefab || !canvas) return false;
  Node* node = prefab->Instantiate(canvas->Root());
  auto* dialog = node->GetComponent<BillingStandInDialog>();
  if (!dialog) return false;
  dialog->Open(std::move(answer), name, priceText);
  return true;
}

void BillingStandInDialog::Open(std::function<void(bool)> answer, const std::string& name,
                                const std::string& priceText) {
  answer_ = std::move(answer);
  // A product name of the channel tables is a text id, as a store shows its listing in the player's language.
  if (product) product->SetTextId(name);
  if (price) price->SetText(priceText);
  Ref<BillingStandInDialog> self(this);
  if (confirm)
    confirm->onClick.Add(Delegate<void()>::Lambda([self] {
      if (self) self->Finish(true);
    }));
  if (cancel)
    cancel->onClick.Add(Delegate<void()>::Lambda([self] {
      if (self) self->Finish(false);
    }));
}

void BillingStandInDialog::Finish(bool confirmed) {
  if (done_) return;
  done_ = true;
  if (Node* node = GetNode()) node->Destroy();
  // The callback is moved out of answer_ before it runs, and done_ was set first, so a second
  // click or a nested call cannot answer again.
  if (answer_) std::exchange(answer_, nullptr)(confirmed);
}

}  // namespace chalk
