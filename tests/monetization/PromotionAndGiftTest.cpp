// Gift codes and self-promotion over real HTTP against the publisher's server on loopback, the choice of
// the advertised app, and the pay bridge over a recording plugin.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "PublisherServer.h"
#include "account/AuthData.h"
#include "account/Authentication_Flow.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Node.h"
#include "monetization/common/LMLoading.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/paybridge/LumoraIAP.h"
#include "monetization/selfad/Pop_SelfAD.h"
#include "monetization/selfad/SelfADRequest.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "support/DeviceLocale.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

using namespace chalk;
using chalk::test::DeviceLocale;

namespace {

// Runs the game against a publisher server on loopback and checks gift codes, the self-promotion
// pop-up and the pay bridge. The server starts before the game, because the settings written for
// the game carry its address. Answers and pictures arrive over real HTTP while the driver advances
// game time, so the helpers poll in small steps against a wall-clock deadline. The server's
// request counts tell a fetch from a cache hit. The pay bridge needs no server: a plugin records
// the JSON it is given and the answers are fed in by hand.
class PublisherGameTest : public test::GameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // A channel where the real-name check applies: self-promotion asks the publisher's endpoint there.
    channel_ = "TapTap";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(Ok(driver->Wait(2)));
  }
  // Writes the game's settings with the publisher host replaced by the loopback server. hostSuffix
  // is read here, so a derived fixture has to set it before it calls the base SetUp.
  void Prepare() override {
    auto settings = nlohmann::json::parse(server.SettingsJson());
    settings["hosts"]["publisher"] = server.BaseUrl() + hostSuffix;
    WriteSettings(settings.dump());
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("CHALK_SHOT_DIR")) driver->Shot(std::string(dir) + "/" + name);
  }
  // The gift answer of a code: its amount, "none", or "no answer" when the callback never ran.
  std::string Redeem(const std::string& code) {
    // Stays empty until the callback runs, which keeps an unanswered request apart from a refusal:
    // a null GiftInfo gives "none", a grant of 30 golds gives "golds:30".
    std::optional<std::string> answer;
    IAPManager::Instance()->GiftExchange(code, [&answer](const GiftInfo* info) {
      answer = info ? info->propType + ":" + info->value : "none";
    });
    // The answer comes in real time while the game's clock runs fast: bounded by the wall clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!answer && std::chrono::steady_clock::now() < deadline) EXPECT_TRUE(Ok(driver->Wait(0.05)));
    // Checked after each code, so an accepted, a refused, an empty and a garbled one must all take
    // the loading overlay away.
    EXPECT_FALSE(LMLoading::IsShown());
    return answer.value_or("no answer");
  }
  // Waits for the pop-up at least `seconds` of game time and at most 15 s of wall clock after that.
  Pop_SelfAD* AwaitPop(double seconds) {
    // Spends game time first, in steps of 0.1: AwaitPop(8) makes at most 80 of them and stops
    // early once the pop-up exists. The second loop then leaves real time for a slow answer.
    for (int i = 0; i < seconds * 10 && !ShownPop(); ++i) EXPECT_TRUE(Ok(driver->Wait(0.1)));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!ShownPop() && std::chrono::steady_clock::now() < deadline) EXPECT_TRUE(Ok(driver->Wait(0.05)));
    return ShownPop();
  }
  Pop_SelfAD* ShownPop() {
    Node* node = Authentication_Flow::GetChildByName("Pop_SelfAD");
    return node ? node->GetComponent<Pop_SelfAD>() : nullptr;
  }
  std::string hostSuffix;
  publisher::PublisherServer server;
};

// The number in a gift answer is a product id, and the amount comes from that product: product 2
// gives 30 golds, and num 3 in the answer set below gives 5 keys.
TEST_F(PublisherGameTest, GiftCodesAreRedeemedAtThePublisher) {
  EXPECT_EQ(Redeem("CHALK2026"), "golds:30");  // product 2's amount
  EXPECT_EQ(Redeem("USED2026"), "none");
  EXPECT_EQ(Redeem("NOSUCHCODE"), "none");
  EXPECT_EQ(Redeem(""), "none");
  // Four codes were tried and three requests arrived: the empty code gets its "none" without the
  // publisher being asked.
  EXPECT_EQ(server.Requests("/rerazuzeduzore.php"), 3);
  // The code travels escaped and arrives as it was typed.
  server.SetGiftAnswer("A B&C=d", R"({"propType":"keys","num":"3"})");
  EXPECT_EQ(Redeem("A B&C=d"), "keys:5");
}

// Puts the publisher under a path whose gift answer does not decode as Base64. The callback must
// still run, with null, or Redeem would return "no answer".
class GarbledPublisherTest : public PublisherGameTest {
 protected:
  void SetUp() override {
    hostSuffix = "/garbled";
    PublisherGameTest::SetUp();
  }
};

TEST_F(GarbledPublisherTest, AGarbledGiftAnswerIsALoggedFailureAndTheOverlayGoes) {
  test::ExpectLog("gift answer: not Base64");
  EXPECT_EQ(Redeem("CHALK2026"), "none");
}

TEST_F(PublisherGameTest, TheAdvertisedAppOpensFourSecondsLaterWithItsPictureCachedOnce) {
  AuthData::SaveAuthenticationSuc();
  SelfADRequest::UrlRequest();
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_EQ(ShownPop(), nullptr);
  Pop_SelfAD* pop = AwaitPop(8);
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(Authentication_Flow::MaskShown());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!pop->HasPicture() && std::chrono::steady_clock::now() < deadline)
    ASSERT_TRUE(Ok(driver->Wait(0.05)));
  EXPECT_TRUE(pop->HasPicture());
  EXPECT_EQ(pop->m_AppName->text, "粉笔乐园");
  EXPECT_EQ(pop->m_DownUrl, server.BaseUrl() + "/selfad/download");
  Shot("selfad.png");
  // Cached while the pop-up waited (or, on a slow network, by the pop-up itself).
  const int downloads = server.Requests("/selfad/banner.png");
  EXPECT_GE(downloads, 1);
  const std::string cache = Pop_SelfAD::CacheName(server.BaseUrl() + "/selfad/banner.png");
  EXPECT_TRUE(platform::Platform::GetFileSystem().Exists(cache));
  ASSERT_TRUE(Ok(driver->Tap("Pop_SelfAD/Card/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  EXPECT_EQ(ShownPop(), nullptr);

  // The second display reads the cached picture.
  SelfADRequest::UrlRequest();
  ASSERT_NE(AwaitPop(10), nullptr);
  ASSERT_TRUE(Ok(driver->Wait(0.1)));
  EXPECT_TRUE(ShownPop()->HasPicture());
  // Measured against the earlier count: the second display adds no picture download, while the
  // document itself is asked for each time, which makes two requests.
  EXPECT_EQ(server.Requests("/selfad/banner.png"), downloads);
  EXPECT_EQ(server.Requests("/api/app_ad.php"), 2);
}

// com.chalkdays.gamex begins with this app's package name but is another app, so a shared prefix
// must not count as a match.
TEST_F(PublisherGameTest, AnotherAppsEntryOrABrokenPictureShowsNoPicture) {
  AuthData::SaveAuthenticationSuc();
  server.SetSelfAdDocument(
      R"({"AppName":"x","ImageUrl":"u","packageName":"com.chalkdays.gamex","DownUrl":"d"})");
  SelfADRequest::UrlRequest();
  ASSERT_TRUE(Ok(driver->Wait(6)));
  EXPECT_EQ(ShownPop(), nullptr);

  test::ExpectLog("cannot be read");
  // This entry names the right app, but its picture address lies under /garbled: the pop-up opens
  // and only the picture fails.
  server.SetSelfAdDocument(nlohmann::json{
      {"AppName", "Broken"},
      {"ImageUrl", server.BaseUrl() + "/garbled/selfad/banner.png"},
      {"packageName", "com.chalkdays.game"},
      {"DownUrl",
       "https://example.org/"}}.dump());
  SelfADRequest::UrlRequest();
  ASSERT_NE(AwaitPop(10), nullptr);
  // Both downloads (the cache's and the pop-up's) end in the logged failure.
  auto failures = [] {
    auto lines = test::LoggedProblems();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("cannot be read") != std::string::npos;
    });
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (failures() < 2 && std::chrono::steady_clock::now() < deadline) ASSERT_TRUE(Ok(driver->Wait(0.05)));
  EXPECT_EQ(failures(), 2);
  // Neither the pop-up nor the cache keeps the unreadable bytes, so no file stands under the name
  // a later display would look up.
  EXPECT_FALSE(ShownPop()->HasPicture());
  EXPECT_FALSE(platform::Platform::GetFileSystem().Exists(
      Pop_SelfAD::CacheName(server.BaseUrl() + "/garbled/selfad/banner.png")));
}

TEST_F(PublisherGameTest, TheEntryForThisAppAndTheDeviceLanguageIsChosen) {
  // The device's language counts, not the one the game shows.
  LanguageManager::Instance().Language = MultiLanguageType::Chinese;
  std::optional<DeviceLocale> locale;
  locale.emplace("en_GB.UTF-8");
  // Entry 1 matches by the second name in its comma list, entry 2 shares only a prefix and is
  // passed over, entry 3 matches last. So the address "third" replaces "first", while "A" and
  // "a_en.png" remain from the English item of entry 1.
  SelfADCfgs configs;
  ASSERT_TRUE(SelfADCfgs::Parse(R"({"data":[
    {"ID":"1","packageName":"com.other,com.chalkdays.game","DownUrl":"first",
     "I18N":[{"systemLanguage":"ChineseSimplified","AppName":"甲","ImageUrl":"a.png"},
             {"systemLanguage":"English","AppName":"A","ImageUrl":"a_en.png"}]},
    {"ID":"2","packageName":"com.chalkdays.ga","DownUrl":"prefix only"},
    {"ID":"3","packageName":"com.chalkdays.game","DownUrl":"third","I18N":[]}]})",
                                configs));
  // The later match wins its download address; without texts of its own the earlier ones stay.
  EXPECT_EQ(configs.GetInfo(),
            std::make_tuple(std::string("A"), std::string("a_en.png"), std::string("third")));
  locale.emplace("ja_JP.UTF-8");
  EXPECT_EQ(SelfADRequest::SystemLanguageName(), "Japanese");
  EXPECT_EQ(std::get<0>(configs.GetInfo()), "甲");  // no Japanese texts: the first item
  locale.emplace("zh_TW.UTF-8");
  EXPECT_EQ(SelfADRequest::SystemLanguageName(), "ChineseTraditional");
  locale.emplace("zh_CN.UTF-8");
  EXPECT_EQ(SelfADRequest::SystemLanguageName(), "ChineseSimplified");
  locale.reset();
  EXPECT_TRUE(SelfADRequest::NamesThisApp("a,com.chalkdays.game"));
  // List items are compared exactly: the first is one letter short and the second begins with the
  // space after the comma, so neither matches.
  EXPECT_FALSE(SelfADRequest::NamesThisApp("com.chalkdays.gam, com.chalkdays.game"));
  EXPECT_FALSE(SelfADCfgs::Parse("[1,2]", configs));
}

// ---- the pay bridge ----

struct RecordingPlugin : PayPlugin {
  std::vector<std::string>* requests;
  explicit RecordingPlugin(std::vector<std::string>* out) : requests(out) {}
  void init(const std::string&, const std::string&, const std::string&) override {}
  void Pay(const std::string& json) override { requests->push_back(json); }
};

TEST_F(PublisherGameTest, ThePayBridgeSendsItsFourteenKeysAndReadsTheAnswer) {
  std::vector<std::string> requests;
  // Install takes ownership of the plugin, so the requests are read from the test's own vector and
  // not from the plugin.
  PayPlugin::Install(std::make_unique<RecordingPlugin>(&requests));
  std::vector<std::pair<bool, std::string>> answers;
  auto record = [&answers](bool paid, const std::string& id) { answers.emplace_back(paid, id); };
  ASSERT_TRUE(LumoraIAP::BuyProduct("7", "com.chalkdays.bulb_small", "6", "备课点", record));
  ASSERT_EQ(requests.size(), 1u);
  // ordered_json keeps the keys as they were sent, where plain json would sort them, so the
  // comparison below checks their order as well as their names.
  auto request = nlohmann::ordered_json::parse(requests[0]);
  std::vector<std::string> keys;
  for (auto it = request.begin(); it != request.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"productId", "productName", "productDesc", "price", "buyNum",
                                            "coinNum", "serverId", "serverName", "roleId", "roleName",
                                            "roleLevel", "payNotifyUrl", "vip", "extension"}));
  EXPECT_EQ(request["price"], "6");
  EXPECT_EQ(request["roleLevel"], "1");
  EXPECT_EQ(request["serverName"], "全平台");

  // A decimal price or id is refused before anything is sent.
  test::ExpectLog("must be whole numbers");
  EXPECT_FALSE(LumoraIAP::BuyProduct("7", "p", "0.99", "d", record));
  EXPECT_FALSE(LumoraIAP::BuyProduct("x", "p", "6", "d", record));
  EXPECT_EQ(requests.size(), 1u);

  LumoraIAP* bridge = LumoraIAP::Get();
  ASSERT_NE(bridge, nullptr);
  // payResult 0 means paid, and the numeric productId 7 reaches the callback as the text "7". An
  // unpaid answer without an id and unreadable text both report "-1". The callback is kept after
  // an answer, so all three calls reach it.
  bridge->OnPaySuc(R"({"payResult":0,"productId":7,"orderID":"x"})");
  bridge->OnPaySuc(R"({"payResult":1})");
  bridge->OnPaySuc("not json");
  EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{true, "7"}, {false, "-1"}, {false, "-1"}}));
}

}  // namespace

namespace {

// Starts its own driver because the game has to be launched with dev set; the price of 6 is then
// sent as 0.01. A null callback is accepted.
TEST(PayBridgeDevTest, ADeveloperBuildAsksForOneCent) {
  setenv("CHALK_BUNDLES", CHALK_BUNDLE_DIR, 1);
  // The process id keeps simultaneous runs in separate folders, and the removal clears what an
  // earlier process with the same id left behind.
  const auto folder = std::filesystem::temp_directory_path() / ("chalk-paydev-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  DriverOptions options;
  options.game.dataDir = folder;
  options.game.dev = true;
  std::string error;
  auto driver = Driver::Start(options, &error);
  ASSERT_TRUE(driver) << error;
  std::vector<std::string> requests;
  PayPlugin::Install(std::make_unique<RecordingPlugin>(&requests));
  ASSERT_TRUE(LumoraIAP::BuyProduct("7", "com.chalkdays.bulb_small", "6", "备课点", nullptr));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(requests[0])["price"], "0.01");
  // The game ends before its data folder is deleted, so the folder is no longer in use.
  driver.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
