#pragma once
// The publisher's logo screen, the first thing the player sees. It fades the logo in (with the store's logo
// beside it on TapTap builds), plays the shine, holds, fades out, removes itself and opens the start screen.
// The game's start-up runs meanwhile; the start screen opens once the screen managers are up and the game
// has started, and never before the fade-out has completed.

#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/effects/Effects.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {

class LogoTransition : public WindowBase {
 public:
  static constexpr const char* kTemplate = "Prefab/LogoTransition";
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kHoldSeconds = 0.8f;
  static constexpr int kTapTap = 1;

  Ref<Shine> m_shiny;
  Ref<CanvasGroup> m_LogoImage;
  Ref<CanvasGroup> m_ChannelImage;
  bool IsShinyPlay = false;
  FIELDS_WITH_BASE(WindowBase, m_shiny, m_LogoImage, m_ChannelImage)

  // Puts the logo screen on the canvas; null when its template is missing.
  static LogoTransition* Create(Node* parent);
  // The window was opened (the logo has gone, the start screen is asked for).
  static bool Finished();
  bool WithChannel() const { return _withChannel; }

  void Start() override;
  void Update() override;

 private:
  void LogoShown();
  void FadeOut();
  void FadedOut();
  bool _withChannel = false;
  bool shining_ = false;
  bool waitingStart_ = false;
};

}  // namespace chalk
