/*
 * Keeps one component that feeds the engine's music and effect players with clips found by
 * SoundName. PlayBGM and PlayEffect test the sound switch first and then fetch the clip through
 * Clip, while stopping and pausing act on the music alone. music_ outlives a stop, which is what
 * lets RestartBGM bring the track back. Init has to run before the reward events can reach the
 * pause and resume handlers.
 */
#include "ui/sound/SoundManager.h"

#include <spdlog/spdlog.h>

#include "assets/BundleManager.h"
#include "core/base/MonoSingleton.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace chalk {

REGISTER_COMPONENT(GameAudioSource);

SoundManager& SoundManager::Instance() {
  if (!m_Instance) {
    // Without a game root node the component gets a node of its own, so callers receive a manager
    // either way.
    Node* home = GameRootNode();
    if (!home) home = Node::Create("[SoundManager]");
    m_Instance = home->AddComponent<SoundManager>();
  }
  return *m_Instance.Get();
}

void SoundManager::Init() {
  // Keeps a repeated call from registering the same listeners again.
  if (inited_) return;
  inited_ = true;
  // The ad events carry their arguments, so only listeners that take them hear them.
  EventCentre::AddListener<PlayRewardArgs>(GameEventType::StartPlayReward,
                                           CallBack<PlayRewardArgs>(this, &SoundManager::OnStartPlayReward));
  EventCentre::AddListener<PlayRewardArgs>(GameEventType::PlayRewardSuc,
                                           CallBack<PlayRewardArgs>(this, &SoundManager::OnRewardPaid));
  EventCentre::AddListener(GameEventType::RewardClosed_Noargs, CallBack<>(this, &SoundManager::OnRewardOver));
}

bool SoundManager::IsOpenSound() {
  GameSettings* settings = LocalDataCtrl::Instance()._GameSettings.get();
  // Sound counts as on until a settings document says otherwise.
  return settings ? settings->GetBool(EnumName(GameSettingType::ToggleAudio), true) : true;
}

// Changes the settings in memory only; Pop_Setting has them written when it closes.
void SoundManager::SetOpenSound(bool open) {
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._GameSettings) documents._GameSettings = std::make_unique<GameSettings>();
  documents._GameSettings->SetBool(EnumName(GameSettingType::ToggleAudio), open);
  if (open)
    Instance().RestartBGM();
  else
    Instance().StopBGM();
}

const AudioClip* SoundManager::Clip(SoundName name) {
  auto found = m_AudioClip_Dic.find(name);
  if (found != m_AudioClip_Dic.end()) return found->second;
  const AudioClip* clip = BundleManager::LoadAsset<AudioClip>(BundleNames::sounds, EnumName(name));
  // A failed load is not kept, so the next request tries again.
  if (clip) m_AudioClip_Dic[name] = clip;
  return clip;
}

void SoundManager::PlayBGM(SoundName name) {
  if (!IsOpenSound()) return;
  const AudioClip* clip = Clip(name);
  if (!clip) return;
  Audio& audio = Audio::Instance();
  // Asking for the track that is already playing lets it run on instead of starting over; after a
  // stop the same request plays it.
  if (music_ == clip && audio.IsMusicPlaying() && audio.MusicName() == clip->name) return;
  music_ = clip;
  audio.PlayMusic(clip->name, clip->data, true);
}

void SoundManager::StopBGM() { Audio::Instance().StopMusic(); }

void SoundManager::RestartBGM() {
  if (music_) Audio::Instance().PlayMusic(music_->name, music_->data, true);
}

void SoundManager::PauseBGM(bool isPause) {
  if (!music_) return;
  if (isPause)
    Audio::Instance().PauseMusic();
  else
    Audio::Instance().ResumeMusic();
}

void SoundManager::PlayEffect(SoundName name, bool /*loop*/) {
  if (!IsOpenSound()) return;
  const AudioClip* clip = Clip(name);
  if (!clip) return;
  // The effect player's loop flag is set after the clip started, so a one-shot never repeats.
  Audio::Instance().PlayEffect(clip->name, std::span<const uint8_t>(clip->data.data(), clip->data.size()));
}

}  // namespace chalk
