// Opens a web page in the system's browser. Only http and https are opened; anything else is refused and
// logged, since a link can come from downloaded content.
#pragma once

#include <string_view>

namespace chalk::platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True if the browser was asked to open it.
  virtual bool Open(std::string_view url) = 0;
};

// http:// or https:// (any letter case) followed by a host, with no space or control character.
bool IsWebUrl(std::string_view url);

}  // namespace chalk::platform
