#pragma once
// One looping music track and any number of one-shot effects, their clips loaded by name from the bundle
// "sounds" on first use and kept; the player's sound switch (stored in the game settings) silences both, and
// a rewarded video pauses the music.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace chalk {

struct AudioClip;
class PlayRewardArgs;

CHALK_ENUM(SoundName, click = 10001, educate = 10002, educate_fail = 10003, educate_suc = 10004,
           error = 10005, right = 10006, win_01 = 10007, countdown_second = 10008, countdown_start = 10009,
           Sound_GameExcavate_Click = 10010, bgm_level = 20001, bgm_start = 20002, bgm_educate = 20003);

class SoundManager : public Component {
 public:
  static SoundManager& Instance();
  static SoundManager* Existing() { return m_Instance.Get(); }

  void Init();
  static bool IsOpenSound();
  static void SetOpenSound(bool open);
  void PlayBGM(SoundName name);
  void StopBGM();
  void RestartBGM();
  void PauseBGM(bool isPause);
  void PlayEffect(SoundName name, bool loop = false);
  // The music clip in the music player (none before any PlayBGM).
  const AudioClip* CurrentMusic() const { return music_; }

 private:
  const AudioClip* Clip(SoundName name);
  void OnStartPlayReward(PlayRewardArgs&) { PauseBGM(true); }
  void OnRewardPaid(PlayRewardArgs&) { PauseBGM(false); }
  void OnRewardOver() { PauseBGM(false); }
  static inline Ref<SoundManager> m_Instance;
  std::map<SoundName, const AudioClip*> m_AudioClip_Dic;
  const AudioClip* music_ = nullptr;
  bool inited_ = false;
};

// Silences a scene's own audio player when sound is off (read once, when it starts).
class GameAudioSource : public Component {
 public:
  float volume = 1;
  void Start() override { volume = SoundManager::IsOpenSound() ? 1.f : 0.f; }
};

}  // namespace chalk
