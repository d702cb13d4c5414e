#pragma once
// The engine as the game sees it: a window (or the off-screen driver), the scene and its canvas, input,
// audio, and the loop that runs exactly 60 game steps a second. Closing the window or a quit signal runs the
// quit hook; minimising and restoring pause and resume. A window that cannot be seen (minimised or hidden)
// is not drawn, and the loop then sleeps until an event comes.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace chalk {

class Scene;
class Canvas;
class EventSystem;
class RenderDevice;
class MainThreadQueue;
class JobRunner;
class DevOverlay;

struct EngineOptions {
  glm::ivec2 window_size{1136, 640};
  std::string title = "粉笔时光 Chalk Days";
  bool offscreen = false;  // no window on screen (the off-screen driver, tests)
  bool vsync = true;
};

class Engine {
 public:
  // Null with one clear line in `error` when there is no display or no renderer.
  static std::unique_ptr<Engine> Create(const EngineOptions& options, std::string* error);
  virtual ~Engine() = default;
  static Engine* Current();

  virtual Scene& GetScene() = 0;
  virtual Canvas& GetCanvas() = 0;
  virtual EventSystem& GetEvents() = 0;
  virtual RenderDevice& GetDevice() = 0;
  virtual MainThreadQueue& GetMainQueue() = 0;
  virtual JobRunner& GetJobs() = 0;
  // The developer GUI drawn over the frame (made on first show).
  virtual DevOverlay& GetOverlay() = 0;

  // The real-time loop; returns after the quit hook ran.
  virtual void Run() = 0;
  // One game step with its drawing, then the picture is shown (the off-screen driver steps by itself).
  virtual void Step() = 0;
  // Reads window events into the input queue; handles resize, minimise, close.
  virtual void PollEvents() = 0;
  virtual void RequestQuit() = 0;
  virtual bool QuitRequested() const = 0;
  // Runs the quit hook once: OnApplicationQuit everywhere, then `on_quit`.
  virtual void RunQuitHook() = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void ResizeWindow(glm::ivec2 size) = 0;
  // Writes the last frame as a PNG.
  virtual bool Screenshot(const std::string& path, std::string* error) = 0;

  // Real seconds since start (counts suspend); the off-screen driver replaces it with its virtual clock.
  std::function<double()> realtime;
  // Called after the scene's quit hooks, and on pause and resume.
  std::function<void()> on_quit;
  std::function<void(bool)> on_pause;
  // Asked at every turn of the loop, paused or not: true ends it as closing the window does (the quit
  // signals come this way).
  std::function<bool()> quit_check;
};

}  // namespace chalk
