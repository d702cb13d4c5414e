/*
 * Builds the geometry of circles and four-cornered boxes, tests two of them for overlap and finds
 * where a ray enters one. ShapesOverlap picks one of three pair tests by the kinds of its
 * arguments, and each test writes a normal only when it finds an overlap. The box tests and the
 * box half of RayIntersect take their edge directions from OutwardNormal, where a zero vector
 * marks an edge too short to have one. OutwardNormal relies on the centre that BoxGeometry works
 * out. Nothing here keeps state between calls.
 */
#include "engine/shapes/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace chalk {
namespace {

// Compared mostly with squared lengths, where 1e-12 means a length of about 1e-6.
constexpr float kTiny = 1e-12f;

glm::vec2 Perp(glm::vec2 v) { return {-v.y, v.x}; }

// The outward unit normal of edge i (from corner i to i+1), or zero for a degenerate edge.
glm::vec2 OutwardNormal(const ShapeGeometry& box, int i) {
  glm::vec2 edge = box.corners[(i + 1) % 4] - box.corners[i];
  float length_squared = glm::dot(edge, edge);
  if (length_squared < kTiny) return {0, 0};
  // Edge (2,0) to (2,2) is (0,2): Perp gives (-2,0), divided by the length 2 it is (-1,0). With
  // the centre at (1,1) the dot product below is -1, so the normal flips to (1,0).
  glm::vec2 normal = Perp(edge) / std::sqrt(length_squared);
  // The winding depends on mirrored scales: make the normal face away from the centre.
  if (glm::dot(normal, box.corners[i] - box.center) < 0) normal = -normal;
  return normal;
}

// Gives the interval the corners cover along the axis. The axis must be of unit length for
// overlaps on different axes to be comparable.
void Project(const ShapeGeometry& box, glm::vec2 axis, float* low, float* high) {
  *low = std::numeric_limits<float>::max();
  *high = std::numeric_limits<float>::lowest();
  for (glm::vec2 corner : box.corners) {
    float along = glm::dot(corner, axis);
    *low = std::min(*low, along);
    *high = std::max(*high, along);
  }
}

bool CirclesOverlap(const ShapeGeometry& a, const ShapeGeometry& b, glm::vec2* normal) {
  glm::vec2 between = b.center - a.center;
  float reach = a.radius + b.radius;
  float distance_squared = glm::dot(between, between);
  // Radii 1 and 2 with centres 3 apart give 9 >= 9, so circles that just touch do not overlap.
  // Comparing squares saves the root for pairs that miss.
  if (distance_squared >= reach * reach) return false;
  // Centres that coincide give no direction and would divide by zero, so a fixed unit vector
  // stands in.
  if (normal) *normal = distance_squared > kTiny ? between / std::sqrt(distance_squared) : glm::vec2(0, 1);
  return true;
}

// Separating axes: the edge normals of both quadrilaterals. The axis of least overlap gives the normal.
bool BoxesOverlap(const ShapeGeometry& a, const ShapeGeometry& b, glm::vec2* normal) {
  float least = std::numeric_limits<float>::max();
  glm::vec2 best{0, 1};
  for (const ShapeGeometry* box : {&a, &b}) {
    for (int i = 0; i < 4; ++i) {
      glm::vec2 axis = OutwardNormal(*box, i);
      // On a zero axis both intervals shrink to 0, and the overlap of 0 would pass for a
      // separating axis.
      if (axis == glm::vec2(0, 0)) continue;
      float a_low, a_high, b_low, b_high;
      Project(a, axis, &a_low, &a_high);
      Project(b, axis, &b_low, &b_high);
      // Intervals 0..2 and 1.5..4 overlap by 2 - 1.5 = 0.5. One axis without overlap separates
      // convex shapes, so the search can stop there.
      float overlap = std::min(a_high, b_high) - std::max(a_low, b_low);
      if (overlap <= 0) return false;
      if (overlap < least) {
        least = overlap;
        best = axis;
      }
    }
  }
  // The best axis may come from an edge of either box, so its direction still has to be turned to
  // run from a to b.
  if (glm::dot(b.center - a.center, best) < 0) best = -best;
  if (normal) *normal = best;
  return true;
}

// For the segment (0,0) to (4,0) and p = (6,3), t is 24 / 16 = 1.5, clamped to 1: the end corner.
// A segment of no length gives its start.
glm::vec2 ClosestOnSegment(glm::vec2 p, glm::vec2 from, glm::vec2 to) {
  glm::vec2 edge = to - from;
  float length_squared = glm::dot(edge, edge);
  float t = length_squared > kTiny ? std::clamp(glm::dot(p - from, edge) / length_squared, 0.0f, 1.0f) : 0.0f;
  return from + edge * t;
}

// The normal points from the box to the circle.
bool BoxCircleOverlap(const ShapeGeometry& box, const ShapeGeometry& circle, glm::vec2* normal) {
  bool inside = true;
  float nearest_squared = std::numeric_limits<float>::max();
  glm::vec2 nearest{0, 0};
  float shallowest = std::numeric_limits<float>::max();
  glm::vec2 shallowest_normal{0, 1};
  for (int i = 0; i < 4; ++i) {
    glm::vec2 from = box.corners[i], to = box.corners[(i + 1) % 4];
    glm::vec2 outward = OutwardNormal(box, i);
    // Signed distance from the edge's line, positive outside. One positive edge is enough to put
    // the centre outside the box.
    float out = glm::dot(circle.center - from, outward);
    if (out > 0) inside = false;
    if (outward != glm::vec2(0, 0) && -out < shallowest) {
      shallowest = -out;
      shallowest_normal = outward;
    }
    glm::vec2 closest = ClosestOnSegment(circle.center, from, to);
    glm::vec2 offset = circle.center - closest;
    if (float d = glm::dot(offset, offset); d < nearest_squared) {
      nearest_squared = d;
      nearest = offset;
    }
  }
  if (inside) {
    // The centre is in the box: the way out is through the nearest edge.
    if (normal) *normal = shallowest_normal;
    return true;
  }
  // Measured to the outline, so corners are round: a centre (0.8, 0.8) off a corner is 1.28 away
  // squared, a miss for radius 1 even though the bounds overlap.
  if (nearest_squared >= circle.radius * circle.radius) return false;
  // A centre on the outline leaves no offset to normalize, so the normal of the edge it is least
  // deep under serves instead.
  if (normal) *normal = nearest_squared > kTiny ? nearest / std::sqrt(nearest_squared) : shallowest_normal;
  return true;
}

}  // namespace

ShapeGeometry CircleGeometry(glm::vec2 center, float radius) {
  ShapeGeometry shape;
  shape.is_circle = true;
  shape.center = center;
  shape.radius = radius;
  shape.bounds = {center - glm::vec2(radius), center + glm::vec2(radius)};
  return shape;
}

ShapeGeometry BoxGeometry(const std::array<glm::vec2, 4>& corners) {
  ShapeGeometry shape;
  shape.corners = corners;
  // The mean of the corners lies inside a convex quadrilateral, which lets OutwardNormal tell
  // outside from inside.
  shape.center = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  shape.bounds = {corners[0], corners[0]};
  for (glm::vec2 corner : corners) {
    shape.bounds.min = glm::min(shape.bounds.min, corner);
    shape.bounds.max = glm::max(shape.bounds.max, corner);
  }
  return shape;
}

bool ShapesOverlap(const ShapeGeometry& a, const ShapeGeometry& b, glm::vec2* normal_a_to_b) {
  if (a.is_circle && b.is_circle) return CirclesOverlap(a, b, normal_a_to_b);
  if (!a.is_circle && !b.is_circle) return BoxesOverlap(a, b, normal_a_to_b);
  if (!a.is_circle) return BoxCircleOverlap(a, b, normal_a_to_b);
  // The test wants the box first, so the arguments swap and the normal is turned back to run from
  // a to b. After a miss there is no normal to turn.
  bool overlap = BoxCircleOverlap(b, a, normal_a_to_b);
  if (overlap && normal_a_to_b) *normal_a_to_b = -*normal_a_to_b;
  return overlap;
}

std::optional<RayContact> RayIntersect(const ShapeGeometry& shape, glm::vec2 origin, glm::vec2 direction,
                                       float max_distance) {
  if (shape.is_circle) {
    glm::vec2 to_origin = origin - shape.center;
    // Solves t*t + 2bt + c = 0, which holds for a unit direction only. Radius 1 at (5,0), seen
    // from (0,0) along (1,0): c = 24, b = -5, discriminant 1, t = 5 - 1 = 4.
    float c = glm::dot(to_origin, to_origin) - shape.radius * shape.radius;
    if (c <= 0) return RayContact{0, -direction};
    float b = glm::dot(to_origin, direction);
    float discriminant = b * b - c;
    if (b > 0 || discriminant < 0) return std::nullopt;
    float t = -b - std::sqrt(discriminant);
    if (t > max_distance) return std::nullopt;
    return RayContact{t, glm::normalize(origin + direction * t - shape.center)};
  }
  // Clip the ray against each edge's half-plane.
  float enter = 0, leave = max_distance;
  glm::vec2 enter_normal{0, 0};
  for (int i = 0; i < 4; ++i) {
    glm::vec2 outward = OutwardNormal(shape, i);
    if (outward == glm::vec2(0, 0)) continue;
    float gap = glm::dot(shape.corners[i] - origin, outward);  // > 0 while the origin is inside this edge
    float speed = glm::dot(direction, outward);
    // Parallel to the edge, the ray stays on one side of it: outside means a miss, inside sets no
    // limit.
    if (std::abs(speed) < kTiny) {
      if (gap < 0) return std::nullopt;
      continue;
    }
    float t = gap / speed;
    if (speed < 0) {
      if (t > enter) {
        enter = t;
        enter_normal = outward;
      }
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return std::nullopt;
  }
  // No edge was entered after the start, so the origin is already within the box.
  if (enter_normal == glm::vec2(0, 0)) return RayContact{0, -direction};
  return RayContact{enter, enter_normal};
}

}  // namespace chalk
