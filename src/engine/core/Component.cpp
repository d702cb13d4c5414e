/*
 * Turns enable and destroy requests into hook calls and requests to the current scene. SetEnabled
 * checks enabled_called_ as well as enabled_, so it does not repeat a hook that already ran.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk {

Component::~Component() {
  if (Scene* scene = Scene::Current()) scene->Unregister(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive node only the flag changes.
  if (!node_ || !node_->ActiveInHierarchy() || destroying_) return;
  if (enabled && !enabled_called_) {
    // Set before the hook, so an OnEnable that disables its own component still gets OnDisable.
    enabled_called_ = true;
    Scene::Guard(this, "OnEnable", [this] { OnEnable(); });
    if (!started_)
      if (Scene* scene = Scene::Current()) scene->ScheduleStart(this);
  } else if (!enabled && enabled_called_) {
    enabled_called_ = false;
    Scene::Guard(this, "OnDisable", [this] { OnDisable(); });
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && node_ && node_->ActiveInHierarchy();
}

void Component::Destroy() {
  if (destroying_) return;
  if (Scene* scene = Scene::Current()) scene->ScheduleDestroy(this);
}

}  // namespace chalk
