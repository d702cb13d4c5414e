#pragma once
// The publisher's Android plugin object, as the SDK calls it. On a phone it is the plugin class; on the
// desktop a stand-in that answers for real (the project's package and version, dialogs whose answers come
// back as plugin messages on a later frame, the browser, the clipboard, the data folder). Replace it in
// tests.

#include <cstdint>
#include <memory>
#include <string>

namespace chalk {

class AppUtils {
 public:
  virtual ~AppUtils() = default;
  virtual std::string packageName() = 0;
  virtual std::string appVer() = 0;
  virtual std::string versionCode() = 0;  // an integer as decimal text
  virtual void showProgressDialog(const std::string& title, const std::string& message) = 0;
  virtual void hideProgressDialog() = 0;
  // The answer ("1" or "2") comes back as the message AlertCallBack to "L_SDK".
  virtual void ShowAlert(const std::string& title, const std::string& message, const std::string& one,
                         const std::string& two) = 0;
  // Consent comes back as the message PrivacyCall to "L_SDK".
  virtual void ShowPrivacyDialog(const std::string& title, const std::string& content,
                                 const std::string& protocol, const std::string& button) = 0;
  virtual void ShowWeb(const std::string& address) = 0;
  virtual bool IsNotificationOpen() = 0;
  virtual void OpenNotificationSetting() = 0;
  virtual void requestPermissions(const std::string& permissions) = 0;
  virtual std::string GetUUID() = 0;
  virtual std::string GetInternalPath() = 0;
  virtual void CopyTextToClipboard(const std::string& text) = 0;
  virtual void InitSelfCrash() = 0;
  virtual void TestCrash() = 0;
  virtual std::string getPermisions() = 0;
  virtual void exitGame() = 0;
  virtual void reStart() = 0;
  virtual std::string getInternalFreeSpace() = 0;
  virtual std::string getIMEI() = 0;
  virtual std::string getAndroidID() = 0;
  virtual bool isAppInstalled(const std::string& packageName) = 0;
  virtual int64_t getStartTime() = 0;

  static void Install(std::unique_ptr<AppUtils> utils);
  // The installed plugin object; the desktop stand-in when none was installed.
  static AppUtils& Get();
};

// The desktop stand-in.
std::unique_ptr<AppUtils> MakeDesktopAppUtils();

}  // namespace chalk
