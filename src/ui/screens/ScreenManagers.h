#pragma once
// The three screen managers. A screen is made from its template at its first opening and kept. Windows open
// at once and clear the pop-up queue; game views open at once; pop-ups wait in a queue and open one at a time
// behind the UI root's mask.

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/base/MonoSingleton.h"
#include "engine/core/Delegate.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {

class Prefab;
class CanvasGroup;

using ExcuteOnPopCreate = Delegate<void(PopWindowBase*)>;

struct ProcessPopArgs {
  Ref<PopWindowBase> _Pop;
  ExcuteOnPopCreate _Handle;
};

// Copies a screen's template under its family's layer of the UI root (null and an error when missing).
Node* CreateScreenCopy(const std::string& name, std::map<std::string, const Prefab*>& templates,
                       std::mutex& lock);

class WindowManager : public Component {
 public:
  static WindowManager& Instance();
  void Init();
  // Init has run: the templates are known and windows can open.
  bool IsInit() const { return initialised_; }
  WindowBase* GetWindow(WindowName name);
  template <class T = WindowBase>
  T* OpenWindow(WindowName name, bool clearPopProcess = true) {
    return dynamic_cast<T*>(OpenWindowBase(name, clearPopProcess));
  }
  template <class T = WindowBase>
  T* GetExistingWindow(WindowName name) {
    return dynamic_cast<T*>(FindWindow(name, true));
  }
  void CloseWindow();
  void CloseWindow(WindowName name);
  // Without the warning (checks before opening).
  WindowBase* FindWindow(WindowName name, bool warn = false) const;

 private:
  WindowBase* OpenWindowBase(WindowName name, bool clearPopProcess);
  static inline Ref<WindowManager> instance_;
  std::map<WindowName, Ref<WindowBase>> m_WindowDic;
  std::map<std::string, const Prefab*> m_WindowPrefabDic;
  std::mutex lock_;
  Ref<WindowBase> m_lastOpenWindow;
  bool initialised_ = false;
};

class GameViewManager : public MonoSingleton<GameViewManager> {
 public:
  void Init();
  template <class T = GameViewBase>
  T* OpenWindow(GameViewName name) {
    return dynamic_cast<T*>(OpenViewBase(name));
  }
  template <class T = GameViewBase>
  T* GetWindow(GameViewName name) {
    return dynamic_cast<T*>(FindView(name, true));
  }
  void CloseWindow(GameViewName name);
  void CloseAll();
  GameViewBase* FindView(GameViewName name, bool warn = false) const;

 private:
  GameViewBase* OpenViewBase(GameViewName name);
  std::vector<std::pair<GameViewName, Ref<GameViewBase>>> m_GameViewDic;  // creation order
  std::map<std::string, const Prefab*> m_GameViewPrefabDic;
  std::mutex lock_;
};

class PopWindowManager : public MonoSingleton<PopWindowManager> {
 public:
  void Init();
  bool IsInit() const { return initialised_; }
  // Creates the pop when missing and queues it; nothing opens yet.
  void OpenWindow(PopWindowName name, ExcuteOnPopCreate excuteOnOpen);
  template <class T = PopWindowBase>
  T* OpenWindow(PopWindowName name) {
    PopWindowBase* pop = CreatePop(name);
    if (pop) OnPopCreate(pop, {});
    return dynamic_cast<T*>(pop);
  }
  template <class T = PopWindowBase>
  T* GetWindow(PopWindowName name) {
    return dynamic_cast<T*>(FindPop(name, true));
  }
  void CloseWindow(PopWindowName name);
  void ClearProcess(bool closeCurrent);
  void RemoveProcess(PopWindowName name, bool closeCurrent);
  void OnPopClosed(PopWindowBase* pop);
  static bool _HasPopOpenning() { return _HandlingProcessWindow.has_value(); }
  static const std::optional<ProcessPopArgs>& HandlingProcessWindow() { return _HandlingProcessWindow; }
  size_t QueueLength() const { return _ProcessedWindows.size(); }
  bool MaskVisible() const { return _PopMaskVisible; }
  PopWindowBase* FindPop(PopWindowName name, bool warn = false) const;
  PopWindowBase* CreatePop(PopWindowName name);

  void Update() override;

 private:
  void OnPopCreate(PopWindowBase* pop, ExcuteOnPopCreate handle);
  void SetMask(bool visible);
  std::map<std::string, const Prefab*> m_PopWindowPrefabDic;
  std::map<PopWindowName, Ref<PopWindowBase>> m_WindowDic;
  std::list<ProcessPopArgs> _ProcessedWindows;
  static inline std::optional<ProcessPopArgs> _HandlingProcessWindow;
  Ref<CanvasGroup> _PopMask;
  bool _PopMaskVisible = false;
  bool initialised_ = false;
  std::mutex lock_;
};

}  // namespace chalk
