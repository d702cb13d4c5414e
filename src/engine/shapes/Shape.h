#pragma once
// The base of BoxShape and CircleShape: an area in the world that code moves (there is no solver). While the
// scene's ShapeWorld is installed, every active shape takes part in the contact pass after each fixed step,
// and the ShapeListener components on its node hear when another shape enters, stays and exits.
//
// Layers: a shape sits on one layer (0 to 31) and meets the layers set in its mask. Two shapes meet when each
// one's mask holds the other's layer. Shapes on the same node never meet.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/shapes/ShapeGeometry.h"

namespace chalk {

class Node;
class Shape;

// What a listener hears. `self` is the shape on the listener's node, `other` the one it touched.
struct ShapeContact {
  Shape* self = nullptr;
  Shape* other = nullptr;
  Node* other_node = nullptr;
  // Unit length, from self towards other, at enter and stay; zero at exit.
  glm::vec2 normal{0, 0};
  // Either shape is a trigger.
  bool trigger = false;
};

// Implemented by components (as a second base) that want to hear of their node's shapes' contacts. Only
// enabled components are called; a hidden node's own listeners still hear the exits its hiding caused.
class ShapeListener {
 public:
  virtual ~ShapeListener() = default;
  virtual void OnShapeEnter(const ShapeContact& /*contact*/) {}
  virtual void OnShapeStay(const ShapeContact& /*contact*/) {}
  virtual void OnShapeExit(const ShapeContact& /*contact*/) {}
};

class Shape : public Component {
 public:
  ~Shape() override;

  // Offset of the shape's centre from the node's pivot, in the node's local units.
  glm::vec2 offset{0, 0};
  // Marks an area that is only sensed; carried in the contact for the listener to tell apart.
  bool isTrigger = false;
  int32_t layer = 0;
  int32_t mask = -1;  // every layer
  FIELDS(offset, isTrigger, layer, mask)

  int32_t LayerBit() const { return layer >= 0 && layer < 32 ? int32_t(uint32_t(1) << layer) : 0; }
  bool Meets(const Shape& other) const { return (mask & other.LayerBit()) && (other.mask & LayerBit()); }

  // Where the shape is now, in world space.
  virtual ShapeGeometry Geometry() const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace chalk
