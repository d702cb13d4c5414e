#pragma once
// Drives the whole game off screen on a virtual clock, as fast as the processor allows: the off-screen
// driver's commands (wait, until, tap, drag, type, key, away, look, doc, shot) as calls, so scenario tests
// and the command-line driver share one implementation. Equal options, seed and start time give equal runs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Options.h"

namespace chalk {

class Engine;
class GameApp;
class Node;

struct DriverOptions {
  platform::Options game;
  uint64_t seed = 1;
  int64_t now = 1767225600;  // 2026-01-01 00:00 UTC
};

struct DriverResult {
  bool ok = true;
  std::string error;
  std::string json;  // the answer's extra members as JSON object text (without braces), may be empty
};

class Driver {
 public:
  // Null with one line in `error` when the game cannot start.
  static std::unique_ptr<Driver> Start(const DriverOptions& options, std::string* error);
  ~Driver();

  DriverResult Wait(double seconds);
  DriverResult Until(const std::string& screen, double seconds = 30);
  DriverResult TapAt(float x, float y);
  DriverResult Tap(const std::string& node_path_suffix);
  DriverResult Drag(float x1, float y1, float x2, float y2, double seconds);
  DriverResult Type(const std::string& text);
  DriverResult Key(const std::string& name);
  DriverResult Away(double seconds);
  DriverResult Look();
  DriverResult Doc(const std::string& name);
  DriverResult Shot(const std::string& path);
  // Runs one command line ("tap 100 200"); the answer as one JSON object line.
  std::string Command(const std::string& line);

  // Open screens: active nodes named Window_..., GameView_... or Pop_... .
  std::vector<std::string> Screens() const;
  bool IsOpen(const std::string& screen) const;
  // The active node whose path ends in the text (whole path segments), or null.
  Node* FindNode(const std::string& path_suffix) const;
  void Quit();
  // The running engine, for tools that drive the game themselves (the screen gallery).
  Engine& GetEngine();

  // Live documents by name, for `doc` (the saves register theirs).
  static void RegisterDocument(const std::string& name, std::function<std::string()> json);

 private:
  Driver() = default;
  void Frame();
  std::unique_ptr<GameApp> app_;
  class ManualClockHandle;
  std::function<void(double)> advance_;
  bool quit_ = false;
};

}  // namespace chalk
