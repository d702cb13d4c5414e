#pragma once
// The bases of the three screen families. A window or a game view is copied active and wakes while it is
// copied, before its Init; a pop-up is copied inactive, so its Init and the callers' setters run before it
// wakes at its first Open. A pop-up's Close completes later (at the next tween update), never inside the
// call.

#include <functional>

#include "core/base/GameBase.h"
#include "engine/core/Delegate.h"
#include "engine/tween/Tween.h"
#include "ui/screens/ScreenNames.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class WindowBase : public GameBase {
 public:
  Depth m_Depth = Depth::Down;
  WindowName m_WindowName = WindowName::Window_Start;
  int OpenTimes = 0;
  bool IsOpen = false;
  FIELDS(m_Depth)

  virtual void Init(WindowName name) { m_WindowName = name; }
  virtual void Open();
  virtual void Close();
  void Btn_CloseWindow() { Close(); }

 protected:
  void OnAwake() override {}
};

class GameViewBase : public GameBase {
 public:
  GameViewDepth m_Depth = GameViewDepth::Bottom;
  GameViewName m_WindowName = GameViewName::GameView_HangUp;
  bool IsOpen = false;
  FIELDS(m_Depth)

  virtual void Init(GameViewName name) { m_WindowName = name; }
  virtual void Open();
  virtual void Close();

 protected:
  void OnAwake() override {}
};

// The open and close motion of a pop-up; both sequences are built once, paused, and replayed.
class PopWindowBaseEffect {
 public:
  PopEffectType _popEffectType = PopEffectType::SlightExpand;
  FIELDS(_popEffectType)

  void CreateEffect(Node* pop);
  void Open(std::function<void()> onOpenComplete);
  void Close(std::function<void()> onCloseComplete);
  bool Created() const { return created_; }

 private:
  void ApplyStart();
  static float ScreenHeight();
  Ref<Node> pop_;
  Tween _popOpen, _popClose;
  std::function<void()> _onOpenComplete, _onCloseComplete;
  bool created_ = false;
};

class PopWindowBase : public GameBase {
 public:
  PopDepth m_Depth = PopDepth::SimplePop;
  PopWindowBaseEffect _popEffect;
  bool isSinglePop = true;
  Ref<UIButton> defaultCloseButton;
  // Run once at the next close, then removed.
  Event<> onCloseDoOnce;
  PopWindowName m_PopWindowName = PopWindowName::Pop_Setting;
  bool IsOpen = false;
  FIELDS(m_Depth, _popEffect, isSinglePop, defaultCloseButton)

  virtual void Init(PopWindowName name);
  virtual bool CanOpen() { return true; }
  virtual void Open();
  virtual void OnClose();
  void Close();
  void CloseImmediate();
  void CloseSelf();

 protected:
  void OnAwake() override {}
  void DefaultClose();
};

}  // namespace chalk
