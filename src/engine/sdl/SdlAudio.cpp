/*
 * Plays music and effects through SDL_mixer. Open brings up SDL audio, the Ogg decoder, the device
 * and the channels in turn, and the destructor takes them down again. Music streams from bytes
 * kept in State, while effects are decoded once and started by id on a free channel. Two pause
 * flags, the game's and the application's, decide together whether music may sound. State is
 * shared with the audio thread, whose PostMix callback reads the tap under a mutex.
 */
#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/audio/NullAudio.h"

namespace chalk {

struct SdlAudio::State {
  Mix_Music* music = nullptr;
  // Mix_Music streams from these bytes while it plays: they live as long as it does.
  std::vector<uint8_t> music_bytes;
  std::vector<Mix_Chunk*> sounds;  // SoundHandle id - 1
  std::map<std::string, int32_t, std::less<>> sounds_by_name;
  // Each effect started gets the next serial; a channel keeps the serial of its effect. The lowest is the
  // oldest (SDL_mixer's own start times are in milliseconds, too coarse to order a burst).
  uint32_t next_serial = 0;
  uint32_t serials[kChannels] = {};

  std::mutex tap_mutex;
  std::function<void(std::span<const int16_t>)> tap;

  void FreeMusic() {
    if (!music) return;
    // Freeing a music that fades out waits for the fade: halt it first.
    if (Mix_PlayingMusic()) Mix_HaltMusic();
    // The stream reads music_bytes until it is freed, so the bytes go last.
    Mix_FreeMusic(music);
    music = nullptr;
    music_bytes.clear();
  }
};

namespace {

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
// Half a second gives 500; a fade is capped at 60 seconds, and one that rounds to 0 is no fade at
// all.
int Milliseconds(float seconds) {
  return static_cast<int>(std::lround(std::clamp(seconds, 0.0f, 60.0f) * 1000));
}

void PostMix(void* user, Uint8* stream, int length) {
  auto* state = static_cast<SdlAudio::State*>(user);
  // Held while the tap runs, so the tap must not call SetOutputTap itself.
  std::lock_guard lock(state->tap_mutex);
  // length is in bytes: 4096 of them are 2048 samples, or 1024 stereo frames.
  if (state->tap)
    state->tap(std::span<const int16_t>(reinterpret_cast<const int16_t*>(stream), length / sizeof(int16_t)));
}

}  // namespace

SdlAudio::SdlAudio() : state_(std::make_unique<State>()) {}

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *why = SDL_GetError();
    return nullptr;
  }
  if (!(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG)) {
    *why = std::string("no Ogg decoder: ") + Mix_GetError();
    // Each failure undoes the steps that came before it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // A fixed format (SDL converts for the device), so the tap always sees 16-bit stereo.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    *why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Must match the size of serials, which is indexed by channel.
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  // The callback keeps this pointer, so State must stay where it is until the destructor unhooks
  // it.
  Mix_SetPostMix(PostMix, audio->state_.get());
  const char* driver = SDL_GetCurrentAudioDriver();
  spdlog::info("audio: SDL_mixer on the {} driver, {} Hz, {} effect channels", driver ? driver : "?",
               kFrequency, kChannels);
  return audio;
}

std::unique_ptr<Audio> OpenSdlAudio() {
  std::string why;
  if (auto audio = SdlAudio::Open(&why)) return audio;
  spdlog::info("audio: no device ({}); playing silence", why);
  return std::make_unique<NullAudio>();
}

SdlAudio::~SdlAudio() {
  // The audio thread must let go of State first; then the channels stop before their chunks are
  // freed.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  state_->FreeMusic();
  for (Mix_Chunk* chunk : state_->sounds) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- music

bool SdlAudio::PlayMusic(std::string_view name, std::vector<uint8_t> ogg, bool loop, float fade_in_seconds) {
  // The same piece is not restarted while it plays or is paused. A piece fading out has lost its
  // name in StopMusic, so asking for it again starts it afresh.
  if (name == music_name_ && state_->music && (Mix_PlayingMusic() || Mix_PausedMusic())) return true;
  SDL_RWops* source = SDL_RWFromConstMem(ogg.data(), static_cast<int>(ogg.size()));
  // Loaded before the old music is freed, so unreadable data leaves the current music playing. The
  // 1 hands source to SDL_mixer to close.
  Mix_Music* next = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
  if (!next) {
    spdlog::warn("audio: cannot read the music {}: {}", name, Mix_GetError());
    return false;
  }
  // Clears music_bytes, so it has to come before the new bytes move in.
  state_->FreeMusic();
  state_->music = next;
  state_->music_bytes = std::move(ogg);  // moving a vector keeps its buffer where the stream reads it
  music_name_ = name;
  music_paused_ = false;
  int loops = loop ? -1 : 0;
  int fade = Milliseconds(fade_in_seconds);
  int result = fade > 0 ? Mix_FadeInMusic(next, loops, fade) : Mix_PlayMusic(next, loops);
  if (result != 0) {
    spdlog::warn("audio: cannot play the music {}: {}", name, Mix_GetError());
    state_->FreeMusic();
    music_name_.clear();
    return false;
  }
  Mix_VolumeMusic(MixVolume(music_volume_));
  // Music started while the application is paused is held until SetApplicationPaused resumes it.
  if (app_paused_) Mix_PauseMusic();
  return true;
}

void SdlAudio::PauseMusic() {
  music_paused_ = true;
  Mix_PauseMusic();
}

void SdlAudio::ResumeMusic() {
  music_paused_ = false;
  if (!app_paused_) Mix_ResumeMusic();
}

void SdlAudio::StopMusic(float fade_out_seconds) {
  int fade = Milliseconds(fade_out_seconds);
  if (fade > 0 && Mix_PlayingMusic() && !Mix_PausedMusic()) {
    Mix_FadeOutMusic(fade);  // the music is freed by the next PlayMusic or at the end
  } else {
    state_->FreeMusic();
  }
  music_name_.clear();
  music_paused_ = false;
}

void SdlAudio::SetMusicVolume(float volume) {
  music_volume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_VolumeMusic(MixVolume(music_volume_));
}

bool SdlAudio::IsMusicPlaying() const {
  return !music_name_.empty() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

// --- effects

SoundHandle SdlAudio::LoadEffect(std::string_view name, std::span<const uint8_t> ogg) {
  if (SoundHandle found = FindEffect(name)) return found;
  SDL_RWops* source = SDL_RWFromConstMem(ogg.data(), static_cast<int>(ogg.size()));
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (!chunk) {
    spdlog::warn("audio: cannot read the effect {}: {}", name, Mix_GetError());
    return {};
  }
  state_->sounds.push_back(chunk);
  // Taken after the push: the first sound gets id 1 and sits at index 0.
  int32_t id = static_cast<int32_t>(state_->sounds.size());
  state_->sounds_by_name.emplace(std::string(name), id);
  return {id};
}

SoundHandle SdlAudio::FindEffect(std::string_view name) const {
  auto found = state_->sounds_by_name.find(name);
  return found != state_->sounds_by_name.end() ? SoundHandle{found->second} : SoundHandle{};
}

EffectHandle SdlAudio::PlayEffect(SoundHandle sound) {
  if (!sound || sound.id > static_cast<int32_t>(state_->sounds.size())) return {};
  Mix_Chunk* chunk = state_->sounds[sound.id - 1];
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) {
    // Every channel is busy: the oldest effect gives way.
    int oldest = 0;
    // With serials 7, 3, 9 and higher ones after them, channel 1 gives way.
    for (int i = 1; i < kChannels; ++i)
      if (state_->serials[i] < state_->serials[oldest]) oldest = i;
    Mix_HaltChannel(oldest);
    channel = Mix_PlayChannel(oldest, chunk, 0);
  }
  if (channel < 0 || channel >= kChannels) return {};
  Mix_Volume(channel, MixVolume(effect_volume_));
  if (app_paused_) Mix_Pause(channel);
  state_->serials[channel] = ++state_->next_serial;
  return {channel, state_->serials[channel]};
}

// A handle for channel 3 with serial 5 stops matching once serial 21 plays there, so this check
// also keeps StopEffect from cutting off a newer effect.
bool SdlAudio::IsEffectPlaying(EffectHandle effect) const {
  if (effect.channel < 0 || effect.channel >= kChannels || state_->serials[effect.channel] != effect.serial)
    return false;
  return Mix_Playing(effect.channel) != 0;
}

void SdlAudio::StopEffect(EffectHandle effect) {
  if (IsEffectPlaying(effect)) Mix_HaltChannel(effect.channel);
}

void SdlAudio::StopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudio::SetEffectVolume(float volume) {
  effect_volume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_Volume(-1, MixVolume(effect_volume_));
}

// --- application

void SdlAudio::SetApplicationPaused(bool paused) {
  if (paused == app_paused_) return;
  app_paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    // Music the game had paused stays paused.
    if (!music_paused_) Mix_ResumeMusic();
  }
}

void SdlAudio::SetOutputTap(std::function<void(std::span<const int16_t>)> tap) {
  // Waits for a running tap call, so the old function is not called again once this returns.
  std::lock_guard lock(state_->tap_mutex);
  state_->tap = std::move(tap);
}

}  // namespace chalk
