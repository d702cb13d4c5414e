#pragma once
// The pop-up that asks the player to allow notifications in the device settings. Coming back with them
// allowed pays a one-time bonus of 3 stamina; either way the pop-up then closes.

#include "core/events/EventCentre.h"
#include "engine/canvas/Text.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class Pop_LocalNotification : public PopWindowBase {
 public:
  Ref<UIButton> _OpenNotification, _Close;
  Ref<Text> _Intro1, _Intro2, _Bonus;
  FIELDS_WITH_BASE(PopWindowBase, _OpenNotification, _Close, _Intro1, _Intro2, _Bonus)
  PopNotificationCloseArgs _Args;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCloseClick();
  void OnOpenSettings();
  void OnAppPause(OnAppPauseArgs& args);
};

// The desktop's stand-in for the device's notification settings of the app: a switch and a way back. The
// game goes to the background while it shows, as it would on a phone.
class NotificationSettingsStandIn : public Component {
 public:
  Ref<UIButton> _Allow, _Back;
  Ref<Node> _AllowOn;
  FIELDS(_Allow, _Back, _AllowOn)
  void Awake() override;
  void Start() override;

 private:
  void OnAllow();
  void OnBack();
  void Refresh();
  bool backgrounded_ = false;
};

}  // namespace chalk
