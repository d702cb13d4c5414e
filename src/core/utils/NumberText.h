#pragma once
// Reading numbers from texts the strict way: blanks around are allowed, anything else that is no part of the
// number is not.

#include <cstdint>
#include <optional>
#include <string>

namespace chalk {

// The text without its leading and trailing blanks (spaces, tabs, line ends).
std::string TrimBlanks(const std::string& text);
// A decimal integer with an optional sign and nothing else; none when it does not fit 64 bits.
std::optional<int64_t> ReadWholeInteger(const std::string& text);
// The same within the range of int, into `value`; false, and `value` untouched, when the text is no such
// number.
bool ReadInt(const std::string& text, int& value);

}  // namespace chalk
