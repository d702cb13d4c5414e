// PNG decoding for bundles, through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <spdlog/spdlog.h>

#include "engine/assets/Assets.h"

namespace chalk {

TexturePtr Assets::DecodePng(const std::string& bytes, const std::string& name) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
  if (!loaded) {
    spdlog::error("picture {} cannot be read: {}", name, IMG_GetError());
    return nullptr;
  }
  // Pictures with alpha usually arrive as RGBA already: no converted copy then.
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!rgba) {
    spdlog::error("picture {} cannot be converted: {}", name, SDL_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h, name);
  auto& pixels = texture->Pixels();
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* p = row + x * 4;
      uint32_t a = p[3];
      uint32_t& out = pixels[static_cast<size_t>(y) * rgba->w + x];
      // Opaque and empty pixels need no arithmetic (the texture starts zeroed).
      if (a == 255) {
        out = p[0] | (p[1] << 8) | (p[2] << 16) | (a << 24);
      } else if (a != 0) {
        uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
        out = r | (g << 8) | (b << 16) | (a << 24);
      }
    }
  }
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace chalk
