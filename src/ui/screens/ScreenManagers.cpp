/*
 * Makes screens from templates, keeps them by name and decides when they open. Each manager looks
 * for an existing screen first; otherwise it copies the template, checks the copy's component,
 * puts it under its layer and calls Init. Windows and game views then open within the call, while
 * pop-ups enter a queue that Update empties one at a time. The entry being handled blocks the
 * queue until OnPopClosed, or the loss of its pop-up, clears it, and the mask follows that entry.
 */
#include "ui/screens/ScreenManagers.h"

#include <spdlog/spdlog.h>

#include "assets/BundleManager.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "ui/root/UIRoot.h"

namespace chalk {

namespace {

// A depth beyond the last panel falls back to the last one: depth 3 with two panels gives index 1.
// With no panels the result is null, and the callers then leave the copy without a layer.
Node* Layer(const std::vector<Ref<Node>>& panels, int depth) {
  if (panels.empty()) return nullptr;
  int index = std::clamp(depth, 0, static_cast<int>(panels.size()) - 1);
  return panels[index].Get();
}

// Takes every template of the family that the bundle holds; a screen whose template is not there yet is
// reported only when it is opened.
template <class E>
void Preload(std::map<std::string, const Prefab*>& templates, std::mutex& lock) {
  // The same lock guards the map in CreateScreenCopy. A name already in the map keeps its
  // template, since emplace does not overwrite.
  std::lock_guard guard(lock);
  for (int i = 0; i < EnumCount<E>(); ++i) {
    std::string name = EnumName(static_cast<E>(i));
    if (Bundle* prefabs = Asset::GetBundle("prefabs"); prefabs && prefabs->Has(name + ".json"))
      if (const Prefab* found = Assets::Instance().FindPrefab(name)) templates.emplace(name, found);
  }
}

}  // namespace

// Returns an inactive copy with no parent; the calling manager attaches and registers it. A
// template not preloaded is loaded here and remembered, but a failed load is not, so the next
// opening tries again. The lock covers the lookup and load, not the copying.
Node* CreateScreenCopy(const std::string& name, std::map<std::string, const Prefab*>& templates,
                       std::mutex& lock) {
  const Prefab* prefab = nullptr;
  {
    std::lock_guard guard(lock);
    auto found = templates.find(name);
    if (found != templates.end()) {
      prefab = found->second;
    } else {
      prefab = BundleManager::LoadAsset<Prefab>(BundleNames::prefabs, name);
      if (prefab) templates.emplace(name, prefab);
    }
  }
  if (!prefab) {
    spdlog::error("the screen template {} is missing from the bundle prefabs", name);
    return nullptr;
  }
  // Built inactive first, so that the copy is under its layer before anything wakes.
  return prefab->Instantiate(nullptr, false);
}

// ---- windows ----

WindowManager& WindowManager::Instance() {
  if (!instance_) {
    Node* home = GameRootNode();
    if (!home) home = Node::Create("[WindowManager]");
    instance_ = home->AddComponent<WindowManager>();
  }
  return *instance_.Get();
}

void WindowManager::Init() {
  Preload<WindowName>(m_WindowPrefabDic, lock_);
  initialised_ = true;
}

// An entry whose reference is empty counts as missing, so GetWindow makes a new copy and
// overwrites it.
WindowBase* WindowManager::FindWindow(WindowName name, bool warn) const {
  auto found = m_WindowDic.find(name);
  if (found != m_WindowDic.end() && found->second) return found->second.Get();
  if (warn) spdlog::warn("不存在已打开窗口：{}", EnumName(name));
  return nullptr;
}

WindowBase* WindowManager::GetWindow(WindowName name) {
  if (WindowBase* existing = FindWindow(name)) return existing;
  Node* copy = CreateScreenCopy(EnumName(name), m_WindowPrefabDic, lock_);
  if (!copy) return nullptr;
  auto* window = copy->GetComponent<WindowBase>();
  if (!window) {
    spdlog::error("the template {} has no window component", EnumName(name));
    copy->Destroy();
    return nullptr;
  }
  UIRoot* root = UIRoot::Instance();
  Node* layer = root ? Layer(root->m_WindowPanels, static_cast<int>(window->m_Depth)) : nullptr;
  if (layer) copy->SetParent(layer);
  // Windows wake while they are copied, before their Init.
  copy->SetActive(true);
  // Registered after waking but before Init: FindWindow finds the window from its Init, not yet
  // while it wakes.
  m_WindowDic[name] = window;
  window->Init(name);
  return window;
}

// The pop-up queue is cleared before the window is looked up, so it is cleared even when the
// template turns out to be missing.
WindowBase* WindowManager::OpenWindowBase(WindowName name, bool clearPopProcess) {
  if (clearPopProcess) PopWindowManager::Instance().ClearProcess(true);
  WindowBase* window = GetWindow(name);
  if (!window) return nullptr;
  window->Open();
  m_lastOpenWindow = window;
  return window;
}

// Reaches just the window opened last; there is no history, so a second call closes the same
// window again, not the one before it.
void WindowManager::CloseWindow() {
  if (WindowBase* last = m_lastOpenWindow.Get()) last->Close();
}

void WindowManager::CloseWindow(WindowName name) {
  if (WindowBase* window = FindWindow(name))
    window->Close();
  else
    spdlog::warn("不存在可关闭窗口：{}", EnumName(name));
}

// ---- game views ----

void GameViewManager::Init() { Preload<GameViewName>(m_GameViewPrefabDic, lock_); }

// A view made again after its reference became empty gets a second entry under the same name; the
// search passes over the empty one.
GameViewBase* GameViewManager::FindView(GameViewName name, bool warn) const {
  for (const auto& [key, view] : m_GameViewDic)
    if (key == name && view) return view.Get();
  if (warn) spdlog::warn("不存在已打开窗口：{}", EnumName(name));
  return nullptr;
}

GameViewBase* GameViewManager::OpenViewBase(GameViewName name) {
  GameViewBase* view = FindView(name);
  if (!view) {
    Node* copy = CreateScreenCopy(EnumName(name), m_GameViewPrefabDic, lock_);
    if (!copy) return nullptr;
    view = copy->GetComponent<GameViewBase>();
    if (!view) {
      spdlog::error("the template {} has no game view component", EnumName(name));
      copy->Destroy();
      return nullptr;
    }
    UIRoot* root = UIRoot::Instance();
    Node* layer = root ? Layer(root->m_GameViewPanels, static_cast<int>(view->m_Depth)) : nullptr;
    if (layer) copy->SetParent(layer);
    copy->SetActive(true);
    m_GameViewDic.emplace_back(name, Ref<GameViewBase>(view));
    view->Init(name);
  }
  view->Open();
  return view;
}

void GameViewManager::CloseWindow(GameViewName name) {
  if (GameViewBase* view = FindView(name))
    view->Close();
  else
    spdlog::warn("不存在可关闭窗口：{}", EnumName(name));
}

void GameViewManager::CloseAll() {
  // Walks a copy, because a Close that opens a new view would grow m_GameViewDic and invalidate
  // the loop's iterators.
  auto views = m_GameViewDic;
  for (auto& [name, view] : views)
    if (GameViewBase* live = view.Get(); live && live->IsOpen) live->Close();
}

// ---- pop-ups ----

void PopWindowManager::Init() {
  Preload<PopWindowName>(m_PopWindowPrefabDic, lock_);
  UIRoot* root = UIRoot::Instance();
  _PopMask = root ? root->m_popMask : Ref<CanvasGroup>();
  // Has to agree with the mask node, which is switched off below: SetMask returns early when the
  // wanted state equals this flag.
  _PopMaskVisible = false;
  if (CanvasGroup* mask = _PopMask.Get()) {
    mask->SetAlpha(1);
    mask->GetNode()->SetActive(false);
  }
  initialised_ = true;
}

PopWindowBase* PopWindowManager::FindPop(PopWindowName name, bool warn) const {
  auto found = m_WindowDic.find(name);
  if (found != m_WindowDic.end() && found->second) return found->second.Get();
  if (warn) spdlog::warn("不存在已打开窗口：{}", EnumName(name));
  return nullptr;
}

PopWindowBase* PopWindowManager::CreatePop(PopWindowName name) {
  if (PopWindowBase* existing = FindPop(name)) return existing;
  Node* copy = CreateScreenCopy(EnumName(name), m_PopWindowPrefabDic, lock_);
  if (!copy) return nullptr;
  auto* pop = copy->GetComponent<PopWindowBase>();
  if (!pop) {
    spdlog::error("the template {} has no pop-up component", EnumName(name));
    copy->Destroy();
    return nullptr;
  }
  UIRoot* root = UIRoot::Instance();
  Node* layer = root ? Layer(root->m_PopWindowPanels, static_cast<int>(pop->m_Depth)) : nullptr;
  if (layer) copy->SetParent(layer);
  // Pop-ups stay inactive until their first Open: Init and the callers' setters run before they wake.
  m_WindowDic[name] = pop;
  pop->Init(name);
  return pop;
}

void PopWindowManager::OpenWindow(PopWindowName name, ExcuteOnPopCreate excuteOnOpen) {
  if (PopWindowBase* pop = CreatePop(name)) OnPopCreate(pop, std::move(excuteOnOpen));
}

// For a single pop-up, a request is a duplicate only if both the pop-up and the handle match a
// waiting entry. Requests with handles A, A and B leave two entries. The entry being handled is
// not compared, so a pop-up on screen can be queued again.
void PopWindowManager::OnPopCreate(PopWindowBase* pop, ExcuteOnPopCreate handle) {
  if (pop->isSinglePop) {
    for (const auto& entry : _ProcessedWindows)
      if (entry._Pop.Get() == pop && entry._Handle == handle) return;
  }
  _ProcessedWindows.push_back({Ref<PopWindowBase>(pop), std::move(handle)});
}

void PopWindowManager::CloseWindow(PopWindowName name) {
  if (PopWindowBase* pop = FindPop(name))
    pop->Close();
  else
    spdlog::warn("不存在可关闭窗口：{}", EnumName(name));
}

// Closing the current pop-up only starts its closing motion; it remains the handled entry, with
// the mask up, until OnPopClosed.
void PopWindowManager::ClearProcess(bool closeCurrent) {
  // The save-error pop-up refuses every later write; it stays on screen and in the queue whatever opens.
  auto isSaveError = [](const Ref<PopWindowBase>& pop) {
    return pop && pop->m_PopWindowName == PopWindowName::Pop_SaveError;
  };
  if (closeCurrent && _HandlingProcessWindow && !isSaveError(_HandlingProcessWindow->_Pop))
    if (PopWindowBase* shown = _HandlingProcessWindow->_Pop.Get()) CloseWindow(shown->m_PopWindowName);
  std::erase_if(_ProcessedWindows, [&](const ProcessPopArgs& entry) { return !isSaveError(entry._Pop); });
}

// Also drops waiting entries whose pop-up is gone. Unlike ClearProcess, it makes no exception for
// the save-error pop-up.
void PopWindowManager::RemoveProcess(PopWindowName name, bool closeCurrent) {
  if (closeCurrent) CloseWindow(name);
  std::erase_if(_ProcessedWindows, [&](const ProcessPopArgs& entry) {
    return !entry._Pop || entry._Pop->m_PopWindowName == name;
  });
}

void PopWindowManager::OnPopClosed(PopWindowBase* pop) {
  // Closing a pop-up other than the handled one must not release the queue.
  if (_HandlingProcessWindow && _HandlingProcessWindow->_Pop.Get() == pop) _HandlingProcessWindow.reset();
}

void PopWindowManager::SetMask(bool visible) {
  if (visible == _PopMaskVisible) return;
  _PopMaskVisible = visible;
  if (CanvasGroup* mask = _PopMask.Get()) {
    mask->blocksRaycasts = visible;
    mask->GetNode()->SetActive(visible);
  }
}

void PopWindowManager::Update() {
  // A pop-up destroyed without OnClose would otherwise hold the queue and the mask for good.
  if (_HandlingProcessWindow && !_HandlingProcessWindow->_Pop) _HandlingProcessWindow.reset();
  if (!_HandlingProcessWindow && !_ProcessedWindows.empty()) {
    // Copied, because pop_front destroys the element that front refers to.
    ProcessPopArgs entry = _ProcessedWindows.front();
    _ProcessedWindows.pop_front();
    if (PopWindowBase* pop = entry._Pop.Get()) {
      // Set before Open, since a refused Open calls OnPopClosed inside the call and clears it
      // again. The test after Open then skips the handle, which otherwise runs on a pop-up that is
      // already active.
      _HandlingProcessWindow = entry;
      pop->Open();
      if (_HandlingProcessWindow && _HandlingProcessWindow->_Pop.Get() == pop && entry._Handle)
        entry._Handle(pop);
    }
  }
  // Runs after the next pop-up has opened, so the mask stays up without a gap between two queued
  // ones. If that one refused to open, the mask goes down until a later update opens another.
  SetMask(_HandlingProcessWindow.has_value());
}

}  // namespace chalk
