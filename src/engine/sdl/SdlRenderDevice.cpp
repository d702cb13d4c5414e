#include "engine/sdl/SdlRenderDevice.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <spdlog/spdlog.h>

namespace chalk {
namespace {
void DestroySdlTexture(void* texture) { SDL_DestroyTexture(static_cast<SDL_Texture*>(texture)); }
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(SDL_Window* window, bool vsync, bool offscreen) {
#if defined(__GLIBC__)
  // Pictures (decoded pixels, and the renderer's copies of them) are made and freed whole. Each one above a
  // megabyte gets a mapping of its own and goes back to the system when freed; left to itself the allocator
  // raises that bar to 32 MB once the first is freed, and later pages land in pools that stay resident.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    spdlog::error("no renderer: {}", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, window, offscreen));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Window* window, bool offscreen)
    : renderer_(renderer), window_(window), offscreen_(offscreen) {
  premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SdlRenderDevice::~SdlRenderDevice() {
  // Textures outlive the device only in tests that keep sprites around; they must not call into a dead
  // renderer, so the owner releases them first (Assets are cleared by the engine before this).
  if (target_) SDL_DestroyTexture(target_);
  SDL_DestroyRenderer(renderer_);
}

glm::ivec2 SdlRenderDevice::OutputSize() const {
  int w = 0, h = 0;
  // With a target set the renderer reports the target's size, not the window's.
  if (offscreen_)
    SDL_GetWindowSize(window_, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

bool SdlRenderDevice::UseTarget() {
  glm::ivec2 size = OutputSize();
  size = {std::max(size.x, 1), std::max(size.y, 1)};
  if (!target_ || size != target_size_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    target_size_ = size;
    if (!target_) {
      spdlog::error("no off-screen frame of {}x{}: {}", size.x, size.y, SDL_GetError());
      return false;
    }
  }
  return SDL_SetRenderTarget(renderer_, target_) == 0;
}

SDL_Texture* SdlRenderDevice::Prepare(Texture& texture) {
  auto* sdl = static_cast<SDL_Texture*>(texture.backend);
  // Unloaded and not filled again: nothing to draw from.
  if (!sdl && texture.Unloaded()) return nullptr;
  if (!sdl) {
    sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                            texture.Height());
    if (!sdl) {
      spdlog::error("texture {} ({}x{}) cannot be made: {}", texture.Name(), texture.Width(),
                    texture.Height(), SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, premultiplied_);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    texture.backend = sdl;
    texture.release_backend = DestroySdlTexture;
    texture.MarkAllDirty();
  }
  const PixelRect& dirty = texture.Dirty();
  if (!dirty.Empty() && !texture.Pixels().empty()) {
    SDL_Rect rect{dirty.x, dirty.y, dirty.w, dirty.h};
    const uint32_t* first =
        texture.Pixels().data() + static_cast<size_t>(dirty.y) * texture.Width() + dirty.x;
    SDL_UpdateTexture(sdl, &rect, first, texture.Width() * 4);
    texture.ClearDirty();
    Texture::CountUpload();
    stats_.uploads++;
    if (!texture.KeepPixels()) {
      texture.Pixels().clear();
      texture.Pixels().shrink_to_fit();
      dropped_pixels_ = true;
    }
  }
  if (!texture.Patches().empty()) {
    for (const Texture::Patch& patch : texture.Patches()) {
      SDL_Rect rect{patch.rect.x, patch.rect.y, patch.rect.w, patch.rect.h};
      SDL_UpdateTexture(sdl, &rect, patch.pixels.data(), patch.rect.w * 4);
    }
    texture.Patches().clear();
    texture.Patches().shrink_to_fit();
    Texture::CountUpload();
    stats_.uploads++;
  }
  return sdl;
}

void SdlRenderDevice::Draw(const DrawList& list, const Color& clear) {
  stats_ = {};
  ++frames_drawn_;
  if (offscreen_) UseTarget();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(clear.r * 255), static_cast<Uint8>(clear.g * 255),
                         static_cast<Uint8>(clear.b * 255), 255);
  SDL_RenderClear(renderer_);
  // Untextured geometry blends with the draw mode: premultiplied like the textures.
  SDL_SetRenderDrawBlendMode(renderer_, premultiplied_);
  const auto& vertices = list.Vertices();
  const auto& indices = list.Indices();
  for (const Batch& batch : list.Batches()) {
    SDL_Texture* texture = batch.texture ? Prepare(*batch.texture) : nullptr;
    if (batch.texture && !texture) continue;
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data() + batch.first_index,
                       batch.index_count);
    stats_.draw_calls++;
  }
  stats_.vertices = static_cast<int>(vertices.size());
  if (dropped_pixels_) {
    dropped_pixels_ = false;
#if defined(__GLIBC__)
    // Pictures decode on worker threads, into arenas the allocator keeps for reuse: what a page gave up on
    // upload goes back to the system, or the process stays as big as if it kept every page twice.
    malloc_trim(0);
#endif
  }
}

void SdlRenderDevice::Present() {
  ++frames_shown_;
  SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  glm::ivec2 size = OutputSize();
  width = size.x;
  height = size.y;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    spdlog::error("cannot read the frame back: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace chalk
