/*
 * Checks the audio layer on two backends: the silent "null" one that takes over when SDL has no
 * usable device, and SdlAudio on SDL's dummy driver. The null test goes through the Audio
 * singleton and shuts it down at the end; the other two open an SdlAudio of their own. Their input
 * is a sine tone generated by sox at run time, and without one they are skipped. One follows music
 * and effects through state queries, the other captures the mixed samples through the output tap.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/sdl/SdlAudio.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {

// An Ogg of a sine tone, made with sox for this test; empty when sox cannot make one.
std::vector<uint8_t> MakeTone(float seconds, int hertz) {
  auto dir = std::filesystem::temp_directory_path() / ("chalk-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / ("tone" + std::to_string(hertz) + ".ogg");
  // Halving the volume puts the sine's peak near 16000 of 32767, well clear of the 8000 the loop
  // test asks for.
  std::string command = "sox -q -n -r 44100 -c 1 '" + path.string() + "' synth " + std::to_string(seconds) +
                        " sine " + std::to_string(hertz) + " vol 0.5 2>/dev/null";
  std::vector<uint8_t> bytes;
  if (std::system(command.c_str()) == 0) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove_all(dir);
  return bytes;
}

// A macro because GTEST_SKIP returns from the function it stands in; from inside a helper function
// the test itself would run on.
#define REQUIRE_TONE(bytes) \
  if ((bytes).empty()) GTEST_SKIP() << "sox cannot write Ogg here"

std::unique_ptr<SdlAudio> OpenDummy() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  auto audio = SdlAudio::Open(&why);
  EXPECT_TRUE(audio) << why;
  return audio;
}

}  // namespace

TEST(Audio, NoDeviceMeansSilenceNotFailure) {
  EXPECT_EQ(Audio::Instance().BackendName(), "null") << "nothing installed yet";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio::Install(OpenSdlAudio());
  Audio& audio = Audio::Instance();
  ASSERT_EQ(audio.BackendName(), "null");
  EXPECT_TRUE(test::LoggedProblems().empty()) << "an info line only";

  // The books are kept as if it played.
  EXPECT_TRUE(audio.PlayMusic("theme", {1, 2, 3}, true));
  EXPECT_EQ(audio.MusicName(), "theme");
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.PauseMusic();
  EXPECT_TRUE(audio.IsMusicPaused());
  audio.ResumeMusic();
  audio.SetMusicVolume(3);
  EXPECT_EQ(audio.MusicVolume(), 1);
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  // The null backend needs no data: an empty effect still gets a valid handle that can be found by
  // name, so callers need not ask which backend runs.
  SoundHandle blip = audio.LoadEffect("blip", {});
  EXPECT_TRUE(blip);
  EXPECT_EQ(audio.FindEffect("blip"), blip);
  EXPECT_FALSE(audio.IsEffectPlaying(audio.PlayEffect(blip)));
  audio.SetApplicationPaused(true);
  audio.SetApplicationPaused(false);
  Audio::Shutdown();
}

TEST(Audio, DummyDeviceMusicPauseAndEffects) {
  auto tone = MakeTone(0.5f, 440);
  REQUIRE_TONE(tone);
  auto other = MakeTone(0.5f, 660);
  auto audio = OpenDummy();
  ASSERT_TRUE(audio);

  ASSERT_TRUE(audio->PlayMusic("a", tone, true));
  EXPECT_TRUE(audio->IsMusicPlaying());
  audio->PauseMusic();
  EXPECT_TRUE(audio->IsMusicPaused());
  EXPECT_FALSE(audio->IsMusicPlaying());
  // Coming back from the background does not undo the game's own pause.
  audio->SetApplicationPaused(true);
  audio->SetApplicationPaused(false);
  EXPECT_TRUE(audio->IsMusicPaused());
  audio->ResumeMusic();
  EXPECT_TRUE(audio->IsMusicPlaying());
  audio->SetApplicationPaused(true);
  EXPECT_FALSE(audio->IsMusicPlaying());
  audio->SetApplicationPaused(false);
  EXPECT_TRUE(audio->IsMusicPlaying());

  ASSERT_TRUE(audio->PlayMusic("b", other, true, 0.2f));
  EXPECT_EQ(audio->MusicName(), "b");
  EXPECT_TRUE(audio->IsMusicPlaying());
  // The name and the playing state change at once, without waiting for the fade to end.
  audio->StopMusic(0.2f);
  EXPECT_EQ(audio->MusicName(), "");
  EXPECT_FALSE(audio->IsMusicPlaying());
  // A new tune right after a fading stop starts at once.
  auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(audio->PlayMusic("a", tone, false));
  // The fade above takes 0.2 seconds, so a PlayMusic that waited it out would miss this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));

  // Effects: decoded once, overlapping on every channel, the oldest giving way after that.
  SoundHandle blip = audio->LoadEffect("blip", tone);
  ASSERT_TRUE(blip);
  EXPECT_EQ(audio->LoadEffect("blip", {}), blip) << "cached by name";
  std::vector<EffectHandle> playing;
  // Two more starts than channels: the first two effects lose theirs and kChannels stay audible,
  // provided the half-second tone outlasts the loop.
  for (int i = 0; i < SdlAudio::kChannels + 2; ++i) playing.push_back(audio->PlayEffect(blip));
  int audible = 0;
  for (EffectHandle effect : playing) audible += audio->IsEffectPlaying(effect);
  EXPECT_EQ(audible, SdlAudio::kChannels);
  EXPECT_FALSE(audio->IsEffectPlaying(playing[0])) << "its channel went to a newer effect";
  EXPECT_TRUE(audio->IsEffectPlaying(playing.back()));
  audio->StopEffect(playing.back());
  EXPECT_FALSE(audio->IsEffectPlaying(playing.back()));
  audio->StopAllEffects();
  for (EffectHandle effect : playing) EXPECT_FALSE(audio->IsEffectPlaying(effect));

  test::ExpectLog("cannot read the effect junk");
  test::ExpectLog("cannot read the music junk");
  const std::vector<uint8_t> junk{'n', 'o', 't', ' ', 'o', 'g', 'g'};
  EXPECT_FALSE(audio->LoadEffect("junk", junk));
  EXPECT_FALSE(audio->PlayMusic("junk", junk, true));
  // PlayMusic therefore has to find the new data readable before it gives up the current tune.
  EXPECT_EQ(audio->MusicName(), "a") << "a bad tune leaves the old one on";
}

// Listens to the mixed output across several loops of a short tune: a gap at the seam would show as a run of
// silence far longer than a zero crossing.
TEST(Audio, LoopingMusicHasNoGap) {
  auto tone = MakeTone(0.25f, 441);
  REQUIRE_TONE(tone);
  auto audio = OpenDummy();
  ASSERT_TRUE(audio);
  std::mutex mutex;
  std::vector<int16_t> heard;                  // left channel
  const size_t wanted = SdlAudio::kFrequency;  // one second: four loops
  ASSERT_TRUE(audio->PlayMusic("tone", tone, true));
  // The tap may run on the audio thread while this one polls, hence the mutex. It holds references
  // to locals that are destroyed before `audio`, so it has to be taken off before the test
  // returns.
  audio->SetOutputTap([&](std::span<const int16_t> samples) {
    std::lock_guard lock(mutex);
    // Samples are interleaved left and right, so a step of two keeps the left.
    for (size_t i = 0; i < samples.size() && heard.size() < wanted; i += 2) heard.push_back(samples[i]);
  });
  for (int i = 0; i < 500; ++i) {
    {
      // The lock is let go before the sleep, or the tap would be held up. 500 rounds of 10 ms
      // allow some five seconds for one second of sound.
      std::lock_guard lock(mutex);
      if (heard.size() >= wanted) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  audio->SetOutputTap({});
  // From here `heard` is read without the lock, which relies on no tap call being under way once
  // SetOutputTap({}) has returned.
  ASSERT_EQ(heard.size(), wanted) << "the dummy device did not run";
  size_t longest_quiet = 0, quiet = 0;
  int16_t loudest = 0;
  for (int16_t sample : heard) {
    loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
    // At 441 Hz and 44100 samples a second a period is 100 samples, and the sine stays under 300
    // for about one sample at a crossing, so 20 in a row means a real gap.
    quiet = std::abs(sample) < 300 ? quiet + 1 : 0;
    longest_quiet = std::max(longest_quiet, quiet);
  }
  EXPECT_GT(loudest, 8000);
  EXPECT_LT(longest_quiet, 20u) << "samples of silence in a row";
}
