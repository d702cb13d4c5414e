// The compliance flow over real sockets: the verification service's signed and enciphered requests, the
// identity form, the minors' window with its holiday calendar, consent, and the store bridge.
#include <gtest/gtest.h>

#include "account/AccountFixture.h"
#include "account/AuthData.h"
#include "account/Authentication.h"
#include "account/Authentication_Flow.h"
#include "account/Consent.h"
#include "account/IdentityPops.h"
#include "account/LoginBridges.h"
#include "account/NonageTip.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "platform/Preferences.h"
#include "sdk/overlay/LMFloatingToast.h"
#include "sdk/storage/UserData.h"
#include "support/LogGuard.h"

namespace chalk {
namespace {

constexpr const char* kAdult = "44030419990808123X";  // invented, valid check character
// Born 2010-03-15 by its date digits, so a minor at each moment these tests set the clock to.
constexpr const char* kMinor = "110105201003150025";

// Fixture for the tests that need the server: it offers blocking wrappers around the asynchronous
// checks. Unless a test calls At, the clock stands at the base fixture's 1700000000, which is
// Tuesday 2023-11-14 22:13:20 UTC.
class Compliance : public test::AccountFixture {
 protected:
  void SetUp() override {
    // The channel and the device id are set first, so they are in place when the base SetUp starts
    // the server and installs the SDK.
    L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::HXR));  // a channel with the identity check
    L_SDK::Tools::analyticsDeviceId = [] { return std::string("test-device"); };
    test::AccountFixture::SetUp();
  }
  // Moves the device clock and the SDK clock to that moment.
  void At(double unix, const std::string& extra = "{}") {
    // Reinstall passes unixTime to Install, so it has to be changed before that call. The data
    // folder stays the same, which is why an identity saved earlier in a test outlives a jump in
    // time.
    unixTime = unix;
    Reinstall(extra);
    // Stores the moment less the time already elapsed, so that adding the running clock gives the
    // requested time: 1714249800 after 12 s is kept as 1714249788.
    GetServerTime::NTPServerTime = static_cast<int64_t>(unix) - static_cast<int64_t>(clock->RealSinceStart());
  }
  // Sends a check and pumps frames until the callback has answered. A timeout records a failure
  // and returns a default ResponseData, so the test goes on to its own expectations.
  Authentication::ResponseData Check(const std::string& name, const std::string& number) {
    std::optional<Authentication::ResponseData> got;
    Authentication::GetIdCard(
        name, number, L_SDK::Tools::md5(number),
        [&](const Authentication::ResponseData& data) { got = data; }, "");
    EXPECT_TRUE(Pump([&] { return got.has_value(); }));
    return got.value_or(Authentication::ResponseData{});
  }
  // Asks again about an earlier check. The md5 of the number is all that ties the query to it, so
  // it must be the same digest Check passed.
  Authentication::ResponseData Query(const std::string& number) {
    std::optional<Authentication::ResponseData> got;
    Authentication::QueryIdCard(
        L_SDK::Tools::md5(number), [&](const Authentication::ResponseData& data) { got = data; }, "");
    EXPECT_TRUE(Pump([&] { return got.has_value(); }));
    return got.value_or(Authentication::ResponseData{});
  }
  static bool Hosted(const std::string& name) { return Authentication_Flow::GetChildByName(name) != nullptr; }
};

TEST_F(Compliance, TheServiceVerifiesSignedEncipheredChecksAndAnswersPendingThenVerified) {
  // The count covers the queries, not the check itself: the check answers 1, two queries answer 1,
  // and the third answers 0 with a pi.
  server->SetRealNamePending(2);
  auto first = Check("林晓明", kAdult);
  EXPECT_EQ(first.errcode, 0);
  EXPECT_EQ(first.status, 1) << first.errmsg;
  EXPECT_EQ(Query(kAdult).status, 1);
  EXPECT_EQ(Query(kAdult).status, 1);
  auto done = Query(kAdult);
  EXPECT_EQ(done.status, 0);
  EXPECT_FALSE(done.pi.empty());
  // Same digits with 1 in place of X. This verdict is an ordinary answer with status 2, so the
  // refusal counter below stays at 0.
  EXPECT_EQ(Check("林晓明", "440304199908081231").status, 2) << "a wrong check character is refused";
  EXPECT_EQ(server->RealNameRefusals(), 0) << "every signature and body checked out";

  // A wrong secret key fails the signature; the service's code comes back with the whole answer.
  Authentication::Current().secretKey = std::string(32, '0');
  auto forged = Check("林晓明", kAdult);
  // An error answer carries no result, so status stays at -1 and only errcode tells what happened.
  EXPECT_EQ(forged.errcode, 1002);
  EXPECT_EQ(forged.status, -1);
  EXPECT_NE(forged.errmsg.find("sign error"), std::string::npos);
  EXPECT_EQ(server->RealNameRefusals(), 1);
}

TEST_F(Compliance, LocalRefusalsAndBrokenAnswersEndInTheErrorPath) {
  // 17 and 19 characters: a wrong length is refused before anything is sent, as the request count
  // of 0 shows. A number of the right length with a wrong check character does reach the service.
  for (const char* number : {"44030419990808123", "44030419990808123X1"}) {
    auto refused = Check("林晓明", number);
    EXPECT_EQ(refused.errcode, -2) << number;
    EXPECT_EQ(refused.errmsg, "姓名或身份证号不正确");
  }
  EXPECT_EQ(server->Requests("/idcard/authentication/check"), 0);

  test::ExpectLog("HttpClient");
  // Only the real-name host is redirected; the merge leaves the other settings as the server gave
  // them.
  Reinstall(R"({"hosts": {"realname": ")" + Url("/fail") + R"("}})");
  auto failed = Check("林晓明", kAdult);
  EXPECT_EQ(failed.errcode, -1);
  EXPECT_EQ(failed.errmsg, "实名认证接口 请求错误");
  // Reinstall starts from the server's own settings each time, so this replaces the previous
  // redirect instead of adding to it. Both failures give -1, and only the message tells a failed
  // request from an unreadable answer.
  Reinstall(R"({"hosts": {"realname": ")" + Url("/garbled") + R"("}})");
  auto garbled = Check("林晓明", kAdult);
  EXPECT_EQ(garbled.errcode, -1);
  EXPECT_NE(garbled.errmsg.find("not an answer"), std::string::npos);
}

TEST_F(Compliance, TheFormVerifiesAnAdultThroughPendingAnswersAndStoresTheIdentityEnciphered) {
  test::ExpectLog("查询认证结果");  // each pending answer is logged as a warning
  server->SetRealNamePending(1);
  bool closed = false;
  Pop_Authentication::IfNeedOpen([&] { closed = true; }, true);
  Frames(2);
  Pop_Authentication* form = Pop_Authentication::instance.Get();
  ASSERT_TRUE(form);
  EXPECT_TRUE(Authentication_Flow::MaskShown());
  ASSERT_TRUE(form->Inpt_Name && form->Inpt_IDnumber && form->Btn_IDcheck);
  form->Inpt_Name->SetText("林晓明");
  // The end of the edit is raised by hand, since setting the text from code involves no player who
  // finishes typing.
  form->Inpt_Name->onEndEdit.Invoke(form->Inpt_Name->GetText());
  form->Inpt_IDnumber->SetText(kAdult);
  form->Inpt_IDnumber->onEndEdit.Invoke(form->Inpt_IDnumber->GetText());
  form->Btn_IDcheck->Click();
  // The callback comes only after the pending answer has been followed by a verified one, so
  // frames must run until then.
  ASSERT_TRUE(Pump([&] { return closed; }));
  EXPECT_FALSE(Pop_Authentication::instance);
  EXPECT_TRUE(Authentication_Flow::isAuth());
  EXPECT_FALSE(Authentication_Flow::isNonage());
  EXPECT_EQ(AuthData::GetName(), "林晓明");
  EXPECT_EQ(AuthData::GetIDNumber(), kAdult);
  EXPECT_FALSE(AuthData::GetPi().empty());
  // Stored with the profile key, not in the clear.
  EXPECT_EQ(AuthData::RawValue("AuthenticationIdNumber").find(kAdult), std::string::npos);
  EXPECT_EQ(AuthData::RawValue("AuthenticationName").find("林晓明"), std::string::npos);
  EXPECT_EQ(UserData::GetData().idNumber, kAdult);
  // The loading cover must be gone as well, or it would stay over the game after the form has
  // closed.
  EXPECT_FALSE(Hosted("LMLoading"));
  // A value an older build stored in the clear still reads.
  platform::Platform::GetPreferences().SetText("AuthenticationName", "周小雨");
  EXPECT_EQ(AuthData::GetName(), "周小雨");
}

TEST_F(Compliance, ARefusedNumberLeavesTheFormOpenWithAToast) {
  bool closed = false;
  Pop_Authentication::IfNeedOpen([&] { closed = true; }, true);
  Frames(2);
  Pop_Authentication* form = Pop_Authentication::instance.Get();
  ASSERT_TRUE(form);
  // Fills the form's own fields and calls the handler directly, leaving the input boxes and the
  // button out of this test.
  form->name = "林晓明";
  form->idNumber = "440304199908081231";
  form->OnBtn_IDcheckClick();
  // Both conditions are needed: the request is counted on arrival, while the loading cover is
  // still up and the answer has yet to be handled.
  ASSERT_TRUE(
      Pump([&] { return server->Requests("/idcard/authentication/check") == 1 && !Hosted("LMLoading"); }));
  Frames(2);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(Pop_Authentication::instance);
  Node* toast = Authentication_Flow::GetChildByName("FloatingToast");
  ASSERT_TRUE(toast);
  // The code is 0 because the service answered without an error; the refusal lies in the status.
  EXPECT_EQ(toast->GetComponent<LMFloatingToast>()->m_msg, "实名认证失败,请检查姓名与身份证号码 \r\n Code:0");
  EXPECT_FALSE(AuthData::HasAuthenticationSuc());

  // In another language the whole toast is translated, and the code still goes into it.
  Text::SetTranslator([](const std::string& id) {
    return id == "实名认证失败,请检查姓名与身份证号码 \r\n Code:{0}" ? "Check the name. \r\n Code:{0}" : id;
  });
  Authentication::ResponseData refused;
  // The answer is handed to the form directly, so this part needs no request: errcode 0 with
  // status 2 is the same refusal as above.
  refused.errcode = 0;
  refused.status = 2;
  form->OnResponse(refused);
  // The translator is shared by all texts, so it is removed before the expectations and cannot
  // affect later tests.
  Text::SetTranslator(nullptr);
  Frames(1);
  bool english = false;
  // Looks through all toasts under the host, since the untranslated one may still be showing.
  for (LMFloatingToast* shown :
       Authentication_Flow::RootTransform()->GetComponentsInChildren<LMFloatingToast>())
    english = english || shown->m_msg == "Check the name. \r\n Code:0";
  EXPECT_TRUE(english);
}

TEST_F(Compliance, AMinorInTheWindowPlaysAndOutsideItTheNoticeCoversTheGame) {
  // Saturday 2024-04-27 20:30 in the test's zone (UTC).
  server->SetHolidays(R"({"holiday":["20240501"],"notrestday":["20240428"]})");
  At(1714249800);
  AuthData::SaveAuthentication("周小雨", kMinor);
  ASSERT_TRUE(Authentication_Flow::isNonage());
  bool passed = false;
  Pop_NonageTip::IfNeedOpen([&] { passed = true; });
  // The first check has to fetch the calendar, so its callback arrives some frames later; the
  // second one below runs it before returning.
  ASSERT_TRUE(Pump([&] { return passed; }));
  EXPECT_EQ(server->Requests("/api/getHolidayDate.php"), 1);
  passed = false;
  Pop_NonageTip::IfNeedOpen([&] { passed = true; });
  EXPECT_TRUE(passed) << "the day's calendar is kept";
  EXPECT_EQ(server->Requests("/api/getHolidayDate.php"), 1);

  // Sunday 2024-04-28 is a working day: blocked, and its one button quits.
  At(1714249800 + 86400);
  passed = false;
  Pop_NonageTip::IfNeedOpen([&] { passed = true; });
  ASSERT_TRUE(Pump([&] { return Pop_NonageTip::instance.Get() != nullptr; }));
  EXPECT_FALSE(passed);
  EXPECT_EQ(server->Requests("/api/getHolidayDate.php"), 2);
  // The callback is not queued either: it is simply not run while the notice is up.
  Pop_NonageTip::IfNeedOpen([&] { passed = true; });
  EXPECT_FALSE(passed) << "with the notice up a second check does nothing";
}

TEST_F(Compliance, AFailedCalendarFetchBlocksForTheRestOfTheDay) {
  test::ExpectLog("Version update request warning");
  test::ExpectLog("HttpClient");
  // The same Saturday evening on which the test above lets the minor play, so what blocks here is
  // the failed fetch and not the hour or the day.
  At(1714249800, R"({"hosts": {"publisher": ")" + Url("/fail") + R"("}})");
  AuthData::SaveAuthentication("周小雨", kMinor);
  // No callback is given, as the check is expected to end in the notice.
  Pop_NonageTip::IfNeedOpen(nullptr);
  ASSERT_TRUE(Pump([&] { return Pop_NonageTip::instance.Get() != nullptr; }));
  EXPECT_EQ(server->Requests("/fail/api/getHolidayDate.php"), 2) << "one request and its retry";
}

TEST_F(Compliance, AnAdultHidesTheHostAndAMinorOutsideTheHourIsBlockedWithoutAFetch) {
  AuthData::SaveAuthentication("林晓明", kAdult);
  // The host exists before the check, so the adult's path runs with something on screen to hide.
  // That path calls back at once and needs no calendar.
  Authentication_Flow::CreateRootTransform();
  bool passed = false;
  Pop_NonageTip::IfNeedOpen([&] { passed = true; });
  EXPECT_TRUE(passed);
  AuthData::SaveAuthentication("周小雨", kMinor);
  // The hour alone decides here, so the notice comes up without asking the server.
  Pop_NonageTip::IfNeedOpen(nullptr);  // 22:13 UTC
  Frames(1);
  EXPECT_TRUE(Pop_NonageTip::instance);
  EXPECT_EQ(server->Requests("/api/getHolidayDate.php"), 0);
}

TEST_F(Compliance, ConsentIsAskedUntilGivenAndRefusingOnlyToasts) {
  bool given = false;
  auto* pop = Pop_PermissionsRequest::Open([&] { given = true; });
  ASSERT_TRUE(pop);
  Frames(2);
  ASSERT_TRUE(pop->Btn_Refuse && pop->Btn_Permissions);
  // Refusing is no final answer: the request stays open with a toast, and the callback waits for
  // consent.
  pop->Btn_Refuse->Click();
  Frames(1);
  EXPECT_FALSE(given);
  EXPECT_TRUE(Hosted("Pop_PermissionsRequest"));
  EXPECT_TRUE(Hosted("FloatingToast"));
  pop->Btn_Permissions->Click();
  Frames(1);
  EXPECT_TRUE(given);
  EXPECT_TRUE(AuthData::IsAgreement());
  EXPECT_FALSE(Hosted("Pop_PermissionsRequest"));
}

TEST_F(Compliance, TheSettingsAnswerReplacesTheCredentialsAndCanForceTheOwnForm) {
  // The entry named "universal" supplies the credentials here, although another entry stands
  // before it in the list.
  ASSERT_TRUE(AuthenticationAsset::ApplySettings(
      R"({"data":[{"name":"partner1","appID":"x","secretKey":"y","bizId":"z"},{"name":"universal","appID":"a","secretKey":"b","bizId":"c"}],"selfAntiAddiction":true})"));
  EXPECT_EQ(Authentication::Current().appID, "a");
  EXPECT_EQ(Authentication::Current().secretKey, "b");
  EXPECT_TRUE(Authentication_Flow::isUseSelf);
  // Text that cannot be parsed returns false and changes nothing, so the values from the previous
  // answer still hold.
  EXPECT_FALSE(AuthenticationAsset::ApplySettings("garbled"));
  EXPECT_EQ(Authentication::Current().appID, "a");
  EXPECT_TRUE(AuthenticationAsset::ApplySettings(R"({"selfAntiAddiction":false})"));
  EXPECT_EQ(Authentication::Current().appID, "a") << "no entry: the credentials stay";
  EXPECT_FALSE(Authentication_Flow::isUseSelf);

  // The flag is cleared first so that the wait below can only end through the new request. The
  // server's own app id then replaces the "a" applied by hand.
  Authentication_Flow::isReqAuthenticationOk = false;
  AuthenticationAsset::OnAfterSceneLoadRuntimeMethod();
  ASSERT_TRUE(Pump([] { return Authentication_Flow::isReqAuthenticationOk; }));
  EXPECT_EQ(Authentication::Current().appID, server->AuthAppId());
}

TEST_F(Compliance, OnTheStoresChannelAFailedBridgeLeavesThePlayerToTheOwnForm) {
  L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::TapTap));
  TapTap* bridge = TapTap::Instance();
  ASSERT_TRUE(bridge);
  test::ExpectLog("TapTap ClientID is NULL");
  // A failed init leaves the bridge reported as not installed; the successful one below turns that
  // around.
  EXPECT_FALSE(bridge->TapTapInit(""));
  EXPECT_FALSE(Authentication_Flow::isTapTapInstalled());
  EXPECT_TRUE(bridge->TapTapInit("client"));
  EXPECT_TRUE(Authentication_Flow::isTapTapInstalled());
  // The same client id that was accepted a moment ago is refused now, so the channel alone makes
  // the difference.
  L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::HuaWei));
  EXPECT_FALSE(TapTap::Instance()->TapTapInit("client")) << "the channel skips the store's bridge";
}

TEST_F(Compliance, TheStoresCheckPassesOnALaterFrameAndStoresThePlaceholder) {
  L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::TapTap));
  Authentication_Flow::CreateRootTransform();
  TapTap* bridge = TapTap::Instance();
  ASSERT_TRUE(bridge->TapTapInit("client"));
  bool done = false;
  Authentication_Flow::ShowAuthenticationPop([&] { done = true; }, true);
  // The callback must not run inside the call itself: it comes on a later frame, which is why the
  // next line pumps.
  EXPECT_FALSE(done);
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_TRUE(AuthData::HasAuthenticationSuc());
  EXPECT_EQ(AuthData::GetName(), "TapTap实名");
  // The store passes on no birth date, yet a player holding the placeholder is not treated as a
  // minor.
  EXPECT_FALSE(Authentication_Flow::isNonage());
  bridge->antiEndCall = nullptr;
  bridge->AntiState("not a number");  // nothing beyond its log line
  // Removes the mark left by the first pass; otherwise the last expectation would hold even if
  // "500" stored nothing.
  platform::Platform::GetPreferences().Delete("AuthenticationSuc");
  bridge->AntiState("500");
  EXPECT_TRUE(AuthData::HasAuthenticationSuc()) << "no callback kept, the placeholder still stored";
}

TEST_F(Compliance, OnGooglePlayTheFlowStoresThePlaceholderAndGoesOnAtOnce) {
  L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::GooglePlay));
  bool ran = false;
  Authentication_Flow::Init([&] { ran = true; });
  // There is no pump before this: on this channel the callback runs within Init, with agreement
  // and identity already stored and no form opened.
  EXPECT_TRUE(ran);
  EXPECT_FALSE(Authentication_Flow::IsInit());
  EXPECT_TRUE(AuthData::IsAgreement());
  EXPECT_TRUE(Authentication_Flow::isAuth());
  EXPECT_FALSE(Authentication_Flow::isNonage());
}

TEST_F(Compliance, AVerifiedAdultPassesTheFlowWithoutAPopUp) {
  AuthData::SaveAuthentication("林晓明", kAdult);
  // Identity and pi are both stored before the flow starts, which lets it finish without a form
  // and without requesting the authentication settings.
  AuthData::SavePi("1fffbj0");
  bool consent = false;
  Authentication_Flow::Init([&] { consent = true; });
  EXPECT_TRUE(consent) << "consent is implied on Android";
  ASSERT_TRUE(Pump([] { return Authentication_Flow::FlowState() == 2; }));
  EXPECT_FALSE(Pop_Authentication::instance);
  EXPECT_EQ(server->Requests("/api/get_authentication_setting.php"), 0);
}

TEST_F(Compliance, EighteenIsReachedOnTheBirthdayByTheDevicesDate) {
  At(1714249800);  // 2024-04-27
  // Born 2006-04-27, so 18 on this very day; the next number is born one day later and is still
  // 17. The third has the same date as the second, but a check character that does not match.
  EXPECT_EQ(Pop_NonageTip::CalculateAge("110105200604270028"), 18);
  EXPECT_EQ(Pop_NonageTip::CalculateAge("110105200604280023"), 17);
  EXPECT_EQ(Pop_NonageTip::CalculateAge("110105200604280021"), 0) << "an invalid number counts as a minor";
  EXPECT_TRUE(Authentication_Flow::isNonage()) << "nothing stored";
}

TEST(LoginBridges, TheRegistryKeepsTheFirstBridgeAndGoogleHashesItsAnswer) {
  // Counts its calls, so the test can tell which of two bridges registered for one type is used.
  struct Fake : Login::IAppLogin {
    int inits = 0, logins = 0;
    void Init(Login::LoginCall) override { ++inits; }
    void Login() override { ++logins; }
    void Logout() override {}
  };
  Scene scene;
  auto* mgr = Login::LoginMgr::Instance();
  ASSERT_TRUE(mgr);
  auto first = std::make_shared<Fake>(), second = std::make_shared<Fake>();
  mgr->Register(Login::LoginType::Google, first);
  mgr->Register(Login::LoginType::Google, second);
  // Only the total of Init calls is checked; the login counts below show that the second
  // registration did not displace the first.
  EXPECT_EQ(first->inits + second->inits, 2);
  mgr->Login(Login::LoginType::Google, nullptr);
  EXPECT_EQ(first->logins, 1);
  EXPECT_EQ(second->logins, 0);
  test::ExpectLog("未发现登录类型");
  // Starts as true, so the expectation fails if the callback is never run. An unregistered type
  // must answer false before Login returns.
  bool answered = true;
  mgr->Login(Login::LoginType::Apple, [&](bool ok, const Login::LoginInfo*) { answered = ok; });
  EXPECT_FALSE(answered);

  auto* google = GoogleAuthAdapter::Instance();
  std::vector<std::string> ids;
  // Collects the ids instead of logging in. An id is a prefix plus the md5 of the raw answer text,
  // so equal answers give equal ids.
  google->_authResultCall = [&](const std::string& id) { ids.push_back(id); };
  google->NativeCallBack("");
  google->NativeCallBack("{}");
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], "");
  EXPECT_EQ(ids[1], "gp_" + L_SDK::Tools::md5("{}"));
}

TEST(ResultText, AnswersReadAsTheTableSays) {
  struct Case {
    const char* text;
    int errcode, status;
    const char* pi;
  } cases[] = {
      {R"({"errcode":0,"data":{"result":{"status":1,"pi":""}}})", 0, 1, ""},
      {R"({"errcode":0,"data":{"result":{"status":0,"pi":"1fffbj"}}})", 0, 0, "1fffbj"},
      {R"({"errcode":1001,"errmsg":"bad"})", 1001, -1, ""},
      {R"({"errcode":0,"data":{}})", 0, -1, ""},
      {R"({"nothing":1})", -1, -1, ""},
      {"not json", -1, -1, ""},
  };
  // -1 marks what an answer lacks: errcode when there is none or the text is not JSON, status when
  // there is no result. errmsg is the whole text in each case, even where the answer has an errmsg
  // of its own.
  for (const Case& c : cases) {
    auto data = Authentication::GetResult(c.text);
    EXPECT_EQ(data.errcode, c.errcode) << c.text;
    EXPECT_EQ(data.status, c.status) << c.text;
    EXPECT_EQ(data.pi, c.pi) << c.text;
    EXPECT_EQ(data.errmsg, c.text);
  }
  // Masking keeps two characters at each end and the length. The signature below hashes the key,
  // then each name and value in name order, then the body; "sign" and "Content-Type" are left out,
  // which gives "kaiaappIdb".
  EXPECT_EQ(Authentication::Masked("0123456789abcdef0123456789abcdef"), "01****************************ef");
  // The query signs "ai" first, though it is no header.
  EXPECT_EQ(
      Authentication::Sign("k", {{"ai", "a"}, {"appId", "b"}, {"sign", "x"}, {"Content-Type", "y"}}, ""),
      Authentication::Sha256Hex("kaiaappIdb"));
}

TEST(IdentityNumbers, TheFormatCheckFollowsStructureRegionDateAndCheckCharacter) {
  // A number ending in x or X is accepted alike. For the one starting with 99, the weighted sum is
  // 401, which leaves 5 modulo 11 and calls for the 7 it ends in, so only its region can refuse
  // it. February 30 and a letter o among the digits are refused too.
  struct Case {
    const char* number;
    bool valid;
  } cases[] = {
      {"44030419990808123X", true},
      {"44030419990808123x", true},
      {"440304199908081231", false},
      {"000304199908081236", false},
      {"990304199908081237", false},
      {"110105198001010032", true},
      {"110105198002300032", false},
      {"11010519800101003", false},
      {"1101051980010100322", false},
      {"110105198001010o32", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pop_Authentication::CheckChinaIDCardNumberFormat(c.number), c.valid) << c.number;
  // The masked text keeps its length in characters: the three-character name takes nine bytes in
  // UTF-8 and still gets just two stars.
  EXPECT_EQ(Pop_AlreadyRegister::GetxxxString("abcd", 3), "abcd");
  EXPECT_EQ(Pop_AlreadyRegister::GetxxxString("abcd", 0), "a***");
  EXPECT_EQ(Pop_AlreadyRegister::GetxxxString("林晓明", 0), "林**") << "cuts count characters";
}

TEST(MinorsWindow, TheCalendarLetsMinorsInOnHolidaysAndRestingWeekends) {
  const std::string calendar = R"({"holiday":["20240501"],"notrestday":["20240428"]})";
  // Weekdays count from 0 for Sunday. Friday is open like the weekend, a listed holiday opens a
  // working day, and a listed working day closes a Sunday.
  struct Case {
    const char* date;
    int weekday;
    bool allowed;
  } cases[] = {
      {"20240427", 6, true},   // a Saturday not worked
      {"20240501", 3, true},   // a Wednesday holiday
      {"20240428", 0, false},  // a Sunday worked
      {"20240502", 4, false},  // a Thursday
      {"20240503", 5, true},   // a Friday
  };
  for (const Case& c : cases)
    EXPECT_EQ(Pop_NonageTip::AllowedOn(calendar, c.date, c.weekday), c.allowed) << c.date;
  // A missing list counts as empty, so the Saturday stays open.
  EXPECT_TRUE(Pop_NonageTip::AllowedOn(R"({"holiday":[]})", "20240427", 6)) << "no working-day list";
  // The date is a holiday in the calendar above, but a calendar that cannot be read lets no minor
  // in. This is the rule behind the notice after a failed fetch.
  EXPECT_FALSE(Pop_NonageTip::AllowedOn("", "20240501", 3));
  EXPECT_FALSE(Pop_NonageTip::AllowedOn("<html>", "20240501", 3));
}

}  // namespace
}  // namespace chalk
