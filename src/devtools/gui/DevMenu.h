#pragma once
// Puts the developer menu into a developer build: F1 opens and closes it over any screen, and the speed keys
// work while it is closed. Other builds have no menu at all.

namespace chalk {

class Engine;

class DevMenu {
 public:
  // Builds the menu from the registrars and hooks it into the engine; nothing outside developer builds.
  static void Install(Engine& engine);
  static bool IsOpen();
  static void SetOpen(bool open);
};

}  // namespace chalk
