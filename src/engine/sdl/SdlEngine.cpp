// The engine on SDL: window, renderer, event pump and the fixed-rate loop.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include <spdlog/spdlog.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PictureScale.h"
#include "engine/audio/Audio.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlDevOverlay.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/shapes/ShapeWorld.h"
#include "engine/threads/JobRunner.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/tween/TweenManager.h"

namespace chalk {
namespace {

// Not owned here: Init sets it as its last act, and the destructor clears it only while it still
// points at that engine, so an engine whose Init failed leaves a running one in place.
Engine* g_engine = nullptr;

Key MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
      return Key::kEscape;
    case SDLK_AC_BACK:
      return Key::kEscape;
    case SDLK_RETURN:
      return Key::kReturn;
    case SDLK_KP_ENTER:
      return Key::kReturn;
    case SDLK_BACKSPACE:
      return Key::kBackspace;
    case SDLK_DELETE:
      return Key::kDelete;
    case SDLK_TAB:
      return Key::kTab;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_HOME:
      return Key::kHome;
    case SDLK_END:
      return Key::kEnd;
    case SDLK_a:
      return Key::kA;
    case SDLK_c:
      return Key::kC;
    case SDLK_v:
      return Key::kV;
    case SDLK_x:
      return Key::kX;
    case SDLK_z:
      return Key::kZ;
    case SDLK_m:
      return Key::kM;
    case SDLK_PERIOD:
      return Key::kPeriod;
    case SDLK_COMMA:
      return Key::kComma;
    case SDLK_SLASH:
      return Key::kSlash;
    default:
      // Relies on both enums numbering their F keys in an unbroken run: SDLK_F3 lies 2 above
      // SDLK_F1, so it becomes kF1 + 2. A key inserted among Key's F keys would shift the result.
      if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::kF1) + (code - SDLK_F1));
      return Key::kUnknown;
  }
}

class SdlEngine final : public Engine {
 public:
  ~SdlEngine() override {
    // Also runs after a failed Init, with only some parts made.
    if (jobs_) jobs_->Shutdown();
    // Both Shutdown calls come while the scene, canvas and device still exist. The two objects
    // themselves are freed after this body, with the other members.
    if (queue_) queue_->Shutdown();
    // Reverse of the order in Init: what was built from the scene, canvas and device goes before
    // them.
    overlay_.reset();
    events_.reset();
    shapes_.reset();
    canvas_.reset();
    scene_.reset();
    Audio::Shutdown();
    // The device destroys its renderer, which has to happen before the window it draws on is
    // destroyed.
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    SDL_Quit();
    if (g_engine == this) g_engine = nullptr;
  }

  // On failure it fills *error, which must not be null, and returns false without cleaning up; the
  // destructor frees whatever was already made.
  bool Init(const EngineOptions& options, std::string* error) {
    // SDL picks its video driver inside SDL_Init, so the hint has to be set first.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      *error = std::string("no display: ") + SDL_GetError();
      return false;
    }
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.window_size.x, options.window_size.y, flags);
    if (!window_) {
      *error = std::string("no window: ") + SDL_GetError();
      return false;
    }
    device_ = SdlRenderDevice::Create(window_, options.vsync && !options.offscreen, options.offscreen);
    if (!device_) {
      *error = std::string("no renderer: ") + SDL_GetError();
      return false;
    }
    Audio::Install(OpenSdlAudio());
    // The order matters from here: the canvas takes the scene and device, events and overlay take
    // the canvas too, and the installs below need a live scene.
    scene_ = std::make_unique<Scene>();
    canvas_ = std::make_unique<Canvas>(*scene_, *device_);
    events_ = std::make_unique<EventSystem>(*scene_, *canvas_);
    overlay_ = MakeSdlDevOverlay(*scene_, *device_, *canvas_);
    shapes_ = std::make_unique<ShapeWorldOwner>(*scene_);
    queue_ = std::make_unique<MainThreadQueue>();
    jobs_ = std::make_unique<JobRunner>(8);
    // Work queued for the main thread runs inside Scene::Frame, at this stage, so it waits for the
    // next step and does not run while the loop is paused.
    scene_->AddStage(Stage::kMainQueue, [this] { queue_->Drain(); });
    RoutineRunner::Install(*scene_);
    TweenManager::Install(*scene_);
    AnimationSystem::Install(*scene_);
    LayoutSystem::Install(*scene_);
    Input::Instance().clipboard_reader = [] {
      // SDL hands over a buffer that the caller must release with SDL_free, hence the copy. Null
      // becomes an empty string.
      char* text = SDL_GetClipboardText();
      std::string copy = text ? text : "";
      SDL_free(text);
      return copy;
    };
    UpdateSize();
    // Set before realtime is installed, since that function counts seconds from this point. The
    // steady clock does not jump when the system time is changed.
    start_ = std::chrono::steady_clock::now();
    realtime = [this] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    };
    g_engine = this;
    return true;
  }

  // These accessors dereference without a check, so they are valid only after Init has succeeded.
  Scene& GetScene() override { return *scene_; }
  Canvas& GetCanvas() override { return *canvas_; }
  EventSystem& GetEvents() override { return *events_; }
  RenderDevice& GetDevice() override { return *device_; }
  MainThreadQueue& GetMainQueue() override { return *queue_; }
  JobRunner& GetJobs() override { return *jobs_; }
  DevOverlay& GetOverlay() override { return *overlay_; }

  void UpdateSize() {
    int w = 0, h = 0;
    // The window size is in screen units and the drawable size in pixels. On a display with a
    // scale of 2, an 800x600 window can have a 1600x1200 drawable; off screen the two are equal.
    SDL_GetWindowSize(window_, &w, &h);
    glm::ivec2 drawable = device_->OutputSize();
    // Comes before canvas_->Size() is read for the shrink factor. SetPictureShrink returns true
    // only when the factor changes between 1 and 2, so most small resizes release no pictures.
    canvas_->SetWindowSize({w, h}, drawable);
    // Pictures at the detail the window shows: those loaded at another load again when next drawn.
    if (SetPictureShrink(PictureShrinkFor(static_cast<float>(drawable.y), canvas_->Size().y)))
      Assets::Instance().ReleaseUnused(scene_->GetTime().frame + 2, 0);
  }

  void ResizeWindow(glm::ivec2 size) override {
    SDL_SetWindowSize(window_, size.x, size.y);
    // Applies the size at once, so the caller need not pump events first. The size event that SDL
    // queues runs UpdateSize again with the same numbers.
    UpdateSize();
  }

  void PollEvents() override {
    SDL_Event event;
    Input& input = Input::Instance();
    // SDL is told only when the wish changes, not on each poll.
    if (input.WantsTextInput() != text_input_) {
      text_input_ = input.WantsTextInput();
      text_input_ ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          // Only raises a flag: the rest of the queue is still drained, and Run looks at the flag
          // afterwards.
          RequestQuit();
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
          // Minimising pauses the game altogether, while hiding the window only stops drawing and
          // presenting; steps go on.
          if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
          if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
          if (event.window.event == SDL_WINDOWEVENT_HIDDEN) hidden_ = true;
          if (event.window.event == SDL_WINDOWEVENT_SHOWN) hidden_ = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (event.button.button == SDL_BUTTON_LEFT)
            input.Push({RawEvent::kPointerDown,
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
          break;
        case SDL_MOUSEBUTTONUP:
          if (event.button.button == SDL_BUTTON_LEFT)
            input.Push({RawEvent::kPointerUp,
                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
          break;
        case SDL_MOUSEMOTION:
          input.Push({RawEvent::kPointerMove,
                      {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
          break;
        case SDL_MOUSEWHEEL: {
          RawEvent wheel{RawEvent::kWheel};
          // The precise value keeps the fractions of a notch that smooth wheels and touchpads
          // report.
          wheel.wheel = event.wheel.preciseY;
          input.Push(wheel);
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          RawEvent key{event.type == SDL_KEYDOWN ? RawEvent::kKeyDown : RawEvent::kKeyUp};
          // Uses the keycode, not the scancode, so shortcuts follow the user's keyboard layout.
          // Auto-repeat is not filtered: a held key pushes kKeyDown again and again.
          key.key = MapKey(event.key.keysym.sym);
          key.ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
          key.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
          // Keys without a mapping are dropped here; the characters they type still arrive through
          // SDL_TEXTINPUT.
          if (key.key != Key::kUnknown) input.Push(key);
          break;
        }
        case SDL_TEXTINPUT: {
          RawEvent text{RawEvent::kText};
          text.text = event.text.text;
          input.Push(text);
          break;
        }
        case SDL_TEXTEDITING: {
          RawEvent editing{RawEvent::kEditing};
          editing.text = event.edit.text;
          editing.cursor = event.edit.start;
          input.Push(editing);
          break;
        }
        default:
          break;
      }
    }
  }

  void Step() override { Step(true); }

  // One game step; `draw` false builds the frame's lists (the pointer still needs them) but leaves the
  // device alone.
  void Step(bool draw) {
    // Saved and put back, so a canvas whose rasterise was already off stays off after the step.
    bool rasterise = canvas_->rasterise;
    if (!draw) canvas_->rasterise = false;
    scene_->SetRealtime(realtime());
    scene_->Frame();
    canvas_->rasterise = rasterise;
    if (scene_->GetTime().frame % 600 == 0) Assets::Instance().ReleaseUnused(scene_->GetTime().frame, 600);
  }

  // Time owed gathers in `behind` and is paid in whole steps. With 2.3 frames owed, two steps run
  // and 0.3 carries over; after a stall of 8 frames the cap leaves 5 and the other 3 are dropped.
  void Run() override {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double behind = 0;
    while (!quit_) {
      PollEvents();
      if (quit_check && quit_check()) RequestQuit();
      if (quit_) break;
      auto now = Clock::now();
      behind += std::chrono::duration<double>(now - last).count();
      // Moved on even while paused, so the time spent paused is never owed on resume.
      last = now;
      if (paused_) {
        // Minimised: no steps and no drawing; the next event (the restore) wakes the loop at once.
        behind = 0;
        // The null event leaves what arrived in the queue for PollEvents. The 100 ms limit keeps
        // quit_check running while no events come.
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      // Never more than a few steps to catch up: a long stall is not replayed at speed.
      behind = std::min(behind, Time::kFrameSeconds * 5);
      bool stepped = false;
      // When this loop runs out, `behind` is less than one frame, so the sleep below is for a
      // positive time.
      while (behind >= Time::kFrameSeconds) {
        behind -= Time::kFrameSeconds;
        Step(!hidden_);
        stepped = true;
        if (quit_) break;
      }
      // Showing the frame waits for the display; otherwise the loop sleeps until the next step is due.
      if (stepped && !hidden_)
        device_->Present();
      else
        std::this_thread::sleep_for(std::chrono::duration<double>(Time::kFrameSeconds - behind));
    }
    RunQuitHook();
  }

  void RequestQuit() override { quit_ = true; }
  bool QuitRequested() const override { return quit_; }

  void RunQuitHook() override {
    if (quit_hook_ran_) return;
    // Set before the callbacks, so a call back into this method from one of them returns at once.
    // The destructor does not run the hook: code that calls Step without Run has to call it.
    quit_hook_ran_ = true;
    scene_->Quit();
    if (on_quit) on_quit();
  }

  void SetPaused(bool paused) override {
    // Repeated requests stop here, so on_pause hears only real changes, after audio and scene have
    // switched.
    if (paused == paused_) return;
    paused_ = paused;
    Audio::Instance().SetApplicationPaused(paused);
    scene_->Pause(paused);
    if (on_pause) on_pause(paused);
  }

  bool Screenshot(const std::string& path, std::string* error) override {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!device_->ReadPixels(rgba, w, h)) {
      *error = "the frame cannot be read back";
      return false;
    }
    // The surface borrows rgba's memory and does not copy it: the alpha written below reaches the
    // file, and rgba must outlive the surface.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      *error = SDL_GetError();
      return false;
    }
    // The frame is opaque; premultiplied alpha must not reach the file.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
  }

 private:
  // The shape world belongs to the scene's fixed step.
  struct ShapeWorldOwner {
    // Holds nothing itself; constructing it installs the world into the scene.
    explicit ShapeWorldOwner(Scene& scene) { ShapeWorld::Install(scene); }
  };
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<DevOverlay> overlay_;
  std::unique_ptr<ShapeWorldOwner> shapes_;
  std::unique_ptr<MainThreadQueue> queue_;
  // Declared after queue_, so it is destroyed before it.
  std::unique_ptr<JobRunner> jobs_;
  std::chrono::steady_clock::time_point start_;
  bool quit_ = false;
  bool quit_hook_ran_ = false;
  bool paused_ = false;
  bool hidden_ = false;  // the window is not on screen (an off-screen one draws all the same)
  bool text_input_ = false;
};

}  // namespace

Engine* Engine::Current() { return g_engine; }

DevOverlay* DevOverlay::Current() { return g_engine ? &g_engine->GetOverlay() : nullptr; }

std::unique_ptr<Engine> Engine::Create(const EngineOptions& options, std::string* error) {
  auto engine = std::make_unique<SdlEngine>();
  std::string ignored;
  // Returning null destroys the half-made engine, and its destructor releases the parts. `ignored`
  // gives Init somewhere to write when the caller passes no error string.
  if (!engine->Init(options, error ? error : &ignored)) return nullptr;
  return engine;
}

}  // namespace chalk
