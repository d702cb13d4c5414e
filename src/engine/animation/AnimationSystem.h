#pragma once
// Steps animators and frame animations in Stage::kAnimation, on scaled time. Installed once per scene by the
// host; an animator that becomes active installs it on the current scene when nobody did.

#include <vector>

#include "engine/core/Object.h"

namespace chalk {

class Component;
class Scene;

class AnimationSystem {
 public:
  using Step = void (*)(Component&, float delta);

  AnimationSystem() = default;
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem& Install(Scene& scene);
  static AnimationSystem& Get();
  static AnimationSystem* Instance() { return instance_; }

  void Add(Component* component, Step step);
  void Remove(const Component* component);
  void Update(float delta);

 private:
  struct Entry {
    Ref<Component> component;
    Step step;
  };
  static AnimationSystem* instance_;
  Scene* scene_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace chalk
