#pragma once
// An audio source for one store's minigame platform. This build has no such platform: playing does
// nothing; only the volume fade runs, as a tween on the source.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace chalk {

class OppoAudioSource : public Component {
 public:
  std::string soundName;
  bool isPlaying = false;
  std::function<void()> onEnded;
  bool isCanPlay = false;

  float volume() const { return _volume; }
  void volume(float value) { _volume = value; }
  bool loop() const { return _loop; }
  void loop(bool value) { _loop = value; }

  void CreateAudio() {}
  void doPlay() {}
  void SetLoop(bool /*isLoop*/) {}
  void Play(const std::string& /*soundName*/) {}
  void Play() {}
  void Pause() {}
  void Stop() {}
  void Destroy() {}
  // Tweens the volume from where it is to endValue over duration seconds, with this source as the target.
  Tween DOFade(float endValue, float duration);
  // Stops this source's tweens, completing them when `complete` is set.
  void DOKill(bool complete = false);

 private:
  bool _loop = false;
  float _volume = 1;
};

}  // namespace chalk
