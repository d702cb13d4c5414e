/*
 * Samples the pointer in world space between press and release, recording a point each time it has
 * moved at least moveDistance from the last recorded one. Once enough points are held, each Update
 * puts the effect node at the live pointer, not at the last recorded point, until release hides
 * it.
 */
#include "ui/helpers/MouseEffect.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/effects/Effects.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"

namespace chalk {

MouseEffect::MouseEffect(Node* node, float distance, int points)
    : effectNode(node), moveDistance(distance), needPoint(points) {}

glm::vec2 MouseEffect::PointerWorld() {
  Canvas* canvas = Canvas::Current();
  glm::vec2 position = Input::Instance().Pointer().position;
  if (!canvas) return position;
  glm::vec2 size = glm::vec2(canvas->WindowSize());
  position = glm::clamp(position, glm::vec2(0), size);
  return canvas->WindowToWorld(position);
}

void MouseEffect::MouseDown() {
  _mouseDownPos = PointerWorld();
  _mouseDragPos.clear();
  _mouseDragPos.push_back(_mouseDownPos);
  _isMouseDown = true;
  if (Node* node = effectNode.Get())
    if (auto* trail = node->GetComponentInChildren<Trail>(true)) trail->Clear();
  Update();
}

void MouseEffect::Update() {
  if (!_isMouseDown) return;
  glm::vec2 point = PointerWorld();
  if (_mouseDragPos.empty() || glm::distance(point, _mouseDragPos.back()) >= moveDistance)
    _mouseDragPos.push_back(point);
  // The press itself is the first point, so with needPoint 3 the node appears after three further
  // moves of moveDistance or more.
  if (static_cast<int>(_mouseDragPos.size()) > needPoint) {
    if (Node* node = effectNode.Get()) {
      node->SetWorldPosition(point);
      node->SetActive(true);
    }
  }
}

void MouseEffect::MouseUp() {
  if (Node* node = effectNode.Get()) node->SetActive(false);
  _isMouseDown = false;
}

}  // namespace chalk
