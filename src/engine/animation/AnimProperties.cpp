/*
 * Maps property names to plain setter functions, with one table per value type. Registrations fill
 * the tables during static initialisation, and the Find methods look names up for animation.
 */
#include "engine/animation/AnimProperties.h"

#include <map>

#include "engine/core/Node.h"

namespace chalk {
namespace {
// The tables are separate, so one name can have a float, a colour and a sprite setter at once. The
// transparent comparator lets a string_view be looked up without building a string.
struct Setters {
  std::map<std::string, AnimProperties::FloatSetter, std::less<>> floats;
  std::map<std::string, AnimProperties::ColorSetter, std::less<>> colors;
  std::map<std::string, AnimProperties::SpriteSetter, std::less<>> sprites;
};
// Filled by static initialisers of many files: created on first use, never destroyed.
Setters& Table() {
  static auto* table = new Setters();
  return *table;
}
template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view name) {
  auto found = map.find(name);
  return found == map.end() ? nullptr : found->second;
}

// The initialiser runs for its side effect. The order of static initialisation across source files
// is not fixed, so another file that registers one of these names may run before or after it, and
// the later one wins.
const bool kBuiltIns = [] {
  // Each single-axis setter reads the other axis back from the node, so tracks for x and y can run
  // together without resetting each other.
  AnimProperties::Register("x", [](Node& n, float v) { n.SetAnchoredPosition({v, n.AnchoredPosition().y}); });
  AnimProperties::Register("y", [](Node& n, float v) { n.SetAnchoredPosition({n.AnchoredPosition().x, v}); });
  AnimProperties::Register("scale", [](Node& n, float v) { n.SetLocalScale(v); });
  AnimProperties::Register("scaleX", [](Node& n, float v) { n.SetLocalScale({v, n.LocalScale().y}); });
  AnimProperties::Register("scaleY", [](Node& n, float v) { n.SetLocalScale({n.LocalScale().x, v}); });
  AnimProperties::Register("rotation", [](Node& n, float v) { n.SetLocalRotation(v); });
  // A blended track from 0 at 0 s to 1 at 1 s switches the node on at 0.5 s.
  AnimProperties::Register("active", [](Node& n, float v) { n.SetActive(v >= 0.5f); });
  return true;
}();
}  // namespace

void AnimProperties::Register(std::string_view name, FloatSetter setter) {
  Table().floats[std::string(name)] = setter;
}
void AnimProperties::Register(std::string_view name, ColorSetter setter) {
  Table().colors[std::string(name)] = setter;
}
void AnimProperties::Register(std::string_view name, SpriteSetter setter) {
  Table().sprites[std::string(name)] = setter;
}
AnimProperties::FloatSetter AnimProperties::FindFloat(std::string_view name) {
  return Lookup(Table().floats, name);
}
AnimProperties::ColorSetter AnimProperties::FindColor(std::string_view name) {
  return Lookup(Table().colors, name);
}
AnimProperties::SpriteSetter AnimProperties::FindSprite(std::string_view name) {
  return Lookup(Table().sprites, name);
}

}  // namespace chalk
