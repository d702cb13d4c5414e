/*
 * Evaluates clip tracks at a given time and stores shared clips by name. The Sample overloads rely
 * on keys being in time order: they handle the ends first, then use KeyAt to find the pair of keys
 * to blend.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <map>
#include <memory>

namespace chalk {
namespace {
template <class Key>
float LastTime(const std::vector<Key>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

// The index of the last key at or before the time (0 before the first).
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float time) {
  // Finds the first key later than the time and steps back one. With keys at 0, 0.5 and 1, time
  // 0.5 gives index 1; among keys with equal times the last is chosen.
  auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>>& Library() {
  static auto* clips = new std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>>();
  return *clips;
}
}  // namespace

float AnimationClip::Duration() const {
  // A positive length wins even when keys or events lie beyond it.
  if (length > 0) return length;
  float end = 0;
  for (const auto& track : floats) end = std::max(end, LastTime(track.keys));
  for (const auto& track : colors) end = std::max(end, LastTime(track.keys));
  for (const auto& track : sprites) end = std::max(end, LastTime(track.keys));
  for (const auto& event : events) end = std::max(end, event.time);
  return end;
}

float Sample(const FloatTrack& track, float time) {
  const auto& keys = track.keys;
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t i = KeyAt(keys, time);
  if (track.step) return keys[i].value;
  const FloatKey& a = keys[i];
  // The index is in range because times at or after the last key have already returned.
  const FloatKey& b = keys[i + 1];
  float span = b.time - a.time;
  // With keys 0.5 s = 20 and 1 s = 0, time 0.75 is halfway and gives 20 + (0 - 20) * 0.5 = 10. The
  // span test avoids dividing by zero.
  return span <= 0 ? b.value : a.value + (b.value - a.value) * ((time - a.time) / span);
}

Color Sample(const ColorTrack& track, float time) {
  const auto& keys = track.keys;
  // A track without keys samples as white, where the float version gives 0.
  if (keys.empty()) return Color::White();
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t i = KeyAt(keys, time);
  const ColorKey& a = keys[i];
  const ColorKey& b = keys[i + 1];
  float span = b.time - a.time;
  return span <= 0 ? b.value : Color::Lerp(a.value, b.value, (time - a.time) / span);
}

const std::string* Sample(const SpriteTrack& track, float time) {
  if (track.keys.empty()) return nullptr;
  // The pointer refers into the track, so it is valid only while the track's keys stay unchanged.
  return &track.keys[KeyAt(track.keys, time)].sprite;
}

const AnimationClip& AnimationLibrary::Add(AnimationClip clip) {
  auto& slot = Library()[clip.name];
  // Adding a name again destroys the earlier clip, which ends the life of references and pointers
  // handed out for it. Adding other names leaves them valid.
  slot = std::make_unique<AnimationClip>(std::move(clip));
  return *slot;
}

const AnimationClip* AnimationLibrary::Find(std::string_view name) {
  auto found = Library().find(name);
  return found == Library().end() ? nullptr : found->second.get();
}

}  // namespace chalk
