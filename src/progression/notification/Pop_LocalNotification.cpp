/*
 * Walks the player to the device settings and settles the result on return. A tap on the settings
 * button marks the trip in _Args; the resume event then reads the switch, pays the bonus if it is
 * due and closes the pop-up, and OnClose broadcasts _Args and clears it for the next showing. The
 * desktop settings page flips a stored preference and raises the pause and resume that drive this
 * path.
 */
#include "progression/notification/Pop_LocalNotification.h"

#include "core/economy/EconomyHooks.h"
#include "core/economy/PlayerDataCtrl.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "progression/notification/LocalNotificationCtrl.h"
#include "school/common/School.h"

namespace chalk {

REGISTER_COMPONENT(Pop_LocalNotification);
REGISTER_COMPONENT(NotificationSettingsStandIn);

void Pop_LocalNotification::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = _OpenNotification.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_LocalNotification::OnOpenSettings));
  if (UIButton* button = _Close.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_LocalNotification::OnCloseClick));
  school::SetText(_Intro1.Get(), school::Lang("Notification.10000"));
  school::SetText(_Intro2.Get(), school::Lang("Notification.10001"));
}

void Pop_LocalNotification::Open() {
  PopWindowBase::Open();
  // Recorded at each opening, with no regard to what led to it.
  LocalNotificationCtrl::Instance().SetAutoPopNotifi();
}

void Pop_LocalNotification::OnEnable() {
  EventCentre::AddListener<OnAppPauseArgs>(
      GameEventType::OnAppPause, CallBack<OnAppPauseArgs>(this, &Pop_LocalNotification::OnAppPause));
  // A bonus already paid is no longer offered: its text is blanked.
  if (LocalNotificationCtrl::Instance().GetBonusFlag()) school::SetText(_Bonus.Get(), "");
}

void Pop_LocalNotification::OnDisable() {
  EventCentre::RemoveListener<OnAppPauseArgs>(
      GameEventType::OnAppPause, CallBack<OnAppPauseArgs>(this, &Pop_LocalNotification::OnAppPause));
}

void Pop_LocalNotification::OnCloseClick() {
  Close();
  _Args.popInitiativeClose = true;
}

void Pop_LocalNotification::OnOpenSettings() {
  LocalNotificationCtrl::Instance().OpenNotification();
  _Args.clickedNotifi = true;
}

void Pop_LocalNotification::OnAppPause(OnAppPauseArgs& args) {
  // The event comes for pause and resume alike. Only a resume after a tap on the settings button
  // counts, so leaving the game for another reason keeps the pop-up open.
  if (args.isPause || !_Args.clickedNotifi) return;
  auto& notifications = LocalNotificationCtrl::Instance();
  _Args.notifiIsOpen = notifications.IsOpen();
  // The flag limits the bonus to one payment: the first return with notifications allowed adds 3
  // stamina and closes, a later one finds the flag set and only closes.
  if (_Args.notifiIsOpen && !notifications.GetBonusFlag()) {
    notifications.SetBonusFlag();
    PlayerDataCtrl::Instance().AppendHp(3, true);
    _Args.openNotiAndGetBonus = true;
  }
  Close();
}

void Pop_LocalNotification::OnClose() {
  // Read ahead of the base call, so the test below sees the state from before closing and a pop-up
  // that was not open broadcasts nothing.
  const bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  EventCentre::Broadcast(GameEventType::PopNotificationClose, _Args);
  _Args = PopNotificationCloseArgs{};
}

// ---- the desktop's settings page

namespace {
// The desktop device's stored switch, the one the SDK's app utilities read.
constexpr const char* kAllowedKey = ".platform.notifications";
// A switch that was never stored reads as 0, not allowed.
bool Allowed() { return platform::Platform::GetPreferences().GetInt(kAllowedKey, 0) != 0; }
void RaiseAppPause(bool pause) {
  if (Scene* scene = Scene::Current()) scene->Pause(pause);
}
}  // namespace

void NotificationSettingsStandIn::Awake() {
  if (UIButton* button = _Allow.Get())
    button->onClick.Add(Event<>::Listener(this, &NotificationSettingsStandIn::OnAllow));
  if (UIButton* button = _Back.Get())
    button->onClick.Add(Event<>::Listener(this, &NotificationSettingsStandIn::OnBack));
}

// The app leaves the foreground once the page is up, not inside the tap that opened it.
void NotificationSettingsStandIn::Start() {
  // Before the game has started no pause is raised, and backgrounded_ stays false so that OnBack
  // raises no resume either.
  if (!EconomyHooks::GameStarted()) return;
  Refresh();
  backgrounded_ = true;
  RaiseAppPause(true);
}

void NotificationSettingsStandIn::OnAllow() {
  platform::Platform::GetPreferences().SetInt(kAllowedKey, Allowed() ? 0 : 1);
  Refresh();
}

void NotificationSettingsStandIn::Refresh() {
  if (Node* on = _AllowOn.Get()) on->SetActive(Allowed());
}

void NotificationSettingsStandIn::OnBack() {
  GetNode()->Destroy();
  // Matches the pause from Start; this resume makes a waiting pop-up read the switch again.
  if (backgrounded_) RaiseAppPause(false);
  backgrounded_ = false;
}

}  // namespace chalk
