/*
 * Owns the single back end; Instance makes a silent one on demand, so callers get one before
 * Install and after Shutdown.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudio.h"

namespace chalk {
namespace {
std::unique_ptr<Audio> g_audio;
}  // namespace

Audio& Audio::Instance() {
  if (!g_audio) g_audio = std::make_unique<NullAudio>();
  return *g_audio;
}

void Audio::Install(std::unique_ptr<Audio> audio) { g_audio = std::move(audio); }

void Audio::Shutdown() { g_audio.reset(); }

}  // namespace chalk
