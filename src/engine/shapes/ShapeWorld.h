#pragma once
// The scene's shapes and their contacts. Install puts one into the scene's fixed step: after each step's
// hooks it finds the overlapping pairs (sort and sweep along x, then the exact test) and tells both nodes'
// listeners.
//
// Per step, events go out in this order: exits, then enters, then stays, each in pair order (the shapes'
// ids). Handlers may move, add, disable or destroy shapes: the step's pairs were settled before the first
// call, new shapes join at the next step, and a pair that ends meanwhile gets its exit and nothing more. A
// shape that is disabled, or whose node is hidden or destroyed, ends its pairs at once with exits to both
// sides.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace chalk {

class Scene;
class Shape;

struct RayHit {
  Shape* shape = nullptr;
  glm::vec2 point{0, 0};
  glm::vec2 normal{0, 0};
  float distance = 0;
};

class ShapeWorld {
 public:
  // Creates the scene's world (or returns the one it has); the scene owns it from then on.
  static ShapeWorld& Install(Scene& scene);
  // The current scene's world, or null.
  static ShapeWorld* Current() { return current_; }

  ~ShapeWorld();
  ShapeWorld(const ShapeWorld&) = delete;
  ShapeWorld& operator=(const ShapeWorld&) = delete;

  // The contact pass; the scene runs it after each fixed step.
  void Step();

  // Active shapes whose layer is in the mask and that overlap the circle, in the order they were enabled.
  std::vector<Shape*> OverlapCircle(glm::vec2 center, float radius, int32_t mask = -1) const;
  // The nearest shape a ray meets within max_distance (world units). A shape around the origin is hit at 0.
  std::optional<RayHit> Raycast(glm::vec2 origin, glm::vec2 direction, float max_distance,
                                int32_t mask = -1) const;

  // Number of pairs in contact now.
  size_t ContactCount() const { return pairs_.size(); }

  // Called by shapes as they become active, inactive, and go away.
  void Add(Shape* shape);
  void Remove(Shape* shape);
  void Forget(Shape* shape);

 private:
  struct Pair {
    Ref<Shape> a;  // the lower id
    Ref<Shape> b;
    bool entered = false;  // the enter went out and no exit yet
    bool ended = false;    // no longer in contact; only its exit may still go out
  };
  enum class Kind { kEnter, kStay, kExit };
  struct Event {
    Kind kind;
    std::shared_ptr<Pair> pair;
    glm::vec2 normal;  // from a to b
  };
  using Key = std::pair<int64_t, int64_t>;

  ShapeWorld() = default;
  void EndPairsOf(Shape* shape, bool tell);
  void Dispatch();
  void Deliver(const Event& event);
  static void Tell(Shape* self, Shape* other, Kind kind, glm::vec2 normal);

  static ShapeWorld* current_;
  std::vector<Shape*> shapes_;  // active shapes, in the order they were enabled
  std::map<Key, std::shared_ptr<Pair>> pairs_;
  std::vector<Event> queue_;
  bool dispatching_ = false;
};

}  // namespace chalk
