// Remote configuration, the per-channel version check (over loopback HTTP), the install referrer and the
// rating and feedback pop-ups.
#include <fstream>
#include <utility>

#include <gtest/gtest.h>

#include "PublisherServer.h"
#include "account/Authentication_Flow.h"
#include "analytics/AnalyticsGA.h"
#include "analytics/InstallReferrer.h"
#include "core/localization/LanguageManager.h"
#include "devtools/feedback/Pop_BugFeedback.h"
#include "devtools/rating/Pop_Rate.h"
#include "devtools/remote/RemoteConfig.h"
#include "devtools/version/CheckVersion.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/overlay/LMLoading.h"
#include "sdk/settings/BuildSetting.h"
#include "sdk/tools/Tools.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

namespace chalk::test {
namespace {

using Lumora::RemoteConfig;

// Letter case does not matter for booleans, but a word outside the known forms throws instead of
// counting as false. An empty text is false as a boolean and an error as a whole number.
TEST(RemoteConfigValues, BooleansAndNumbersReadInTheInvariantForms) {
  for (const char* yes : {"TRUE", "Yes", "on", "1", "t", "Y"})
    EXPECT_TRUE(RemoteConfig::ToBoolean(yes)) << yes;
  for (const char* no : {"Off", "n", "0", "false", ""}) EXPECT_FALSE(RemoteConfig::ToBoolean(no)) << no;
  EXPECT_THROW(RemoteConfig::ToBoolean("2"), std::invalid_argument);
  // Blanks around the number are accepted; a fraction or an empty text is not.
  EXPECT_EQ(RemoteConfig::ToLong(" -42 "), -42);
  EXPECT_THROW(RemoteConfig::ToLong("4.2"), std::invalid_argument);
  EXPECT_THROW(RemoteConfig::ToLong(""), std::invalid_argument);
  // The comma is a group separator and the exponent applies after it: 1234.5 times 10 is 12345.
  EXPECT_DOUBLE_EQ(RemoteConfig::ToDouble("1,234.5e1"), 12345);
  // Before a fetch every key reads empty, and so false.
  EXPECT_EQ(RemoteConfig::GetString("Version"), "");
  // Follows from two rules: an unknown key reads as an empty text, and ToBoolean takes an empty
  // text as false.
  EXPECT_FALSE(RemoteConfig::GetBoolean("Self_AD"));
}

// Probes both edges of each rule. A QQ number has 5 to 15 digits, so 4 and 16 fail. The last part
// of an address passes with 2 letters (cn) and 7 (example) and fails with 1 and 8.
TEST(FeedbackContact, EmailAddressesAndQQNumbers) {
  using Lumora::Pop_BugFeedback;
  EXPECT_FALSE(Pop_BugFeedback::IsQQ("1234"));
  EXPECT_TRUE(Pop_BugFeedback::IsQQ("12345"));
  EXPECT_TRUE(Pop_BugFeedback::IsQQ("123456789012345"));
  EXPECT_FALSE(Pop_BugFeedback::IsQQ("1234567890123456"));
  EXPECT_FALSE(Pop_BugFeedback::IsQQ("12345a"));
  EXPECT_TRUE(Pop_BugFeedback::IsEmail("a.b+c@mail.chalkdays.cn"));
  EXPECT_TRUE(Pop_BugFeedback::IsEmail("x@y.example"));
  EXPECT_FALSE(Pop_BugFeedback::IsEmail("x@y.abcdefgh"));
  EXPECT_FALSE(Pop_BugFeedback::IsEmail("x@y.c"));
  EXPECT_FALSE(Pop_BugFeedback::IsEmail("no-at.example"));
}

TEST(InstallReferrerText, HexAndUserPropertyCuts) {
  // The expected text needs its length of 3 spelled out, because its first byte is zero and would
  // end a C string at once.
  EXPECT_EQ(GooglePlayInstallReferrer::HexStringToBytes("00ff10"), std::string("\x00\xff\x10", 3));
  // An odd number of digits leaves half a byte, which is refused just like a character that is no
  // hex digit.
  EXPECT_THROW(GooglePlayInstallReferrer::HexStringToBytes("abc"), std::invalid_argument);
  EXPECT_THROW(GooglePlayInstallReferrer::HexStringToBytes("zz"), std::invalid_argument);
  // The "at_" prefix counts towards the limit of the name: 3 + 21 gives 24 characters. The value
  // is cut to 36 on its own.
  auto [name, value] = InstallReferrerSend::UserProperty(std::string(30, 'k'), std::string(40, 'v'));
  EXPECT_EQ(name, "at_" + std::string(21, 'k'));
  EXPECT_EQ(value, std::string(36, 'v'));
}

// The bytes are read as unsigned char because a negative char would index before the digits. Byte
// 0xff gives 15 and 15, so "ff".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

// Keeps the events that carry a parameter list and drops the two simpler forms, so seen.back() is
// the latest event with parameters, not the latest event of all.
class Recorder final : public IAnalytics {
 public:
  std::vector<std::pair<std::string, AnalyticsParams>> seen;
  void Init() override {}
  void OnEvent(const std::string&) override {}
  void OnEvent(const std::string&, const std::string&) override {}
  void OnEvent(const std::string& id, const AnalyticsParams& parameters) override {
    seen.push_back({id, parameters});
  }
};

// Starts the game with the settings text a subclass supplies and records its analytics events.
// Settings() is called from SetUp and not from a constructor, so the subclass's override takes
// effect.
class SdkExtras : public GameTest {
 protected:
  void SetUp() override {
    settings_file_ =
        std::filesystem::temp_directory_path() / ("chalk-extras-" + std::to_string(::getpid()) + ".json");
    std::ofstream(settings_file_) << Settings();
    GameTest::SetUp();
    // Each test registers a recorder with an empty list. It joins after the game is set up, so
    // events sent during SetUp are not in it.
    recorder_ = std::make_shared<Recorder>();
    AnalyticsGA::RegisterAnalytics(recorder_);
  }
  void TearDown() override {
    GameTest::TearDown();
    std::filesystem::remove(settings_file_);
  }
  virtual std::string Settings() const { return "{}"; }
  std::shared_ptr<Recorder> recorder_;
};

// Follows one rating from the star button to the callback and the analytics event. Btn_Star takes
// an index from 0, while the rating counts from 1.
TEST_F(SdkExtras, TheRatingPopUpSendsTheChosenStars) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  int32_t got = 0;
  auto* rate = Lumora::Pop_Rate::OpenRate([&](int32_t stars) { got = stars; });
  ASSERT_TRUE(rate);
  ASSERT_TRUE(Ok(driver->Wait(0.7)));
  // There is nothing to send until a star has been chosen.
  EXPECT_FALSE(rate->m_RateBtn->ActiveSelf());
  rate->Btn_Star(4);
  rate->Btn_Star(1);
  // The later choice replaces the earlier one. Index 1 means two stars, and the star at index 2,
  // lit by the first tap, has to go back to the unlit colour.
  EXPECT_EQ(rate->rateVal, 2);
  EXPECT_EQ(rate->m_StarImgs[1]->color, rate->m_color2);
  EXPECT_EQ(rate->m_StarImgs[2]->color, rate->m_color1);
  ASSERT_TRUE(Ok(driver->Wait(0.1)));
  Shot("chalk-pop-rate");
  // Index 2 is the third star, which explains the 3 in the callback and the "星级-3" in the event.
  rate->Btn_Star(2);
  EXPECT_TRUE(rate->m_RateBtn->ActiveSelf());
  rate->Btn_Rate();
  EXPECT_EQ(got, 3);
  ASSERT_FALSE(recorder_->seen.empty());
  EXPECT_EQ(recorder_->seen.back().first, "评价");
  EXPECT_EQ(recorder_->seen.back().second[0].first, "星级-3");
  // std::get throws if the parameter holds another type, so this checks the type as well as the
  // count of 1.
  EXPECT_EQ(std::get<int32_t>(recorder_->seen.back().second[0].second), 1);
}

// The pop-up speaks the game's language, whatever the system's is.
TEST_F(SdkExtras, TheRatingPopUpSpeaksTheGamesLanguage) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  // Each case sets the system to the opposite language, so a pop-up that asked the system would
  // show the wrong text in both.
  const struct {
    MultiLanguageType game;
    const char* system;
    std::string title, send;
  } cases[] = {{MultiLanguageType::English, "zh_CN.UTF-8", "Rate us", "Send"},
               {MultiLanguageType::Chinese, "en_US.UTF-8", "为我们评分", "提交"}};
  for (const auto& c : cases) {
    setenv("LANGUAGE", c.system, 1);
    LanguageManager::Instance().ChangeLanguage(c.game);
    auto* rate = Lumora::Pop_Rate::OpenRate(nullptr);
    ASSERT_TRUE(rate);
    ASSERT_TRUE(Ok(driver->Wait(0.1)));
    EXPECT_EQ(rate->m_Title->Shown(), c.title) << c.system;
    EXPECT_EQ(rate->m_RateText->Shown(), c.send) << c.system;
    rate->Btn_Close();
    ASSERT_TRUE(Ok(driver->Wait(0.1)));
  }
  // The variable belongs to the whole process and would otherwise carry over into later tests.
  unsetenv("LANGUAGE");
}

// The feedback pop-up's send button follows the device's language (either Chinese script), not the game's.
TEST_F(SdkExtras, TheFeedbackSendButtonFollowsTheDevicesLanguage) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  // The game's language contradicts the device's in each case. The two Chinese locales cover the
  // simplified and the traditional script, and both expect the same label.
  const struct {
    MultiLanguageType game;
    const char* device;
    std::string send;
  } cases[] = {{MultiLanguageType::English, "zh_CN.UTF-8", "提交"},
               {MultiLanguageType::English, "zh_TW.UTF-8", "提交"},
               {MultiLanguageType::Chinese, "en_US.UTF-8", "Submit"}};
  for (const auto& c : cases) {
    setenv("LANGUAGE", c.device, 1);
    LanguageManager::Instance().ChangeLanguage(c.game);
    auto* feedback = Lumora::Pop_BugFeedback::OpenBugFeedback();
    ASSERT_TRUE(feedback);
    ASSERT_TRUE(Ok(driver->Wait(0.1)));
    EXPECT_EQ(feedback->m_btnText->Shown(), c.send) << c.device;
    feedback->Btn_Close();
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
  }
  unsetenv("LANGUAGE");
}

TEST_F(SdkExtras, TheReviewTicketComesAfterThreeSecondsAndServesOneSheet) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  auto* review = Lumora::RateMgr::Instance();
  ASSERT_TRUE(review);
  // Half a second more than the ticket needs.
  ASSERT_TRUE(Ok(driver->Wait(3.5)));
  EXPECT_TRUE(review->HasTicket());
  // The first call uses up the ticket. The second finds none and is counted all the same, hence 2
  // at the end.
  review->ShowReview("");
  EXPECT_FALSE(review->HasTicket());
  review->ShowReview("");
  EXPECT_EQ(review->ReviewsShown(), 2);
}

// Btn_Send is pressed twice with incomplete input, and each time the pop-up has to stay open for
// the player to correct it.
TEST_F(SdkExtras, TheFeedbackPopUpChecksTheContactAndTheDescription) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  auto* pop = Lumora::Pop_BugFeedback::OpenBugFeedback();
  ASSERT_TRUE(pop);
  ASSERT_TRUE(Ok(driver->Wait(0.7)));
  Shot("chalk-pop-feedback");
  // Its labels wait for the SDK font, then show in it.
  ASSERT_FALSE(pop->texts.empty());
  for (const Ref<Text>& text : pop->texts) {
    EXPECT_TRUE(text->Enabled());
    EXPECT_EQ(text->font, LMLoading::kFontName);
  }
  // One digit short of the shortest QQ number.
  pop->m_input1->SetText("1234");
  pop->Btn_Send();
  ASSERT_TRUE(Ok(driver->Wait(0.1)));
  EXPECT_TRUE(pop->GetNode()->ActiveInHierarchy());
  // Now the contact passes, so what holds the pop-up open is the missing description.
  pop->m_input1->SetText("12345");
  pop->Btn_Send();  // no description yet
  ASSERT_TRUE(Ok(driver->Wait(0.1)));
  EXPECT_TRUE(pop->GetNode()->ActiveInHierarchy());
}

class VersionCheck : public SdkExtras {};

// Takes the check through three channels in one run: one that waits for remote configuration, one
// that asks the server and one that does neither. calls grows across all three, so a late second
// answer from an earlier check would be noticed.
TEST_F(VersionCheck, TheCurrentChannelsEntryOrNone) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  publisher::PublisherServer server;
  ASSERT_TRUE(server.Start());
  // "taptap" differs from the wanted name just in case and comes first, so a comparison that
  // ignored case would return version 1. The GooglePlay entry would give the first check away if
  // it read this list.
  server.SetVersionInfos(R"({"data": [{"name": "taptap", "version": 1}, {"name": "TapTap", "update": true,
                             "version": 10100, "title": "新版本"}, {"name": "GooglePlay", "version": 3}]})");
  auto* check = Lumora::CheckVersion::Instance();
  ASSERT_TRUE(check);
  // Google Play reads remote configuration; without a fetch it gives none after 30 s.
  int calls = 0;
  // The callback counts its calls apart from the value, because an empty result looks the same as
  // no answer yet.
  std::optional<Lumora::VersionInfo> got;
  check->StartCheck([&](std::optional<Lumora::VersionInfo> info) { ++calls, got = std::move(info); },
                    server.BaseUrl() + "/x");
  // The two waits bracket the limit: after 29 s there is no answer, after 31 s there is one.
  ASSERT_TRUE(Ok(driver->Wait(29)));
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(got);
  // On TapTap the address answers; the entry is matched by its exact name.
  L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::TapTap));
  check->StartCheck([&](std::optional<Lumora::VersionInfo> info) { ++calls, got = std::move(info); },
                    server.BaseUrl() + "/api/versioninfos.json");
  // The request goes over a real socket, so the loop sleeps in real time between frames, for at
  // most 100 rounds.
  for (int i = 0; i < 100 && calls < 2; ++i) {
    driver->Wait(0.05);
    usleep(20000);
  }
  ASSERT_EQ(calls, 2);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->name, "TapTap");
  EXPECT_TRUE(got->update);
  EXPECT_FLOAT_EQ(got->version, 10100);
  // A hard-core channel answers at once with none.
  L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::Xiaomi));
  check->StartCheck([&](std::optional<Lumora::VersionInfo> info) { ++calls, got = std::move(info); },
                    server.BaseUrl());
  // No frame runs between the call and this check, so the callback must have run inside
  // StartCheck. got still held the TapTap entry, so its being empty shows that the callback wrote
  // it.
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(got);
}

// Supplies remote configuration from a file, with the version list stored as a JSON text inside a
// JSON value.
class RemoteVersion : public SdkExtras {
 protected:
  std::string Settings() const override {
    // Settings() also writes the file it points to. SetUp calls it before the game is set up, so
    // both files are in place by then.
    std::ofstream(RemoteFile()) << R"({"Version": "{\"data\": [{\"name\": \"GooglePlay\", \"update\": true, )"
                                << R"(\"version\": 10200}]}", "Self_AD": "on"})";
    return R"({"remoteConfig": {"file": ")" + RemoteFile().string() + R"("}})";
  }
  static std::filesystem::path RemoteFile() {
    return std::filesystem::temp_directory_path() / ("chalk-remote-" + std::to_string(::getpid()) + ".json");
  }
  void TearDown() override {
    SdkExtras::TearDown();
    std::filesystem::remove(RemoteFile());
  }
};

TEST_F(RemoteVersion, GooglePlayReadsTheVersionFromRemoteConfiguration) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  // The check below relies on this: with the fetch complete, it answers without waiting.
  ASSERT_TRUE(RemoteConfig::isFetchComplete);
  EXPECT_TRUE(RemoteConfig::GetBoolean("Self_AD"));
  // A key that the fetched file lacks reads as empty, just as keys do before a fetch.
  EXPECT_EQ(RemoteConfig::GetString("missing"), "");
  std::optional<Lumora::VersionInfo> got;
  int calls = 0;
  Lumora::CheckVersion::Instance()->StartCheck(
      [&](std::optional<Lumora::VersionInfo> info) { ++calls, got = std::move(info); }, "");
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(got);
  EXPECT_FLOAT_EQ(got->version, 10200);
  EXPECT_TRUE(got->update);
}

// Builds a referrer as the game would receive it: fields as JSON, encrypted, written as hex,
// wrapped in JSON again and placed in the campaign part of the referrer text. The key goes into
// the settings beside it.
class InstallReferrerFlow : public SdkExtras {
 protected:
  std::string Settings() const override {
    // 16 bytes select AES-128, and 12 bytes is the usual nonce length for GCM.
    std::string key(16, '\x07'), nonce(12, '\x01');
    std::string cipher =
        *crypto::AesGcmEncrypt(R"({"campaign": "spring", "ad_id": 42, "": "x"})", key, nonce);
    std::string content =
        R"({"source": {"data": ")" + Hex(cipher) + R"(", "nonce": ")" + Hex(nonce) + R"("}})";
    // JSON inside JSON: the quotes of the campaign part are escaped for the settings file.
    std::string escaped;
    // Turns {"source" into {\"source\", so the settings parser hands the inner JSON on unchanged.
    for (char c : content) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    // The campaign part stands between two others, so the parser has to cut it out at both ends.
    return R"({"standins": {"installReferrer": "utm_source=x&utm_content=)" + escaped +
           R"(&utm_medium=y"}, "sdkAssets": {"FBInstallReferrerAsset": {"FB_Install_Referrer_Decryption_Key": ")" +
           Hex(key) + R"("}}})";
  }
};

TEST_F(InstallReferrerFlow, TheMiddleCampaignPartIsDecipheredAndPublished) {
  ExpectLog("FirebaseAnalytics or Parameter type not found.");
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  // Two of the three fields remain: the number 42 has become text, and the field without a name is
  // dropped.
  EXPECT_EQ(GooglePlayInstallReferrer::dicProperty,
            (ReferrerFields{{"campaign", "spring"}, {"ad_id", "42"}}));
  EXPECT_TRUE(std::filesystem::exists(data_dir_ / "InstallReferrer.txt"));
  // Ending earlier would stop the game before the report, and the log line expected at the top
  // would not appear within this test.
  ASSERT_TRUE(Ok(driver->Wait(3.5)));  // the Firebase report, 3 s later
}

// Parse is called directly, and its event is checked with no frame in between. A referrer that
// lacks the campaign part leaves no file behind.
TEST_F(SdkExtras, AReferrerWithoutCampaignIsReported) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  GooglePlayInstallReferrer::Parse("utm_source=a&utm_medium=b");
  ASSERT_FALSE(recorder_->seen.empty());
  EXPECT_EQ(recorder_->seen.back().first, "GooglePlayReferrer");
  EXPECT_EQ(recorder_->seen.back().second[0].first, "not_utm_content");
  EXPECT_FALSE(std::filesystem::exists(data_dir_ / "InstallReferrer.txt"));
}

}  // namespace
}  // namespace chalk::test
