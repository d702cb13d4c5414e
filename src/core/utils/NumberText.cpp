#include "core/utils/NumberText.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace chalk {

std::string TrimBlanks(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::optional<int64_t> ReadWholeInteger(const std::string& raw) {
  std::string text = TrimBlanks(raw);
  if (text.empty()) return std::nullopt;
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

bool ReadInt(const std::string& text, int& value) {
  const std::optional<int64_t> whole = ReadWholeInteger(text);
  if (!whole || *whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(*whole);
  return true;
}

}  // namespace chalk
