#pragma once
// What the SDK layer's pop-ups share: the opening animation, the wait for the SDK font, and their making
// from the app's own templates ("Prefab/NAME") into the compliance host. Each template carries its own
// full-screen input blocker, since a toast in the host turns the host's mask off.

#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace chalk {

class Node;

class AuthenticationPopBase : public Component {
 public:
  Ref<Node> m_PopOpenTweenNode;
  std::vector<Ref<Text>> texts;  // texts that wait for the SDK font
  FIELDS(m_PopOpenTweenNode, texts)

  // Scales the tween node from a tenth back to its size, after a short delay, with an overshoot.
  void ShowAnim();
  // Switches the font-waiting texts off until the SDK font is there, then gives it to them.
  void WaitFont();
  void Update() override;

 private:
  bool waitingFont_ = false;
};

// The SDK pop-ups' opening: `node` from a tenth of unit scale back to its own scale in `seconds`, after
// 0.06 s, overshooting at the end.
Tween PopOpenTween(Node* node, float seconds);

// Makes the app's template "Prefab/NAME" under the host and hosts it; null (logged) when it is missing.
Node* OpenBuiltinPop(const std::string& name, bool isShowMask);
template <class T>
T* OpenBuiltinPopOf(const std::string& name, bool isShowMask) {
  Node* node = OpenBuiltinPop(name, isShowMask);
  return node ? node->GetComponent<T>() : nullptr;
}
// The first node of that name below `root`, or null.

}  // namespace chalk
