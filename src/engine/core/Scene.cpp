/*
 * Drives a tree of nodes one frame at a time and calls component hooks along the way. Components
 * come in through Register and ScheduleStart, are started by RunStarts, and are then called by
 * RunHooks while they stay active and enabled. Hooks may add or remove objects during these walks,
 * so removal only nulls a slot or queues the object, and FlushDestroyed does the deletion near the
 * end of Frame. Hook calls made here go through Guard, so an exception in one component does not
 * stop the others.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/core/CaughtExceptions.h"
#include "engine/core/Node.h"

namespace chalk {

Scene* Scene::current_ = nullptr;

Scene::Scene() {
  if (current_) throw std::logic_error("only one scene can exist at a time");
  current_ = this;
  root_.reset(new Node("<root>"));
  root_->active_in_hierarchy_ = true;
}

Scene::~Scene() {
  // Components unregister as they go; the lists must not be read after this point.
  components_.clear();
  pending_start_.clear();
  root_.reset();
  // Cleared last, so code that runs while the tree is being deleted can still reach this scene
  // through Current().
  current_ = nullptr;
}

// A scale of 0 becomes 0.01, so the scaled clock slows down but does not stop. Frame reads the
// scale once at its top, so a change made by a hook counts from the next frame.
void Scene::SetTimeScale(float scale) { time_.scale = std::clamp(scale, 0.01f, 100.0f); }

std::vector<Node*> Scene::RootNodes() const {
  std::vector<Node*> roots;
  for (size_t i = 0; i < root_->ChildCount(); ++i) roots.push_back(root_->Child(i));
  return roots;
}

// Looks only at direct children of the hidden root. With duplicate names the first in child order
// wins.
Node* Scene::FindRoot(std::string_view name) const {
  for (size_t i = 0; i < root_->ChildCount(); ++i)
    if (root_->Child(i)->Name() == name) return root_->Child(i);
  return nullptr;
}

Node* Scene::Find(std::string_view path) const { return root_->Find(path); }

// Frame walks a stage's vector while its steps run, so a step must not add another step to the
// stage that is running.
void Scene::AddStage(Stage stage, std::function<void()> step) {
  stages_[static_cast<int>(stage)].push_back(std::move(step));
}

void Scene::AddDeactivationListener(std::function<void(Component*)> listener) {
  deactivation_listeners_.push_back(std::move(listener));
}

void Scene::NotifyDeactivated(Component* component) {
  for (size_t i = 0; i < deactivation_listeners_.size(); ++i) deactivation_listeners_[i](component);
}

// The catch blocks read the component after its hook has failed, so it must outlive the call.
// Queued destruction keeps it alive even when the hook schedules its own component.
void Scene::Guard(const Component* component, const char* hook, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    CaughtExceptions::Note();
    spdlog::error("{} in {}.{} of {}", error.what(), component->TypeName(), hook,
                  component->GetNode() ? component->GetNode()->Path() : std::string("?"));
  } catch (...) {
    CaughtExceptions::Note();
    spdlog::error("unknown exception in {}.{} of {}", component->TypeName(), hook,
                  component->GetNode() ? component->GetNode()->Path() : std::string("?"));
  }
}

void Scene::GuardNode(const Node* node, const char* what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    CaughtExceptions::Note();
    spdlog::error("{} in {} of {}", error.what(), what, node ? node->Path() : std::string("?"));
  } catch (...) {
    CaughtExceptions::Note();
    spdlog::error("unknown exception in {} of {}", what, node ? node->Path() : std::string("?"));
  }
}

// A component without hook bits is never listed and costs RunHooks nothing. Duplicates are not
// checked: one registered twice would be called twice per pass.
void Scene::Register(Component* component) {
  if (component->Hooks() != 0) components_.push_back(component);
}

// Slots are nulled rather than erased because RunStarts or RunHooks may be walking these vectors
// by index. Compact later removes the nulls from one list, and the end of RunStarts removes them
// from the other.
void Scene::Unregister(Component* component) {
  for (auto& slot : components_)
    if (slot == component) {
      slot = nullptr;
      needs_compaction_ = true;
    }
  for (auto& slot : pending_start_)
    if (slot == component) slot = nullptr;
}

void Scene::ScheduleStart(Component* component) {
  if (std::find(pending_start_.begin(), pending_start_.end(), component) == pending_start_.end())
    pending_start_.push_back(component);
}

void Scene::ScheduleDestroy(Node* node, float delay) {
  if (delay <= 0) node->destroying_ = true;
  // The Ref lets the flush notice a node that died before its time. A delay of 0.5 at time 2 gives
  // a due time of 2.5, and a negative delay counts as 0.
  pending_destroy_.push_back({Ref<Node>(node), time_.time + std::max(0.0f, delay)});
}

void Scene::ScheduleDestroy(Component* component) {
  component->destroying_ = true;
  if (component->enabled_called_) {
    // Cleared before the hook runs, so a second request made from inside OnDisable does not call
    // it again.
    component->enabled_called_ = false;
    Guard(component, "OnDisable", [component] { component->OnDisable(); });
  }
  NotifyDeactivated(component);
  pending_component_destroy_.emplace_back(component);
}

void Scene::RunStarts() {
  // Components enabled during a start hook start in the same pass.
  for (size_t i = 0; i < pending_start_.size(); ++i) {
    Component* component = pending_start_[i];
    if (!component || component->started_ || !component->IsActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not tried again in the next frame.
    component->started_ = true;
    Guard(component, "Start", [component] { component->Start(); });
  }
  // Inactive components stay queued until they can start. With an inactive A, a startable B and a
  // null slot, B starts and only A remains.
  std::erase_if(pending_start_, [](Component* c) { return !c || c->started_; });
}

// The argument is a single bit, tested against the component's mask. A slot is read only when the
// walk reaches it, so a component unregistered by an earlier hook is seen as null and skipped.
void Scene::RunHooks(uint8_t hook) {
  // Components added during the walk are reached from the next frame on.
  size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (!component || !(component->Hooks() & hook) || !component->started_ ||
        !component->IsActiveAndEnabled())
      continue;
    switch (hook) {
      case Component::kUpdate:
        Guard(component, "Update", [component] { component->Update(); });
        break;
      case Component::kFixedUpdate:
        Guard(component, "FixedUpdate", [component] { component->FixedUpdate(); });
        break;
      case Component::kLateUpdate:
        Guard(component, "LateUpdate", [component] { component->LateUpdate(); });
        break;
      default:
        break;
    }
  }
}

// This shortens the list, so it must not run while RunHooks is walking it with a fixed count.
// Frame gets here only through FlushDestroyed, after the hook passes.
void Scene::Compact() {
  if (!needs_compaction_) return;
  std::erase(components_, nullptr);
  needs_compaction_ = false;
}

void Scene::FlushDestroyed() {
  // Components first (their nodes may live on), then nodes whose time has come.
  auto components = std::move(pending_component_destroy_);
  // With the batch moved to a local, a component scheduled by an OnDestroy hook waits for the next
  // flush instead of changing the list being walked.
  pending_component_destroy_.clear();
  for (auto& ref : components) {
    Component* component = ref.Get();
    if (!component) continue;
    Guard(component, "OnDestroy", [component] { component->OnDestroy(); });
    Node* node = component->GetNode();
    auto& list = node->components_;
    auto it =
        std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
      std::unique_ptr<Component> doomed = std::move(*it);
      list.erase(it);
      doomed->MarkDead();
    }
  }
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  // The split comes after the component hooks, so a node they schedule without delay still goes in
  // this flush. Frame advances the clock after flushing: at scale 1, a delay of 0.04 set at time 0
  // meets flushes at 0, 0.017, 0.033 and 0.05, and ends with the fourth.
  for (auto& entry : pending_destroy_) (entry.at <= time_.time ? due : later).push_back(entry);
  pending_destroy_ = std::move(later);
  for (auto& entry : due) {
    Node* node = entry.node.Get();
    if (!node || !node->parent_) continue;
    node->destroying_ = true;
    node->UpdateActiveInHierarchy(false);
    std::vector<Node*> subtree{node};
    // The list grows while it is walked, which puts parents before children: a node A with
    // children B and C, where B holds D, gives A, B, C, D.
    for (size_t i = 0; i < subtree.size(); ++i)
      for (auto& child : subtree[i]->children_) subtree.push_back(child.get());
    for (Node* each : subtree) {
      each->destroying_ = true;
      for (auto& component : each->components_) {
        Component* raw = component.get();
        // A component already marked was scheduled on its own, so it is passed over here.
        if (raw->destroying_) continue;
        raw->destroying_ = true;
        Guard(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
      }
    }
    // A separate pass, so OnDestroy has been called across the subtree before anything in it is
    // marked dead.
    for (Node* each : subtree) {
      each->MarkDead();
      for (auto& component : each->components_) component->MarkDead();
    }
    if (node->parent_) node->Detach();  // the returned owner deletes the subtree here
  }
  Compact();
}

void Scene::Frame() {
  time_.unscaled_delta = static_cast<float>(Time::kFrameSeconds);
  time_.delta = static_cast<float>(Time::kFrameSeconds * time_.scale);
  auto run = [this](Stage stage) {
    for (auto& step : stages_[static_cast<int>(stage)]) step();
  };
  run(Stage::kMainQueue);
  run(Stage::kInput);
  RunStarts();
  fixed_accumulator_ += time_.delta;
  // At scale 1 a frame adds about 0.0167 against a step of 0.02, so the first frame runs no step
  // and the next five run one each. At scale 100 the first frame runs 83. The small tolerance
  // keeps rounding from pushing a due step into the next frame.
  while (fixed_accumulator_ >= time_.fixed_delta - 1e-9) {
    fixed_accumulator_ -= time_.fixed_delta;
    time_.in_fixed_step = true;
    RunHooks(Component::kFixedUpdate);
    run(Stage::kFixedStep);
    time_.in_fixed_step = false;
  }
  RunHooks(Component::kUpdate);
  run(Stage::kRoutines);
  run(Stage::kTweens);
  run(Stage::kAnimation);
  RunHooks(Component::kLateUpdate);
  run(Stage::kLayout);
  run(Stage::kDraw);
  run(Stage::kEndOfFrame);
  FlushDestroyed();
  // The clocks move only now, so hooks and stages see the time at which their frame began; the
  // first frame sees 0.
  time_.time += time_.delta;
  time_.unscaled_time += time_.unscaled_delta;
  ++time_.frame;
}

void Scene::Quit() {
  // The list is gathered before the first hook runs, so a component that one of these hooks adds
  // is not called.
  auto all = root_->GetComponentsInChildren<Component>(false);
  for (Component* component : all)
    Guard(component, "OnApplicationQuit", [component] { component->OnApplicationQuit(); });
}

void Scene::Pause(bool paused) {
  auto all = root_->GetComponentsInChildren<Component>(false);
  for (Component* component : all)
    Guard(component, "OnApplicationPause", [component, paused] { component->OnApplicationPause(paused); });
}

}  // namespace chalk
