#pragma once
// Game time for the current frame. There are exactly 60 frames a second of game time; the scale (0.01 to 100)
// stretches the scaled clock and stays constant within a frame. Real time since start counts suspend too.

#include <cstdint>

namespace chalk {

struct Time {
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr float kFixedStep = 0.02f;

  int64_t frame = 0;            // frames since start
  float delta = kFrameSeconds;  // scaled seconds of this frame
  float unscaled_delta = kFrameSeconds;
  double time = 0;           // scaled seconds since start
  double unscaled_time = 0;  // frames x 1/60
  double realtime = 0;       // real seconds since start, suspend included
  float scale = 1;
  float fixed_delta = kFixedStep;
  bool in_fixed_step = false;

  // The delta a hook should use: the fixed step inside FixedUpdate.
  float Delta() const { return in_fixed_step ? fixed_delta : delta; }
};

}  // namespace chalk
