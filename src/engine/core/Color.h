#pragma once
// A colour with float channels in 0..1, not premultiplied. Written "#rrggbb" or "#rrggbbaa" in content.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chalk {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static std::optional<Color> FromHex(std::string_view hex);
  std::string ToHex() const;
  // Premultiplied, packed as SDL wants it in a vertex (r, g, b, a bytes in memory order).
  uint32_t PackPremultiplied(float alpha_scale = 1.0f) const;

  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

}  // namespace chalk
