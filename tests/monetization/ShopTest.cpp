// The shop through the whole game: its pages, its counters, a paid entry through the billing stand-in and
// an ad entry through the ad stand-in.

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/economy/PlayerDataCtrl.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "monetization/shop/Pop_Shop.h"
#include "school/common/Pops.h"
#include "sdk/tools/Tools.h"
#include "support/GameFixture.h"
#include "ui/screens/ScreenManagers.h"

using namespace chalk;

namespace {

// Opens the shop in the running game and reads its pages, labels and counters from the node tree.
// Each test starts on the level map with the pop-ups there closed, since an open one would lie
// over the buttons to be tapped. Purchases are judged by the difference in the player's goods, so
// the starting amounts do not matter. A paid entry is settled in the billing sheet, an ad entry by
// letting the ad's countdown run out.
class ShopTest : public test::GameTest {
 protected:
  // On the level map; the billing plugin and the ad placement have started meanwhile.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(ReachMap());  // the map's first guide and the sign-in would cover it
    // Whatever greets the player on the map (the weekly sign-in) is closed first.
    PopWindowManager::Instance().ClearProcess(true);
    ASSERT_TRUE(Ok(driver->Wait(1)));
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("CHALK_SHOT_DIR")) driver->Shot(std::string(dir) + "/" + name);
  }
  // Gives "(none)" for a missing node as well as for a node without a Text, so a wrong path is
  // told apart from an empty label.
  std::string TextAt(const std::string& path) {
    Node* node = driver->FindNode(path);
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->text : "(none)";
  }
  // A node that is active itself but sits under a hidden parent counts as not shown, and so does a
  // path that finds nothing.
  bool Shown(const std::string& path) {
    Node* node = driver->FindNode(path);
    return node && node->ActiveInHierarchy();
  }
  // Waits for the window and then 0.6 seconds more, so that it has time to settle before anything
  // is tapped or read.
  void OpenOn(int order) {
    school::OpenShop(order);
    ASSERT_TRUE(Ok(driver->Until("Pop_Shop", 5)));
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
  }
  static std::string Owned(int value) { return "当前拥有：" + std::to_string(value); }
};

TEST_F(ShopTest, TheMapsKeyCounterLeadsToTheShopsKeyPage) {
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/TopBar/Keys")));
  ASSERT_TRUE(Ok(driver->Until("Pop_AwardByAds_Key", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_AwardByAds_Key/Frame/Shop")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Shop", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("shop_key.png");
  EXPECT_TRUE(Shown("Pop_Shop/Frame/Pages/Key"));
  EXPECT_FALSE(Shown("Pop_Shop/Frame/Pages/HP"));
  EXPECT_EQ(TextAt("Pages/Key/Small/Number"), "x5");
  EXPECT_EQ(TextAt("Pages/Key/Big/Look/Paid/Label"), "US$4.99");
  ASSERT_TRUE(Ok(driver->Tap("Pop_Shop/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(Shown("Pop_Shop/Frame"));
}

TEST_F(ShopTest, OpensOnTheAskedPageWithPricesAmountsAndWhatThePlayerOwns) {
  auto& economy = PlayerDataCtrl::Instance();
  OpenOn(static_cast<int>(Pop_Shop::Order::Star));
  Shot("shop_star.png");
  EXPECT_TRUE(Shown("Pop_Shop/Frame/Pages/Star"));
  for (const char* other : {"HP", "Key", "Bulb"})
    EXPECT_FALSE(Shown(std::string("Pop_Shop/Frame/Pages/") + other)) << other;
  EXPECT_EQ(TextAt("Pages/Star/Owned/Text"), Owned(economy.GetStar()));
  EXPECT_EQ(TextAt("Pages/Star/Small/Number"), "x50");
  EXPECT_EQ(TextAt("Pages/Star/Big/Number"), "x300");
  EXPECT_EQ(TextAt("Pages/Star/Small/Look/Paid/Label"), "US$0.99");
  EXPECT_EQ(TextAt("Pages/Star/Ad/Number"), "x20");
  EXPECT_TRUE(Shown("Pages/Star/Ad/Look/Ad"));
  EXPECT_FALSE(Shown("Pages/Star/Ad/Look/Paid"));

  // A tab switches the page; every counter follows its good while the shop is open.
  ASSERT_TRUE(Ok(driver->Tap("Pop_Shop/Frame/Tabs/HP")));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  EXPECT_TRUE(Shown("Pop_Shop/Frame/Pages/HP"));
  EXPECT_FALSE(Shown("Pop_Shop/Frame/Pages/Star"));
  economy.AppendHp(3);
  economy.AppenPreparePoint(4, false);
  // No time passes between the change and this check, so the counter must follow at once and not
  // on a later frame.
  EXPECT_EQ(TextAt("Pages/HP/Owned/Text"), Owned(economy.HeartPoint()));
  // Hidden pages keep counting too.
  auto* shop = PopWindowManager::Instance().GetWindow<Pop_Shop>(PopWindowName::Pop_Shop);
  // There is one counter for each of the four pages; the size is checked before index 3, the
  // prepare points, is read.
  ASSERT_TRUE(shop && shop->_IAPBorads.size() == 4 && shop->_IAPBorads[3]);
  EXPECT_EQ(shop->_IAPBorads[3]->text, Owned(economy.GetPreparePoint()));
  Shot("shop_hp.png");
}

TEST_F(ShopTest, APaidEntryBuysThroughTheStoreAndTheCounterFollows) {
  auto& economy = PlayerDataCtrl::Instance();
  const int keys = economy.GetKeyCount();
  OpenOn(static_cast<int>(Pop_Shop::Order::Key));
  ASSERT_TRUE(Ok(driver->Tap("Pages/Key/Big/Look/Paid")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  Shot("shop_billing.png");
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Billing/Sheet/Confirm")));
  ASSERT_TRUE(Ok(driver->Wait(2)));
  // The big key pack holds 30, and the counter has to match the new balance without the shop being
  // reopened.
  EXPECT_EQ(economy.GetKeyCount(), keys + 30);
  EXPECT_EQ(TextAt("Pages/Key/Owned/Text"), Owned(keys + 30));
}

TEST_F(ShopTest, AnAdEntryPaysOnlyOnceTheAdWasWatched) {
  auto& economy = PlayerDataCtrl::Instance();
  const int stars = economy.GetStar();
  OpenOn(static_cast<int>(Pop_Shop::Order::Star));
  ASSERT_TRUE(Ok(driver->Tap("Pages/Star/Ad/Look/Ad")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  // One second in, the countdown is still running and nothing is paid; after four seconds the 20
  // stars are there, and closing the ad adds no more.
  EXPECT_EQ(economy.GetStar(), stars);
  ASSERT_TRUE(Ok(driver->Wait(3)));
  EXPECT_EQ(economy.GetStar(), stars + 20);
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_EQ(economy.GetStar(), stars + 20);

  // Closed early: nothing is paid.
  ASSERT_TRUE(Ok(driver->Tap("Pages/Star/Ad/Look/Ad")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  // Four seconds were enough for a payout in the watched case, so a balance still at +20 shows
  // that the early close ended the countdown.
  ASSERT_TRUE(Ok(driver->Wait(4)));
  EXPECT_EQ(economy.GetStar(), stars + 20);
}

TEST_F(ShopTest, OnlyTheGooglePlayChannelOpensTheShop) {
  L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::TapTap));
  school::OpenShop(0);
  ASSERT_TRUE(Ok(driver->Wait(1)));
  auto* shop = PopWindowManager::Instance().GetWindow<Pop_Shop>(PopWindowName::Pop_Shop);
  // Either outcome is accepted: the window was never created, or it exists and is closed.
  EXPECT_TRUE(!shop || !shop->IsOpen);
  EXPECT_FALSE(Shown("Pop_Shop/Frame"));
}

}  // namespace
