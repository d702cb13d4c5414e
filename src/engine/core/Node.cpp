/*
 * Owns the scene tree through child lists, carries activity down to component hooks, and computes
 * rectangles and world matrices on demand. Create and SetParent both end in Adopt, which links the
 * node, invalidates its layout, settles its activity and then tells the parent. Layout setters
 * store a value and mark caches dirty; LocalRect and UpdateWorld refresh them, parent first.
 * Component hooks run through Scene::Guard and can re-enter these methods, so flags are set before
 * a hook is called and read again after it.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Scene.h"

namespace chalk {
namespace {
Scene& RequireScene() {
  Scene* scene = Scene::Current();
  if (!scene) throw std::logic_error("no scene: create a chalk::Scene before making nodes");
  return *scene;
}
// Scales, then rotates, then translates. With position (5, 0), 90 degrees and scale (2, 1), the
// point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
glm::mat3 Compose(glm::vec2 position, float degrees, glm::vec2 scale) {
  float radians = degrees * 3.14159265358979f / 180.0f;
  float c = std::cos(radians), s = std::sin(radians);
  // Column-major: columns are the images of x, y and the translation.
  return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                   glm::vec3(position, 1));
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children go first, then our components (their destructors unregister them).
  children_.clear();
  components_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
  Scene& scene = RequireScene();
  std::unique_ptr<Node> node(new Node(std::move(name)));
  return Adopt(std::move(node), parent ? parent : scene.Root());
}

// The parent link comes first because both the rectangle and the activity are derived from it. A
// new node still has active_in_hierarchy_ false, so under an active parent this is where it
// becomes active.
Node* Node::Adopt(std::unique_ptr<Node> node, Node* parent) {
  Node* raw = node.get();
  raw->parent_ = parent;
  parent->children_.push_back(std::move(node));
  raw->InvalidateRect();
  raw->UpdateActiveInHierarchy(parent->active_in_hierarchy_);
  parent->NotifyChildrenChanged();
  return raw;
}

void Node::NotifyChildrenChanged() {
  // Hooks may add components: walk by index.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i].get();
    if (component->destroying_) continue;
    Scene::Guard(component, "OnChildrenChanged", [component] { component->OnChildrenChanged(); });
  }
}

// Needs a parent. The caller receives ownership, and dropping the result destroys the subtree.
// Activity is left as it was until Adopt compares it with the new parent, so a move between two
// active parents runs neither OnDisable nor OnEnable.
std::unique_ptr<Node> Node::Detach() {
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  Node* old_parent = parent_;
  parent_ = nullptr;
  if (!old_parent->destroying_) old_parent->NotifyChildrenChanged();
  return self;
}

// The scene root's own name is left out: Close under Menu under the root gives "Menu/Close".
std::string Node::Path() const {
  if (!parent_ || !parent_->parent_) return name_;
  return parent_->Path() + "/" + name_;
}

Scene* Node::GetScene() const { return Scene::Current(); }

void Node::SetParent(Node* parent, bool keep_world) {
  Scene& scene = RequireScene();
  if (!parent) parent = scene.Root();
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  if (parent == this || parent->IsChildOf(this)) throw std::logic_error("a node cannot become its own child");
  // Read before Detach, while the old parent chain still defines it. Only the position is restored
  // by keep_world; rotation and scale stay local and take on the new parent's.
  glm::vec2 world = WorldPosition();
  Adopt(Detach(), parent);
  if (keep_world) SetWorldPosition(world);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int count = static_cast<int>(siblings.size());
  // Any index out of range means last: among three siblings both -1 and 7 become 2.
  if (index < 0 || index >= count) index = count - 1;
  int current = SiblingIndex();
  if (current == index) return;
  std::unique_ptr<Node> self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + current);
  // The index is the final position, counted after the removal: moving A to 2 in A, B, C leaves B,
  // C, and inserting at 2 gives B, C, A.
  siblings.insert(siblings.begin() + index, std::move(self));
  parent_->NotifyChildrenChanged();
}

// Strict: a node is not its own child, which is why SetParent tests for itself separately.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* node = parent_; node; node = node->parent_)
    if (node == ancestor) return true;
  return false;
}

// Takes the first child that matches each part and never backtracks to a later sibling of the same
// name. Empty parts are skipped, so "Frame//Close" equals "Frame/Close"; a part without a match
// gives null.
Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty() && node) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (const auto& child : node->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    node = next;
  }
  return const_cast<Node*>(node);
}

Node* Node::FindDeep(std::string_view name, bool include_inactive) const {
  for (const auto& child : children_) {
    // Skips the inactive child's whole subtree. Only own flags from the children down count, so
    // the search also works below a node that is itself inactive.
    if (!include_inactive && !child->active_self_) continue;
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindDeep(name, include_inactive)) return found;
  }
  return nullptr;
}

// --- activity

void Node::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
  if (parent_) parent_->NotifyChildrenChanged();
}

// Stops when the result is unchanged, since everything below depends on it. A node switched on
// under an inactive parent therefore stays inactive and runs no hooks.
void Node::UpdateActiveInHierarchy(bool parent_active) {
  bool now = parent_active && active_self_ && !destroying_;
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  Scene* scene = Scene::Current();
  // Hooks may add components or children: walk by index and re-read the sizes.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i].get();
    if (component->destroying_) continue;
    if (now) {
      // The flags keep Awake to one call and pair OnEnable with OnDisable. They also let the walk
      // pass over a component that a hook has just added, because AttachComponent has already run
      // its hooks.
      if (!component->awoken_) {
        component->awoken_ = true;
        Scene::Guard(component, "Awake", [component] { component->Awake(); });
      }
      // Checked again because Awake may have deactivated the node or disabled the component.
      if (active_in_hierarchy_ && component->enabled_ && !component->enabled_called_) {
        component->enabled_called_ = true;
        Scene::Guard(component, "OnEnable", [component] { component->OnEnable(); });
        if (!component->started_ && scene) scene->ScheduleStart(component);
      }
    } else {
      if (component->enabled_called_) {
        component->enabled_called_ = false;
        Scene::Guard(component, "OnDisable", [component] { component->OnDisable(); });
      }
      if (scene) scene->NotifyDeactivated(component);
    }
    if (active_in_hierarchy_ != now) return;  // a hook changed our activity; that call finished the walk
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(active_in_hierarchy_);
}

void Node::Destroy(float delay_seconds) {
  Scene* scene = Scene::Current();
  if (!scene || destroying_) return;
  scene->ScheduleDestroy(this, delay_seconds);
}

// --- components

void Node::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  // Registered before Awake, so the scene already knows the component when its first hook runs. On
  // an inactive node the hooks wait for UpdateActiveInHierarchy.
  if (Scene* scene = Scene::Current()) scene->Register(raw);
  if (active_in_hierarchy_) {
    raw->awoken_ = true;
    Scene::Guard(raw, "Awake", [raw] { raw->Awake(); });
    if (raw->enabled_ && active_in_hierarchy_ && !raw->enabled_called_ && !raw->destroying_) {
      raw->enabled_called_ = true;
      Scene::Guard(raw, "OnEnable", [raw] { raw->OnEnable(); });
      if (Scene* scene = Scene::Current()) scene->ScheduleStart(raw);
    }
  }
}

Component* Node::AddComponent(std::string_view type_name) {
  auto component = ComponentRegistry::Create(type_name);
  if (!component) return nullptr;
  Component* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

// --- rectangle transform

Rect Node::ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }

// Refreshes rect_ and local_position_ together. For a parent spanning -50 to 50 on both axes,
// anchors 0 and 1, pivot 0.5, size delta -20 and no offset, the size is 100 - 20 = 80, the
// position 0 and the rectangle -40 to 40. Without a parent the size is the size delta alone.
Rect Node::LocalRect() const {
  if (rect_dirty_) {
    Rect parent = ParentRect();
    glm::vec2 parent_size = parent.Size();
    glm::vec2 anchor_lo = parent.min + parent_size * anchor_min_;
    glm::vec2 anchor_hi = parent.min + parent_size * anchor_max_;
    glm::vec2 size = (anchor_hi - anchor_lo) + size_delta_;
    local_position_ = anchor_lo + (anchor_hi - anchor_lo) * pivot_ + anchored_position_;
    rect_ = Rect{-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
    rect_dirty_ = false;
  }
  return rect_;
}

glm::vec2 Node::LocalPosition() const {
  // Called for its side effect: it brings local_position_ up to date.
  LocalRect();
  return local_position_;
}

void Node::SetLocalPosition(glm::vec2 position) {
  glm::vec2 current = LocalPosition();
  // Shifts by the difference, so anchors and pivot need not be solved for: at local x 60 with
  // anchored x 10, asking for 0 gives 10 - 60 = -50.
  SetAnchoredPosition(anchored_position_ + (position - current));
}

void Node::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchor_min_ && max == anchor_max_) return;
  anchor_min_ = min;
  anchor_max_ = max;
  InvalidateRect();
}

void Node::SetPivot(glm::vec2 pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  InvalidateRect();
}

void Node::SetSizeDelta(glm::vec2 size) {
  if (size == size_delta_) return;
  size_delta_ = size;
  InvalidateRect();
}

void Node::SetSize(glm::vec2 size) {
  glm::vec2 parent_size = ParentRect().Size();
  // The anchors already supply part of the size: stretched across a parent 200 wide, a width of
  // 150 needs a delta of -50.
  SetSizeDelta(size - (anchor_max_ - anchor_min_) * parent_size);
}

void Node::SetAnchoredPosition(glm::vec2 position) {
  if (position == anchored_position_) return;
  anchored_position_ = position;
  rect_dirty_ = true;  // the position moves, the size does not
  // Not InvalidateRect: the children keep their rectangles and OnRectChanged does not run.
  InvalidateTransform();
}

void Node::SetLocalScale(glm::vec2 scale) {
  if (scale == scale_) return;
  scale_ = scale;
  InvalidateTransform();
}

void Node::SetLocalRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  InvalidateTransform();
}

void Node::InvalidateRect() {
  Rect before = rect_;
  bool was_clean = !rect_dirty_;
  // Must be set before the children are visited, because their LocalRect reads this rectangle
  // through ParentRect.
  rect_dirty_ = true;
  InvalidateTransform();
  for (auto& child : children_) child->InvalidateRect();
  // Only a clean cache holds a size worth comparing. If it is unchanged, as after a pivot change,
  // the hooks and the parent's notification are skipped; if the cache was already dirty, they run
  // regardless.
  if (was_clean) {
    Rect after = LocalRect();
    if (after.Size() == before.Size()) return;
  }
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* component = components_[i].get();
    Scene::Guard(component, "OnRectChanged", [component] { component->OnRectChanged(); });
  }
  if (parent_) parent_->NotifyChildrenChanged();
}

void Node::InvalidateTransform() {
  if (world_dirty_) return;  // descendants were marked when we were
  world_dirty_ = true;
  inverse_dirty_ = true;
  for (auto& child : children_) child->InvalidateTransform();
}

void Node::UpdateWorld() const {
  if (!world_dirty_) return;
  glm::mat3 local = Compose(LocalPosition(), rotation_, scale_);
  // WorldMatrix cleans the parent first, so a clean node never sits below a dirty one. The early
  // return in InvalidateTransform relies on this.
  world_ = parent_ ? parent_->WorldMatrix() * local : local;
  world_dirty_ = false;
  inverse_dirty_ = true;
  // Counts recomputations, so several setter calls between two reads add one.
  ++world_version_;
}

const glm::mat3& Node::WorldMatrix() const {
  UpdateWorld();
  return world_;
}

glm::vec2 Node::WorldPosition() const {
  const glm::mat3& m = WorldMatrix();
  // The third column is the translation, which is where the pivot lies in the world.
  return glm::vec2(m[2]);
}

void Node::SetWorldPosition(glm::vec2 position) {
  glm::vec2 local = parent_ ? parent_->WorldToLocal(position) : position;
  SetLocalPosition(local);
}

glm::vec2 Node::LocalToWorld(glm::vec2 local) const {
  return glm::vec2(WorldMatrix() * glm::vec3(local, 1.0f));
}

glm::vec2 Node::WorldToLocal(glm::vec2 world) const {
  // Has to come first, since the inverse is taken from world_. It is cached separately, so nodes
  // that are never asked for it skip the inversion.
  UpdateWorld();
  if (inverse_dirty_) {
    world_inverse_ = glm::inverse(world_);
    inverse_dirty_ = false;
  }
  return glm::vec2(world_inverse_ * glm::vec3(world, 1.0f));
}

std::array<glm::vec2, 4> Node::WorldCorners() const {
  Rect r = LocalRect();
  return {LocalToWorld(r.min), LocalToWorld({r.min.x, r.max.y}), LocalToWorld(r.max),
          LocalToWorld({r.max.x, r.min.y})};
}

}  // namespace chalk
