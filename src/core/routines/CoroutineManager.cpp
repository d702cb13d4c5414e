/*
 * Maps names to handles of routines that one runner advances from Update. Named starts first go
 * through RemoveCoroutine, so a name leads to its latest routine; unnamed delays drop their handle
 * and cannot be cancelled here. Delayed actions are themselves small step routines that wait once
 * and then call the action.
 */
#include "core/routines/CoroutineManager.h"

#include <stdexcept>

#include "core/base/MonoSingleton.h"

namespace chalk {

ICoroutineManager& CoroutineManager::Instance() {
  if (!m_Instance) {
    Node* root = GameRootNode();
    if (!root) throw std::logic_error("CoroutineManager needs the game's root object");
    m_Instance = root->AddComponent<CoroutineManager>();
  }
  return *m_Instance.Get();
}

void CoroutineManager::AddCoroutine(const std::string& name, StepRoutine action) {
  RemoveCoroutine(name);
  StepRoutineHandle handle = runner_.Start(std::move(action));
  m_Coroutines[name] = handle;  // kept after the routine finished by itself, until the name is used again
}

// Stop only marks the routine, and the runner drops it in a later Tick. An unknown name is
// ignored.
void CoroutineManager::RemoveCoroutine(const std::string& name) {
  auto found = m_Coroutines.find(name);
  if (found == m_Coroutines.end()) return;
  found->second.Stop();
  m_Coroutines.erase(found);
}

StepRoutine CoroutineManager::AfterFrames(int frames, std::function<void()> action) {
  co_await WaitFrames{frames};
  action();
}

StepRoutine CoroutineManager::AfterSeconds(float seconds, std::function<void()> action) {
  co_await WaitSeconds{seconds};
  action();
}

StepRoutine CoroutineManager::AfterSecondsKeyed(std::string keyName, float seconds,
                                                std::function<void()> action) {
  co_await WaitSeconds{seconds};
  // Erased before the action runs, so an action that starts something under the same name keeps
  // its new entry.
  m_Coroutines.erase(keyName);
  action();
}

void CoroutineManager::DelayStart(int Frame, std::function<void()> Action) {
  runner_.Start(AfterFrames(Frame, std::move(Action)));
}

void CoroutineManager::DelayStart(float Time, std::function<void()> Action) {
  runner_.Start(AfterSeconds(Time, std::move(Action)));
}

// Starting again under a pending name restarts the delay: 5 seconds asked at time 0 and again at 3
// run one action, at about 8.
void CoroutineManager::DelayStart(const std::string& keyName, float Time, std::function<void()> Action) {
  RemoveCoroutine(keyName);
  m_Coroutines[keyName] = runner_.Start(AfterSecondsKeyed(keyName, Time, std::move(Action)));
}

void CoroutineManager::Update() { runner_.Tick(); }

}  // namespace chalk
