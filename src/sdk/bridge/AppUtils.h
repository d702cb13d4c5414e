#pragma once
// The publisher's Android plugin, as the SDK calls it: the app utilities object (`AppUtils`), the log
// registration (`AppTools`) and the log interface it calls back (`AndroidLog`), and the engine's current
// activity that many calls take first. On a phone these are the plugin's classes; on the desktop stand-ins
// that answer for real (the project's package and version, dialogs whose answers come back as plugin messages
// on a later frame, the browser, the clipboard, the data folder). A test puts its own plugin object in
// `AndroidJavaClassMgr::appUtils`.

#include <cstdint>
#include <memory>
#include <string>

namespace chalk {

// An Android context as the plugin receives it: the current activity, or the application object.
class AndroidContext {
 public:
  virtual ~AndroidContext() = default;
  virtual std::string getPackageName() = 0;
};

// The engine's player class: it knows the activity in front.
class AndroidPlayer {
 public:
  static AndroidContext& currentActivity();
};

// The interface through which the plugin hands its log lines to the game.
class AndroidLog {
 public:
  virtual ~AndroidLog() = default;
  virtual void ShowLog(const std::string& str) = 0;
};

// The plugin's log hub.
class AppTools {
 public:
  // Registers the game's log receiver; the plugin's later lines go to it.
  static void regLog(std::shared_ptr<AndroidLog> log);
  // A line of the plugin's own, to the registered receiver (dropped while none is registered).
  static void Write(const std::string& text);
};

class AppUtils {
 public:
  virtual ~AppUtils() = default;
  // The Android application object.
  static AndroidContext* getCurApplication();

  virtual std::string packageName(AndroidContext& activity) = 0;
  virtual std::string appVer(AndroidContext& activity) = 0;
  virtual std::string versionCode(AndroidContext& activity) = 0;  // an integer as decimal text
  virtual void showProgressDialog(const std::string& title, const std::string& message) = 0;
  virtual void hideProgressDialog() = 0;
  // The answer ("1" or "2") comes back as the message AlertCallBack to "L_SDK".
  virtual void ShowAlert(AndroidContext& activity, const std::string& title, const std::string& message,
                         const std::string& one, const std::string& two) = 0;
  // Consent comes back as the message PrivacyCall to "L_SDK".
  virtual void ShowPrivacyDialog(const std::string& title, const std::string& content,
                                 const std::string& protocol, const std::string& button) = 0;
  virtual void ShowWeb(const std::string& address) = 0;
  virtual bool IsNotificationOpen(AndroidContext& activity) = 0;
  virtual void OpenNotificationSetting(AndroidContext& activity) = 0;
  virtual void requestPermissions(const std::string& permissions) = 0;
  virtual std::string GetUUID() = 0;
  virtual std::string GetInternalPath(AndroidContext& activity) = 0;
  virtual void CopyTextToClipboard(AndroidContext& activity, const std::string& text) = 0;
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
};

// The plugin object of this build: the desktop stand-in.
std::unique_ptr<AppUtils> MakeAppUtils();

}  // namespace chalk
