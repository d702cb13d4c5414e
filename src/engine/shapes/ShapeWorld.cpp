/*
 * Tracks which active shapes overlap and turns the changes between steps into enter, stay and exit
 * calls on both nodes' listeners. Step compares the overlaps it finds with pairs_ and queues
 * events, and Remove queues exits at other times. Dispatch drains queue_ in order: Deliver checks
 * the pair's flags and Tell makes the calls. Events share their Pair, so ending a pair also stops
 * its enters and stays still waiting in the queue. OverlapCircle and Raycast ask the shapes for
 * their geometry at the time of the call and do not use the pairs.
 */
#include "engine/shapes/ShapeWorld.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/shapes/Shape.h"

namespace chalk {

ShapeWorld* ShapeWorld::current_ = nullptr;

// A second call adds no second stage, so the contact pass is not run twice per step.
ShapeWorld& ShapeWorld::Install(Scene& scene) {
  if (current_) return *current_;
  // The stage's closure owns the world, so it goes when the scene goes.
  std::shared_ptr<ShapeWorld> world(new ShapeWorld());
  current_ = world.get();
  scene.AddStage(Stage::kFixedStep, [world] { world->Step(); });
  // Shapes enabled before the world existed join now.
  for (Shape* shape : scene.FindComponents<Shape>())
    if (shape->IsActiveAndEnabled()) world->Add(shape);
  return *world;
}

ShapeWorld::~ShapeWorld() {
  if (current_ == this) current_ = nullptr;
}

// A shape can arrive more than once, for example through Install's search; listed twice, it would
// be returned twice by OverlapCircle.
void ShapeWorld::Add(Shape* shape) {
  if (std::find(shapes_.begin(), shapes_.end(), shape) == shapes_.end()) shapes_.push_back(shape);
}

// The exits are delivered before this returns, unless a dispatch is already running; then that
// loop delivers them after the events queued earlier.
void ShapeWorld::Remove(Shape* shape) {
  std::erase(shapes_, shape);
  EndPairsOf(shape, true);
}

// Ends the pairs without telling anyone: with entered cleared, Deliver drops even an exit that is
// already queued.
void ShapeWorld::Forget(Shape* shape) {
  std::erase(shapes_, shape);
  EndPairsOf(shape, false);
}

void ShapeWorld::EndPairsOf(Shape* shape, bool tell) {
  int64_t id = shape->Id();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first != id && it->first.second != id) {
      ++it;
      continue;
    }
    // Take a share before the erase, which destroys the map's own; the queued exit then keeps the
    // pair alive.
    std::shared_ptr<Pair> pair = it->second;
    it = pairs_.erase(it);
    pair->ended = true;
    if (tell) {
      queue_.push_back({Kind::kExit, pair, {0, 0}});
    } else {
      pair->entered = false;
    }
  }
  if (tell) Dispatch();
}

void ShapeWorld::Step() {
  // Geometry is taken once per shape, so each pair test in a step sees the same placement.
  struct Entry {
    Shape* shape;
    ShapeGeometry geometry;
  };
  std::vector<Entry> entries;
  entries.reserve(shapes_.size());
  for (Shape* shape : shapes_)
    if (shape->IsActiveAndEnabled()) entries.push_back({shape, shape->Geometry()});
  std::sort(entries.begin(), entries.end(),
            [](const Entry& x, const Entry& y) { return x.geometry.bounds.min.x < y.geometry.bounds.min.x; });

  std::map<Key, glm::vec2> touching;  // normal from the lower id to the higher
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& first = entries[i];
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& second = entries[j];
      // Entries are sorted by left side. If first spans x 0..2 and second starts at 2, the ones
      // after it start at 2 or later too.
      if (second.geometry.bounds.min.x >= first.geometry.bounds.max.x)
        break;  // the sweep: no later one reaches
      if (second.geometry.bounds.min.y >= first.geometry.bounds.max.y ||
          first.geometry.bounds.min.y >= second.geometry.bounds.max.y)
        continue;
      if (first.shape->GetNode() == second.shape->GetNode() || !first.shape->Meets(*second.shape)) continue;
      // Ids decide which is a, not the sweep order. That order changes when shapes pass each
      // other, and a changed key would look like an exit and a new enter.
      bool first_is_a = first.shape->Id() < second.shape->Id();
      const Entry& a = first_is_a ? first : second;
      const Entry& b = first_is_a ? second : first;
      glm::vec2 normal;
      if (ShapesOverlap(a.geometry, b.geometry, &normal)) touching[{a.shape->Id(), b.shape->Id()}] = normal;
    }
  }

  // The touching map mixes new and known pairs in id order, so enters and stays are gathered apart
  // and appended after the exits.
  std::vector<Event> enters, stays;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (touching.contains(it->first)) {
      ++it;
      continue;
    }
    it->second->ended = true;
    queue_.push_back({Kind::kExit, it->second, {0, 0}});
    it = pairs_.erase(it);
  }
  for (const auto& [key, normal] : touching) {
    auto found = pairs_.find(key);
    if (found != pairs_.end()) {
      stays.push_back({Kind::kStay, found->second, normal});
      continue;
    }
    // A new pair counts as entered only once Deliver handles its enter, not when it is stored
    // here.
    auto pair = std::make_shared<Pair>();
    const Entry* a = nullptr;
    const Entry* b = nullptr;
    // Both ids came from these entries, so both pointers are set when the loop ends.
    for (const Entry& entry : entries) {
      if (entry.shape->Id() == key.first) a = &entry;
      if (entry.shape->Id() == key.second) b = &entry;
    }
    pair->a = Ref<Shape>(a->shape);
    pair->b = Ref<Shape>(b->shape);
    pairs_.emplace(key, pair);
    enters.push_back({Kind::kEnter, pair, normal});
  }
  queue_.insert(queue_.end(), enters.begin(), enters.end());
  queue_.insert(queue_.end(), stays.begin(), stays.end());
  Dispatch();
}

void ShapeWorld::Dispatch() {
  if (dispatching_) return;  // the running loop reaches what was just queued
  dispatching_ = true;
  for (size_t i = 0; i < queue_.size(); ++i) {
    Event event = queue_[i];  // a copy: handlers may grow the queue
    Deliver(event);
  }
  // Cleared only at the end, since removing events inside the loop would shift the ones still to
  // come.
  queue_.clear();
  dispatching_ = false;
}

// Keeps enters and exits matched. If a handler ends a pair whose enter still waits, the enter is
// dropped because of ended, and the exit queued after it is dropped because entered was never set.
void ShapeWorld::Deliver(const Event& event) {
  Pair& pair = *event.pair;
  switch (event.kind) {
    case Kind::kEnter:
      if (pair.ended) return;
      pair.entered = true;
      break;
    case Kind::kStay:
      if (pair.ended || !pair.entered) return;
      break;
    case Kind::kExit:
      if (!pair.entered) return;
      pair.entered = false;
      break;
  }
  Shape* a = pair.a.Get();
  Shape* b = pair.b.Get();
  // Both sides hear the event even when the first side's handler ends the pair; its exit then follows.
  Tell(a, b, event.kind, event.normal);
  Tell(b, a, event.kind, -event.normal);
}

void ShapeWorld::Tell(Shape* self, Shape* other, Kind kind, glm::vec2 normal) {
  // A side that no longer exists hears nothing, while the other side is still told, with a null
  // other.
  if (!self) return;
  Node* node = self->GetNode();
  ShapeContact contact{self, other, other ? other->GetNode() : nullptr, normal,
                       self->isTrigger || (other && other->isTrigger)};
  // Listeners may add components: walk by index.
  for (size_t i = 0; i < node->Components().size(); ++i) {
    Component* component = node->Components()[i].get();
    auto* listener = dynamic_cast<ShapeListener*>(component);
    // Checked right before the call, so a component disabled by an earlier listener in this loop
    // is passed over.
    if (!listener || !component->Enabled()) continue;
    switch (kind) {
      case Kind::kEnter:
        Scene::Guard(component, "OnShapeEnter", [&] { listener->OnShapeEnter(contact); });
        break;
      case Kind::kStay:
        Scene::Guard(component, "OnShapeStay", [&] { listener->OnShapeStay(contact); });
        break;
      case Kind::kExit:
        Scene::Guard(component, "OnShapeExit", [&] { listener->OnShapeExit(contact); });
        break;
    }
  }
}

std::vector<Shape*> ShapeWorld::OverlapCircle(glm::vec2 center, float radius, int32_t mask) const {
  ShapeGeometry probe = CircleGeometry(center, radius);
  std::vector<Shape*> found;
  for (Shape* shape : shapes_)
    if (shape->IsActiveAndEnabled() && (shape->LayerBit() & mask) && ShapesOverlap(probe, shape->Geometry()))
      found.push_back(shape);
  return found;
}

std::optional<RayHit> ShapeWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float max_distance,
                                          int32_t mask) const {
  // A zero direction cannot be normalized. RayIntersect needs unit length, which also makes
  // distances world units whatever length the caller passed: (0,3) becomes (0,1).
  if (glm::dot(direction, direction) <= 0) return std::nullopt;
  direction = glm::normalize(direction);
  std::optional<RayHit> nearest;
  for (Shape* shape : shapes_) {
    if (!shape->IsActiveAndEnabled() || !(shape->LayerBit() & mask)) continue;
    auto contact = RayIntersect(shape->Geometry(), origin, direction, max_distance);
    // At equal distances the shape that was enabled first is kept.
    if (!contact || (nearest && nearest->distance <= contact->distance)) continue;
    nearest = RayHit{shape, origin + direction * contact->distance, contact->normal, contact->distance};
  }
  return nearest;
}

}  // namespace chalk
