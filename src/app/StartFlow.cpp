#include "app/StartFlow.h"

#include <spdlog/spdlog.h>

#include "assets/BundleManager.h"
#include "core/game/GameManager.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/app/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "ui/links/Links.h"
#include "ui/logs/LogViewer.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/sound/SoundManager.h"
#include "ui/widgets/Tweens.h"

namespace chalk {

void StartFlow::Open(Engine& engine) {
  LogRing::Install();
  (void)engine;
  Node* node = Node::Create("[StartFlow]");
  auto* flow = node->AddComponent<StartFlow>();
  flow->routines_.Start(flow->Run());
}

StepRoutine StartFlow::Run() {
  // The bundle wait runs as a routine of its own; this one goes on once every bundle has reported. When the
  // program has loaded them already, loading again would reset the loader under the game's feet.
  if (!BundleManager::IsAllBundleLoaded) routines_.Start(BundleManager::StartUp());
  co_await WaitUntil{[] { return BundleManager::IsAllBundleLoaded; }};
  // With a game root, its start-up loads the tables, the documents and the texts first.
  co_await WaitUntil{[] { return !GameManager::Existing() || GameManager::IsGameStart; }};
  LanguageManager::Instance().ReloadAllLanguage();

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

  // The logo over everything, then it fades out onto the start screen.
  Node* logo = nullptr;
  if (const Prefab* logoTemplate = BundleManager::LoadAsset<Prefab>(BundleNames::prefabs, "Logo"))
    logo = logoTemplate->Instantiate(canvas->Root());
  WindowManager::Instance().OpenWindow(WindowName::Window_Start);
  co_await WaitSeconds{kLogoSeconds};
  if (logo) {
    if (auto* group = logo->GetComponent<CanvasGroup>()) ui_tweens::FadeTo(group, 0, 0.4f);
    logo->Destroy(0.45f);
  }
}

}  // namespace chalk
