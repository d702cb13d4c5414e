#pragma once
// Minors may play only from 20:00 to 20:59 on public holidays and on Fridays, Saturdays and Sundays that are
// not working days. The check runs after the identity step and at every return from the background; outside
// the window the minors' pop-up covers the game and its one button quits. The calendar comes from the
// publisher's holiday endpoint and is kept for the day. Also the age rule and the age-rating tip.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "account/AccountPops.h"
#include "engine/canvas/widgets/Selectable.h"

namespace chalk {

struct HolidayAndNotRestDay {
  std::vector<std::string> holiday, notrestday;
  FIELDS(holiday, notrestday)
};

struct LocalHolidayAndNotRestDay {
  int64_t getTime = 0;
  std::string msg;
  FIELDS(getTime, msg)
};

class Pop_NonageTip final : public AuthenticationPopBase {
 public:
  static inline Ref<Pop_NonageTip> instance;
  Ref<Button> Btn_Know;
  FIELDS_WITH_BASE(AuthenticationPopBase, Btn_Know)
  std::function<void()> closeAction;

  static void IfNeedOpen(std::function<void()> closeAction);
  static void IsNotNonageTimeOpen(std::function<void()> closeAction);
  // Whole years from the number's birth date to the device's local date; 0 for an empty or invalid number.
  static int32_t CalculateAge(const std::string& idNumber);
  static void Open(std::function<void()> closeAction);
  // Whether the calendar text lets a minor in on that local date (yyyyMMdd, weekday 0 = Sunday).
  static bool AllowedOn(const std::string& msg, const std::string& target, int weekday);

  void OnOpen(std::function<void()> action) { closeAction = std::move(action); }
  void OnRefreshUI() {}
  void Start() override;
  void OnKnow();
};

// Checks again when the app comes back from the background.
class NonageChecker final : public Component {
 public:
  static inline Ref<NonageChecker> instance;
  FIELDS()
  void Awake() override;
  void OnApplicationPause(bool paused) override;
};

// Fetches a text; the callback gets the answer, empty when the request failed.
class WWWRequest final : public Component {
 public:
  FIELDS()
  static void IRequest(const std::string& url, const std::function<void(const std::string&)>& onReadResult);
};

class Pop_AgeTip final : public AuthenticationPopBase {
 public:
  static inline Ref<Pop_AgeTip> instance;
  Ref<Button> Btn_Know;
  Ref<Text> m_Text;
  FIELDS_WITH_BASE(AuthenticationPopBase, Btn_Know, m_Text)

  static Pop_AgeTip* Open(const std::string& str);
  void Start() override;
  void OnKnow();
};

// The minors' notice's link buttons.
class NonageRequest final : public Component {
 public:
  std::string m_Url1;
  Ref<Button> m_Button1, m_Button2;
  FIELDS(m_Url1, m_Button1, m_Button2)
  void OnEnable() override;
  void OnDisable() override;
  void OnClick();
};

}  // namespace chalk
