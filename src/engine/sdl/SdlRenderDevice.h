#pragma once
// The SDL back end: one renderer on a window (or the off-screen driver), premultiplied blending, textures
// created at their first draw and updated by their dirty regions.

#include <SDL.h>

#include "engine/render/RenderDevice.h"

namespace chalk {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Null when no renderer can be made (the error is logged).
  static std::unique_ptr<SdlRenderDevice> Create(SDL_Window* window, bool vsync);
  ~SdlRenderDevice() override;

  glm::ivec2 OutputSize() const override;
  void Draw(const DrawList& list, const Color& clear) override;
  void Present() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  explicit SdlRenderDevice(SDL_Renderer* renderer);
  SDL_Texture* Prepare(Texture& texture);
  SDL_Renderer* renderer_;
  SDL_BlendMode premultiplied_;
};

}  // namespace chalk
