// Opens web pages with SDL_OpenURL, which hands them to the desktop's browser.
#pragma once

#include "platform/UrlOpener.h"

namespace chalk::platform {

class SdlUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace chalk::platform
