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

namespace chalk {

namespace {

constexpr const char* kNotificationsKey = ".platform.notifications";
constexpr const char* kUuidKey = ".platform.uuid";

std::vector<std::string> OwnCommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string each;
  while (std::getline(in, each, '\0')) args.push_back(each);
  return args;
}

std::vector<std::string>* g_restartArgs = nullptr;

void RestartAtExit() {
  if (!g_restartArgs || g_restartArgs->empty()) return;
  std::vector<char*> argv;
  for (auto& arg : *g_restartArgs) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
}

class DesktopAppUtils final : public AppUtils {
 public:
  std::string packageName() override { return platform::Platform::GetDevice().PackageName(); }
  std::string appVer() override { return platform::Platform::GetDevice().VersionName(); }
  std::string versionCode() override { return std::to_string(platform::Platform::GetDevice().VersionCode()); }
  void showProgressDialog(const std::string& title, const std::string& message) override {
    spdlog::info("[plugin stand-in] progress dialog: {} {}", title, message);
  }
  void hideProgressDialog() override { spdlog::info("[plugin stand-in] progress dialog hidden"); }
  void ShowAlert(const std::string& title, const std::string& message, const std::string& one,
                 const std::string& two) override {
    const int pressed = platform::ShowDesktopAlert(title, message, one, two);
    SendNativeMessage("L_SDK", "AlertCallBack", std::to_string(pressed));
  }
  void ShowPrivacyDialog(const std::string& title, const std::string& content, const std::string& protocol,
                         const std::string& button) override {
    const int pressed = platform::ShowDesktopAlert(title, content + "\n\n" + protocol, button, "");
    if (pressed == 1) SendNativeMessage("L_SDK", "PrivacyCall", "1");
  }
  void ShowWeb(const std::string& address) override { platform::Platform::GetUrlOpener().Open(address); }
  // A fresh installation has notifications not allowed, as a phone asks first.
  bool IsNotificationOpen() override {
    return platform::Platform::GetPreferences().GetInt(kNotificationsKey, 0) != 0;
  }
  void OpenNotificationSetting() override {
    // The desktop's settings page is a stand-in screen with the switch (it sends the game to the background
    // and back); without its template, opening the page turns notifications on.
    const Prefab* page = Assets::Instance().FindPrefab("StandIn_NotificationSettings");
    if (Canvas* canvas = Canvas::Current(); page && canvas) {
      page->Instantiate(canvas->Root());
      return;
    }
    platform::Platform::GetPreferences().SetInt(kNotificationsKey, 1);
  }
  void requestPermissions(const std::string& permissions) override {
    spdlog::info("[plugin stand-in] permissions granted: {}", permissions);
  }
  std::string GetUUID() override {
    auto& prefs = platform::Platform::GetPreferences();
    std::string id = prefs.GetText(kUuidKey);
    if (id.empty()) {
      std::string bytes(16, '\0');
      platform::Platform::GetRandom().FillSecure(bytes.data(), bytes.size());
      std::string hex = crypto::HexEncode(bytes);
      id = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
      prefs.SetText(kUuidKey, id);
    }
    return id;
  }
  std::string GetInternalPath() override {
    auto path = platform::Platform::GetFileSystem().DataDir() / ".platform" / "internal";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return ec ? std::string() : path.string();
  }
  void CopyTextToClipboard(const std::string& text) override { platform::SetDesktopClipboard(text); }
  void InitSelfCrash() override { spdlog::info("[plugin stand-in] crash handler ready"); }
  void TestCrash() override {
    spdlog::info("[plugin stand-in] test crash asked; the desktop does not crash");
  }
  std::string getPermisions() override { return ""; }
  void exitGame() override {
    if (Engine* engine = Engine::Current())
      engine->RequestQuit();
    else
      std::exit(0);
  }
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
    return std::to_string(space.available / (1024 * 1024));  // megabytes
  }
  std::string getIMEI() override { return ""; }
  std::string getAndroidID() override { return platform::Platform::GetDevice().DeviceId(); }
  bool isAppInstalled(const std::string& name) override {
    return name == platform::Platform::GetDevice().PackageName();
  }
  int64_t getStartTime() override {
    const auto& clock = platform::Platform::GetClock();
    return static_cast<int64_t>((clock.UnixTime() - clock.RealSinceStart()) * 1000);
  }
};

std::unique_ptr<AppUtils>& Installed() {
  static std::unique_ptr<AppUtils> utils;
  return utils;
}

}  // namespace

void AppUtils::Install(std::unique_ptr<AppUtils> utils) { Installed() = std::move(utils); }
AppUtils& AppUtils::Get() {
  if (!Installed()) Installed() = MakeDesktopAppUtils();
  return *Installed();
}
std::unique_ptr<AppUtils> MakeDesktopAppUtils() { return std::make_unique<DesktopAppUtils>(); }

}  // namespace chalk
