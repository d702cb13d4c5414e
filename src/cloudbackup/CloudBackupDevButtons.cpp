// Cloud backup and the local archives in the developer menu.
#include "cloudbackup/CosTest.h"
#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevMenu.h"

namespace chalk {
namespace {

class CloudBackupDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "云存档"; }
  int index() const override { return 30; }
  void Init() override {
    AddDelegateButton("云存档测试", [] {
      DevMenu::SetOpen(false);
      CloudBackupScreens::OpenCloudBackupTest();
    });
    AddDelegateButton("本地存档/保存存档", [] {
      DevMenu::SetOpen(false);
      CloudBackupScreens::OpenArchiveSave();
    });
    AddDelegateButton("本地存档/存档列表", [] {
      DevMenu::SetOpen(false);
      CloudBackupScreens::OpenArchiveList();
    });
  }
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::CloudBackupDevButtons);
