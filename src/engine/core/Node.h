#pragma once
// A node of the scene: name, tag, ordered children, components, activity and a rectangle transform.
//
// Every node has a rectangle in its parent's space (anchors, pivot, size delta, anchored position), a scale
// and a rotation. Units are canvas pixels below the canvas; the canvas itself scales to the world, which is
// 10 units high. World matrices and rectangles are recomputed only when something they depend on changed.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace chalk {

class Scene;

struct Rect {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Node final : public Object {
 public:
  // A new active node under the parent, or a scene root when the parent is null.
  static Node* Create(std::string name, Node* parent = nullptr);
  ~Node() override;

  // --- identity
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // "Root/Child/Grandchild" from the scene root.
  std::string Path() const;

  // --- hierarchy
  Node* Parent() const { return parent_; }
  // Moves the node under another parent (null: the scene's roots), last among its siblings. The local layout
  // stays; with keep_world the world position stays instead.
  void SetParent(Node* parent, bool keep_world = false);
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return children_[index].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Node* ancestor) const;
  // A path of child names below this node ("Frame/Close"); empty path is the node itself.
  Node* Find(std::string_view path) const;
  // The first node of that name anywhere below, depth first.
  Node* FindDeep(std::string_view name, bool include_inactive = true) const;

  // --- activity
  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  // Destroys the node and its subtree at the end of the frame, or after the delay in scaled seconds.
  void Destroy(float delay_seconds = 0);
  bool IsDestroying() const { return destroying_; }

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  Component* AddComponent(std::string_view type_name);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetOrAddComponent();
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // --- rectangle transform (parent space, canvas pixels)
  glm::vec2 AnchorMin() const { return anchor_min_; }
  glm::vec2 AnchorMax() const { return anchor_max_; }
  glm::vec2 Pivot() const { return pivot_; }
  glm::vec2 SizeDelta() const { return size_delta_; }
  glm::vec2 AnchoredPosition() const { return anchored_position_; }
  glm::vec2 LocalScale() const { return scale_; }
  float LocalRotation() const { return rotation_; }  // degrees, anticlockwise
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);
  void SetSizeDelta(glm::vec2 size);
  void SetAnchoredPosition(glm::vec2 position);
  void SetLocalScale(glm::vec2 scale);
  void SetLocalScale(float scale) { SetLocalScale(glm::vec2(scale)); }
  void SetLocalRotation(float degrees);
  // Depth, kept for code written for a 3D transform: it orders nothing, since drawing follows the scene
  // order.
  float LocalZ() const { return z_; }
  void SetLocalZ(float z) { z_ = z; }
  float WorldZ() const { return parent_ ? parent_->WorldZ() + z_ : z_; }
  // The rectangle's size, and the size it would need along one axis (stretch-aware).
  glm::vec2 Size() const { return LocalRect().Size(); }
  void SetSize(glm::vec2 size);  // sets the size delta so that the rectangle has this size
  // The node's own rectangle around its pivot, in its local space.
  Rect LocalRect() const;
  // Where the pivot sits in the parent's space.
  glm::vec2 LocalPosition() const;
  void SetLocalPosition(glm::vec2 position);

  // --- world
  const glm::mat3& WorldMatrix() const;
  glm::vec2 WorldPosition() const;
  void SetWorldPosition(glm::vec2 position);
  glm::vec2 LocalToWorld(glm::vec2 local) const;
  glm::vec2 WorldToLocal(glm::vec2 world) const;
  // Corners bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<glm::vec2, 4> WorldCorners() const;
  // Counts changes of the world matrix of this node (including changes above it).
  uint32_t TransformVersion() const {
    UpdateWorld();
    return world_version_;
  }

  Scene* GetScene() const;

 private:
  friend class Scene;
  friend class Component;
  explicit Node(std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parent_active);
  void InvalidateTransform();
  void InvalidateRect();
  void NotifyChildrenChanged();
  void UpdateWorld() const;
  Rect ParentRect() const;
  static Node* Adopt(std::unique_ptr<Node> node, Node* parent);
  std::unique_ptr<Node> Detach();

  std::string name_;
  std::string tag_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroying_ = false;

  glm::vec2 anchor_min_{0.5f, 0.5f};
  glm::vec2 anchor_max_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 size_delta_{0, 0};
  glm::vec2 anchored_position_{0, 0};
  glm::vec2 scale_{1, 1};
  float rotation_ = 0;
  float z_ = 0;

  mutable bool world_dirty_ = true;
  mutable bool rect_dirty_ = true;
  mutable glm::mat3 world_{1.0f};
  mutable glm::mat3 world_inverse_{1.0f};
  mutable bool inverse_dirty_ = true;
  mutable Rect rect_;
  mutable glm::vec2 local_position_{0, 0};
  mutable uint32_t world_version_ = 0;
};

template <class T>
const RefKind& RefKindOf() {
  // The name is interned: a view into the compiler's text is not null-terminated.
  static const RefKind kind{ComponentRegistry::InternName(detail::TypeNameOf<T>())->c_str(),
                            std::is_same_v<T, Node>,
                            [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }};
  return kind;
}

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  ComponentRegistry::Prepare(*raw, ComponentRegistry::InternName(detail::TypeNameOf<T>()),
                             detail::HooksOf<T>());
  AttachComponent(std::move(component));
  return raw;
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& component : components_)
    if (auto* found = dynamic_cast<T*>(component.get()); found && !component->destroying_) return found;
  return nullptr;
}

template <class T>
T* Node::GetComponentInParent(bool include_inactive) const {
  for (const Node* node = this; node; node = node->parent_) {
    if (!include_inactive && !node->active_in_hierarchy_) continue;
    if (T* found = node->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(include_inactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> found;
  auto walk = [&](const Node* node, auto& self) -> void {
    if (!include_inactive && !node->active_in_hierarchy_) return;
    for (const auto& component : node->components_)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroying_)
        found.push_back(typed);
    for (const auto& child : node->children_) self(child.get(), self);
  };
  walk(this, walk);
  return found;
}

template <class T>
T* Node::GetOrAddComponent() {
  if (T* found = GetComponent<T>()) return found;
  return AddComponent<T>();
}

}  // namespace chalk

#include "engine/core/Scene.h"

namespace chalk {
template <class T>
T* Scene::FindComponent(bool include_inactive) const {
  for (size_t i = 0; i < root_->ChildCount(); ++i)
    if (T* found = root_->Child(i)->GetComponentInChildren<T>(include_inactive)) return found;
  return nullptr;
}
template <class T>
std::vector<T*> Scene::FindComponents(bool include_inactive) const {
  std::vector<T*> all;
  for (size_t i = 0; i < root_->ChildCount(); ++i) {
    auto some = root_->Child(i)->GetComponentsInChildren<T>(include_inactive);
    all.insert(all.end(), some.begin(), some.end());
  }
  return all;
}
}  // namespace chalk
