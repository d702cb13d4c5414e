#include "account/AccountPops.h"

#include "account/Authentication_Flow.h"
#include "engine/assets/Assets.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Tween.h"
#include "sdk/corelib/Log.h"
#include "sdk/overlay/LMLoading.h"

namespace chalk {

Tween PopOpenTween(Node* node, float seconds) {
  const glm::vec2 scale = node->LocalScale();
  node->SetLocalScale(0.1f);
  return tweens::ScaleTo(node, scale, seconds).SetDelay(0.06f).SetEase(Ease::OutBack);
}

void AuthenticationPopBase::ShowAnim() {
  if (Node* node = m_PopOpenTweenNode.Get()) PopOpenTween(node, 0.3f);
}

void AuthenticationPopBase::WaitFont() {
  waitingFont_ = true;
  for (const Ref<Text>& text : texts)
    if (Text* field = text.Get()) field->SetEnabled(false);
  Update();
}

void AuthenticationPopBase::Update() {
  if (!waitingFont_) return;
  if (LMLoading::GiveSdkFont(texts)) waitingFont_ = false;
}

Node* OpenBuiltinPop(const std::string& name, bool isShowMask) {
  const Prefab* prefab = Assets::Instance().FindPrefab("Prefab/" + name);
  if (!prefab) {
    Log::e("the pop-up template Prefab/" + name + " is missing from the app's resources");
    return nullptr;
  }
  Node* content = Authentication_Flow::RootTransform();
  if (!content) return nullptr;
  Node* node = prefab->Instantiate(content);
  if (!node) return nullptr;
  node->SetName(name);
  Authentication_Flow::AddChild(node, isShowMask);
  return node;
}

}  // namespace chalk
