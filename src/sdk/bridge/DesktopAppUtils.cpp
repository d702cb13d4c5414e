// The desktop stand-in of the publisher's plugin: real answers from the platform layer.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/template/Prefab.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/UrlOpener.h"
#include "platform/desktop/DesktopDialogs.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/bridge/AppUtils.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/settings/BuildSetting.h"

namespace chalk {

namespace {

constexpr const char* kNotificationsKey = ".platform.notifications";
// Both keys name values in the stored preferences, so renaming this one would make GetUUID find
// nothing and hand out a new identifier to an existing installation.
constexpr const char* kUuidKey = ".platform.uuid";

// Linux separates the entries of this file with NUL bytes, so reading up to each '\0' restores the
// arguments even when they hold spaces or are empty. If the file cannot be opened the result is
// empty, and RestartAtExit then does nothing.
std::vector<std::string> OwnCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string each;
  while (std::getline(in, each, '\0')) args.push_back(each);
  return args;
}

// Null until a restart is asked for, so it also tells reStart whether the exit handler is
// registered. The vector is never deleted, because RestartAtExit reads it while the process is
// already shutting down.
std::vector<std::string>* g_restartArgs = nullptr;

// Runs as an atexit handler and replaces the process with a new run of the same program and
// arguments. When execv succeeds it does not return; when it fails, the handler returns and the
// exit goes on.
void RestartAtExit() {
  if (!g_restartArgs || g_restartArgs->empty()) return;
  std::vector<char*> argv;
  for (auto& arg : *g_restartArgs) argv.push_back(arg.data());
  // execv finds the end of the argument list by this null pointer. The other pointers borrow the
  // strings in g_restartArgs, which outlive the call.
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
}

// The desktop's one activity, which is also the application: the game's window.
class DesktopActivity final : public AndroidContext {
 public:
  std::string getPackageName() override { return platform::Platform::GetDevice().PackageName(); }
};

// One object serves as both activity and application, so currentActivity and getCurApplication
// return the same address. It is built on first use, which avoids depending on the order of static
// initialisation.
DesktopActivity& TheActivity() {
  static DesktopActivity activity;
  return activity;
}

// Empty until AppTools::regLog fills it; until then AppTools::Write drops its text.
std::shared_ptr<AndroidLog>& RegisteredLog() {
  static std::shared_ptr<AndroidLog> log;
  return log;
}

class DesktopAppUtils final : public AppUtils {
 public:
  std::string packageName(AndroidContext& activity) override { return activity.getPackageName(); }
  std::string appVer(AndroidContext&) override { return platform::Platform::GetDevice().VersionName(); }
  std::string versionCode(AndroidContext&) override {
    return std::to_string(platform::Platform::GetDevice().VersionCode());
  }
  void showProgressDialog(const std::string& title, const std::string& message) override {
    AppTools::Write(fmt::format("progress dialog: {} {}", title, message));
  }
  void hideProgressDialog() override { AppTools::Write("progress dialog hidden"); }
  // The dialog's result comes back as a return value and is passed on as decimal text in a
  // message, so the game gets its answer the same way as from a plugin that calls back. The
  // message is sent whichever button was pressed.
  void ShowAlert(AndroidContext&, const std::string& title, const std::string& message,
                 const std::string& one, const std::string& two) override {
    const int pressed = platform::ShowDesktopAlert(title, message, one, two);
    SendNativeMessage("L_SDK", "AlertCallBack", std::to_string(pressed));
  }
  void ShowPrivacyDialog(const std::string& title, const std::string& content, const std::string& protocol,
                         const std::string& button) override {
    const int pressed = platform::ShowDesktopAlert(title, content + "\n\n" + protocol, button, "");
    // Only button 1, the single labelled one, counts as consent. Any other result sends no
    // message, so the game hears nothing from this call.
    if (pressed == 1) SendNativeMessage("L_SDK", "PrivacyCall", "1");
  }
  void ShowWeb(const std::string& address) override { platform::Platform::GetUrlOpener().Open(address); }
  // A fresh installation has notifications not allowed, as a phone asks first.
  bool IsNotificationOpen(AndroidContext&) override {
    return platform::Platform::GetPreferences().GetInt(kNotificationsKey, 0) != 0;
  }
  void OpenNotificationSetting(AndroidContext&) override {
    // The desktop's settings page is a stand-in screen with the switch (it sends the game to the background
    // and back); without its template, opening the page turns notifications on.
    const Prefab* page = Assets::Instance().FindPrefab("StandIn_NotificationSettings");
    // Both the template and a current canvas are needed to show the page. If either is missing,
    // control falls through to setting the switch directly.
    if (Canvas* canvas = Canvas::Current(); page && canvas) {
      page->Instantiate(canvas->Root());
      return;
    }
    platform::Platform::GetPreferences().SetInt(kNotificationsKey, 1);
  }
  // Only writes a log line: no dialog appears and no message goes back to the game.
  void requestPermissions(const std::string& permissions) override {
    AppTools::Write("permissions granted: " + permissions);
  }
  // Creates the identifier on the first call and stores it, so later calls and later runs return
  // the same text.
  std::string GetUUID() override {
    auto& prefs = platform::Platform::GetPreferences();
    std::string id = prefs.GetText(kUuidKey);
    if (id.empty()) {
      std::string bytes(16, '\0');
      platform::Platform::GetRandom().FillSecure(bytes.data(), bytes.size());
      std::string hex = crypto::HexEncode(bytes);
      // Sixteen bytes give 32 hex digits, cut into groups of 8, 4, 4, 4 and 12; the last substr
      // takes everything from digit 20 on.
      id = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
      prefs.SetText(kUuidKey, id);
    }
    return id;
  }
  // Creates the folder on demand. A folder that already exists is no error, so an empty result
  // means that it could not be created.
  std::string GetInternalPath(AndroidContext&) override {
    auto path = platform::Platform::GetFileSystem().DataDir() / ".platform" / "internal";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return ec ? std::string() : path.string();
  }
  void CopyTextToClipboard(AndroidContext&, const std::string& text) override {
    platform::SetDesktopClipboard(text);
  }
  // A crash is the desktop's own report: the process's core dump and the log.
  void InitSelfCrash() override { AppTools::Write("crash handler ready"); }
  // A developer build really crashes, as the phone does; a player's build only notes the request.
  void TestCrash() override {
    if (!BuildSetting::IsDB()) {
      AppTools::Write("test crash asked outside a developer build");
      return;
    }
    spdlog::error("test crash asked: aborting");
    // abort skips the atexit handlers, so a restart that reStart has already prepared does not
    // happen after this.
    std::abort();
  }
  std::string getPermisions() override { return ""; }
  // With an engine running this only asks it to quit and returns to the caller; without one,
  // std::exit ends the process here and does not return.
  void exitGame() override {
    if (Engine* engine = Engine::Current())
      engine->RequestQuit();
    else
      std::exit(0);
  }
  // The arguments are captured and the handler registered on the first call only, as a second
  // registration would be pointless. The new run begins in RestartAtExit, so the process has to
  // end through a normal exit. Once registered, the handler acts on any later normal exit too.
  void reStart() override {
    if (!g_restartArgs) {
      g_restartArgs = new std::vector<std::string>(OwnCommandLine());
      std::atexit(RestartAtExit);
    }
    exitGame();
  }
  std::string getInternalFreeSpace() override {
    std::error_code ec;
    auto space = std::filesystem::space(platform::Platform::GetFileSystem().DataDir(), ec);
    if (ec) return "0";
    // Whole megabytes, rounded down: 1,572,864 available bytes give "1". A failed query has
    // already returned "0".
    return std::to_string(space.available / (1024 * 1024));  // megabytes
  }
  std::string getIMEI() override { return ""; }
  std::string getAndroidID() override { return platform::Platform::GetDevice().DeviceId(); }
  bool isAppInstalled(const std::string& name) override {
    return name == platform::Platform::GetDevice().PackageName();
  }
  int64_t getStartTime() override {
    const auto& clock = platform::Platform::GetClock();
    // The launch instant in Unix milliseconds: the current time less the running time, so
    // 1700000012.75 less 12.5 gives 1700000000250. It comes from the device clock and does not
    // follow the agreed network time.
    return static_cast<int64_t>((clock.UnixTime() - clock.RealSinceStart()) * 1000);
  }
};

}  // namespace

AndroidContext& AndroidPlayer::currentActivity() { return TheActivity(); }
AndroidContext* AppUtils::getCurApplication() { return &TheActivity(); }

// Replaces the log registered before; a null pointer turns Write into a no-op again.
void AppTools::regLog(std::shared_ptr<AndroidLog> log) { RegisteredLog() = std::move(log); }
void AppTools::Write(const std::string& text) {
  if (const auto& log = RegisteredLog()) log->ShowLog(text);
}

std::unique_ptr<AppUtils> MakeAppUtils() { return std::make_unique<DesktopAppUtils>(); }

}  // namespace chalk
