/*
 * Answers music and effect calls from a name, a pause flag, two volumes and a name-to-id map; the
 * Ogg bytes are ignored.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>

namespace chalk {

bool NullAudio::PlayMusic(std::string_view name, std::vector<uint8_t> /*ogg*/, bool /*loop*/,
                          float /*fade_in_seconds*/) {
  // Asking again for a paused tune leaves it paused; a different name clears the pause.
  if (name != name_) paused_ = false;
  name_ = name;
  return true;
}

void NullAudio::StopMusic(float /*fade_out_seconds*/) {
  name_.clear();
  paused_ = false;
}

void NullAudio::SetMusicVolume(float volume) { music_volume_ = std::clamp(volume, 0.0f, 1.0f); }
void NullAudio::SetEffectVolume(float volume) { effect_volume_ = std::clamp(volume, 0.0f, 1.0f); }

SoundHandle NullAudio::LoadEffect(std::string_view name, std::span<const uint8_t> /*ogg*/) {
  auto found = effects_.find(name);
  if (found != effects_.end()) return {found->second};
  // Ids start at 1, as 0 means no effect; entries are never erased, so size plus one is always
  // unused.
  int32_t id = static_cast<int32_t>(effects_.size()) + 1;
  effects_.emplace(std::string(name), id);
  return {id};
}

SoundHandle NullAudio::FindEffect(std::string_view name) const {
  auto found = effects_.find(name);
  return found != effects_.end() ? SoundHandle{found->second} : SoundHandle{};
}

}  // namespace chalk
