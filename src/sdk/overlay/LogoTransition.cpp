/*
 * Runs the logo screen as a chain of callbacks: Start fades the logo in, LogoShown starts the
 * shine, Update watches for its end and sets the hold timer, FadeOut fades back, and FadedOut
 * raises the flag that lets Update open the start screen. Each tween or timer callback holds a Ref
 * to the screen and checks it before going on, so one that finds the screen gone does nothing.
 * With the present constants the chain takes at least 1 + 0.8 + 1 = 2.8 seconds, plus the shine.
 */
#include "sdk/overlay/LogoTransition.h"

#include <fmt/format.h>
#include "core/game/GameManager.h"
#include "core/timers/TimerManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "sdk/corelib/Log.h"
#include "sdk/tools/Tools.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/widgets/Tweens.h"

namespace chalk {
namespace {
bool g_finished = false;
}  // namespace

REGISTER_COMPONENT(LogoTransition);

LogoTransition* LogoTransition::Create(Node* parent) {
  const Prefab* prefab = Assets::Instance().FindPrefab(kTemplate);
  if (!prefab || !parent) {
    Log::e(fmt::format("the logo template {} is missing from the app's resources", kTemplate));
    return nullptr;
  }
  // Cleared before the node exists, so Finished() is false for the new screen's whole life.
  g_finished = false;
  Node* node = prefab->Instantiate(parent);
  return node ? node->GetComponent<LogoTransition>() : nullptr;
}

bool LogoTransition::Finished() { return g_finished; }

void LogoTransition::Start() {
  _withChannel = ChannelString::GetChannelID() == kTapTap;
  if (CanvasGroup* channel = m_ChannelImage.Get()) channel->GetNode()->SetActive(_withChannel);
  // With no logo there is no fade to wait for, so the sequence jumps to its end and the start
  // screen still opens.
  CanvasGroup* logo = m_LogoImage.Get();
  if (!logo) {
    FadedOut();
    return;
  }
  // Alone, the logo moves to its anchor point; with the channel logo it keeps the template's
  // position.
  if (!_withChannel) logo->GetNode()->SetAnchoredPosition({0, 0});
  Ref<LogoTransition> self = this;
  ui_tweens::FadeTo(logo, 1, kFadeSeconds).OnComplete([self] {
    if (LogoTransition* screen = self.Get()) screen->LogoShown();
  });
  // This fade has no callback: the main logo's tween alone drives the sequence.
  if (_withChannel)
    if (CanvasGroup* channel = m_ChannelImage.Get()) ui_tweens::FadeTo(channel, 1, kFadeSeconds);
}

void LogoTransition::LogoShown() {
  // Without a shine the logo still holds before it fades.
  shining_ = true;
  if (Shine* shine = m_shiny.Get()) shine->Play();
}

void LogoTransition::Update() {
  if (shining_) {
    Shine* shine = m_shiny.Get();
    if (!shine || !shine->IsPlaying()) {
      // Cleared before the timer is added, so later frames do not add a second one.
      shining_ = false;
      IsShinyPlay = true;
      Ref<LogoTransition> self = this;
      TimerManager::Instance().AddTimer("Logo", kHoldSeconds, [self] {
        if (LogoTransition* screen = self.Get()) screen->FadeOut();
      });
    }
  }
  // The start screen needs its manager, which starts after the bundles; it opens once the game has started.
  if (waitingStart_ && GameManager::IsGameStart && WindowManager::Instance().IsInit()) {
    waitingStart_ = false;
    // Set before OpenWindow, so code that runs during the opening already sees Finished() as true.
    g_finished = true;
    Node* node = GetNode();
    node->SetActive(false);
    node->Destroy();
    WindowManager::Instance().OpenWindow(WindowName::Window_Start);
  }
}

void LogoTransition::FadeOut() {
  if (_withChannel)
    if (CanvasGroup* channel = m_ChannelImage.Get()) ui_tweens::FadeTo(channel, 0, kFadeSeconds);
  Ref<LogoTransition> self = this;
  if (CanvasGroup* logo = m_LogoImage.Get())
    ui_tweens::FadeTo(logo, 0, kFadeSeconds).OnComplete([self] {
      if (LogoTransition* screen = self.Get()) screen->FadedOut();
    });
  else
    FadedOut();
}

void LogoTransition::FadedOut() {
  // The paper stays up, blank, until the start screen can open over it.
  waitingStart_ = true;
  // Tries at once rather than a frame later; if the game is not ready, the later frames' updates
  // keep trying.
  Update();
}

}  // namespace chalk
