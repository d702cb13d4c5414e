// Purchases through the whole game: the purchase controller, the manager, the Google Play back end and the
// desktop billing stand-in with its ledger.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/economy/EconomyHooks.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayerData.h"
#include "monetization/common/LMLoading.h"
#include "monetization/iap/IAPCtrl.h"
#include "monetization/iap/IAPManager.h"
#include "sdk/tools/Tools.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {

// Buys products in the running game and checks what reaches the player, from the key count to the
// file on disk. A purchase goes from the controller to the billing sheet, where Confirm or Cancel
// settles it, and a listener collects the ids that were granted. The seeded fixture writes a
// ledger before the game starts, so its grants come from the restore at start-up instead of a tap.
// The remaining tests call the manager directly, for its immediate refusals and its reading of
// gift answers.
class PurchaseTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Listen();
    ASSERT_TRUE(Ok(driver->Wait(2)));  // the billing plugin reports its start
  }
  // Kept apart from SetUp so that the seeded fixture can attach it between starting the game and
  // the first wait.
  void Listen() {
    EventCentre::AddListener<OnIAPPurchaseSucArgs>(
        GameEventType::OnIAPPurchaseSuc,
        CallBack<OnIAPPurchaseSucArgs>::Lambda(
            [this](OnIAPPurchaseSucArgs& a) { granted.push_back(a._ItemResult->ID); }));
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("CHALK_SHOT_DIR")) driver->Shot(std::string(dir) + "/" + name);
  }
  // Joins the contents of the folder's files into one string for a before-and-after comparison. A
  // missing folder reads as empty, so the snapshot also works before the first save.
  static std::string ReadFile(const std::filesystem::path& folder) {
    std::string all;
    if (!std::filesystem::is_directory(folder)) return all;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }
  std::vector<std::string> granted;
};

TEST_F(PurchaseTest, AConfirmedKeyPurchaseGrantsOnceAndIsSaved) {
  IAPManager* manager = IAPManager::Instance();
  ASSERT_TRUE(manager && manager->IsInit);
  EXPECT_EQ(manager->GetProdectPrice("3"), "US$0.99");
  int keys = PlayerDataCtrl::Instance().GetKeyCount();
  std::string before = ReadFile(data_dir_ / "Local");
  IAPCtrl::Instance().Purchase(3);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_NE(driver->FindNode("StandIn_Billing"), nullptr);
  // The overlay spans the whole purchase: it is up while the sheet waits for a tap and gone once
  // the result is in.
  EXPECT_TRUE(LMLoading::IsShown());
  Shot("billing.png");
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Confirm")));
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_EQ(PlayerDataCtrl::Instance().GetKeyCount(), keys + 5);
  EXPECT_EQ(granted, std::vector<std::string>{"3"});
  EXPECT_FALSE(LMLoading::IsShown());
  EXPECT_TRUE(manager->IsIAPBuy());
  // Saved with the grant: the file on disk changed although keys do not save by themselves.
  EXPECT_NE(ReadFile(data_dir_ / "Local"), before);
}

TEST_F(PurchaseTest, ACancelledPurchaseGrantsNothingAndHidesTheOverlay) {
  int keys = PlayerDataCtrl::Instance().GetKeyCount();
  IAPCtrl::Instance().Purchase(4);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Cancel")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(PlayerDataCtrl::Instance().GetKeyCount(), keys);
  EXPECT_TRUE(granted.empty());
  EXPECT_FALSE(LMLoading::IsShown());
  EXPECT_EQ(driver->FindNode("StandIn_Billing"), nullptr);
}

// The ledger as a kill leaves it: a consumable paid and not confirmed, one confirmed, an owned item.
class SeededPurchaseTest : public PurchaseTest {
 protected:
  // Listening has to begin before the driver waits: the ledger is replayed during those three
  // seconds, and a grant raised before the listener exists would not be recorded.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Listen();
    ASSERT_TRUE(Ok(driver->Wait(3)));
  }
  void Prepare() override {
    std::filesystem::create_directories(data_dir_ / "standins");
    std::ofstream(data_dir_ / "standins" / "billing_ledger.json") << R"([
      {"productId":"com.chalkdays.key_small","orderId":"aaaa","purchaseTime":1767225000000,"confirmed":false,"consumable":true},
      {"productId":"com.chalkdays.key_big","orderId":"bbbb","purchaseTime":1767225000000,"confirmed":true,"consumable":true},
      {"productId":"com.chalkdays.class_committee","orderId":"cccc","purchaseTime":1767225000000,"confirmed":true,"consumable":false}])";
  }
};

TEST_F(SeededPurchaseTest, WhatWasPaidBeforeAKillIsGrantedOnceAtTheNextStart) {
  // The order of the grants does not matter here, hence the sort. Product 3 is the unconfirmed
  // key_small and 9 the owned class_committee; key_big is a consumable already confirmed, so it is
  // not granted again.
  std::sort(granted.begin(), granted.end());
  EXPECT_EQ(granted, (std::vector<std::string>{"3", "9"}));
  EXPECT_TRUE(LocalDataCtrl::Instance()._PlayerData->isClassCommitteeEternal);
  // Confirmed now: the next restore replays only the owned item.
  granted.clear();
  IAPManager::Instance()->RestoreTransactions(nullptr);
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_EQ(granted, std::vector<std::string>{"9"});
}

TEST_F(PurchaseTest, EarlyRequestsFailAtOnce) {
  IAPManager* manager = IAPManager::Instance();
  std::vector<IAPResult> results;
  // No wait stands between the call and the check, so the callback must run inside BuyProduct. The
  // empty id fails as Other; the real product 3 fails as Not_Init because IsInit was cleared.
  manager->BuyProduct("", [&results](bool, const IAPResult& r) { results.push_back(r); });
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].errorType, IAPResult::ErrorType::Other);
  EXPECT_EQ(results[0].errorMsg, "未知错误");
  manager->IsInit = false;
  manager->BuyProduct("3", [&results](bool, const IAPResult& r) { results.push_back(r); });
  EXPECT_EQ(results[1].errorType, IAPResult::ErrorType::Not_Init);
  EXPECT_EQ(results[1].errorMsg, "内购未初始化成功");
  EXPECT_EQ(manager->GetProdectPrice("3"), "");
}

TEST_F(PurchaseTest, GiftAnswersAreReadWithTheirStatus) {
  IAPManager* manager = IAPManager::Instance();
  auto encode = [](const std::string& text) { return L_SDK::Tools::Base64Encode(text); };
  // A status of -1 refuses an otherwise complete answer, while an answer without any status is
  // accepted. num is a product id: 2 gives the value 30, and ProductId leads back to 2.
  EXPECT_EQ(manager->ReadGiftAnswer(encode(R"({"propType":"golds","num":"2","status":"-1"})")), nullptr);
  auto info = manager->ReadGiftAnswer(encode(R"({"propType":"golds","num":"2"})"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->value, "30");
  EXPECT_EQ(info->ProductId(), "2");
  EXPECT_EQ(manager->ReadGiftAnswer(encode(R"({"propType":"golds"})")), nullptr);
  test::ExpectLog("gift answer: not Base64");
  EXPECT_EQ(manager->ReadGiftAnswer("%%%"), nullptr);
  // An amount of 0 belongs to no product, so its id is empty.
  GiftInfo zero;
  zero.value = "0";
  EXPECT_EQ(zero.ProductId(), "");
  // The development editor answers any code at once with product 2's amount of golds.
  std::string editorValue;
  manager->EditorGift(
      [&editorValue](const GiftInfo* gift) { editorValue = gift ? gift->propType + gift->value : ""; });
  EXPECT_EQ(editorValue, "golds30");
}

}  // namespace
