// Exactly-once grants through both store back ends (Google Play billing and the store service of the iOS
// channels, each over its desktop stand-in): a confirmed purchase, one that timed out before the player
// paid, and one paid before a kill; and the store service's own steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayerData.h"
#include "engine/core/Scene.h"
#include "monetization/common/LMLoading.h"
#include "monetization/iap/IAPCtrl.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/iap/IAP_Store.h"
#include "monetization/iap/desktop/DesktopStoreService.h"
#include "sdk/events/DelayCallAction.h"
#include "support/GameFixture.h"

using namespace chalk;
using namespace chalk::Lumora::IAP;

namespace {

// One back end under test. Every StoreTest body runs once for each entry of kChannels, so whatever
// differs between the two stores (file name, product prefix, field names) has to come from here
// and not from the tests.
struct Channel {
  const char* name;
  const char* ledgerFile;
  const char* prefix;  // of the channel's store product ids
  // A ledger as a kill leaves it: a consumable paid and not confirmed, one confirmed, an owned item.
  std::string Ledger() const {
    // The two ledgers name the field for a settled purchase differently: "confirmed" for
    // GooglePlay, "finished" for the other channel.
    const bool billing = std::string(name) == "GooglePlay";
    const char* done = billing ? "confirmed" : "finished";
    nlohmann::json list = nlohmann::json::array();
    // Builds one row. With the prefix "ios.", add("key_small", "aaaa", false, true) gives
    // productId "ios.key_small", orderId "aaaa", transactionId "t-aaaa", finished false.
    auto add = [&](const std::string& product, const char* order, bool finished, bool consumable) {
      list.push_back({{"productId", std::string(prefix) + product},
                      {"orderId", order},
                      {"transactionId", std::string("t-") + order},
                      {"purchaseTime", 1767225000000},
                      {done, finished},
                      {"consumable", consumable}});
    };
    // The restart test relies on these rows: key_small comes back as item "3" and class_committee
    // as item "9", while key_big, consumed and settled, must not come back.
    add("key_small", "aaaa", false, true);
    add("key_big", "bbbb", true, true);
    add("class_committee", "cccc", true, false);
    return list.dump();
  }
};

// googletest finds this overload by argument-dependent lookup and prints the channel's name for a
// failing parameter instead of its raw bytes.
void PrintTo(const Channel& channel, std::ostream* out) { *out << channel.name; }

const Channel kChannels[] = {{"GooglePlay", "billing_ledger.json", "com.chalkdays."},
                             {"IOS_EN", "store_ledger.json", "ios."}};

// Runs the whole game on the channel of the parameter and records grants. A test must call Start
// itself; Start keeps the ledger and settings texts in members, from which Prepare writes the
// files.
class StoreTest : public test::GameTest, public ::testing::WithParamInterface<Channel> {
 protected:
  // Left empty so that the base SetUp does not run before the test has chosen its ledger.
  void SetUp() override {}
  void Start(const std::string& ledger = "", const std::string& settings = "") {
    ledger_ = ledger;
    settings_ = settings;
    channel_ = GetParam().name;
    // A fatal failure in StartGame returns from that function alone; the macro makes Start return
    // too, before it goes on to use the driver.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Added before the wait below, so that grants replayed from a ledger during those three
    // seconds are recorded as well.
    EventCentre::AddListener<OnIAPPurchaseSucArgs>(
        GameEventType::OnIAPPurchaseSuc,
        CallBack<OnIAPPurchaseSucArgs>::Lambda(
            [this](OnIAPPurchaseSucArgs& a) { granted.push_back(a._ItemResult->ID); }));
    ASSERT_TRUE(Ok(driver->Wait(3)));
  }
  void Prepare() override {
    // An ofstream does not create folders, so the folder must be there before the ledger is
    // written. The temporary stream closes at the end of its statement, which leaves a complete
    // file.
    std::filesystem::create_directories(data_dir_ / "standins");
    if (!ledger_.empty()) std::ofstream(data_dir_ / "standins" / GetParam().ledgerFile) << ledger_;
    if (!settings_.empty()) WriteSettings(settings_);
  }
  // Set by Start and read by Prepare; an empty text means that no such file is written.
  std::string ledger_, settings_;
  // Item ids in the order of their grant events. Duplicates are kept, which is how a double grant
  // shows.
  std::vector<std::string> granted;
};

TEST_P(StoreTest, AConfirmedConsumableIsGrantedOnce) {
  Start();
  IAPManager* manager = IAPManager::Instance();
  ASSERT_TRUE(manager && manager->IsInit);
  EXPECT_EQ(manager->GetProdectPrice("1"), "US$0.99");
  // Read before the purchase, so the check below depends on the gain of 5 and not on the starting
  // value.
  const int hp = PlayerDataCtrl::Instance().HeartPoint();
  IAPCtrl::Instance().Purchase(1);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  // Half a second in, the payment sheet is open and unanswered, and the overlay must be up all
  // that time.
  EXPECT_TRUE(LMLoading::IsShown());
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Confirm")));
  ASSERT_TRUE(Ok(driver->Wait(3)));
  EXPECT_EQ(PlayerDataCtrl::Instance().HeartPoint(), hp + 5);
  EXPECT_EQ(granted, std::vector<std::string>{"1"});
  EXPECT_FALSE(LMLoading::IsShown());
  // A restore now replays nothing of it.
  manager->RestoreTransactions(nullptr);
  ASSERT_TRUE(Ok(driver->Wait(3)));
  // The list was not cleared before the restore, so a replay would read {"1", "1"}.
  EXPECT_EQ(granted, std::vector<std::string>{"1"});
}

TEST_P(StoreTest, APurchasePaidAfterItsTimeOutIsGrantedOnceByReDelivery) {
  Start();
  IAPManager* manager = IAPManager::Instance();
  const int keys = PlayerDataCtrl::Instance().GetKeyCount();
  // Collects every call of the purchase callback, so a second answer to the same purchase would
  // show in the size.
  std::vector<IAPResult> answers;
  manager->BuyProduct("3", [&answers](bool, const IAPResult& r) { answers.push_back(r); });
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_NE(driver->FindNode("StandIn_Billing"), nullptr);
  // The player leaves the payment sheet open past the time-out.
  Scene::Current()->SetTimeScale(100);
  // At a time scale of 100 these two seconds cover about 200 s of scaled time, enough for the
  // time-out to run out.
  ASSERT_TRUE(Ok(driver->Wait(2)));
  // Back to normal before the payment, so that the following waits mean ordinary seconds again.
  Scene::Current()->SetTimeScale(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].errorType, IAPResult::ErrorType::TimeOut);
  EXPECT_EQ(answers[0].errorMsg, "购买超时,自动取消");
  EXPECT_FALSE(LMLoading::IsShown());
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Confirm")));
  ASSERT_TRUE(Ok(driver->Wait(3)));
  // The caller has already been told of the time-out and must not be answered again; the late
  // payment reaches the player through the grant event instead.
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(granted, std::vector<std::string>{"3"});
  EXPECT_EQ(PlayerDataCtrl::Instance().GetKeyCount(), keys + 5);
  // The late result has been handed out and no longer waits in the manager.
  EXPECT_EQ(manager->PendingResults(), 0u);
}

TEST_P(StoreTest, WhatWasPaidBeforeAKillIsGrantedOnceAtTheNextStart) {
  // The test buys nothing: whatever is granted here comes from the ledger during the start.
  Start(GetParam().Ledger());
  // Sorted because the order in which the store replays its purchases does not matter here.
  std::sort(granted.begin(), granted.end());
  EXPECT_EQ(granted, (std::vector<std::string>{"3", "9"}));
  EXPECT_TRUE(LocalDataCtrl::Instance()._PlayerData->isClassCommitteeEternal);
  // Confirmed now: a restore, and the next start, replay only the owned item.
  granted.clear();
  IAPManager::Instance()->RestoreTransactions(nullptr);
  ASSERT_TRUE(Ok(driver->Wait(3)));
  // Item "3" is absent because the start above settled it; "9" is owned and not consumed, so a
  // restore may report it again.
  EXPECT_EQ(granted, std::vector<std::string>{"9"});
}

TEST_P(StoreTest, ACancelReachesTheCallerOnceAndStopsTheTimeOut) {
  Start();
  std::vector<IAPResult> answers;
  IAPManager::Instance()->BuyProduct("2", [&answers](bool, const IAPResult& r) { answers.push_back(r); });
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Cancel")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].errorType, IAPResult::ErrorType::User_Canceled);
  EXPECT_FALSE(LMLoading::IsShown());
  // The purchase's time-out stopped with the failure: nothing of it is left to run out later.
  EXPECT_FALSE(L_SDK::DelayCallAction::Instance()->IsRunning(IAP_Base::kTimeOutRoutine));
  EXPECT_TRUE(granted.empty());
}

// The last argument names the instances after their channel. googletest accepts letters, digits
// and underscores in such names, so a new channel name has to keep to these.
INSTANTIATE_TEST_SUITE_P(Channels, StoreTest, ::testing::ValuesIn(kChannels),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts the driver directly instead of through a fixture, and therefore makes and removes its
// data folder itself.
TEST(NoStoreTest, AChannelWithoutProductsFailsEveryPurchaseAndRestoreAtOnce) {
  setenv("CHALK_BUNDLES", CHALK_BUNDLE_DIR, 1);
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("chalk-nostore-" + std::to_string(::getpid()));
  // Process ids are reused, so a folder left by an earlier run could otherwise supply old data.
  std::filesystem::remove_all(folder);
  DriverOptions options;
  options.game.dataDir = folder;
  options.game.channel = "HXR";
  std::string error;
  auto driver = Driver::Start(options, &error);
  ASSERT_TRUE(driver) << error;
  ASSERT_TRUE(driver->Wait(2).ok);
  IAPManager* manager = IAPManager::Instance();
  EXPECT_FALSE(manager->IsInit);
  std::vector<IAPResult> answers;
  manager->BuyProduct("3", [&answers](bool, const IAPResult& r) { answers.push_back(r); });
  // There is no wait since BuyProduct, so the failure must have been reported before that call
  // returned.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].errorType, IAPResult::ErrorType::Not_Init);
  std::vector<bool> restores;
  // Shown by hand, so that the check below proves that the failing restore takes the overlay down.
  LMLoading::Show("");
  manager->RestoreTransactions([&restores](bool ok, const std::string&) { restores.push_back(ok); });
  EXPECT_EQ(restores, std::vector<bool>{false});
  EXPECT_FALSE(LMLoading::IsShown());
  // The game must be gone before its data folder is removed.
  driver.reset();
  std::filesystem::remove_all(folder);
}

// The store service alone, on its channel.
class StoreServiceTest : public test::GameTest {
 protected:
  void SetUp() override {}
  // Unlike StoreTest::Start this does not wait, because the retry test counts its seconds from the
  // start of the game.
  void Start(const std::string& settings = "") {
    settings_ = settings;
    channel_ = "IOS_CN";
    ASSERT_NO_FATAL_FAILURE(StartGame());
  }
  void Prepare() override {
    if (!settings_.empty()) WriteSettings(settings_);
  }
  std::string settings_;
  // The cast to a reference throws std::bad_cast if another kind of service is installed, so a
  // wrong set-up fails at once.
  DesktopStoreService& Service() { return dynamic_cast<DesktopStoreService&>(StoreService::Get()); }
};

TEST_F(StoreServiceTest, AFailedStartIsRetriedAtOnceThenAfterOneAndTwoSeconds) {
  Start(R"({"standins": {"storeFailStarts": 3}})");
  // Each attempt takes 0.3 s to fail: 0.3, then at once 0.6, then 1 s later 1.9, then 2 s later
  // 4.2. Three seconds therefore lie between the third failure and the fourth attempt's answer.
  ASSERT_TRUE(Ok(driver->Wait(3)));
  EXPECT_FALSE(
      IAPManager::Instance()->IsInit);  // failed at 0.3 s, 0.6 s and 1.9 s; the fourth comes at 4.2 s
  // A static counter of retries, not of attempts: three attempts have run, two of them retries. At
  // five seconds the fourth attempt makes it 3.
  EXPECT_EQ(IAP_Store::retCount, 2);
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_TRUE(IAPManager::Instance()->IsInit);
  EXPECT_EQ(IAP_Store::retCount, 3);
}

TEST_F(StoreServiceTest, AConsumableStaysPendingUntilItsReceiptIsAccepted) {
  Start();
  ASSERT_TRUE(Ok(driver->Wait(2)));
  // An order server that holds its answer.
  std::function<void(VerificationReceiptResult)> held;
  std::string heldReceipt;
  // Keeping the callback instead of calling it stops the purchase between payment and
  // verification, so that the state in between can be examined.
  IAP_ServerCtr::_iapRequest().RequestVerificationReceiptData =
      [&](const std::string&, const std::string& receipt,
          const std::function<void(VerificationReceiptResult)>& cb) {
        heldReceipt = receipt;
        held = cb;
      };
  const int stars = PlayerDataCtrl::Instance().GetStar();
  IAPCtrl::Instance().Purchase(5);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Confirm")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  // Calling an empty std::function throws, so the request must have arrived before held is used
  // below.
  ASSERT_TRUE(held);
  // The purchase data inside the receipt is the Google Play purchase, with the order id of the row.
  auto purchase = nlohmann::json::parse(heldReceipt, nullptr, false);
  ASSERT_TRUE(purchase.is_object());
  EXPECT_EQ(purchase.value("productId", ""), "ioscn.star_small");
  EXPECT_EQ(purchase.value("obfuscatedAccountId", ""), IAPManager::Instance()->GetIAPItemByID("5")->payload);
  // The checks that index the ledger with 0 need this entry to exist.
  ASSERT_EQ(Service().Ledger().size(), 1u);
  EXPECT_FALSE(Service().Ledger()[0].settled);
  // Paid but not verified: neither the ledger row nor the stars may have moved yet.
  EXPECT_EQ(PlayerDataCtrl::Instance().GetStar(), stars);

  VerificationReceiptResult accepted;
  accepted.IsSuc = true;
  // Delivers the server's answer late; settling and granting both follow from it.
  held(accepted);
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_TRUE(Service().Ledger()[0].settled);
  EXPECT_EQ(PlayerDataCtrl::Instance().GetStar(), stars + 50);
  // The handler refers to locals of this test, so it is taken out before they go.
  IAP_ServerCtr::_iapRequest().RequestVerificationReceiptData = nullptr;
}

TEST_F(StoreServiceTest, ARefusedReceiptAndACancelReachTheCallerAndHideTheOverlay) {
  Start();
  ASSERT_TRUE(Ok(driver->Wait(2)));
  std::vector<IAPResult> answers;
  // Shared by both purchases, so answers[0] is the cancel and answers[1] the refused receipt.
  auto record = [&answers](bool, const IAPResult& r) { answers.push_back(r); };
  IAPManager::Instance()->BuyProduct("7", record);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Cancel")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].errorType, IAPResult::ErrorType::User_Canceled);
  EXPECT_EQ(answers[0].errorMsg, "用户取消购买");
  EXPECT_FALSE(LMLoading::IsShown());

  IAP_ServerCtr::_iapRequest().RequestVerificationReceiptData =
      [](const std::string&, const std::string&, const std::function<void(VerificationReceiptResult)>& cb) {
        // An untouched result counts as a refusal, and it is given before the request returns.
        cb(VerificationReceiptResult{});
      };
  IAPManager::Instance()->BuyProduct("7", record);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Confirm")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].errorType, IAPResult::ErrorType::API_SERVER_ORDER_VERIFY_ERORR);
  EXPECT_FALSE(LMLoading::IsShown());
  IAP_ServerCtr::_iapRequest().RequestVerificationReceiptData = nullptr;
}

TEST_F(StoreServiceTest, ARestoreThatCanNeverBeAnsweredFailsAndHidesTheOverlay) {
  Start();
  ASSERT_TRUE(Ok(driver->Wait(1)));
  std::vector<std::pair<bool, std::string>> reports;
  // Two reasons why no answer can come: first the product table is missing, then there is a table
  // but the service has not answered the start.
  for (bool withTable : {false, true}) {
    IAP_Store back;  // without a table, and started but not yet answered by the service
    IAP_Config empty;
    if (withTable) back.iapCfg = &empty;
    back.OnRestore = [&reports](bool ok, const std::string& error) { reports.emplace_back(ok, error); };
    // The store object ends with this pass of the loop and nothing waits, so the failure must be
    // reported and the overlay hidden within the call.
    back.RestoreTransactions();
    EXPECT_FALSE(LMLoading::IsShown());
  }
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FALSE(reports[0].first);
  EXPECT_FALSE(reports[1].first);
  // Through the manager too: the restore caller hears the outcome, 2 s after the service answered.
  std::vector<bool> outcomes;
  IAPManager::Instance()->RestoreTransactions(
      [&outcomes](bool ok, const std::string&) { outcomes.push_back(ok); });
  EXPECT_TRUE(LMLoading::IsShown());
  ASSERT_TRUE(Ok(driver->Wait(3)));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_FALSE(LMLoading::IsShown());
}

}  // namespace
