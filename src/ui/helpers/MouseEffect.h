#pragma once
// The pointer trail of the UI root: while the finger is down, the effect node follows the pointer once it
// has moved far enough often enough.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace chalk {

class Node;

class MouseEffect {
 public:
  MouseEffect(Node* effectNode, float moveDistance, int needPoint);
  Ref<Node> effectNode;
  float moveDistance;
  int needPoint;

  void MouseDown();
  void Update();
  void MouseUp();
  bool IsDown() const { return _isMouseDown; }
  // The pointer's world point (clamped to the window); replaceable for tests.
  static glm::vec2 PointerWorld();

 private:
  glm::vec2 _mouseDownPos{0, 0};
  std::vector<glm::vec2> _mouseDragPos;
  bool _isMouseDown = false;
};

}  // namespace chalk
