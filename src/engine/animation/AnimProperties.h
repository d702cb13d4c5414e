#pragma once
// What animation keys can drive, by name. Built in: "x" and "y" (anchored position), "scale", "scaleX",
// "scaleY", "rotation" (degrees) and "active" (on at 0.5 and above). Components add their own from their
// .cpp:
//   AnimProperties::Register("Image.color", [](Node& node, const Color& c) { ... });
//   AnimProperties::Register("sprite", [](Node& node, const std::string& sprite) { ... });

#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace chalk {

class Node;

class AnimProperties {
 public:
  using FloatSetter = void (*)(Node&, float);
  using ColorSetter = void (*)(Node&, const Color&);
  using SpriteSetter = void (*)(Node&, const std::string&);

  // A later registration of a name replaces the earlier one.
  static void Register(std::string_view name, FloatSetter setter);
  static void Register(std::string_view name, ColorSetter setter);
  static void Register(std::string_view name, SpriteSetter setter);
  // Null when nothing has that name.
  static FloatSetter FindFloat(std::string_view name);
  static ColorSetter FindColor(std::string_view name);
  static SpriteSetter FindSprite(std::string_view name);
};

}  // namespace chalk
