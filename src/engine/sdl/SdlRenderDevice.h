#pragma once
// The SDL back end: one renderer on a window (or the off-screen driver), premultiplied blending, textures
// created at their first draw and updated by their dirty regions. Off screen it draws into a texture of the
// window's size: the hidden window's own surface keeps the size it was made with, so a resized window would
// otherwise draw and read back only part of the frame.

#include <SDL.h>

#include "engine/render/RenderDevice.h"

namespace chalk {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Null when no renderer can be made (the error is logged).
  static std::unique_ptr<SdlRenderDevice> Create(SDL_Window* window, bool vsync, bool offscreen = false);
  ~SdlRenderDevice() override;

  glm::ivec2 OutputSize() const override;
  void Draw(const DrawList& list, const Color& clear) override;
  void Present() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Window* window, bool offscreen);
  SDL_Texture* Prepare(Texture& texture);
  // Off screen: the frame's texture, remade when the window's size changes.
  bool UseTarget();
  SDL_Renderer* renderer_;
  SDL_Window* window_;
  bool offscreen_;
  SDL_Texture* target_ = nullptr;
  glm::ivec2 target_size_{0, 0};
  SDL_BlendMode premultiplied_;
  bool dropped_pixels_ = false;  // a texture gave up its pixels in this frame
};

}  // namespace chalk
