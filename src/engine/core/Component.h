#pragma once
// A behaviour or a piece of look attached to a node. The engine calls the hooks a component overrides, and
// only those: AddComponent finds out at compile time which of Update, FixedUpdate and LateUpdate a class
// defines.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace chalk {

class Node;
class Scene;
struct PointerEvent;

class Component : public Object {
 public:
  ~Component() override;

  Node* GetNode() const { return node_; }
  // The registered type name (the class name as templates spell it).
  const std::string& TypeName() const { return *type_name_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Hooks. Awake runs at the first activation of the node, OnEnable and OnDisable whenever the component
  // becomes active or inactive; Start before the first update after that.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // The node's rectangle changed size (layout, graphics).
  virtual void OnRectChanged() {}
  // After the template binding or a copy filled the fields.
  virtual void OnFieldsLoaded() {}
  // A child of the node was added, removed, moved among its siblings, shown or hidden, or changed size
  // (layout groups rebuild on it).
  virtual void OnChildrenChanged() {}

  virtual void VisitFields(FieldVisitor& /*visitor*/) {}

  enum Hook : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
  uint8_t Hooks() const { return hooks_; }

  // What the canvas does with this component, without a type test per frame.
  enum class DrawRole : uint8_t { kNone, kGraphic, kGroup, kOrder, kClip, kOnTop, kOnTopArea };
  DrawRole GetDrawRole() const { return draw_role_; }

  // Destroys the component at the end of the frame.
  void Destroy();
  bool IsDestroying() const { return destroying_; }

 private:
  friend class Node;
  friend class Scene;
  friend class ComponentRegistry;
  Node* node_ = nullptr;
  const std::string* type_name_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabled_called_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroying_ = false;
  uint8_t hooks_ = 0;

 protected:
  DrawRole draw_role_ = DrawRole::kNone;
};

namespace detail {
template <class T>
constexpr uint8_t HooksOf() {
  uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>)
    hooks |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    hooks |= Component::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
    hooks |= Component::kLateUpdate;
  return hooks;
}
}  // namespace detail

}  // namespace chalk
