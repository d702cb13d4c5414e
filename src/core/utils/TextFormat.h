#pragma once
// Fills "{0}", "{1}", ... of a format text with values in order; "{{" and "}}" are literal braces. A
// placeholder without a value is kept as written.

#include <string>
#include <string_view>
#include <vector>

namespace chalk {

std::string FormatIndexed(std::string_view format, const std::vector<std::string>& values);

template <class... Args>
std::string FormatWith(std::string_view format, const Args&... args) {
  return FormatIndexed(format, std::vector<std::string>{std::string(args)...});
}

}  // namespace chalk
