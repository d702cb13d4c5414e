#include "sdk/overlay/LMFloatingToast.h"

#include <fmt/format.h>
#include "account/Authentication_Flow.h"
#include "engine/animation/AnimEvents.h"

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "sdk/corelib/Log.h"

namespace chalk {

REGISTER_COMPONENT(LMFloatingToast);
ANIM_EVENT(LMFloatingToast, AnimEnd);

LMFloatingToast* LMFloatingToast::Show(const std::string& msg) {
  const Prefab* prefab = Assets::Instance().FindPrefab(kTemplate);
  if (!prefab) {
    Log::e(fmt::format("the toast template {} is missing from the app's resources", kTemplate));
    return nullptr;
  }
  Node* node = prefab->Instantiate(Authentication_Flow::RootTransform());
  if (!node) return nullptr;
  auto* toast = node->GetComponent<LMFloatingToast>();
  Authentication_Flow::AddChild(node, false);
  if (toast) toast->m_msg = msg;
  return toast;
}

void LMFloatingToast::AnimEnd() {
  Node* node = GetNode();
  if (!node || node->IsDestroying()) return;
  Authentication_Flow::RemoveChild(node);
}

void LMFloatingToast::Start() {
  if (!m_FloatingText)
    if (Node* child = GetNode()->FindDeep("FloatingText")) m_FloatingText = child->GetComponent<Text>();
  if (!m_FloatingTrans) m_FloatingTrans = GetNode()->FindDeep("FloatingTextBg");
  if (!m_FloatingBg && m_FloatingTrans) m_FloatingBg = m_FloatingTrans->GetComponent<Image>();
  Text* text = m_FloatingText.Get();
  if (!text) return;
  // A fixed message is its own text id; one with a name or a code in it shows as it stands.
  text->SetTextId(m_msg);
  const glm::vec2 preferred = text->GetPreferredSize();
  // The text's own rectangle follows its content, so a long message is not cut.
  text->GetNode()->SetSize({preferred.x, preferred.y});
  if (Node* back = m_FloatingTrans.Get()) back->SetSize({preferred.x + kPadding, preferred.y + kPadding});
}

}  // namespace chalk
