#pragma once
// A circle of `radius` (node-local units) around the node's pivot plus `offset`. Under an uneven scale it
// stays round, with the radius scaled by the larger of the two axes.

#include "engine/shapes/Shape.h"

namespace chalk {

class CircleShape : public Shape {
 public:
  float radius = 0.5f;
  FIELDS_WITH_BASE(Shape, radius)

  ShapeGeometry Geometry() const override;
};

}  // namespace chalk
