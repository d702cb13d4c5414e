#pragma once
// Local archives: named snapshots of the app's whole persistent data folder, zipped and handed to the
// publisher's archive plugin class ("com.lumora.archive.UserFile"), which stores, lists, deletes and
// recovers them. A restore unpacks to a staging folder first and replaces the SDK's data only when the
// archive proved whole; afterwards nothing may write over the restored files before the app quits.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/AccountPops.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/canvas/widgets/Selectable.h"

namespace chalk {

// What the plugin class offers. The desktop stand-in keeps its archives under ".platform/archives" and
// confirms each hand-over on a later frame.
class UserFilePlugin {
 public:
  virtual ~UserFilePlugin() = default;
  virtual void init(const std::string& text) = 0;
  virtual bool CheckPermissions() = 0;
  virtual void BakArchiv(const std::string& path) = 0;
  virtual std::string GetArchivList() = 0;
  virtual void DelArchiv(const std::string& path) = 0;
  virtual void RecoverArchiv(const std::string& path) = 0;
  static std::unique_ptr<UserFilePlugin>& Installed();
};

class ArchiveUtil {
 public:
  static constexpr const char* javaClass = "com.lumora.archive.UserFile";
  // Folders a snapshot leaves out: the archives themselves and those of the platform, the runtime and the
  // ad SDK.
  static const std::vector<std::string>& Excluded();

  static UserFilePlugin* GetClass();
  static bool CheckPermissions();
  // `done`, for the developer screen and tests, hears whether an archive was handed on.
  static void BakArchiv(const std::string& saveName, const std::function<void(bool)>& done = nullptr);
  static std::vector<std::string> GetArchivList();
  static void DelArchiv(const std::string& filePath);
  static void RecoverArchiv(const std::string& filePath, const std::function<void(bool)>& done = nullptr);

  // The typed name with "/", "\" and "," made "_"; the SDK time in UTC when empty.
  static std::string ArchiveName(const std::string& saveName);
  static std::string NowName();
  static std::string ZipFolder();
  // "总游戏时长_" and the play time as days and hours, hours and minutes, minutes and seconds, or seconds.
  static std::string DurationText(int64_t seconds);
  // How a finished restore ends the app (the SDK's quit; tests put their own).
  static inline void (*exitGame)() = nullptr;
};

class Pop_ArchivListItem final : public Component {
 public:
  Ref<Text> m_ArchivName;
  Ref<Button> Btn_DelArchiv, Btn_RecoveryArchiv;
  FIELDS(m_ArchivName, Btn_DelArchiv, Btn_RecoveryArchiv)
  std::string fullPath;
  void SetData(const std::string& name);
  void Start() override;
  void OnDel();
  void OnRecover();
};

class Pop_ArchivList final : public AuthenticationPopBase {
 public:
  Ref<Node> m_CellObj, m_Content;
  Ref<Button> Btn_Close;
  FIELDS_WITH_BASE(AuthenticationPopBase, m_CellObj, m_Content, Btn_Close)
  static Pop_ArchivList* Open();
  void Start() override;
  void OnClose();
  void Fill();
};

class Pop_ArchivName final : public AuthenticationPopBase {
 public:
  Ref<InputField> m_EnterName;
  Ref<Button> Btn_Save, Btn_Close, Btn_QuickName1;
  FIELDS_WITH_BASE(AuthenticationPopBase, m_EnterName, Btn_Save, Btn_Close, Btn_QuickName1)
  static Pop_ArchivName* Open();
  void Start() override;
  void OnSave();
  void OnClose();
  void OnQuickName();
};

}  // namespace chalk
