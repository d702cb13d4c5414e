#include "app/StartFlow.h"

#include <zip.h>

#include <optional>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "assets/BundleManager.h"
#include "core/game/GameManager.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "sdk/overlay/LogoTransition.h"
#include "ui/links/Links.h"
#include "ui/logs/LogViewer.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/sound/SoundManager.h"

namespace chalk {

void StartFlow::Open(Engine& engine) {
  LogRing::Install();
  (void)engine;
  // The logo screen comes from the app's own resources and shows while the bundles load.
  if (Canvas* canvas = Canvas::Current()) LogoTransition::Create(canvas->Root());
  Node* node = Node::Create("[StartFlow]");
  auto* flow = node->AddComponent<StartFlow>();
  flow->routines_.Start(flow->Run());
}

namespace {

std::optional<std::string> ReadEntry(const std::string& archive, const char* entry) {
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, nullptr);
  if (!zip) return std::nullopt;
  std::optional<std::string> text;
  zip_stat_t stat;
  if (zip_stat(zip, entry, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
    if (zip_file_t* file = zip_fopen(zip, entry, 0)) {
      std::string bytes(stat.size, '\0');
      if (zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
        text = std::move(bytes);
      zip_fclose(file);
    }
  zip_discard(zip);
  return text;
}

}  // namespace

void StartFlow::DecodeFirstScreenAhead(const std::string& folder) {
  // Quietly: anything missing or damaged is reported when the bundles are mounted.
  auto screen_text = ReadEntry(folder + "/prefabs.zip", "Window_Start.json");
  auto atlas_text = ReadEntry(folder + "/textures.zip", "atlas.json");
  if (!screen_text || !atlas_text || !nlohmann::json::accept(*screen_text)) return;
  auto screen = Prefab::Parse(*screen_text, "Window_Start");
  auto atlas = nlohmann::json::parse(*atlas_text, nullptr, false);
  if (!screen || !atlas.is_object()) return;
  const auto& sprites = atlas.contains("sprites") ? atlas["sprites"] : atlas;
  std::vector<std::string> entries;
  for (const std::string& name : screen->SpriteNames()) {
    auto sprite = sprites.find(name);
    if (sprite == sprites.end() || !sprite->is_object()) continue;
    for (const char* key : {"page", "file"})
      if (auto entry = sprite->find(key); entry != sprite->end() && entry->is_string()) {
        entries.push_back(entry->get<std::string>());
        break;
      }
  }
  Assets::DecodeAhead(folder + "/textures.zip", "textures", entries);
}

void StartFlow::LoadFirstScreenPictures() {
  if (const Prefab* screen = Assets::Instance().FindPrefab("Window_Start"))
    Assets::Instance().LoadInBackground(screen->SpriteNames());
}

StepRoutine StartFlow::Run() {
  // The bundle wait runs as a routine of its own; this one goes on once every bundle has reported. When the
  // program has loaded them already, loading again would reset the loader under the game's feet.
  if (!BundleManager::IsAllBundleLoaded) routines_.Start(BundleManager::StartUp());
  co_await WaitUntil{[] { return BundleManager::IsAllBundleLoaded; }};
  // With a game root, its start-up loads the tables, the documents and the texts first; without one, the
  // texts are loaded here.
  co_await WaitUntil{[] { return !GameManager::Existing() || GameManager::IsGameStart; }};
  if (!GameManager::Existing()) LanguageManager::Instance().ReloadAllLanguage();

  Canvas* canvas = Canvas::Current();
  const Prefab* rootTemplate = BundleManager::LoadAsset<Prefab>(BundleNames::prefabs, "UIRoot");
  if (!canvas || !rootTemplate) {
    spdlog::error("the UI root cannot be made: its template is missing from the bundle prefabs");
    co_return;
  }
  rootTemplate->Instantiate(canvas->Root());
  UIRoot* root = UIRoot::Instance();
  if (!root) co_return;
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._GameSettings) documents.Initialize();
  root->Init();
  WindowManager::Instance().Init();
  GameViewManager::Instance().Init();
  PopWindowManager::Instance().Init();
  SoundManager::Instance().Init();
  UrlManager::Instance().Init();
  VersionUpdateManager::Instance().Init();

  // The logo screen, up since the start, opens the start screen once these managers run.
}

}  // namespace chalk
