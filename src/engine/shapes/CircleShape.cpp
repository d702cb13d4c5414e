/*
 * Gives a circle's world centre and radius from its node's matrix.
 */
#include "engine/shapes/CircleShape.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Node.h"

namespace chalk {

REGISTER_COMPONENT(CircleShape);

ShapeGeometry CircleShape::Geometry() const {
  const glm::mat3& world = GetNode()->WorldMatrix();
  // Column lengths are the axis scales: 2 and 3 turn radius 0.5 into 1.5.
  float scale = std::max(glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1])));
  return CircleGeometry(GetNode()->LocalToWorld(offset), radius * scale);
}

}  // namespace chalk
