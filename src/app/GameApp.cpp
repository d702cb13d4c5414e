#include "app/GameApp.h"

#include <unistd.h>
#include <array>
#include <filesystem>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "account/Authentication.h"
#include "analytics/InstallReferrer.h"
#include "app/StartFlow.h"
#include "assets/BundleManager.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/game/GameManager.h"
#include "core/localization/LanguageManager.h"
#include "devtools/gui/DevMenu.h"
#include "devtools/rating/Pop_Rate.h"
#include "devtools/remote/RemoteConfig.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PictureScale.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/text/Font.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/Signals.h"
#include "sdk/clock/ServerTime.h"
#include "sdk/settings/BuildSetting.h"
#include "sdk/storage/UserData.h"

namespace chalk {

namespace fs = std::filesystem;

namespace {
// The build setting with the command line laid over it: the channel, and a developer build's mark.
std::string BuildSettingText(const platform::Options& options) {
  auto setting = nlohmann::json::parse(BuildSetting::ResourceText(), nullptr, false);
  if (!setting.is_object()) setting = nlohmann::json::parse(BuildSetting::DefaultResourceText());
  if (options.dev) setting["db"] = 500;
  if (!options.channel.empty()) setting["channelName"] = options.channel;
  return setting.dump();
}
}  // namespace

std::string BundleFolder() {
  if (const char* folder = std::getenv("CHALK_BUNDLES"); folder && *folder) return folder;
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return "bundles";
  // Relative to the program, so that it runs from any folder: an installed PREFIX/bin/chalkdays finds
  // PREFIX/share/chalkdays/bundles; build/PRESET/bin/chalkdays finds build/PRESET/bundles, else
  // build/bundles.
  const fs::path prefix = exe.parent_path().parent_path();
  for (const fs::path& folder : {prefix / "share" / "chalkdays" / "bundles", prefix / "bundles"})
    if (fs::is_directory(folder, error)) return folder.string();
  return (prefix.parent_path() / "bundles").string();
}

GameApp::~GameApp() {
  engine_.reset();
  Assets::Instance().FinishBackgroundLoads();
  // Worker threads that read the platform's services stop before the services go.
  GetServerTime::StopLookups();
  UserData::Flush();
  platform::Platform::Shutdown();
}

std::unique_ptr<GameApp> GameApp::Start(const platform::Options& options, const GameAppOptions& app,
                                        std::string* error) {
  std::unique_ptr<GameApp> game(new GameApp());
  if (auto failed = platform::InstallDesktopPlatform(options)) {
    *error = *failed;
    return nullptr;
  }
  if (app.after_platform) app.after_platform();
  // The store channel and a developer build's behaviour come from the command line.
  BuildSetting::SetResourceText(BuildSettingText(options));
  platform::InstallQuitSignals();
  // The first screen's pictures decode while the window opens, at the detail a window of that size shows.
  SetPictureShrink(PictureShrinkForWindow(options.width, options.height));
  StartFlow::DecodeFirstScreenAhead(BundleFolder());
  EngineOptions engine_options;
  engine_options.window_size = {options.width, options.height};
  engine_options.offscreen = app.offscreen;
  game->engine_ = Engine::Create(engine_options, error);
  if (!game->engine_) return nullptr;
  game->engine_->realtime = [] { return platform::Platform::GetClock().RealSinceStart(); };
  game->engine_->quit_check = [] { return platform::QuitRequested(); };
  if (!game->MountBundles(error) || !game->LoadFonts(error)) return nullptr;
  // The start-up bundles open through the bundle loader; the package's own files open at once.
  Asset::InitNow();
  BundleManager::Init();
  BundleManager::LoadAllBundles(nullptr);
  Asset::CompleteBuiltinNow();
  StartFlow::LoadFirstScreenPictures();
  // Every config table must be there: the start stops with the name of the first one missing.
  if (auto missing = LocalConfigsCtrl::MissingTables(); !missing.empty()) {
    *error = "the config table " + missing.front() + " is missing from the bundle gamedatas";
    return nullptr;
  }
  // A preset language; the start-up turns an unset one into Chinese.
  if (options.language == "en") LanguageManager::Instance().Language = MultiLanguageType::English;
  if (options.language == "zh") LanguageManager::Instance().Language = MultiLanguageType::Chinese;
  Text::SetTranslator([](const std::string& id) { return LanguageManager::Instance().GetText(id); });
  // The command line's store channel over the app's build settings.
  auto build = nlohmann::json::parse(BuildSetting::ResourceText(), nullptr, false);
  if (build.is_object() && !options.channel.empty()) {
    build["channelName"] = options.channel;
    BuildSetting::SetResourceText(build.dump());
  }
  // The root object: its creation runs the start-up, which loads the tables, the documents and the texts.
  Node* root = Node::Create("GameManager");
  root->AddComponent<GameManager>();
  StartFlow::Open(*game->engine_);
  // After the first scene: the rating manager (its review ticket comes 3 s later).
  Lumora::RateMgr::OnAfterSceneLoadRuntimeMethod();
  GooglePlayInstallReferrer::OnAfterSceneLoadRuntimeMethod();
  // The remote-configuration stand-in fetches its file on the next frame.
  Lumora::RemoteConfig::StartDesktopProvider();
  DevMenu::Install(*game->engine_);
  // The verification settings are fetched once the first scene is there.
  AuthenticationAsset::OnAfterSceneLoadRuntimeMethod();
  return game;
}

bool GameApp::MountBundles(std::string* error) {
  std::string folder = BundleFolder();
  Assets& assets = Assets::Instance();
  assets.SetBundleFolder(folder);
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored)) {
    *error = "no bundles in " + folder + " (build them with ./play or cmake --build)";
    return false;
  }
  // The app's own bundle (fonts) opens now; the game's bundles come through the bundle loader at start.
  fs::path resources = fs::path(folder) / "resources.zip";
  // A missing or damaged one is reported by the font check that follows.
  assets.Mount(resources.string(), "resources");
  return true;
}

bool GameApp::LoadFonts(std::string* error) {
  struct Face {
    const char* name;
    const char* entry;
    const char* family;
  };
  const Face faces[] = {{"ui", "fonts/NotoSansCJK-Bold.ttc", "Noto Sans CJK SC"},
                        {"hand", "fonts/LXGWWenKai-Regular.ttf", ""}};
  // The font files are stored in the bundle uncompressed and viewed in place, so only the tables and glyphs
  // the game reads are loaded; the faces are then opened side by side.
  std::vector<SharedBytes> files;
  for (const Face& face : faces) {
    Bundle* resources = Assets::Instance().Find("resources");
    auto bytes = resources ? resources->View(face.entry) : std::nullopt;
    if (!bytes) {
      *error = std::string("the font ") + face.entry + " is missing from the bundle resources";
      return false;
    }
    files.push_back(std::move(*bytes));
  }
  constexpr size_t kFaces = std::size(faces);
  std::array<std::shared_ptr<Font>, kFaces> fonts;
  std::array<std::string, kFaces> why;
  std::vector<std::thread> workers;
  for (size_t i = 1; i < kFaces; ++i)
    workers.emplace_back([&, i] { fonts[i] = Font::Load(std::move(files[i]), faces[i].family, &why[i]); });
  fonts[0] = Font::Load(std::move(files[0]), faces[0].family, &why[0]);
  for (auto& worker : workers) worker.join();
  for (size_t i = 0; i < kFaces; ++i) {
    if (!fonts[i]) {
      *error = std::string("the font ") + faces[i].entry + " cannot be read: " + why[i];
      return false;
    }
    Text::Fonts().Add(faces[i].name, fonts[i]);
  }
  return true;
}

void GameApp::Run() { engine_->Run(); }

}  // namespace chalk
