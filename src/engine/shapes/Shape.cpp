/*
 * Reports a shape's enabling, disabling and destruction to the current ShapeWorld, and does
 * nothing when there is none.
 */
#include "engine/shapes/Shape.h"

#include "engine/shapes/ShapeWorld.h"

namespace chalk {

Shape::~Shape() {
  if (ShapeWorld* world = ShapeWorld::Current()) world->Forget(this);
}

void Shape::OnEnable() {
  if (ShapeWorld* world = ShapeWorld::Current()) world->Add(this);
}

void Shape::OnDisable() {
  if (ShapeWorld* world = ShapeWorld::Current()) world->Remove(this);
}

}  // namespace chalk
