// The hot update's entry in the developer menu.
#include "assets/BundleUpdateManager.h"
#include "devtools/gui/DevGUI.h"

namespace chalk {
namespace {

using HotUpdate::BundleUpdateManager;
using HotUpdate::BundleUpdateProgressHelper;

class BundleUpdateDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "资源"; }
  void Init() override {
    AddDelegateButtonWithLabel(
        "热更新",
        [] {
          auto* manager = BundleUpdateManager::Existing();
          if (!manager) return std::string("热更新: 未开始");
          return "热更新: " + BundleUpdateProgressHelper::Convert(manager->helper.progress) +
                 (manager->isComplete ? " (完成)" : "");
        },
        [] { BundleUpdateManager::Instance().StartUpdate(); });
  }
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::BundleUpdateDevButtons);
