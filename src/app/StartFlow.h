#pragma once
// The game's start: the bundles load, the UI root and its managers start, the logo shows, then the start
// screen opens; a tap there fades to the level map.

#include "core/routines/StepRoutine.h"
#include "engine/core/Component.h"

namespace chalk {

class Engine;

class StartFlow : public Component {
 public:
  static void Open(Engine& engine);
  // Seconds the logo stays up.
  static constexpr float kLogoSeconds = 1.2f;
  void Update() override { routines_.Tick(); }

 private:
  StepRoutine Run();
  StepRoutineRunner routines_;
};

}  // namespace chalk
