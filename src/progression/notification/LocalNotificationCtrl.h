#pragma once
// Local notifications that call the player back: when the game pauses or quits, each of the ten kinds decides
// whether and when to remind (stamina full, offline income full, the third and seventh sign-in, one to seven
// days away, teachers ready); on resume they are cancelled again. A pop-up asks once to allow notifications
// in the device settings and pays a one-time stamina bonus when they are allowed afterwards.

#include <memory>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "core/events/EventCentre.h"
#include "engine/core/Enum.h"

namespace chalk {

// The value is also the notification's id on the device.
CHALK_ENUM(NotificationType, NULL_ = 0, HpRecoverFull, OffLineBonusFull, Sign3, Sign7, OffLineTooLong24,
           Offline3Day, Offline7Day, OffLineTooLong48, TeacherLevelUpCDDone, TeacherPrepareCompleteAll);

class NotificationBase {
 public:
  // Cancels any pending notification of its id, then listens to pause and quit.
  void Start();
  virtual ~NotificationBase();
  virtual NotificationType _Type() const = 0;
  virtual int _NotifyID() const { return static_cast<int>(_Type()); }
  virtual std::string _TopicID() const = 0;
  virtual std::string _ContentID() const = 0;
  virtual void OnAppPause(OnAppPauseArgs& args);
  virtual void OnAppExit();
  // Decides and sends at most one notification of its id.
  virtual void RegisteNotification() = 0;
  virtual void SendNotification(int timeDelay);
};

class NotificationTool {
 public:
  // Seconds from now to `hour`:00:00 local time `dayOffset` days from today (negative when past).
  static int GetDelay(int dayOffset, int hour);
  // The reminder of a sign-in bonus day: true with the delay to 18:00 tomorrow when the next sign-in is that
  // day's. Today's reminder is never sent: the player has the pop-up already.
  static bool GetSignDelay(int bonusDay, int& delayS);
};

class LocalNotificationCtrl : public BaseCtrl<LocalNotificationCtrl> {
 public:
  static constexpr const char* KEY_POP = "LocalNotification_AutoPop";
  static constexpr const char* KEY_IOS_FIRSTPOP = "LocalNotification_IOS_FirstOpen";
  static constexpr const char* KEY_BONUS = "LocalNotification_Bonus";

  void Initialize() override {}
  // Makes the ten kinds (each cancels its id and subscribes).
  void OnGameStart() override;

  bool IsOpen() const;
  void OpenNotification();
  void OpenNotificationPop(bool initiative);
  void AutoPopAtFirst();
  bool GetAutoPopNotifi() const;
  void SetAutoPopNotifi();
  bool GetBonusFlag() const;
  void SetBonusFlag();
  bool IosFirstPop() const;
  static void SendFakerNotifi();
  static void RmFakerNotifi();

  // The developer menu's look at the device side: one line per pending notification.
  static std::string DescribePendingNotifications();

  std::vector<std::unique_ptr<NotificationBase>> _Notifications;

 private:
  bool Flag(const char* key) const;
  void SetFlag(const char* key, const std::string& value);
};

}  // namespace chalk
