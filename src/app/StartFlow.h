#pragma once
// The game's start: the logo screen shows while the bundles load and the UI root and its managers start;
// it then opens the start screen, where a tap fades to the level map.

#include "core/routines/StepRoutine.h"
#include "engine/core/Component.h"

namespace chalk {

class Engine;

class StartFlow : public Component {
 public:
  static void Open(Engine& engine);
  // Begins decoding the start screen's pictures, which the logo covers meanwhile.
  static void LoadFirstScreenPictures();
  void Update() override { routines_.Tick(); }

 private:
  StepRoutine Run();
  StepRoutineRunner routines_;
};

}  // namespace chalk
