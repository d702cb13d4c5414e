/*
 * Puts the classroom on the canvas, starts its music and, a second later, shows the welcome-back
 * pop-up. Open creates the nodes and hooks the pop-up's buttons to CloseWelcome, which animates it
 * away. Clicks and tween endings run long after Open has returned, so their callbacks hold Ref
 * handles and look the node up again each time, doing nothing if it is gone.
 */
#include "app/FirstScene.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace chalk {
namespace {

// An entry missing from the bundle plays nothing and is not reported.
void PlaySound(const char* entry, const char* name) {
  if (auto sound = Assets::Instance().ReadFile("sounds", entry))
    Audio::Instance().PlayEffect(
        name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(sound->data()), sound->size()));
}

// Shrinks the pop-up away; with a reward, its picture first flies to the learn-point counter.
void CloseWelcome(Ref<Node> pop, Ref<Node> counter, bool rewarded) {
  Node* node = pop.Get();
  // Once the pop-up is hidden, a further call does nothing.
  if (!node || !node->ActiveSelf()) return;
  Node* frame = node->Find("Frame");
  if (!frame) return;
  PlaySound("sfx/pop_close.ogg", "pop_close");
  // Without a counter to fly to, a rewarded close is just the shrink.
  if (rewarded && counter) {
    if (Node* icon = node->Find("Frame/Reward/Icon")) {
      // The copy hangs beside the pop-up, not inside it: the pop-up shrinks and hides after 0.2 s,
      // while the flight takes 0.6 s. Under its new parent it needs the icon's world position set
      // again.
      Node* flyer = CloneNode(*icon, node->Parent());
      flyer->SetWorldPosition(icon->WorldPosition());
      Ref<Node> flyer_ref(flyer);
      tweens::ScaleTo(flyer, 0.5f, 0.6f);
      // The target is read once, as the flight starts; a counter that moves meanwhile is not
      // followed.
      tweens::MoveTo(flyer, counter->WorldPosition(), 0.6f)
          .SetEase(Ease::InQuad)
          .OnComplete(Delegate<void()>::Lambda([flyer_ref, counter] {
            if (Node* done = flyer_ref.Get()) done->Destroy();
            if (Node* target = counter.Get()) tweens::PunchScale(target, {0.2f, 0.2f}, 0.3f);
            PlaySound("sfx/coin.ogg", "coin");
          }));
    }
  }
  tweens::ScaleTo(frame, 0.0f, 0.2f)
      .SetEase(Ease::InBack)
      .OnComplete(Delegate<void()>::Lambda([pop, frame = Ref<Node>(frame)] {
        if (Node* done = pop.Get()) done->SetActive(false);
        // The shrink left the frame at scale 0, so it goes back to full size for the next time the
        // pop-up is shown.
        if (Node* restored = frame.Get()) restored->SetLocalScale(1.0f);
      }));
}

// A missing node or button is logged and skipped, so the pop-up's other buttons still get their
// actions.
void Wire(Node* pop, const char* path, Delegate<void()> action) {
  Node* node = pop->Find(path);
  auto* button = node ? node->GetComponent<Button>() : nullptr;
  if (!button) {
    spdlog::error("the welcome-back pop-up has no button {}", path);
    return;
  }
  button->onClick.Add(std::move(action));
}

}  // namespace

void FirstScene::Open(Engine& engine) {
  Node* canvas = engine.GetCanvas().Root();
  const Prefab* room = Assets::Instance().FindPrefab("GameView_HangUp");
  const Prefab* classroom = Assets::Instance().FindPrefab("Window_HangUp");
  // Both prefabs are checked before either is created, so a failure never leaves half a classroom
  // on the canvas.
  if (!room || !classroom) {
    spdlog::error("the classroom screens are missing from the bundles");
    return;
  }
  if (auto music = Assets::Instance().ReadFile("sounds", "music/classroom.ogg"))
    Audio::Instance().PlayMusic("classroom", std::vector<uint8_t>(music->begin(), music->end()));
  // The room lies under the classroom window's panels.
  room->Instantiate(canvas);
  Node* window = classroom->Instantiate(canvas);
  const Prefab* welcome = Assets::Instance().FindPrefab("Pop_OffLineBonus");
  if (!welcome) return;
  // Created inactive, so that its buttons can be wired before the delayed call shows it.
  Node* pop = welcome->Instantiate(canvas, false);
  Ref<Node> pop_ref(pop);
  Ref<Node> counter(window->Find("LearnPoint/Icon"));
  Wire(pop, "Frame/Close",
       Delegate<void()>::Lambda([pop_ref, counter] { CloseWelcome(pop_ref, counter, false); }));
  Wire(pop, "Frame/Claim",
       Delegate<void()>::Lambda([pop_ref, counter] { CloseWelcome(pop_ref, counter, true); }));
  Wire(pop, "Frame/ClaimDouble",
       Delegate<void()>::Lambda([pop_ref, counter] { CloseWelcome(pop_ref, counter, true); }));
  // The welcome pops up a moment after the room appears, with a small bounce.
  tweens::DelayedCall(1.0f, Delegate<void()>::Lambda([pop_ref] {
                        // The pop-up may have been destroyed during the one-second delay.
                        Node* node = pop_ref.Get();
                        if (!node) return;
                        node->SetActive(true);
                        PlaySound("sfx/pop_open.ogg", "pop_open");
                        // Two yoyo loops of 0.1 s take the frame up to 1.05 and back to its own
                        // size, 0.2 s in all.
                        if (Node* frame = node->Find("Frame"))
                          tweens::ScaleTo(frame, 1.05f, 0.1f).SetLoops(2, LoopType::Yoyo);
                      }));
}

}  // namespace chalk
