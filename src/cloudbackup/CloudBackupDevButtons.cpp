// The cloud backup's entries in the developer menu: the test screen and the local archives.
#include "cloudbackup/CosMgr.h"
#include "cloudbackup/CosTest.h"
#include "devtools/gui/DevGUI.h"

namespace chalk {
namespace {

class CloudBackupDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "云存档"; }
  int index() const override { return 61; }
  void Init() override {
    AddDelegateButton("云存档测试", [] { CloudBackupScreens::OpenCloudBackupTest(); });
    // The start leaves the backup's check alone; it is asked here.
    AddDelegateButton("云存档检查", [] { CosMgr::CosCI(); });
    AddDelegateButton("本地存档/保存", &CloudBackupScreens::OpenArchiveSave);
    AddDelegateButton("本地存档/列表", &CloudBackupScreens::OpenArchiveList);
  }
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::CloudBackupDevButtons);
