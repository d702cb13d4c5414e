#pragma once
// The game's start: the logo screen shows while the bundles load and the UI root and its managers start;
// it then opens the start screen, where a tap fades to the level map.

#include <string>

#include "core/routines/StepRoutine.h"
#include "engine/core/Component.h"

namespace chalk {

class Engine;

class StartFlow : public Component {
 public:
  static void Open(Engine& engine);
  // Begins decoding the start screen's pictures straight from the bundle files in `folder` while the window
  // opens; the bundles take them when they are mounted. Then, once they are, those that did not begin so
  // (mounted from another file, say). The logo covers the start screen meanwhile.
  static void DecodeFirstScreenAhead(const std::string& folder);
  static void LoadFirstScreenPictures();
  void Update() override { routines_.Tick(); }

 private:
  StepRoutine Run();
  StepRoutineRunner routines_;
};

}  // namespace chalk
