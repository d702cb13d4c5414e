#pragma once
// A rectangle of `size` (node-local units) around the node's pivot plus `offset`; it turns, scales and shears
// with the node's world matrix.

#include "engine/shapes/Shape.h"

namespace chalk {

class BoxShape : public Shape {
 public:
  glm::vec2 size{1, 1};
  FIELDS_WITH_BASE(Shape, size)

  ShapeGeometry Geometry() const override;
};

}  // namespace chalk
