#pragma once
// The desktop audio back end, on SDL_mixer: music streams from memory on SDL_mixer's music voice, effects are
// decoded into chunks once and played on 16 channels.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "engine/audio/Audio.h"

namespace chalk {

// Opens the default audio device. When SDL has no audio (no device, no driver, no Ogg decoder) this logs one
// info line and gives the null back end: silence, not failure.
std::unique_ptr<Audio> OpenSdlAudio();

class SdlAudio final : public Audio {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kFrequency = 44100;

  // Null with the reason in `why` when the device does not open.
  static std::unique_ptr<SdlAudio> Open(std::string* why);
  ~SdlAudio() override;

  std::string_view BackendName() const override { return "sdl"; }

  // Same defaults as Audio's.
  bool PlayMusic(std::string_view name, std::vector<uint8_t> ogg, bool loop = true,
                 float fade_in_seconds = 0) override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic(float fade_out_seconds = 0) override;
  void SetMusicVolume(float volume) override;
  float MusicVolume() const override { return music_volume_; }
  const std::string& MusicName() const override { return music_name_; }
  bool IsMusicPlaying() const override;
  bool IsMusicPaused() const override { return music_paused_ && !music_name_.empty(); }

  SoundHandle LoadEffect(std::string_view name, std::span<const uint8_t> ogg) override;
  SoundHandle FindEffect(std::string_view name) const override;
  using Audio::PlayEffect;
  EffectHandle PlayEffect(SoundHandle sound) override;
  bool IsEffectPlaying(EffectHandle effect) const override;
  void StopEffect(EffectHandle effect) override;
  void StopAllEffects() override;
  void SetEffectVolume(float volume) override;
  float EffectVolume() const override { return effect_volume_; }

  void SetApplicationPaused(bool paused) override;

  // Sees every mixed buffer (interleaved 16-bit stereo at kFrequency), on the audio thread. Tests listen with
  // it for gaps; an empty function stops it.
  void SetOutputTap(std::function<void(std::span<const int16_t>)> tap);

  struct State;  // SDL_mixer's side, kept out of this header

 private:
  SdlAudio();
  std::unique_ptr<State> state_;
  std::string music_name_;
  bool music_paused_ = false;  // by the game
  bool app_paused_ = false;
  float music_volume_ = 1;
  float effect_volume_ = 1;
};

}  // namespace chalk
