// The notifications' entry in the developer menu: the table the device side keeps instead of posting, one
// line a pending notification, read afresh each time the menu draws.
#include "devtools/gui/DevGUI.h"
#include "progression/notification/LocalNotificationCtrl.h"

namespace chalk {
namespace {

class NotificationDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "本地通知"; }
  int index() const override { return 80; }
  void Init() override {
    AddLabel("待发通知", [] {
      std::string lines = LocalNotificationCtrl::DescribePendingNotifications();
      return lines.empty() ? std::string("(无)") : lines;
    });
  }
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::NotificationDevButtons);
