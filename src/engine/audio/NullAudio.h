#pragma once
// Silence that keeps the books: music name, pause state and volumes read back as set, so game code behaves
// the same with or without a device. Effects never play.

#include <map>

#include "engine/audio/Audio.h"

namespace chalk {

class NullAudio final : public Audio {
 public:
  std::string_view BackendName() const override { return "null"; }

  // Same defaults as Audio's.
  bool PlayMusic(std::string_view name, std::vector<uint8_t> ogg, bool loop = true,
                 float fade_in_seconds = 0) override;
  void PauseMusic() override { paused_ = !name_.empty(); }
  void ResumeMusic() override { paused_ = false; }
  void StopMusic(float fade_out_seconds = 0) override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return music_volume_; }
  const std::string& MusicName() const override { return name_; }
  bool IsMusicPlaying() const override { return !name_.empty() && !paused_; }
  bool IsMusicPaused() const override { return paused_; }

  SoundHandle LoadEffect(std::string_view name, std::span<const uint8_t> ogg) override;
  SoundHandle FindEffect(std::string_view name) const override;
  using Audio::PlayEffect;
  EffectHandle PlayEffect(SoundHandle /*sound*/) override { return {}; }
  bool IsEffectPlaying(EffectHandle /*effect*/) const override { return false; }
  void StopEffect(EffectHandle /*effect*/) override {}
  void StopAllEffects() override {}
  void SetEffectVolume(float volume) override;
  float EffectVolume() const override { return effect_volume_; }

  void SetApplicationPaused(bool /*paused*/) override {}

 private:
  std::string name_;
  bool paused_ = false;
  float music_volume_ = 1;
  float effect_volume_ = 1;
  std::map<std::string, int32_t, std::less<>> effects_;
};

}  // namespace chalk
