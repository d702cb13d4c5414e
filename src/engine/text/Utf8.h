#pragma once
// UTF-8 to code points and back. Text is counted in code points everywhere: a Chinese character or an emoji
// is one.

#include <cstddef>
#include <string>
#include <string_view>

namespace chalk {

// Decodes UTF-8; a malformed or truncated sequence becomes one U+FFFD per bad byte, so nothing is lost
// silently.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t code_point);
std::string EncodeUtf8(std::u32string_view text);
// Number of code points, counted as DecodeUtf8 would.
size_t CodePointCount(std::string_view text);
// The first `count` code points of a text (the whole text if it has fewer).
std::string Utf8Prefix(std::string_view text, size_t count);

}  // namespace chalk
