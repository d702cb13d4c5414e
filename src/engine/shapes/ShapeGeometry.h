#pragma once
// A shape placed in the world, and the tests between two of them. Boxes become convex quadrilaterals (a
// rotated or sheared box is still one), circles a centre and a radius. Shared by the contact pass, the
// queries and tests.

#include <array>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Node.h"

namespace chalk {

struct ShapeGeometry {
  bool is_circle = false;
  glm::vec2 center{0, 0};              // circle centre, or the quadrilateral's centroid
  float radius = 0;                    // circles only
  std::array<glm::vec2, 4> corners{};  // boxes only, in order around the box (either winding)
  Rect bounds;                         // axis-aligned, for the broad phase
};

ShapeGeometry CircleGeometry(glm::vec2 center, float radius);
ShapeGeometry BoxGeometry(const std::array<glm::vec2, 4>& corners);

// True when the interiors overlap (touching edges do not count). The normal, unit length, points from a to b.
bool ShapesOverlap(const ShapeGeometry& a, const ShapeGeometry& b, glm::vec2* normal_a_to_b = nullptr);

struct RayContact {
  float distance = 0;
  glm::vec2 normal{0, 0};  // the surface's outward normal where the ray enters
};
// Where a ray (unit direction) first enters the shape within max_distance. A ray that starts inside hits at 0
// with the normal facing back along the ray.
std::optional<RayContact> RayIntersect(const ShapeGeometry& shape, glm::vec2 origin, glm::vec2 direction,
                                       float max_distance);

}  // namespace chalk
