/*
 * Keeps one loading overlay for the whole process: the first Show instantiates the prefab under
 * the current canvas, later ones change only its message, and one Hide destroys it however many
 * Shows came before.
 */
#include "monetization/common/LMLoading.h"

#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "sdk/corelib/Log.h"

namespace chalk {
namespace {
Ref<Node>& Shown() {
  static Ref<Node> node;  // NOLINT: the one overlay of the process
  return node;
}
}  // namespace

void LMLoading::Show(const std::string& message) {
  Log::i("LMLoading Show " + message);
  if (!Shown()) {
    const Prefab* prefab = Assets::Instance().FindPrefab("LMLoading");
    Canvas* canvas = Canvas::Current();
    if (!prefab || !canvas) return;
    Shown() = Ref<Node>(prefab->Instantiate(canvas->Root()));
  }
  if (Node* text = Shown()->Find("Panel/Message"))
    if (auto* label = text->GetComponent<Text>()) label->SetText(message.empty() ? "..." : message);
}

void LMLoading::Hide() {
  Log::i("LMLoading Hide");
  // Hiding with nothing shown only logs, so the several result paths may each hide.
  if (Node* node = Shown().Get()) node->Destroy();
  Shown() = Ref<Node>();
}

bool LMLoading::IsShown() { return static_cast<bool>(Shown()); }

}  // namespace chalk
