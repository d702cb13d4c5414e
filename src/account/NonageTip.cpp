/*
 * Decides whether a player who is not known to be an adult may go on, and otherwise shows a pop-up
 * whose button quits the game. IfNeedOpen reads the stored identity number and hands minors and
 * unknown players to IsNotNonageTimeOpen, which tests the hour, gets the day's calendar from the
 * preferences or the network and lets AllowedOn judge it. The caller's closeAction travels along:
 * it runs at once when play is allowed, or on the button press just before the exit. The
 * age-rating tip and the notice links stand apart from this path.
 */
#include "account/NonageTip.h"

#include <algorithm>

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include "account/AuthData.h"
#include "account/Authentication_Flow.h"
#include "account/IdentityPops.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TimeZone.h"
#include "sdk/LSDK.h"
#include "sdk/corelib/Log.h"
#include "sdk/net/HttpClient.h"
#include "sdk/tools/Tools.h"

namespace chalk {

REGISTER_COMPONENT(Pop_NonageTip);
REGISTER_COMPONENT(NonageChecker);
REGISTER_COMPONENT(WWWRequest);
REGISTER_COMPONENT(Pop_AgeTip);
REGISTER_COMPONENT(NonageRequest);

namespace {

constexpr const char* kCacheKey = "HolidayAndNotRestDay";

// Adds the zone's offset for that very moment and reads the sum as UTC, which gives local fields:
// 12:30 UTC with an offset of 28800 seconds becomes 20:30.
DateTime LocalOf(int64_t unixSeconds) {
  const int32_t offset = platform::Platform::GetTimeZone().UtcOffsetSeconds(unixSeconds);
  return DateTimeExtension::UtcOf(unixSeconds + offset);
}

int WeekdayOf(int64_t unixSeconds) {  // 0 = Sunday
  const int32_t offset = platform::Platform::GetTimeZone().UtcOffsetSeconds(unixSeconds);
  // Division rounds toward zero, so a negative time with a remainder needs one day less: second -1
  // belongs to day -1, not day 0. Day 0 of Unix time was a Thursday, hence the 4 below; day 1
  // gives 5, Friday, and day -1 gives 3, Wednesday.
  int64_t days = (unixSeconds + offset) / 86400;
  if ((unixSeconds + offset) % 86400 < 0) --days;
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

std::string Ymd(const DateTime& dt) { return fmt::format("{:04}{:02}{:02}", dt.year, dt.month, dt.day); }

// The calendar answer; false when it is no JSON object (an empty text included). Absent lists stay empty.
bool ReadCalendar(const std::string& text, HolidayAndNotRestDay& calendar) {
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) return false;
  for (auto [key, list] :
       {std::pair{"holiday", &calendar.holiday}, std::pair{"notrestday", &calendar.notrestday}}) {
    if (!root.contains(key) || !root[key].is_array()) continue;
    for (const auto& day : root[key])
      if (day.is_string()) list->push_back(day.get<std::string>());
  }
  return true;
}

bool ReadCache(const std::string& text, LocalHolidayAndNotRestDay& cache) {
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("getTime") || !root["getTime"].is_number_integer()) return false;
  cache.getTime = root["getTime"].get<int64_t>();
  cache.msg =
      root.contains("msg") && root["msg"].is_string() ? root["msg"].get<std::string>() : std::string();
  return true;
}

void Blocked(std::function<void()> closeAction) { Pop_NonageTip::Open(std::move(closeAction)); }

void Check(const std::string& msg, int64_t now, std::function<void()> closeAction) {
  if (Pop_NonageTip::AllowedOn(msg, Ymd(LocalOf(now)), WeekdayOf(now))) {
    if (closeAction) closeAction();
  } else {
    Blocked(std::move(closeAction));
  }
}

}  // namespace

// The format check has to come first, because substr and stoi throw on text that is too short or
// has no digits. The year difference drops by one until the birthday is reached: born in 2000 on
// 15 June, a player is 17 on 14 June 2018 and 18 a day later. The 0 for a bad number makes
// IfNeedOpen treat the player as a minor.
int32_t Pop_NonageTip::CalculateAge(const std::string& idNumber) {
  if (idNumber.empty() || !Pop_Authentication::CheckChinaIDCardNumberFormat(idNumber)) return 0;
  const int year = std::stoi(idNumber.substr(6, 4));
  const int month = std::stoi(idNumber.substr(10, 2));
  const int day = std::stoi(idNumber.substr(12, 2));
  const DateTime today = LocalOf(static_cast<int64_t>(platform::Platform::GetClock().UnixTime()));
  int age = today.year - year;
  if (today.month < month || (today.month == month && today.day < day)) --age;
  return age;
}

// The holiday list is tested before the weekday, so a holiday on a Tuesday (2) is allowed, and a
// day in both lists is too. Other days from Monday to Thursday are refused; Friday, Saturday and
// Sunday pass unless listed in notrestday. An unreadable calendar refuses.
bool Pop_NonageTip::AllowedOn(const std::string& msg, const std::string& target, int weekday) {
  HolidayAndNotRestDay calendar;
  if (!ReadCalendar(msg, calendar)) return false;
  auto holds = [&target](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), target) != list.end();
  };
  if (holds(calendar.holiday)) return true;
  if (weekday >= 1 && weekday <= 4) return false;
  return !holds(calendar.notrestday);
}

void Pop_NonageTip::IfNeedOpen(std::function<void()> closeAction) {
  if (!NonageChecker::instance) {
    Node* node = Node::Create("NonageChecker");
    node->AddComponent<NonageChecker>();
  }
  // While the pop-up is up, a further check ends here and its closeAction is dropped without being
  // run.
  if (instance) return;
  const std::string idNumber = AuthData::GetIDNumber();
  if (idNumber.empty() || (!Pop_Authentication::isInWhiteList && CalculateAge(idNumber) < 18)) {
    IsNotNonageTimeOpen(std::move(closeAction));
    return;
  }
  Authentication_Flow::DestroyRoot();
  if (closeAction) closeAction();
}

void Pop_NonageTip::IsNotNonageTimeOpen(std::function<void()> closeAction) {
  const int64_t now = L_SDK::Tools::GetServerTime();
  if (LocalOf(now).hour != 20) {
    Blocked(std::move(closeAction));
    return;
  }
  auto& prefs = platform::Platform::GetPreferences();
  LocalHolidayAndNotRestDay cache;
  const std::string stored = prefs.GetText(kCacheKey);
  if (ReadCache(stored, cache)) {
    const DateTime cached = LocalOf(cache.getTime), today = LocalOf(now);
    // The stored calendar holds for one local day, so one fetched at 20:05 still serves at 20:40.
    // A failed fetch is stored too, with an empty msg, and then refuses for the rest of that day
    // without a new request.
    if (cached.year == today.year && cached.month == today.month && cached.day == today.day) {
      Check(cache.msg, now, std::move(closeAction));
      return;
    }
  }
  const std::string host = platform::Platform::GetSettings().GetText("hosts.publisher");
  WWWRequest::IRequest(host.empty() ? std::string() : host + "/api/getHolidayDate.php",
                       [now, closeAction](const std::string& text) {
                         LocalHolidayAndNotRestDay fresh;
                         // This is the time when the request was made, so an answer that arrives
                         // after 21:00 is still judged by the hour and date already tested.
                         fresh.getTime = now;
                         fresh.msg = text;
                         auto& preferences = platform::Platform::GetPreferences();
                         preferences.SetText(
                             kCacheKey,
                             nlohmann::ordered_json{{"getTime", fresh.getTime}, {"msg", fresh.msg}}.dump());
                         preferences.Save();
                         Check(text, now, closeAction);
                       });
}

void Pop_NonageTip::Open(std::function<void()> closeAction) {
  auto* pop = OpenBuiltinPopOf<Pop_NonageTip>("Pop_NonageTip", true);
  if (!pop) return;
  instance = pop;
  pop->OnOpen(std::move(closeAction));
}

void Pop_NonageTip::Start() {
  if (Button* know = Btn_Know.Get()) know->onClick.Add(Event<>::Listener(this, &Pop_NonageTip::OnKnow));
  ShowAnim();
  WaitFont();
}

void Pop_NonageTip::OnKnow() {
  instance = nullptr;
  // The action is moved to a local because removing the node may destroy this pop-up and its
  // members before the action runs.
  auto action = std::move(closeAction);
  closeAction = nullptr;
  Authentication_Flow::RemoveChild(GetNode());
  if (action) action();
  L_SDK::Tools::ExitGame();
}

// ---- the resume check

void NonageChecker::Awake() { instance = this; }

void NonageChecker::OnApplicationPause(bool paused) {
  if (paused) return;
  // Without a stored number the identity step is still open, so nothing is checked. The null
  // action is fine, since Check and OnKnow test it before calling.
  if (!AuthData::GetIDNumber().empty()) Pop_NonageTip::IfNeedOpen(nullptr);
}

// ---- the calendar fetch

void WWWRequest::IRequest(const std::string& url,
                          const std::function<void(const std::string&)>& onReadResult) {
  if (url.empty()) {
    // No holiday host: nothing is sent, and the day counts as a failed fetch.
    if (onReadResult) onReadResult({});
    return;
  }
  LumoraCore::HttpClient::Get(url, [onReadResult](const LumoraCore::HttpRet& ret) {
    const std::string text = ret.isOk() ? ret.text() : std::string();
    if (!ret.isOk()) Log::w(fmt::format("Version update request warning : www {0}", ret.msg));
    if (onReadResult) onReadResult(text);
  });
}

// ---- the age-rating tip

Pop_AgeTip* Pop_AgeTip::Open(const std::string& str) {
  auto* pop = OpenBuiltinPopOf<Pop_AgeTip>("Pop_AgeTip", true);
  if (pop && !str.empty())
    if (Text* text = pop->m_Text.Get()) text->SetText(str);
  return pop;
}

void Pop_AgeTip::Start() {
  if (Button* know = Btn_Know.Get()) know->onClick.Add(Event<>::Listener(this, &Pop_AgeTip::OnKnow));
  ShowAnim();
  WaitFont();
}

void Pop_AgeTip::OnKnow() {
  instance = nullptr;
  Authentication_Flow::RemoveChild(GetNode());
}

// ---- the minors' notice links

void NonageRequest::OnEnable() {
  for (Ref<Button>* each : {&m_Button1, &m_Button2})
    if (Button* button = each->Get()) button->onClick.Add(Event<>::Listener(this, &NonageRequest::OnClick));
}

void NonageRequest::OnDisable() {
  // Takes off what OnEnable added, so enabling the component again does not make one click open
  // the page twice.
  for (Ref<Button>* each : {&m_Button1, &m_Button2})
    if (Button* button = each->Get())
      button->onClick.Remove(Event<>::Listener(this, &NonageRequest::OnClick));
}

void NonageRequest::OnClick() {
  Log::i("点击 未成年通知 按钮");
  if (LSDK* sdk = LSDK::Instance()) sdk->ShowWeb(m_Url1);
}

}  // namespace chalk
