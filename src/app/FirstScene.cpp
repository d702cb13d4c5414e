#include "app/FirstScene.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Tween.h"

namespace chalk {

void FirstScene::Open(Engine& engine) {
  Node* canvas = engine.GetCanvas().Root();
  const Prefab* room = Assets::Instance().FindPrefab("GameView_HangUp");
  const Prefab* classroom = Assets::Instance().FindPrefab("Window_HangUp");
  if (!room || !classroom) {
    spdlog::error("the classroom screens are missing from the bundles");
    return;
  }
  if (auto music = Assets::Instance().ReadFile("sounds", "music/classroom.ogg"))
    Audio::Instance().PlayMusic("classroom", std::vector<uint8_t>(music->begin(), music->end()));
  // The room lies under the classroom window's panels.
  room->Instantiate(canvas);
  classroom->Instantiate(canvas);
  const Prefab* welcome = Assets::Instance().FindPrefab("Pop_OffLineBonus");
  if (!welcome) return;
  Node* pop = welcome->Instantiate(canvas, false);
  Ref<Node> pop_ref(pop);
  // The welcome pops up a moment after the room appears, with a small bounce.
  tweens::DelayedCall(
      1.0f, Delegate<void()>::Lambda([pop_ref] {
        Node* node = pop_ref.Get();
        if (!node) return;
        node->SetActive(true);
        if (auto sound = Assets::Instance().ReadFile("sounds", "sfx/pop_open.ogg"))
          Audio::Instance().PlayEffect(
              "pop_open",
              std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(sound->data()), sound->size()));
        if (Node* frame = node->Find("Frame"))
          tweens::ScaleTo(frame, 1.05f, 0.1f).SetLoops(2, LoopType::Yoyo);
      }));
}

}  // namespace chalk
