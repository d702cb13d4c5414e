#pragma once
// Animation clips are data: keyed values on node properties (found by name in AnimProperties), sprite frames,
// and events that call a component's method by name (AnimEvents). Times are seconds from the clip's start;
// keys are kept in time order. Templates fill these records through their fields:
//
//   clips: [{name: wave, length: 1, floats: [{path: Hand, property: rotation, keys: [{time: 0, value: 0},
//            {time: 0.5, value: 20}, {time: 1, value: 0}]}], events: [{time: 1, function: Waved}]}]

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace chalk {

struct FloatKey {
  float time = 0;
  float value = 0;
  FIELDS(time, value)
};

struct ColorKey {
  float time = 0;
  Color value;
  FIELDS(time, value)
};

struct SpriteKey {
  float time = 0;
  std::string sprite;
  FIELDS(time, sprite)
};

// path: child path from the animated node ("" is the node itself).
struct FloatTrack {
  std::string path;
  std::string property;
  bool step = false;  // hold each key's value until the next (no blending)
  std::vector<FloatKey> keys;
  FIELDS(path, property, step, keys)
};

struct ColorTrack {
  std::string path;
  std::string property;
  std::vector<ColorKey> keys;
  FIELDS(path, property, keys)
};

struct SpriteTrack {
  std::string path;
  std::string property = "sprite";
  std::vector<SpriteKey> keys;
  FIELDS(path, property, keys)
};

// Calls the method registered under that name on every component of the animated node that has it.
struct AnimEventKey {
  float time = 0;
  std::string function;
  std::string argument;
  FIELDS(time, function, argument)
};

struct AnimationClip {
  std::string name;
  float length = 0;  // 0: up to the last key or event
  std::vector<FloatTrack> floats;
  std::vector<ColorTrack> colors;
  std::vector<SpriteTrack> sprites;
  std::vector<AnimEventKey> events;
  FIELDS(name, length, floats, colors, sprites, events)

  float Duration() const;
};

float Sample(const FloatTrack& track, float time);
Color Sample(const ColorTrack& track, float time);
// The sprite of the last key at or before the time (the first key before it starts); null without keys.
const std::string* Sample(const SpriteTrack& track, float time);

// Clips shared by many animators, by name (the asset loader adds them).
class AnimationLibrary {
 public:
  static const AnimationClip& Add(AnimationClip clip);
  static const AnimationClip* Find(std::string_view name);
};

}  // namespace chalk
