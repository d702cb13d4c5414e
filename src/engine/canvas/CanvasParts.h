#pragma once
// Small canvas components that change how a subtree is drawn: group alpha and hit-testing, rectangular
// clipping, a draw-order override that lifts a subtree above others (and out of any clip), and a lift that
// stays inside one area of the screen.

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
  // The alpha this node is drawn with: the product of the enabled groups on it and above it.
  static float EffectiveAlpha(const class Node* node);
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

// Draws the subtree after everything else under the nearest ancestor that holds an OnTopArea (those lifted
// keep the order they were met in), with the alpha and clip it has where it stands: a seat's speech bubble
// shows over the neighbouring seats and still under the pop-ups. Without such an ancestor it draws in place.
class DrawOnTop : public Component {
 public:
  DrawOnTop() { draw_role_ = DrawRole::kOnTop; }
  FIELDS()
};

// Where the subtrees under it that hold a DrawOnTop are drawn: after the rest of this node's subtree.
class OnTopArea : public Component {
 public:
  OnTopArea() { draw_role_ = DrawRole::kOnTopArea; }
  FIELDS()
};

}  // namespace chalk
