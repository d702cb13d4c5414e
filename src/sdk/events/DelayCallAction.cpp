#include "sdk/events/DelayCallAction.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace chalk::L_SDK {

std::map<std::string, std::function<void(float)>> DelayCallAction::updateActionsTempDic;
bool DelayCallAction::isRunAction = false;

void DelayCallAction::AddCoroutine(const std::string& name, SdkStep action) {
  RemoveCoroutine(name);
  auto running = std::make_shared<Running>();
  running->step = std::move(action);
  m_Coroutines[name] = running;
  routines_.push_back(running);
}

void DelayCallAction::RemoveCoroutine(const std::string& name) {
  auto found = m_Coroutines.find(name);
  if (found == m_Coroutines.end()) return;
  found->second->stopped = true;
  m_Coroutines.erase(found);
}

void DelayCallAction::RemoveAllCoroutine() {
  for (auto& [name, running] : m_Coroutines) running->stopped = true;
  m_Coroutines.clear();
}

bool DelayCallAction::IsRunning(const std::string& name) const {
  auto found = m_Coroutines.find(name);
  return found != m_Coroutines.end() && !found->second->done && !found->second->stopped;
}

void DelayCallAction::DelayStart(float Time, std::function<void()> Action) {
  auto running = std::make_shared<Running>();
  auto left = std::make_shared<float>(Time);
  running->step = [left, Action = std::move(Action)](float dt) {
    *left -= dt;
    if (*left > 0) return false;
    if (Action) Action();
    return true;
  };
  routines_.push_back(running);
}

void DelayCallAction::NextFrame(std::function<void()> Action) {
  auto running = std::make_shared<Running>();
  running->step = [Action = std::move(Action)](float) {
    if (Action) Action();
    return true;
  };
  routines_.push_back(running);
}

void DelayCallAction::AddUpdateAction(const std::string& name, std::function<void(float)> action) {
  if (isRunAction)
    updateActionsTempDic[name] = std::move(action);
  else
    updateActions[name] = std::move(action);
}

void DelayCallAction::RemoveUpdateAction(const std::string& name) {
  // During a pass the entry stays until the pass ends, so the walk is not disturbed.
  if (isRunAction) {
    removedDuringPass_.push_back(name);
    updateActionsTempDic.erase(name);
  } else {
    updateActions.erase(name);
  }
}

void DelayCallAction::RemoveAllUpdateAction() {
  if (isRunAction) {
    for (auto& [name, action] : updateActions) removedDuringPass_.push_back(name);
    updateActionsTempDic.clear();
  } else {
    updateActions.clear();
  }
}

void DelayCallAction::RunRoutines(float dt) {
  // Routines started by a running routine take their first step next frame.
  auto current = routines_;
  for (auto& running : current) {
    if (running->stopped || running->done) continue;
    if (running->step(dt)) running->done = true;
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->stopped || r->done; }),
      routines_.end());
}

void DelayCallAction::Update() {
  const float dt = Scene::Current() ? Scene::Current()->GetTime().delta : 0.0f;
  RunRoutines(dt);
  if (updateActions.empty() && updateActionsTempDic.empty()) return;
  isRunAction = true;
  for (auto& [name, action] : updateActions) {
    if (std::find(removedDuringPass_.begin(), removedDuringPass_.end(), name) != removedDuringPass_.end())
      continue;
    if (action) action(dt);
  }
  isRunAction = false;
  for (const auto& name : removedDuringPass_) updateActions.erase(name);
  removedDuringPass_.clear();
  for (auto& [name, action] : updateActionsTempDic) updateActions[name] = std::move(action);
  updateActionsTempDic.clear();
}

}  // namespace chalk::L_SDK
