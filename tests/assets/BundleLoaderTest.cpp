// The bundle loader over the shipped bundles, and the hot update against a loopback server.
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "assets/AssetConfig.h"
#include "assets/BundleManager.h"
#include "assets/BundleUpdateManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "support/LogGuard.h"

using namespace chalk;
using namespace chalk::HotUpdate;
namespace fs = std::filesystem;

namespace {

// Exercises bundle loading from the shipped archives, the parsing of the md5 map and an update
// that downloads changed bundles. Requests move on only while scene.Frame() runs, so the tests
// start a load, pump frames and then look at callbacks and loaded state. The update tests pump the
// same way while an HTTP server answers on its own thread. Loader and updater are reached through
// static calls, so their settings are not tied to one fixture object.
class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    AssetUtility::streamingOverride = CHALK_BUNDLE_DIR;
    Asset::InitNow();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
  Scene scene;
};

}  // namespace

TEST_F(Loader, LoadedBundleCompletesAtOnceAndInFlightCallsShareOneRequest) {
  std::vector<int> order;
  Asset::LoadABAsync(
      "Prefabs", [&] { order.push_back(1); }, nullptr);
  Asset::LoadABAsync(
      "prefabs", [&] { order.push_back(2); }, nullptr);
  // The two names differ only in case, so the second call joins the first request and both
  // callbacks wait on it, to run in call order.
  EXPECT_EQ(Asset::Loader()->AssetRequests.size(), 1u);
  EXPECT_TRUE(Asset::IsLoading("PREFABS"));
  Frames(2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  ASSERT_TRUE(Asset::HasAb("prefabs"));
  // No frame runs between this call and the check, so the flag can be true only if the callback
  // ran inside the call.
  bool now = false;
  Asset::LoadABAsync(
      "prefabs", [&] { now = true; }, nullptr);
  EXPECT_TRUE(now) << "a loaded bundle calls back before the call returns";
}

TEST_F(Loader, ListCompletesOnceEvenWithAMissingBundle) {
  test::ExpectLog("未能加载成功");
  int done = 0;
  // The list mixes a good name, a missing one, an empty one and a duplicate, yet its callback runs
  // once. That callback says nothing about success, so a caller has to ask HasAb for each bundle.
  Asset::LoadABAsync(
      std::vector<std::string>{"textures", "nosuchbundle", "", "textures"}, [&] { ++done; }, nullptr);
  Frames(3);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Asset::HasAb("textures"));
  EXPECT_FALSE(Asset::HasAb("nosuchbundle"));
  EXPECT_FALSE(Asset::IsAnyLoading());
}

TEST_F(Loader, AssetLookUpFallsBackToEveryLoadedBundle) {
  test::ExpectLog("还未加载");
  // A look-up does not load on demand: before the bundle is in, it logs and returns null.
  EXPECT_EQ(Asset::LoadAsset<Sprite>("textures", "icons/Student"), nullptr);
  bool done = false;
  BundleManager::LoadAllBundles([&] { done = true; });
  Frames(3);
  ASSERT_TRUE(done && BundleManager::IsAllBundleLoaded);
  // The bundle named here is where the search begins, not a promise that the asset is in it, so
  // all bundles are loaded first.
  EXPECT_NE(BundleManager::LoadAsset<Sprite>(BundleNames::gamedatas, "icons/Student"), nullptr);
  EXPECT_NE(BundleManager::LoadAsset<TextAsset>(BundleNames::textures, "LanguageText"), nullptr);
  EXPECT_NE(BundleManager::LoadAsset<AudioClip>(BundleNames::sounds, "bgm_start"), nullptr);
}

TEST_F(Loader, AsyncLoadsWaitForTheirBundleAndDeliverOnce) {
  test::ExpectLog("默认使用透明图片代替");
  // Lists rather than single pointers, so that a second delivery would show as a size of 2.
  std::vector<const Sprite*> found, missing;
  BundleManager::LoadAllBundles(nullptr);
  // No frame has run since the loads were started, so both requests below are made while their
  // bundle is still on its way.
  ASSERT_TRUE(Asset::IsLoading("gamedatas"));
  auto load = AssetAsync<Sprite>::ILoadRes("GameDatas", "icons/Student",
                                           [&](const Sprite* s) { found.push_back(s); });
  AssetAsync<Sprite>::LoadRes("gamedatas", "icons/NoSuchPicture",
                              [&](const Sprite* s) { missing.push_back(s); });
  EXPECT_FALSE(load->Delivered()) << "the load waits while its bundle is in flight";
  Frames(3);
  EXPECT_TRUE(load->Delivered());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0], nullptr);
  ASSERT_EQ(missing.size(), 1u) << "a missing sprite still answers, once";
  ASSERT_NE(missing[0], nullptr) << "the transparent stand-in ships with the game";
  EXPECT_EQ(missing[0]->name, Assets::Instance().FindSprite("LumoraMask_a")->name);
  EXPECT_NE(found[0], missing[0]);

  // A step routine's wait holds it until every named bundle has answered.
  StepRoutineRunner runner;
  // LoadAb changes the caller's list to lower case, which is why the names sit in a variable that
  // can be checked afterwards.
  std::vector<std::string> names{"Sounds", "Prefabs"};
  StepRoutineHandle wait = runner.Start(Asset::LoadAb(names, false));
  EXPECT_EQ(names, (std::vector<std::string>{"sounds", "prefabs"}));
  EXPECT_TRUE(wait.IsRunning());
  // Nothing else drives this runner. Each turn first lets the loader progress with a frame, then
  // lets the routine notice it, for four turns at most.
  for (int i = 0; i < 4 && wait.IsRunning(); ++i) {
    Frames(1);
    runner.Tick();
  }
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_TRUE(Asset::HasAb("sounds") && Asset::HasAb("prefabs"));
}

TEST(AssetConfigTest, Md5MapTakesTheTextBeforeTheLastUnderscore) {
  AssetConfig::requestType = AssetRequestEnum::Remote;
  // The first entry is cut at its last underscore, giving the name a_b and the 32 digits after it
  // as md5. The earlier underscore stays in the name, and the empty entry between the two commas
  // is passed over.
  AssetConfig::abmd5Text = "a_b_0123456789abcdef0123456789abcdef,,gamedatas_ffffffffffffffffffffffffffffffff";
  AssetConfig::Parse();
  EXPECT_EQ(AssetConfig::GetAbConfig("a_b").RealName, "a_b_0123456789abcdef0123456789abcdef");
  EXPECT_EQ(AssetConfig::GetAbConfig("a_b").Md5, "0123456789abcdef0123456789abcdef");
  // A name the map does not list stands for itself.
  EXPECT_EQ(AssetConfig::GetAbConfig("other").RealName, "other");
  // The text is still set, but parsing in builtin mode empties the map. This also puts the static
  // mode back for later tests.
  AssetConfig::requestType = AssetRequestEnum::Builtin;
  AssetConfig::Parse();
  EXPECT_TRUE(AssetConfig::ABNameMap.empty());
}

// ---- hot update ----

namespace {

// Runs the updater on a fresh folder. The handlers capture this fixture, so the server thread must
// have ended before the members are destroyed.
class BundleHotUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("chalk-hot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    AssetUtility::persistentOverride = dir.string();
    // The manifest is read at each request, so a test can publish a new one between two runs.
    server.Get("/manifest.cfg", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(manifest, "application/octet-stream");
    });
    server.Get(R"(/files/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::string name = req.matches[1];
      if (name == "broken") {
        res.status = 500;
        return;
      }
      // The counter gives each body a different text and counts the files served; the 500 answer
      // above leaves it unchanged.
      res.set_content("bytes of " + name + " " + std::to_string(++served), "application/octet-stream");
    });
    // Binding before the thread starts means the port is known by the time a test builds its first
    // address.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  void TearDown() override {
    // Stopping comes first, as join would otherwise wait for a listen call that does not return.
    server.stop();
    thread.join();
    fs::remove_all(dir);
  }
  std::string Url(const std::string& name) {
    return "http://127.0.0.1:" + std::to_string(port) + "/files/" + name;
  }
  std::string Entry(const std::string& name, const std::string& version) {
    return R"({"abVersion":")" + version + R"(","abName":")" + name + R"(","md5":"","url":")" + Url(name) +
           "\"}";
  }
  // Allows 600 rounds with 5 ms sleeps, at least three seconds, before giving up. The updater is
  // shared, so a second run depends on StartUpdate clearing isComplete from the first.
  void Run() {
    auto& updater = BundleUpdateManager::Instance();
    BundleCommon::updateUrlOverride = "http://127.0.0.1:" + std::to_string(port);
    updater.StartUpdate();
    for (int i = 0; i < 600 && !updater.isComplete; ++i) {
      scene.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(updater.isComplete);
  }
  std::string Stored() {
    std::ifstream in(dir / "Data" / "manifest.cfg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  Scene scene;
  fs::path dir;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  int served = 0;
  std::string manifest;
};

}  // namespace

TEST_F(BundleHotUpdate, FirstRunTakesEverythingAndLaterRunsOnlyChangedVersions) {
  test::ExpectLog("no plain file name");
  // The text opens with the three bytes of the UTF-8 byte order mark, which the manifest needs.
  // The entry with a parent path would land outside Data, so it is refused while its neighbours
  // are still fetched.
  manifest = "\xEF\xBB\xBF{\"abVersion\":\"1\",\"abList\":[" + Entry("alpha", "1") + "," +
             Entry("beta", "1") + "," + Entry("../evil", "1") + "]}";
  Run();
  EXPECT_TRUE(fs::exists(dir / "Data" / "alpha"));
  EXPECT_TRUE(fs::exists(dir / "Data" / "beta"));
  EXPECT_FALSE(fs::exists(dir / "evil"));
  EXPECT_EQ(Stored(), manifest);
  manifest = "\xEF\xBB\xBF{\"abVersion\":\"2\",\"abList\":[" + Entry("alpha", "2") + "," +
             Entry("beta", "1") + "," + Entry("gamma", "1") + "]}";
  int before = served;
  Run();
  // After alpha and beta the counter is 2. Only alpha goes from version 1 to 2, so it ends at 3:
  // beta is unchanged and gamma was not in the stored manifest.
  EXPECT_EQ(served, before + 1) << "only the changed bundle is fetched; a new name is not";
  EXPECT_FALSE(fs::exists(dir / "Data" / "gamma"));
  EXPECT_TRUE(fs::is_empty(dir / "Catch"));
}

TEST_F(BundleHotUpdate, AFailedDownloadKeepsItsOldVersionAndIsFetchedAgain) {
  test::ExpectLog("could not be downloaded");
  manifest = "\xEF\xBB\xBF{\"abVersion\":\"1\",\"abList\":[" + Entry("broken", "1") + "]}";
  Run();
  auto stored = GameBundleManifest::Parse(Stored());
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->abList.size(), 1u);
  // An empty stored version differs from the published "1", so the next run sees the bundle as
  // changed and tries again.
  EXPECT_EQ(stored->abList[0].abVersion, "") << "a bundle that never arrived is not current";
}

TEST_F(BundleHotUpdate, AManifestWithoutItsLeadingBytesChangesNothing) {
  test::ExpectLog("does not read as a manifest");
  // The same form of manifest without the byte order mark is rejected whole, so neither it nor its
  // bundle reaches the disk.
  manifest = "{\"abVersion\":\"1\",\"abList\":[" + Entry("alpha", "1") + "]}";
  Run();
  EXPECT_FALSE(fs::exists(dir / "Data" / "manifest.cfg"));
  EXPECT_FALSE(fs::exists(dir / "Data" / "alpha"));
}
