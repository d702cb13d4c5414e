#include "app/GameApp.h"

#include <unistd.h>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "app/StartFlow.h"
#include "core/configs/GameConfig.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/EconomyHooks.h"
#include "core/game/GameManager.h"
#include "core/localization/LanguageManager.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/text/Font.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/Signals.h"
#include "sdk/settings/BuildSetting.h"
#include "ui/root/UIRoot.h"

namespace chalk {

namespace fs = std::filesystem;

std::string BundleFolder() {
  if (const char* folder = std::getenv("CHALK_BUNDLES"); folder && *folder) return folder;
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return "bundles";
  // build/PRESET/bin/chalkdays finds build/bundles; an installed copy keeps them beside its bin folder.
  fs::path beside = exe.parent_path().parent_path() / "bundles";
  fs::path shared = exe.parent_path().parent_path().parent_path() / "bundles";
  return (fs::is_directory(beside, error) ? beside : shared).string();
}

GameApp::~GameApp() {
  engine_.reset();
  platform::Platform::Shutdown();
}

std::unique_ptr<GameApp> GameApp::Start(const platform::Options& options, const GameAppOptions& app,
                                        std::string* error) {
  std::unique_ptr<GameApp> game(new GameApp());
  game->options_ = options;
  if (auto failed = platform::InstallDesktopPlatform(options)) {
    *error = *failed;
    return nullptr;
  }
  if (app.after_platform) app.after_platform();
  platform::InstallQuitSignals();
  EngineOptions engine_options;
  engine_options.window_size = {options.width, options.height};
  engine_options.offscreen = app.offscreen;
  game->engine_ = Engine::Create(engine_options, error);
  if (!game->engine_) return nullptr;
  game->engine_->realtime = [] { return platform::Platform::GetClock().RealSinceStart(); };
  game->engine_->on_frame = [engine = game->engine_.get()] {
    if (platform::QuitRequested()) engine->RequestQuit();
  };
  if (!game->MountBundles(error) || !game->LoadFonts(error)) return nullptr;
  // A preset language; the start-up turns an unset one into Chinese.
  if (options.language == "en") LanguageManager::Instance().Language = MultiLanguageType::English;
  if (options.language == "zh") LanguageManager::Instance().Language = MultiLanguageType::Chinese;
  Text::SetTranslator([](const std::string& id) { return LanguageManager::Instance().GetText(id); });
  // The root object: once the bundle loader has mounted the tables, its start-up loads them, the documents
  // and the texts; the start flow waits for it before it opens the UI.
  // A developer build: the build setting's developer mark (the level map's F1 opens the level editor).
  if (options.dev) {
    std::string settings = BuildSetting::DefaultResourceText();
    settings.replace(settings.find("\"db\":0"), 6, "\"db\":500");
    BuildSetting::SetResourceText(settings);
  }
  // The economy's hooks into the tuning table and the toast, until their features set them themselves.
  EconomyHooks::tuning = [] {
    EconomyHooks::Tuning tuning;
    auto* configs = LocalConfigsCtrl::Existing();
    if (const GameConfig* config = configs ? configs->_GameConfig : nullptr) {
      tuning.defaultHP = config->DefaultHP;
      tuning.defaultLearnPoint = config->DefaultLearnPoint;
      tuning.matriculateCycle = config->MatriculateCycle;
      tuning.limitOutlineBonus = config->LimitOutlineBonus;
    }
    return tuning;
  };
  EconomyHooks::showMessageCenter = [](const std::string& text) {
    if (UIRoot* ui = UIRoot::Instance()) ui->ShowMessageCenter(text);
  };
  Node* root = Node::Create("GameManager");
  root->AddComponent<GameManager>();
  StartFlow::Open(*game->engine_);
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
  if (!assets.Mount(resources.string(), "resources")) {
    *error = "the bundle resources cannot be opened in " + folder;
    return false;
  }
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
  for (const Face& face : faces) {
    Bundle* resources = Assets::Instance().Find("resources");
    auto bytes = resources ? resources->Read(face.entry) : std::nullopt;
    if (!bytes) {
      *error = std::string("the font ") + face.entry + " is missing from the bundle resources";
      return false;
    }
    std::string why;
    auto font = Font::Load(std::vector<uint8_t>(bytes->begin(), bytes->end()), face.family, &why);
    if (!font) {
      *error = std::string("the font ") + face.entry + " cannot be read: " + why;
      return false;
    }
    Text::Fonts().Add(face.name, font);
  }
  return true;
}

void GameApp::Run() { engine_->Run(); }

}  // namespace chalk
