#pragma once
// Small canvas components that change how a subtree is drawn: group alpha and hit-testing, rectangular
// clipping, and a draw-order override that lifts a subtree above others (and out of any clip).

#include "engine/core/Component.h"

namespace chalk {

class CanvasGroup : public Component {
 public:
  CanvasGroup() { draw_role_ = DrawRole::kGroup; }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  FIELDS(alpha, interactable, blocksRaycasts)

  float GetAlpha() const { return alpha; }
  void SetAlpha(float value) { alpha = value; }
  // Whether widgets under this node may be used: every group above must be interactable.
  static bool IsInteractable(const class Node* node);
};

// Clips everything below to this node's rectangle.
class ClipMask : public Component {
 public:
  ClipMask() { draw_role_ = DrawRole::kClip; }
  FIELDS()
};

// Draws the subtree in its own layer: layers are drawn by order (ties keep scene order). With hitTest false
// the subtree cannot be touched.
class DrawOrder : public Component {
 public:
  DrawOrder() { draw_role_ = DrawRole::kOrder; }
  int order = 0;
  bool hitTest = true;
  FIELDS(order, hitTest)
};

}  // namespace chalk
