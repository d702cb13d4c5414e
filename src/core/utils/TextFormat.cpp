#include "core/utils/TextFormat.h"

namespace chalk {

std::string FormatIndexed(std::string_view format, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inside = format.substr(i + 1, close - i - 1);
        std::string_view number = inside.substr(0, inside.find_first_of(":,"));
        bool digits = !number.empty();
        size_t index = 0;
        for (char d : number) {
          digits = digits && d >= '0' && d <= '9';
          if (digits) index = index * 10 + static_cast<size_t>(d - '0');
          if (index > 1000000) digits = false;
        }
        if (digits && index < values.size()) {
          out += values[index];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace chalk
