#pragma once
// The one scene: its root nodes, the frame in its fixed order, and the lists of components to call.
//
// Order of a frame: main-thread queue, input, start hooks, fixed steps (with shape contacts), per-frame
// hooks, routines, tweens, animation, late hooks, layout and drawing, end-of-frame routines, destruction.
// Subsystems (tweens, routines, input, drawing...) plug into their stage with AddStage.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Time.h"

namespace chalk {

class Node;
class Component;

enum class Stage {
  kMainQueue,
  kInput,
  kFixedStep,  // after each fixed step's hooks: shape contacts
  kRoutines,
  kTweens,
  kAnimation,
  kLayout,
  kDraw,
  kEndOfFrame,
  kCount
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being run; null before one exists.
  static Scene* Current() { return current_; }

  const Time& GetTime() const { return time_; }
  void SetTimeScale(float scale);
  // Real seconds since start, set by the host each frame (counts suspend).
  void SetRealtime(double seconds) { time_.realtime = seconds; }

  // Runs one frame of 1/60 s of game time.
  void Frame();

  // The hidden root whose children are the scene's root nodes.
  Node* Root() const { return root_.get(); }
  // Root nodes in order.
  std::vector<Node*> RootNodes() const;
  Node* FindRoot(std::string_view name) const;
  // Path from the roots: "UIRoot/Windows/Window_Start".
  Node* Find(std::string_view path) const;

  template <class T>
  T* FindComponent(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool include_inactive = false) const;

  // A subsystem's step in the frame. Steps of one stage run in the order they were added.
  void AddStage(Stage stage, std::function<void()> step);
  // Subsystems that hold work for a component (routines) hear here when its node leaves the active hierarchy
  // or the component is being destroyed.
  void AddDeactivationListener(std::function<void(Component*)> listener);

  // Runs a hook and logs an exception that leaves it, with the node's path; the game goes on.
  static void Guard(const Component* component, const char* hook, const std::function<void()>& call);
  static void GuardNode(const Node* node, const char* what, const std::function<void()>& call);

  void Quit();              // OnApplicationQuit on every live component
  void Pause(bool paused);  // OnApplicationPause

  // Called by nodes and components.
  void Register(Component* component);
  void Unregister(Component* component);
  void ScheduleStart(Component* component);
  void ScheduleDestroy(Node* node, float delay);
  void ScheduleDestroy(Component* component);
  void NotifyDeactivated(Component* component);

  // Destroys everything scheduled, now (tests and shutdown).
  void FlushDestroyed();

 private:
  void RunStarts();
  void RunHooks(uint8_t hook);
  void Compact();

  static Scene* current_;
  Time time_;
  double fixed_accumulator_ = 0;
  std::unique_ptr<Node> root_;
  std::vector<Component*>
      components_;  // every live component with an update hook; null slots are removed later
  std::vector<Component*> pending_start_;
  struct PendingDestroy {
    Ref<Node> node;
    double at;
  };
  std::vector<PendingDestroy> pending_destroy_;
  std::vector<Ref<Component>> pending_component_destroy_;
  std::vector<std::function<void()>> stages_[static_cast<int>(Stage::kCount)];
  std::vector<std::function<void(Component*)>> deactivation_listeners_;
  bool needs_compaction_ = false;
};

}  // namespace chalk
