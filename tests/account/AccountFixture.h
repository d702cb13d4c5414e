#pragma once
// The SDK on a fresh data folder with the publisher's endpoints on loopback, a canvas for the compliance
// host, and the app's own templates and fonts, for the account and cloud-backup tests.

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "PublisherServer.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/render/RenderDevice.h"
#include "engine/text/Font.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/SdkFixture.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/tools/Tools.h"

namespace chalk::test {

class AccountFixture : public SdkFixture {
 protected:
  void SetUp() override { Start({}); }
  void Start(const publisher::ServerOptions& options, const std::string& extraSettings = "") {
    server = std::make_unique<publisher::PublisherServer>(options);
    ASSERT_TRUE(server->Start());
    std::string settings = server->SettingsJson();
    if (!extraSettings.empty()) settings = Merge(settings, extraSettings);
    Install(settings, unixTime);
    GetServerTime::DataStandardTime();
    Assets::Instance().Mount((std::filesystem::path(CHALK_BUNDLE_DIR) / "resources.zip").string(),
                             "resources");
    canvas.reset();
    canvas = std::make_unique<Canvas>(*scene, device);
    if (!Text::Fonts().Find("ui"))
      if (auto bytes = Assets::Instance().ReadFile("resources", "fonts/NotoSansCJK-Bold.ttc"))
        Text::Fonts().Add("ui",
                          Font::Load(std::vector<uint8_t>(bytes->begin(), bytes->end()), "Noto Sans CJK SC"));
  }
  void TearDown() override {
    if (server) server->Stop();
  }
  // The server's settings with `extra` laid over them, installed afresh on the same data folder.
  void Reinstall(const std::string& extra) {
    Install(Merge(server->SettingsJson(), extra), unixTime);
    GetServerTime::DataStandardTime();
  }
  // The settings JSON with the members of `extra` laid over it (one level deep per object).
  static std::string Merge(const std::string& base, const std::string& extra);
  // Frames with the queue drained, a little real time apart, until `done` or about 15 s.
  template <class Done>
  bool Pump(Done done) {
    for (int i = 0; i < 3000; ++i) {
      SdkMainQueue().Drain();
      Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  std::string Url(const std::string& path) const { return server->BaseUrl() + path; }

  double unixTime = 1700000000;
  std::unique_ptr<publisher::PublisherServer> server;
  NullRenderDevice device{{1136, 640}};
  std::unique_ptr<Canvas> canvas;
};

}  // namespace chalk::test
