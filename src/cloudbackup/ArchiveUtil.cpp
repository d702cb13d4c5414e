#include "cloudbackup/ArchiveUtil.h"

#include <filesystem>

#include <fmt/format.h>

#include "account/Authentication_Flow.h"
#include "core/saves/LocalDataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/files/ZipHelper.h"
#include "sdk/storage/KvData.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"

namespace chalk {

REGISTER_COMPONENT(Pop_ArchivListItem);
REGISTER_COMPONENT(Pop_ArchivList);
REGISTER_COMPONENT(Pop_ArchivName);

namespace {

namespace fs = std::filesystem;

fs::path Persistent() { return fs::path(LumoraCore::FileUtil::PersistentPath()); }

// The desktop's archive plugin: a folder of copies beside the preferences, each hand-over confirmed on a
// later frame.
class DesktopUserFile final : public UserFilePlugin {
 public:
  void init(const std::string&) override {}
  bool CheckPermissions() override { return true; }
  void BakArchiv(const std::string& path) override {
    std::error_code ec;
    fs::create_directories(Store(), ec);
    fs::copy_file(path, Store() / fs::path(path).filename(), fs::copy_options::overwrite_existing, ec);
    Later(ec ? "存档交给 UserFile 失败（桌面替身）" : "存档已交给 UserFile（桌面替身）");
  }
  std::string GetArchivList() override {
    std::string list;
    std::error_code ec;
    if (!fs::is_directory(Store(), ec)) return list;
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(Store(), ec))
      if (entry.path().extension() == ".zip") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) list += (list.empty() ? "" : ",") + path;
    return list;
  }
  void DelArchiv(const std::string& path) override {
    std::error_code ec;
    if (fs::path(path).parent_path() == Store()) fs::remove(path, ec);
    Later("存档已删除（桌面替身）");
  }
  void RecoverArchiv(const std::string&) override { Later("UserFile 开始恢复存档（桌面替身）"); }

 private:
  static fs::path Store() { return Persistent() / ".platform" / "archives"; }
  static void Later(const std::string& toast) {
    SdkMainQueue().Post([toast] { Authentication_Flow::ShowMsg(toast); });
  }
};

}  // namespace

std::unique_ptr<UserFilePlugin>& UserFilePlugin::Installed() {
  static std::unique_ptr<UserFilePlugin> plugin;
  if (!plugin) plugin = std::make_unique<DesktopUserFile>();
  return plugin;
}

const std::vector<std::string>& ArchiveUtil::Excluded() {
  static const std::vector<std::string> folders = {"zip", ".platform", ".engine", ".runtime", ".adsdk"};
  return folders;
}

UserFilePlugin* ArchiveUtil::GetClass() {
  static bool made = false;
  UserFilePlugin* plugin = UserFilePlugin::Installed().get();
  if (!made) {
    made = true;
    Log::i(fmt::format("==={}init", javaClass));
    try {
      plugin->init("");
    } catch (const std::exception& error) {
      Log::e(fmt::format("{}{}", javaClass, error.what()));
    }
  }
  return plugin;
}

bool ArchiveUtil::CheckPermissions() {
  if (!AndroidJavaClassMgr::IsAndroid()) return true;
  return GetClass()->CheckPermissions();
}

std::string ArchiveUtil::ZipFolder() { return (Persistent() / "zip").string(); }

std::string ArchiveUtil::NowName() {
  const DateTime utc = DateTimeExtension::UtcOf(L_SDK::Tools::GetNowTimeStamp());
  return fmt::format("{:04}-{:02}-{:02}-{:02}-{:02}-{:02}", utc.year, utc.month, utc.day, utc.hour,
                     utc.minute, utc.second);
}

std::string ArchiveUtil::ArchiveName(const std::string& saveName) {
  if (saveName.empty()) return NowName();
  // The name becomes a file name and an entry of a comma-separated list: no folder and no separator in it.
  std::string name = saveName;
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ',') c = '_';
  if (name == "." || name == "..") name = "_";
  return name;
}

void ArchiveUtil::BakArchiv(const std::string& saveName, const std::function<void(bool)>& done) {
  if (!AndroidJavaClassMgr::IsAndroid()) return;
  Log::i("===CallStatic->BakArchiv");
  if (!CheckPermissions()) return;
  const std::string name = ArchiveName(saveName);
  std::error_code ec;
  fs::create_directories(ZipFolder(), ec);
  const std::string archive = (fs::path(ZipFolder()) / (name + ".zip")).string();
  L_SDK::ZipHelper::AsyncZip(
      Persistent().string(), archive,
      [archive, done](bool success) {
        if (!success) {
          // A partial archive is no backup: it goes, and the plugin never hears of it.
          Log::e("ArchiveUtil", "zipping the data folder failed; no archive was made");
          std::error_code ignored;
          fs::remove(archive, ignored);
          if (done) done(false);
          return;
        }
        GetClass()->BakArchiv(archive);
        if (done) done(true);
      },
      Excluded());
}

std::vector<std::string> ArchiveUtil::GetArchivList() {
  if (!AndroidJavaClassMgr::IsAndroid()) return {"1", "2", "3"};
  Log::i("===CallStatic->GetArchivList");
  if (!CheckPermissions()) return {};
  const std::string text = GetClass()->GetArchivList();
  if (text.empty()) return {};
  std::vector<std::string> entries;
  size_t start = 0;
  for (size_t at = text.find(',');; at = text.find(',', start)) {
    entries.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return entries;
}

void ArchiveUtil::DelArchiv(const std::string& filePath) {
  if (!AndroidJavaClassMgr::IsAndroid()) return;
  Log::i("===CallStatic->DelArchiv");
  GetClass()->DelArchiv(filePath);
}

void ArchiveUtil::RecoverArchiv(const std::string& filePath, const std::function<void(bool)>& done) {
  if (!AndroidJavaClassMgr::IsAndroid()) return;
  Log::i("===CallStatic->RecoverArchiv");
  GetClass()->RecoverArchiv(filePath);
  // Unpacked beside the archives first: the data folder changes only once the whole archive came out.
  const fs::path staging = fs::path(ZipFolder()) / "restore-staging";
  std::error_code ec;
  fs::remove_all(staging, ec);
  L_SDK::ZipHelper::AsyncUnZip(
      filePath, staging.string(),
      [staging, done](bool success, const std::string& error) {
        std::error_code ignored;
        if (success) {
          try {
            const fs::path persistent = Persistent();
            const fs::path lumora = persistent / "lumora";
            if (fs::is_directory(lumora))
              for (const auto& entry : fs::directory_iterator(lumora)) fs::remove_all(entry.path());
            fs::copy(staging, persistent, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
          } catch (const std::exception& copyError) {
            success = false;
            Log::e("ArchiveUtil", std::string("restoring the archive failed: ") + copyError.what());
          }
        }
        fs::remove_all(staging, ignored);
        if (!success) {
          Log::e("存档解压失败!" + (error.empty() ? std::string() : " " + error));
          // Nothing was replaced: the store writes again and its database reopens.
          KvDataConfig::saveType = static_cast<int>(KvDataSaveType::Default);
          KvData::Open();
          if (done) done(false);
          return;
        }
        // Until the app has quit, nothing may write over what was restored: not the profile, not the save
        // documents (their quit save and their backup timer), not the key-value store.
        UserData::holdWrites = true;
        LocalDataManager::RefuseSave = true;
        KvDataConfig::saveType = static_cast<int>(KvDataSaveType::NotSave);
        if (done) done(true);
        if (ArchiveUtil::exitGame)
          ArchiveUtil::exitGame();
        else
          L_SDK::Tools::ExitGame();
      },
      "");
}

std::string ArchiveUtil::DurationText(int64_t seconds) {
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60,
                secs = seconds % 60;
  if (days >= 1) return fmt::format("{0}天{1}时", days, hours);
  if (seconds >= 3600) return fmt::format("{0}时{1}分", seconds / 3600, minutes);
  if (seconds >= 60) return fmt::format("{0}分{1}秒", seconds / 60, secs);
  return fmt::format("{0}秒", secs);
}

// ---- the list pop-up

void Pop_ArchivListItem::SetData(const std::string& name) {
  fullPath = name;
  if (Text* label = m_ArchivName.Get()) {
    label->localize = false;
    label->SetText(fs::path(name).stem().string());
  }
}

void Pop_ArchivListItem::Start() {
  if (Button* b = Btn_DelArchiv.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_ArchivListItem::OnDel));
  if (Button* b = Btn_RecoveryArchiv.Get())
    b->onClick.Add(Event<>::Listener(this, &Pop_ArchivListItem::OnRecover));
}

void Pop_ArchivListItem::OnDel() {
  ArchiveUtil::DelArchiv(fullPath);
  GetNode()->Destroy();
}

void Pop_ArchivListItem::OnRecover() {
  KvDataConfig::saveType = static_cast<int>(KvDataSaveType::NotSave);
  SqlMgr::Instance().Clear();
  ArchiveUtil::RecoverArchiv(fullPath);
}

Pop_ArchivList* Pop_ArchivList::Open() {
  if (!ArchiveUtil::CheckPermissions()) return nullptr;
  auto* pop = OpenBuiltinPopOf<Pop_ArchivList>("Pop_ArchivList", true);
  if (pop) pop->Fill();
  return pop;
}

void Pop_ArchivList::Start() {
  if (Button* b = Btn_Close.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_ArchivList::OnClose));
  ShowAnim();
}

void Pop_ArchivList::Fill() {
  Node* cell = m_CellObj.Get();
  if (!cell) return;
  cell->SetActive(false);
  for (const std::string& entry : ArchiveUtil::GetArchivList()) {
    if (entry.empty()) continue;
    Node* item = CloneNode(*cell, m_Content.Get());
    if (!item) continue;
    item->SetActive(true);
    if (auto* row = item->GetComponent<Pop_ArchivListItem>()) row->SetData(entry);
  }
}

void Pop_ArchivList::OnClose() { Authentication_Flow::RemoveChild(GetNode()); }

// ---- the save pop-up

Pop_ArchivName* Pop_ArchivName::Open() {
  if (!ArchiveUtil::CheckPermissions()) return nullptr;
  return OpenBuiltinPopOf<Pop_ArchivName>("Pop_ArchivName", true);
}

void Pop_ArchivName::Start() {
  if (Button* b = Btn_Save.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_ArchivName::OnSave));
  if (Button* b = Btn_Close.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_ArchivName::OnClose));
  if (Button* b = Btn_QuickName1.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_ArchivName::OnQuickName));
  ShowAnim();
}

void Pop_ArchivName::OnSave() {
  const std::string typed = m_EnterName ? m_EnterName->GetText() : std::string();
  ArchiveUtil::BakArchiv(typed.empty() ? ArchiveUtil::NowName() : typed);
  OnClose();
}

void Pop_ArchivName::OnClose() { Authentication_Flow::RemoveChild(GetNode()); }

void Pop_ArchivName::OnQuickName() {
  if (InputField* field = m_EnterName.Get())
    field->SetText("总游戏时长_" + ArchiveUtil::DurationText(UserData::GetData().gameTotalTime));
}

}  // namespace chalk
