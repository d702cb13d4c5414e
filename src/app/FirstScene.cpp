#include "app/FirstScene.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"

namespace chalk {

void FirstScene::Open(Engine& engine) {
  const Prefab* classroom = Assets::Instance().FindPrefab("Window_HangUp");
  if (!classroom) {
    spdlog::error("the classroom screen is missing from the bundles");
    return;
  }
  classroom->Instantiate(engine.GetCanvas().Root());
}

}  // namespace chalk
