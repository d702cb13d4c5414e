/*
 * Turns a box's size and offset into four world-space corners, worked out afresh at each call.
 */
#include "engine/shapes/BoxShape.h"

#include "engine/core/Node.h"

namespace chalk {

REGISTER_COMPONENT(BoxShape);

ShapeGeometry BoxShape::Geometry() const {
  glm::vec2 half = size * 0.5f;
  const Node* node = GetNode();
  // Corners follow the edge: size (2, 4) gives (-1, -2), (-1, 2), (1, 2), (1, -2) before offset
  // and transform.
  return BoxGeometry({node->LocalToWorld(offset + glm::vec2(-half.x, -half.y)),
                      node->LocalToWorld(offset + glm::vec2(-half.x, half.y)),
                      node->LocalToWorld(offset + glm::vec2(half.x, half.y)),
                      node->LocalToWorld(offset + glm::vec2(half.x, -half.y))});
}

}  // namespace chalk
