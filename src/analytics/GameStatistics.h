#pragma once
// The game-statistics recorder. Its feature subscribes its listeners in Init; until then it does nothing.

namespace chalk {

class GameStatistics {
 public:
  void Init() {}
};

}  // namespace chalk
