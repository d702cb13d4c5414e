/*
 * Converts colours between float channels, hex text and four packed bytes, clamping channels to
 * 0..1 whenever they become bytes.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace chalk {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
uint8_t ToByte(float value) {
  // Rounds to the nearest byte instead of cutting off: 0.5 becomes 127.5 and then 128.
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Six digits fill only three channels, which leaves alpha at 1. The pair "80" gives 128 / 255,
  // about 0.502.
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int high = HexDigit(hex[i * 2]), low = HexDigit(hex[i * 2 + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  static const char* digits = "0123456789abcdef";
  std::string out = "#";
  for (float channel : {r, g, b, a}) {
    uint8_t byte = ToByte(channel);
    out += digits[byte >> 4];
    out += digits[byte & 15];
  }
  return out;
}

uint32_t Color::PackPremultiplied(float alpha_scale) const {
  float alpha = std::clamp(a * alpha_scale, 0.0f, 1.0f);
  // Colour is scaled by the clamped alpha before rounding: red 1 at alpha 0.5 is stored as 128.
  uint8_t bytes[4] = {ToByte(r * alpha), ToByte(g * alpha), ToByte(b * alpha), ToByte(alpha)};
  uint32_t packed;
  // Copying the bytes keeps red first in memory whatever the machine's byte order, so the
  // integer's own value depends on that order.
  std::memcpy(&packed, bytes, 4);
  return packed;
}

}  // namespace chalk
