#pragma once
// The cloud-backup test screen of the developer menu: pack the data folder, check, upload and download the
// test user's archive, upload a crash-log archive, and see the outcome on one result line. Also the ways
// into the local archives.

#include <string>

#include "account/AccountPops.h"
#include "engine/canvas/widgets/Selectable.h"

namespace chalk {

class CosTest final : public AuthenticationPopBase {
 public:
  // The fixed test user.
  static constexpr const char* kTestUser = "0d6f3c2a9b8e47d1a5c4e3f2b1a09876";
  Ref<Button> Btn_Pack, Btn_HeadData, Btn_PutData, Btn_PutLog, Btn_GetData, Btn_Close;
  Ref<Text> m_Result;
  FIELDS_WITH_BASE(AuthenticationPopBase, Btn_Pack, Btn_HeadData, Btn_PutData, Btn_PutLog, Btn_GetData,
                   Btn_Close, m_Result)

  static CosTest* Open();
  void Start() override;
  void SetResult(const std::string& text);
  const std::string& Result() const { return result_; }

  void Btn_Test() {}
  void Btn_Google() {}
  void Btn_Apple() {}
  void OnPack();
  void OnHeadData();
  void OnPutData();
  void OnPutLog();
  void OnGetData();
  void OnClose();

 private:
  std::string result_;
};

namespace CloudBackupScreens {
CosTest* OpenCloudBackupTest();
void OpenArchiveSave();
void OpenArchiveList();
}  // namespace CloudBackupScreens

}  // namespace chalk
