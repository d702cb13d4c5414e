#pragma once
// Sound for the game: one music voice and overlapping effects. The game talks to this interface only; the
// desktop back end (engine/sdl/SdlAudio) plays through SDL_mixer, and the null back end is silence, used
// whenever no audio device opens. Sounds come as bytes of an Ogg file, since they are read out of bundles.
//
// Everything is called from the main thread. Volumes are 0 to 1.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chalk {

// A decoded effect in the back end's cache. Zero is no effect.
struct SoundHandle {
  int32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SoundHandle&) const = default;
};

// One playing instance of an effect. Stale handles (the effect ended, its channel was reused) are harmless.
struct EffectHandle {
  int32_t channel = -1;
  uint32_t serial = 0;
  explicit operator bool() const { return channel >= 0; }
  bool operator==(const EffectHandle&) const = default;
};

class Audio {
 public:
  // The installed back end, or a null one when none was installed.
  static Audio& Instance();
  static void Install(std::unique_ptr<Audio> audio);
  // Closes the back end (before SDL quits); Instance then gives silence.
  static void Shutdown();

  virtual ~Audio() = default;
  // "null" or the back end's name.
  virtual std::string_view BackendName() const = 0;

  // --- music: one voice. A new tune replaces the old one at once (fading in over fade_in_seconds); asking
  // for the tune that is already on leaves it playing where it is. A looping tune loops without a gap.
  virtual bool PlayMusic(std::string_view name, std::vector<uint8_t> ogg, bool loop = true,
                         float fade_in_seconds = 0) = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void StopMusic(float fade_out_seconds = 0) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  // The tune last asked for, until it is stopped.
  virtual const std::string& MusicName() const = 0;
  // On and not paused (a tune that does not loop stops being played at its end).
  virtual bool IsMusicPlaying() const = 0;
  virtual bool IsMusicPaused() const = 0;

  // --- effects: decoded once and kept by name; the bytes are read only the first time.
  virtual SoundHandle LoadEffect(std::string_view name, std::span<const uint8_t> ogg) = 0;
  virtual SoundHandle FindEffect(std::string_view name) const = 0;
  // Plays over whatever else plays; with every channel busy the oldest effect gives way.
  virtual EffectHandle PlayEffect(SoundHandle sound) = 0;
  EffectHandle PlayEffect(std::string_view name, std::span<const uint8_t> ogg) {
    return PlayEffect(LoadEffect(name, ogg));
  }
  virtual bool IsEffectPlaying(EffectHandle effect) const = 0;
  virtual void StopEffect(EffectHandle effect) = 0;
  virtual void StopAllEffects() = 0;
  virtual void SetEffectVolume(float volume) = 0;
  virtual float EffectVolume() const = 0;

  // The application went to the background (window minimised) or came back: everything pauses, and on return
  // only what was not paused by the game resumes.
  virtual void SetApplicationPaused(bool paused) = 0;
};

}  // namespace chalk
