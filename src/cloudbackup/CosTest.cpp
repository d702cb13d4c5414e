#include "cloudbackup/CosTest.h"

#include "account/Authentication_Flow.h"
#include "cloudbackup/ArchiveUtil.h"
#include "cloudbackup/CosMgr.h"
#include "cloudbackup/CosTransfers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "sdk/corelib/FileUtil.h"

namespace chalk {

REGISTER_COMPONENT(CosTest);

namespace {
template <class F>
auto Guarded(CosTest* test, F then) {
  Ref<CosTest> self = test;
  return [self, then](auto result) {
    if (CosTest* live = self.Get()) then(*live, result);
  };
}
}  // namespace

CosTest* CosTest::Open() {
  // The test screen's own configuration; after the start-up's it changes nothing.
  CosMgr::Instance().Init(CosProjectName::inkwell, LumoraCore::FileUtil::PersistentPath() + "/lumora",
                          CosRegionType::CN);
  return OpenBuiltinPopOf<CosTest>("Pop_CosTest", true);
}

void CosTest::Start() {
  const std::pair<Ref<Button>*, void (CosTest::*)()> bindings[] = {
      {&Btn_Pack, &CosTest::OnPack},       {&Btn_HeadData, &CosTest::OnHeadData},
      {&Btn_PutData, &CosTest::OnPutData}, {&Btn_PutLog, &CosTest::OnPutLog},
      {&Btn_GetData, &CosTest::OnGetData}, {&Btn_Close, &CosTest::OnClose}};
  for (const auto& [button, handler] : bindings)
    if (Button* b = button->Get()) b->onClick.Add(Event<>::Listener(this, handler));
  SetResult("—");
  ShowAnim();
}

void CosTest::SetResult(const std::string& text) {
  result_ = text;
  if (Text* line = m_Result.Get()) {
    line->localize = false;
    line->SetText(text);
  }
}

void CosTest::OnPack() {
  SetResult("打包中……");
  CosZipUtil::ZipData(
      Guarded(this, [](CosTest& test, bool ok) { test.SetResult(ok ? "打包成功" : "打包失败"); }), false);
}

void CosTest::OnHeadData() {
  CosMgr::Instance().HeadData(kTestUser,
                              Guarded(this,
                                      [](CosTest& test, std::shared_ptr<CosHeadRet> ret) {
                                        test.SetResult(ret && ret->IsSuc() ? "有云存档" : "没有云存档");
                                      }),
                              true);
}

void CosTest::OnPutData() {
  CosMgr::Instance().PutData(kTestUser,
                             Guarded(this,
                                     [](CosTest& test, std::shared_ptr<CosRet> ret) {
                                       test.SetResult(ret && ret->IsSuc() ? "存档上传成功" : "存档上传失败");
                                     }),
                             true);
}

void CosTest::OnPutLog() {
  CosMgr::Instance().PutLogData(kTestUser, Guarded(this, [](CosTest& test, std::shared_ptr<CosRet> ret) {
                                  test.SetResult(ret && ret->IsSuc() ? "存档上传成功" : "存档上传失败");
                                }));
}

void CosTest::OnGetData() {
  CosMgr::Instance().GetData(
      kTestUser,
      Guarded(this,
              [](CosTest& test, std::shared_ptr<CosRet> ret) {
                if (!ret || !ret->IsSuc()) {
                  test.SetResult("存档下载失败");
                  return;
                }
                test.SetResult("存档下载成功");
                Ref<CosTest> self = &test;
                CosZipUtil::UnZipData(
                    [self](bool ok, const std::string&) {
                      if (CosTest* live = self.Get())
                        live->SetResult(std::string("存档下载成功，恢复") + (ok ? "成功" : "失败"));
                    },
                    true);
              }),
      true);
}

void CosTest::OnClose() { Authentication_Flow::RemoveChild(GetNode()); }

namespace CloudBackupScreens {
CosTest* OpenCloudBackupTest() { return CosTest::Open(); }
void OpenArchiveSave() { Pop_ArchivName::Open(); }
void OpenArchiveList() { Pop_ArchivList::Open(); }
}  // namespace CloudBackupScreens

}  // namespace chalk
