#pragma once
// What the canvas needs of a graphics back end: draw a frame's batches, upload textures that changed, show
// the result and read it back. The SDL back end draws with SDL_RenderGeometry; the null one only counts.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"

namespace chalk {

struct FrameStats {
  int draw_calls = 0;
  int vertices = 0;
  int uploads = 0;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Drawable size in pixels (larger than the window's on dense displays).
  virtual glm::ivec2 OutputSize() const = 0;
  virtual void Draw(const DrawList& list, const Color& clear) = 0;
  virtual void Present() = 0;
  // The last drawn frame as RGBA bytes, top row first.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  const FrameStats& LastFrame() const { return stats_; }
  // Frames drawn and shown since the device was made.
  int64_t FramesDrawn() const { return frames_drawn_; }
  int64_t FramesShown() const { return frames_shown_; }

 protected:
  FrameStats stats_;
  int64_t frames_drawn_ = 0;
  int64_t frames_shown_ = 0;
};

// Draws nothing; for tests and benchmarks of everything above the back end.
class NullRenderDevice final : public RenderDevice {
 public:
  explicit NullRenderDevice(glm::ivec2 size) : size_(size) {}
  glm::ivec2 OutputSize() const override { return size_; }
  void Draw(const DrawList& list, const Color& clear) override;
  void Present() override {}
  bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

 private:
  glm::ivec2 size_;
};

}  // namespace chalk
