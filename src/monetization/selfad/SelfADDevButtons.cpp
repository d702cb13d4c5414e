// Self-promotion in the developer menu: the request that shows the pop-up when an entry names this app.
#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevMenu.h"
#include "monetization/selfad/SelfADRequest.h"

namespace chalk {
namespace {

class SelfADDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "推广与支付"; }
  int index() const override { return 40; }
  void Init() override {
    AddDelegateButton("自家推广", [] {
      DevMenu::SetOpen(false);
      SelfADRequest::Init();
    });
  }
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::SelfADDevButtons);
