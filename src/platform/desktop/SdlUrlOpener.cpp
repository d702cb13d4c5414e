/*
 * Passes a link to SDL once IsWebUrl accepts it; a refusal and an SDL failure are both logged and
 * return false.
 */
#include "platform/desktop/SdlUrlOpener.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <string>

namespace chalk::platform {

bool SdlUrlOpener::Open(std::string_view url) {
  if (!IsWebUrl(url)) {
    spdlog::warn("refused to open '{}': only http and https links are opened", url);
    return false;
  }
  // SDL needs a terminated string, which a string_view does not promise.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    spdlog::error("cannot open '{}': {}", text, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace chalk::platform
