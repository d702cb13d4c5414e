#pragma once
// The first screen the game shows once the engine and its content are ready.

namespace chalk {

class Engine;

class FirstScene {
 public:
  static void Open(Engine& engine);
};

}  // namespace chalk
