/*
 * Schedules the game's reminders for the time the player is away. OnGameStart builds one object
 * per kind and starts it; from then on a pause or exit makes each kind work out its delay in
 * seconds and send itself under its own id, and a resume cancels it. The kinds differ only in
 * their type number and their rule for the delay. The rest of the controller keeps small flags in
 * the game settings and opens the notification pop-up.
 */
#include "progression/notification/LocalNotificationCtrl.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "core/economy/PlayerDataCtrl.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/time/TimeHelp.h"
#include "progression/notification/LocalNotification.h"
#include "progression/notification/Pop_LocalNotification.h"
#include "progression/sign/SignCtrl.h"
#include "school/common/School.h"
#include "school/stamina/Stamina.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "sdk/tools/Tools.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

// ---- one kind

NotificationBase::~NotificationBase() {
  // The event centre's callbacks hold this object's address, so both must go before the object
  // does.
  EventCentre::RemoveListener<OnAppPauseArgs>(GameEventType::OnAppPause,
                                              CallBack<OnAppPauseArgs>(this, &NotificationBase::OnAppPause));
  EventCentre::RemoveListener(GameEventType::OnAppExit_NoArgs,
                              CallBack<>(this, &NotificationBase::OnAppExit));
}

void NotificationBase::Start() {
  // The player is in the game now, so a reminder of this kind that is still pending no longer
  // applies.
  LocalNotification::CancelNotification(_NotifyID());
  EventCentre::AddListener<OnAppPauseArgs>(GameEventType::OnAppPause,
                                           CallBack<OnAppPauseArgs>(this, &NotificationBase::OnAppPause));
  EventCentre::AddListener(GameEventType::OnAppExit_NoArgs, CallBack<>(this, &NotificationBase::OnAppExit));
}

void NotificationBase::OnAppPause(OnAppPauseArgs& args) {
  // A pause followed by an exit registers twice, yet leaves one entry, because a send replaces the
  // pending one with the same id.
  if (args.isPause)
    RegisteNotification();
  else
    LocalNotification::CancelNotification(_NotifyID());
}

void NotificationBase::OnAppExit() { RegisteNotification(); }

// The texts in the language of the moment of sending.
void NotificationBase::SendNotification(int timeDelay) {
  LocalNotification::SendNotification(_NotifyID(), timeDelay, school::Lang(_TopicID()),
                                      school::Lang(_ContentID()));
}

// ---- the rules

int NotificationTool::GetDelay(int dayOffset, int hour) {
  const int64_t now = TimeHelp::NowTimeStampTicks();
  const int64_t local = TimeHelp::GetTimeSpanFrom1970Ticks(TimeHelp::GetDateTimeFrom1970Ticks_Local(now));
  const int64_t today = TimeHelp::GetStampDay(now);
  // Target and `local` are both local-clock seconds, so their difference needs no time zone
  // correction. At 20:00 on day 100, GetDelay(1, 18) gives 101 * 86400 + 64800 = 8791200, less
  // 8712000, which is 79200 seconds or 22 hours. With a dayOffset of 0 and an hour already past,
  // the result is negative.
  const int64_t target = (today + dayOffset) * 86400 + int64_t{hour} * 3600;
  const int64_t delay = target - local;
  // The range is checked in 64 bits before the cast, which could otherwise change the value.
  if (delay > INT32_MAX || delay < INT32_MIN) {
    spdlog::error("Error:now={},noticeTime={},offset={}", local, target, dayOffset);
    return -1;
  }
  return static_cast<int>(delay);
}

bool NotificationTool::GetSignDelay(int bonusDay, int& delayS) {
  delayS = 0;
  const int signs = SignCtrl::Instance().GetTotalSign();
  // True only when the next sign-in is the bonus one: with 2 sign-ins so far, bonusDay 3 gets
  // 18:00 tomorrow, while 7 gets false and a delay of 0. The total is compared as it is, so each
  // bonus day matches at one total only.
  if (bonusDay == signs + 1) {
    delayS = GetDelay(1, 18);
    return true;
  }
  return false;
}

// The ten kinds and their helpers.
namespace GameNotification {

// The smallest level-up cool-down left among the teachers.
bool MinLevelUpCd(int& seconds) { return TeacherCharacterCtrl::Instance().GetMinLevelUpCd(seconds); }
// The largest preparation time left among the preparing teachers.
bool LargestPreparing(int& seconds) {
  auto& teachers = TeacherCharacterCtrl::Instance();
  std::string teacher;
  // Finds the teacher first, then that teacher's times. If either step fails, `seconds` is left as
  // it was, so callers use it only on true.
  if (!teachers.GetPreparingTimeLargest(teacher)) return false;
  int64_t elapsed = 0, total = 0;
  if (!teachers.GetPrepareTime(teacher, elapsed, total)) return false;
  // With 600 seconds in total and 450 elapsed, 150 are left; the clamp comes before the cast to
  // int.
  seconds = static_cast<int>(std::clamp<int64_t>(total - elapsed, INT32_MIN, INT32_MAX));
  return true;
}

// Supplies the type and text keys, leaving each kind only its delay rule. The number is joined as
// text, not added: a type of value 3 gives "Notification.301" for the title and "Notification.302"
// for the body.
template <NotificationType Type>
class Kind : public NotificationBase {
 public:
  NotificationType _Type() const override { return Type; }
  std::string _TopicID() const override {
    return "Notification." + std::to_string(static_cast<int>(Type)) + "01";
  }
  std::string _ContentID() const override {
    return "Notification." + std::to_string(static_cast<int>(Type)) + "02";
  }
};

class Notification_HpRecoverFull : public Kind<NotificationType::HpRecoverFull> {
  void RegisteNotification() override {
    const int delay = HPHelper::GetFullHpNeedSecond();
    // Nothing is sent when no recovery time is left, as there is nothing to wait for.
    if (delay > 0) SendNotification(delay);
  }
};

class Notification_OffLineBonusFull : public Kind<NotificationType::OffLineBonusFull> {
  void RegisteNotification() override {
    // The limit is turned from minutes into seconds, in 64 bits so that the product can't
    // overflow. A limit of 120 gives 7200, and with 3000 seconds counted the reminder is due in
    // 4200. Once the limit is reached, none is sent.
    const int64_t limit = int64_t{school::Config().LimitOutlineBonus} * 60;
    const int64_t counted = std::max<int64_t>(PlayerDataCtrl::Instance().GetOutLineTimeSecond(), 0);
    const int64_t delay = limit - counted;
    if (delay > 0) SendNotification(static_cast<int>(std::min<int64_t>(delay, INT32_MAX)));
  }
};

template <NotificationType Type, int BonusDay>
class SignKind : public Kind<Type> {
  void RegisteNotification() override {
    int delay = 0;
    // `this->` is required: the base class depends on a template parameter, so the plain name
    // wouldn't be looked up there.
    if (NotificationTool::GetSignDelay(BonusDay, delay)) this->SendNotification(delay);
  }
};
using Notification_Sign3 = SignKind<NotificationType::Sign3, 3>;
using Notification_Sign7 = SignKind<NotificationType::Sign7, 7>;

// Noon local time some days later, always.
template <NotificationType Type, int Days>
class AwayKind : public Kind<Type> {
  // One day ahead means noon tomorrow, not 24 hours from now: between 12 and 36 hours away,
  // depending on the time of the pause.
  void RegisteNotification() override { this->SendNotification(NotificationTool::GetDelay(Days, 12)); }
};
using Notification_OffLineTooLong24 = AwayKind<NotificationType::OffLineTooLong24, 1>;
using Notification_Offline3Day = AwayKind<NotificationType::Offline3Day, 3>;
using Notification_Offline7Day = AwayKind<NotificationType::Offline7Day, 7>;
using Notification_OffLineTooLong48 = AwayKind<NotificationType::OffLineTooLong48, 2>;

class Notification_TeacherLevelUpCDDone : public Kind<NotificationType::TeacherLevelUpCDDone> {
  void RegisteNotification() override {
    int seconds = 0;
    if (MinLevelUpCd(seconds)) SendNotification(seconds);
  }

 public:
  // Nesting only places the name; this is a kind of its own, with its own object and id. It is
  // public so that OnGameStart can create it.
  class Notification_TeacherPrepareCompleteAll : public Kind<NotificationType::TeacherPrepareCompleteAll> {
    void RegisteNotification() override {
      int seconds = 0;
      if (LargestPreparing(seconds)) SendNotification(seconds);
    }
  };
};

}  // namespace GameNotification

// ---- the controller

void LocalNotificationCtrl::OnGameStart() {
  using namespace GameNotification;
  LocalNotification::Install();
  // A second call must not add the kinds again, or each event would reach two objects per kind.
  // Install stands before this test, so a repeated call can still place the relay if there was no
  // root node earlier.
  if (!_Notifications.empty()) return;
  _Notifications.push_back(std::make_unique<Notification_HpRecoverFull>());
  _Notifications.push_back(std::make_unique<Notification_OffLineBonusFull>());
  _Notifications.push_back(std::make_unique<Notification_Sign3>());
  _Notifications.push_back(std::make_unique<Notification_Sign7>());
  _Notifications.push_back(std::make_unique<Notification_OffLineTooLong24>());
  _Notifications.push_back(std::make_unique<Notification_Offline3Day>());
  _Notifications.push_back(std::make_unique<Notification_Offline7Day>());
  _Notifications.push_back(std::make_unique<Notification_OffLineTooLong48>());
  _Notifications.push_back(std::make_unique<Notification_TeacherLevelUpCDDone>());
  _Notifications.push_back(
      std::make_unique<Notification_TeacherLevelUpCDDone::Notification_TeacherPrepareCompleteAll>());
  // Start hands out each object's address to the event centre; the objects sit behind unique_ptr,
  // so those addresses don't depend on the vector's storage.
  for (auto& kind : _Notifications) kind->Start();
}

bool LocalNotificationCtrl::IsOpen() const { return L_SDK::Tools::IsNotificationOpen(); }

void LocalNotificationCtrl::OpenNotification() { L_SDK::Tools::OpenNotificationSetting(); }

void LocalNotificationCtrl::OpenNotificationPop(bool initiative) {
  if (auto* pop = PopWindowManager::Instance().OpenWindow<Pop_LocalNotification>(
          PopWindowName::Pop_LocalNotification))
    pop->_Args.popInitiativeOpen = initiative;
}

void LocalNotificationCtrl::AutoPopAtFirst() {
  // With notifications already allowed this returns without setting the flag, so the pop-up can
  // still appear once if they are switched off later.
  if (IsOpen() || GetAutoPopNotifi()) return;
  OpenNotificationPop(false);
  SetAutoPopNotifi();
}

bool LocalNotificationCtrl::Flag(const char* key) const {
  auto* documents = LocalDataCtrl::Existing();
  // Any non-empty value counts as set. Without loaded documents the flag reads as unset, and
  // SetFlag then stores nothing.
  return documents && documents->_GameSettings && !documents->_GameSettings->Get(key).empty();
}

void LocalNotificationCtrl::SetFlag(const char* key, const std::string& value) {
  auto* documents = LocalDataCtrl::Existing();
  if (!documents || !documents->_GameSettings) return;
  documents->_GameSettings->Set(key, value);
  documents->SaveSettings();
}

bool LocalNotificationCtrl::GetAutoPopNotifi() const { return Flag(KEY_POP); }
void LocalNotificationCtrl::SetAutoPopNotifi() { SetFlag(KEY_POP, "True"); }
bool LocalNotificationCtrl::GetBonusFlag() const { return Flag(KEY_BONUS); }
void LocalNotificationCtrl::SetBonusFlag() { SetFlag(KEY_BONUS, "True"); }
// "False" is a non-empty value too, so it reads as set.
bool LocalNotificationCtrl::IosFirstPop() const { return Flag(KEY_IOS_FIRSTPOP); }
void LocalNotificationCtrl::SendFakerNotifi() { LocalNotification::SendTestNotification(); }
// Id 0 is the one SendTestNotification uses.
void LocalNotificationCtrl::RmFakerNotifi() { LocalNotification::CancelNotification(0); }

std::string LocalNotificationCtrl::DescribePendingNotifications() {
  return LocalNotification::DescribePending();
}

}  // namespace chalk
