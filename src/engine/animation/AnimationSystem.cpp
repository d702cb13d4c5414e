/*
 * Steps registered components once per frame from a scene stage. Components enter through Add with
 * their step function, and Update calls the steps while tolerating additions, removals and
 * destruction made by them.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace chalk {

AnimationSystem* AnimationSystem::instance_ = nullptr;

AnimationSystem::~AnimationSystem() {
  // A newer system may have taken over the pointer, and destroying an older one must not clear it.
  if (instance_ == this) instance_ = nullptr;
}

AnimationSystem& AnimationSystem::Install(Scene& scene) {
  // Installing again on the same scene returns the existing system, so no second stage steps the
  // components twice.
  if (instance_ && instance_->scene_ == &scene) return *instance_;
  // The scene's step owns the system, so both go together.
  auto system = std::make_shared<AnimationSystem>();
  system->scene_ = &scene;
  instance_ = system.get();
  scene.AddStage(Stage::kAnimation, [system] { system->Update(system->scene_->GetTime().delta); });
  return *system;
}

AnimationSystem& AnimationSystem::Get() {
  if (instance_) return *instance_;
  Scene* scene = Scene::Current();
  if (!scene) throw std::logic_error("no scene: create a chalk::Scene before animating");
  return Install(*scene);
}

void AnimationSystem::Add(Component* component, Step step) {
  // A component already listed keeps its first step function; the new one is ignored.
  for (const auto& entry : entries_)
    if (entry.component == component) return;
  entries_.push_back({Ref<Component>(component), step});
}

void AnimationSystem::Remove(const Component* component) {
  // The handle is emptied, not erased, so the indices of a running Update stay valid.
  for (auto& entry : entries_)
    if (entry.component.Get() == component) entry.component.Reset();
}

void AnimationSystem::Update(float delta) {
  size_t count = entries_.size();  // added during the step: from the next frame
  for (size_t i = 0; i < count; ++i) {
    Component* component = entries_[i].component.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    // Copied out first, because a step that calls Add may reallocate the vector.
    Step step = entries_[i].step;
    Scene::Guard(component, "animation", [&] { step(*component, delta); });
  }
  // Drops removed and destroyed components; inactive ones stay listed and resume once active.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.component; });
}

}  // namespace chalk
