// Bundles from the download cache and the network, and the version check, against the publisher's server on
// loopback.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "PublisherServer.h"
#include "assets/AssetConfig.h"
#include "assets/AssetRequest.h"
#include "assets/BundleManager.h"
#include "core/game/GameManager.h"
#include "engine/core/Scene.h"
#include "platform/Device.h"
#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/TempDir.h"
#include "platform/desktop/DesktopPlatform.h"
#include "support/LogGuard.h"
#include "ui/links/Links.h"

using namespace chalk;
namespace fs = std::filesystem;

namespace {

// Loads one bundle, "prefabs", through the remote path and checks what reaches the download cache,
// the recorded md5 and the server's request counts. A test names the expected md5, puts a file on
// the server, calls Load and compares all three. The cached file and its recorded md5 must change
// together, since the md5 decides whether the cache is current. The last test pumps the version
// check in the same way.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr const char* kOldMd5 = "0123456789abcdef0123456789abcdef";
constexpr const char* kNewMd5 = "fedcba9876543210fedcba9876543210";

class Remote : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // The settings file carries the server's own values, so the server has to be running before it
    // is written and the platform is installed.
    std::ofstream(folder / "settings.json") << server.SettingsJson();
    platform::Options options;
    options.dataDir = folder / "data";
    options.settingsFile = folder / "settings.json";
    ASSERT_EQ(platform::InstallDesktopPlatform(options), std::nullopt);
    AssetUtility::streamingOverride = CHALK_BUNDLE_DIR;
    AssetConfig::requestType = AssetRequestEnum::Remote;
    AssetConfig::cdnUrl_AppRemote = server.BaseUrl();
    bundle = ReadFile(fs::path(CHALK_BUNDLE_DIR) / "prefabs.zip");
    ASSERT_FALSE(bundle.empty());
  }
  void TearDown() override {
    // The request type is static and would otherwise stay remote for tests that follow in the same
    // process.
    AssetConfig::requestType = AssetRequestEnum::Builtin;
    platform::Platform::Shutdown();
    server.Stop();
  }
  // The expected md5 of "prefabs", as the md5 map names it; an empty one names no version.
  void Expect(const std::string& md5) {
    // With an md5 the map turns "prefabs" into "prefabs_" plus that md5, the name that is also
    // requested from the server. With empty text the map holds nothing and the plain name is used.
    AssetConfig::abmd5Text = md5.empty() ? "" : "prefabs_" + md5;
    AssetConfig::Parse();
  }
  std::string RemotePath(const std::string& md5) const {
    return "/StreamingAssets/" + platform::Platform::GetDevice().PlatformName() + "/prefabs" +
           (md5.empty() ? "" : "_" + md5);
  }
  // Loads "prefabs" afresh; true when it ended with the bundle.
  bool Load() {
    // A bundle still loaded would answer at once, without touching the cache or the network.
    Asset::Unload("prefabs", true);
    if (!Asset::Loader()) Asset::InitNow();
    bool ended = false;
    // The callback runs on failure too, so it only ends the wait; the result comes from HasAb.
    Asset::LoadABAsync(
        "prefabs", [&] { ended = true; }, nullptr);
    for (int i = 0; i < 1000 && !ended; ++i) {
      scene.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(ended) << "the request always ends";
    return Asset::HasAb("prefabs");
  }
  std::string Recorded() { return platform::Platform::GetPreferences().GetText("md5_prefabs"); }
  fs::path CacheFile() const { return folder / "data" / "abRes" / "prefabs"; }

  chalk::testing::TempDir folder;
  publisher::PublisherServer server;
  Scene scene;
  std::string bundle;
};

}  // namespace

TEST_F(Remote, ANewVersionIsDownloadedOnceThenTakenFromTheCache) {
  Expect(kOldMd5);
  // SetFile takes a path below "/StreamingAssets/", while Requests counts by the full path, hence
  // the cut prefix.
  server.SetFile(RemotePath(kOldMd5).substr(std::string("/StreamingAssets/").size()), bundle);
  ASSERT_TRUE(Load());
  EXPECT_EQ(server.Requests(RemotePath(kOldMd5)), 1);
  EXPECT_EQ(ReadFile(CacheFile()), bundle);
  EXPECT_EQ(Recorded(), kOldMd5);
  EXPECT_NE(Asset::GetBundle("prefabs"), nullptr);

  ASSERT_TRUE(Load());
  EXPECT_EQ(server.Requests(RemotePath(kOldMd5)), 1) << "the second run reads the cache";

  // Without an expected md5 the cache serves whatever was recorded.
  platform::Platform::GetPreferences().SetText("md5_prefabs", "something else");
  // The recorded md5 now matches no version, yet with none expected the cached file is used and
  // the plain path gets no request.
  Expect("");
  ASSERT_TRUE(Load());
  EXPECT_EQ(server.Requests(RemotePath("")), 0);
}

TEST_F(Remote, AFailedOrBrokenDownloadNeverReplacesTheGoodBundle) {
  test::ExpectLog("未能加载成功");
  // The message names the ".download" file: new bytes are opened under that name first and take
  // the cache's place only if they prove to be a bundle.
  test::ExpectLog("prefabs.download): Not a zip archive");
  Expect(kOldMd5);
  const std::string oldName = RemotePath(kOldMd5).substr(std::string("/StreamingAssets/").size());
  const std::string newName = RemotePath(kNewMd5).substr(std::string("/StreamingAssets/").size());
  server.SetFile(oldName, bundle);
  ASSERT_TRUE(Load());

  // The new version answers 500: retried once, then the load ends without a bundle.
  Expect(kNewMd5);
  AssetConfig::cdnUrl_AppRemote = server.BaseUrl() + "/fail";
  EXPECT_FALSE(Load());
  EXPECT_GE(server.Requests("/fail" + RemotePath(kNewMd5)), 1);
  EXPECT_LE(server.Requests("/fail" + RemotePath(kNewMd5)), 2) << "at most one retry";
  // File and md5 still belong together after the failure, so the old version remains usable from
  // the cache.
  EXPECT_EQ(ReadFile(CacheFile()), bundle);
  EXPECT_EQ(Recorded(), kOldMd5);

  // The new version arrives but is no bundle: it is not kept and its md5 is not recorded.
  AssetConfig::cdnUrl_AppRemote = server.BaseUrl();
  server.SetFile(newName, "not a bundle at all");
  EXPECT_FALSE(Load());
  EXPECT_EQ(ReadFile(CacheFile()), bundle);
  EXPECT_EQ(Recorded(), kOldMd5);
  EXPECT_FALSE(fs::exists(CacheFile().string() + ".download"));

  // A good copy of the new version then replaces it.
  server.SetFile(newName, bundle);
  // The recorded md5 stayed at the old version through both failures, so the new one still counts
  // as missing and is fetched again.
  EXPECT_TRUE(Load());
  EXPECT_EQ(Recorded(), kNewMd5);
}

TEST_F(Remote, VersionCheckFetchesTheDocumentAndTriggersOncePerRun) {
  auto& versions = VersionUpdateManager::Instance();
  versions.CheckVersionUpdate();  // no document yet: only a log line
  EXPECT_FALSE(versions._hasTriggerThisLifeTime);

  const int current = GameManager::GetVersionCode();
  // One above the running version code counts as an update: were the code 7, the document would
  // say 8. The doubled backslash reaches the content as a backslash and an n, not as a line break.
  server.SetVersionDocument(R"({"update": true, "version": )" + std::to_string(current + 1) +
                            R"(, "title": "New", "content": "a\\nb", "url": "", "splash": 40})");
  versions.Request();
  // The answer is taken in while frames run, so the loop pumps the scene and gives up after 1000
  // rounds.
  for (int i = 0; i < 1000 && versions.IsRequesting(); ++i) {
    scene.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(versions.IsVersionInfoReady);
  EXPECT_EQ(server.Requests("/api/teacher_getversion_taptap_new.php"), 1);
  // The document's splash value is kept in the preferences, where it can be read after the request
  // is over.
  EXPECT_EQ(platform::Platform::GetPreferences().GetInt("showSsplashProb", 0), 40);
  versions.CheckVersionUpdate();
  EXPECT_TRUE(versions._hasTriggerThisLifeTime);

  test::ExpectLog("Version update request warning");
  // An empty document must still end the request with a warning, or IsRequesting would stay true.
  server.SetVersionDocument("");
  versions.Request();
  for (int i = 0; i < 1000 && versions.IsRequesting(); ++i) {
    scene.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(versions.IsRequesting());
}
