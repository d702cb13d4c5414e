#pragma once
// Starts the game for a parsed command line: the platform, the engine, the bundles, fonts and texts, then the
// first screen. The game's program and the off-screen driver both start it this way.

#include <functional>
#include <memory>
#include <string>

#include "platform/Options.h"

namespace chalk {

class Engine;

struct GameAppOptions {
  bool offscreen = false;
  // Runs once the platform is installed and before anything reads it (the driver swaps in its clock).
  std::function<void()> after_platform;
};

class GameApp {
 public:
  // Null with one clear line in `error` (no display, another copy running, no bundles...).
  static std::unique_ptr<GameApp> Start(const platform::Options& options, const GameAppOptions& app,
                                        std::string* error);
  ~GameApp();

  Engine& GetEngine() { return *engine_; }
  // The real-time loop, until the window closes or a quit signal arrives.
  void Run();

 private:
  GameApp() = default;
  bool MountBundles(std::string* error);
  bool LoadFonts(std::string* error);
  std::unique_ptr<Engine> engine_;
};

// Where the bundles are: $CHALK_BUNDLES, else found relative to the program (installed or in the build tree).
std::string BundleFolder();

}  // namespace chalk
