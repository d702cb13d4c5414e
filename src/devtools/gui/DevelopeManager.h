#pragma once
// The developer menu's manager: the error-log hook and the game-speed keys. Its own open, close and toggle
// hooks do nothing; DevMenu opens the menu on F1 in developer builds.

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "sdk/corelib/Singleton.h"

namespace chalk::Lumora::Develope {

enum class DevLogType { Error, Assert, Warning, Log, Exception };

// A component singleton on its own node, made by the first Escape.
class DevelopeManager final : public LumoraCore::MonoSingleton<DevelopeManager> {
 public:
  static void InitAuto() { Instance(); }
  // Once: waits until canInit (true from the start), then ends.
  void InitIfNeed();
  void Init() {}
  void Toggle() {}
  void Open() {}
  void Close() {}

  // An error entry in a developer build goes to OnLogCallback in red; everything else is ignored.
  static void LogCallback(const std::string& condition, const std::string& stackTrace, DevLogType type);
  // The speed keys: "." doubles the game's time scale, "," halves it (each kept within 0.01 .. 100), "/"
  // sets 1 and "M" 0.1; Escape makes the manager. Reads this frame's keys.
  static void EditorCheatUpdate();
  // The scale after one press of `key`, or the scale unchanged.
  static float NextTimeScale(float scale, Key key);

  static inline bool Inited = false;
  static inline bool canInit = true;
  static inline std::function<void(const std::string&)> OnLogCallback;
};

}  // namespace chalk::Lumora::Develope
