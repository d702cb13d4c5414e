// A window that cannot be seen is not drawn: minimised, the game pauses and the loop sleeps; hidden, the game
// goes on without drawing. The real loop runs on the off-screen video driver and gets the window's events.
#include <SDL.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"

using namespace chalk;

namespace {

void Send(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&event);
}

struct Phase {
  const char* name;
  SDL_WindowEventID next;  // sent when the phase ends
  int64_t steps = 0, drawn = 0, shown = 0, turns = 0;
};

}  // namespace

TEST(HiddenWindow, MinimisedAndHiddenWindowsDrawNothing) {
  std::string error;
  EngineOptions options;
  options.offscreen = true;
  auto engine = Engine::Create(options, &error);
  ASSERT_TRUE(engine) << error;
  // Each phase lasts a quarter of a second of real time, then sends the event that starts the next.
  Phase phases[] = {{"minimised", SDL_WINDOWEVENT_RESTORED},
                    {"restored", SDL_WINDOWEVENT_HIDDEN},
                    {"hidden", SDL_WINDOWEVENT_SHOWN},
                    {"shown", SDL_WINDOWEVENT_NONE}};
  size_t phase = 0;
  RenderDevice& device = engine->GetDevice();
  auto counts = [&] {
    return std::array<int64_t, 3>{engine->GetScene().GetTime().frame, device.FramesDrawn(),
                                  device.FramesShown()};
  };
  auto start = counts();
  auto began = std::chrono::steady_clock::now();
  Send(SDL_WINDOWEVENT_MINIMIZED);
  engine->quit_check = [&] {
    ++phases[phase].turns;
    if (std::chrono::steady_clock::now() - began < std::chrono::milliseconds(250)) return false;
    auto now = counts();
    phases[phase].steps = now[0] - start[0];
    phases[phase].drawn = now[1] - start[1];
    phases[phase].shown = now[2] - start[2];
    start = now;
    began = std::chrono::steady_clock::now();
    // The event takes effect before this turn of the loop steps.
    Send(phases[phase].next);
    engine->PollEvents();
    return ++phase == std::size(phases);
  };
  engine->Run();
  ASSERT_EQ(phase, std::size(phases));
  const Phase& minimised = phases[0];
  EXPECT_EQ(minimised.steps, 0);
  EXPECT_EQ(minimised.drawn, 0);
  EXPECT_EQ(minimised.shown, 0);
  EXPECT_LT(minimised.turns, 20) << "a minimised window's loop sleeps until an event comes";
  for (const Phase* drawing : {&phases[1], &phases[3]}) {
    EXPECT_GT(drawing->steps, 3) << drawing->name;
    EXPECT_GT(drawing->drawn, 3) << drawing->name;
    EXPECT_GT(drawing->shown, 3) << drawing->name;
  }
  const Phase& hidden = phases[2];
  EXPECT_GT(hidden.steps, 3) << "a hidden window's game goes on";
  EXPECT_EQ(hidden.drawn, 0);
  EXPECT_EQ(hidden.shown, 0);
  EXPECT_LT(hidden.turns, 60) << "and its loop sleeps between steps";
}
