#include "sdk/events/TimeMgr.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace chalk {

void TimeTask::ToUpdate(float deltaTime) {
  if (isFinish || !action) return;
  try {
    isFinish = action(deltaTime);
  } catch (...) {
    // swallowed: the function is called again next frame
  }
}

void TimeMgr::AddTask(float timeDelay, bool repeat, TimeTaskCallBack timeTaskCallback) {
  taskList.push_back(std::make_shared<TimeTask>(timeDelay, repeat, std::move(timeTaskCallback)));
}

void TimeMgr::AddTask(std::shared_ptr<TimeTask> taskToAdd) {
  if (!taskToAdd || std::find(taskList.begin(), taskList.end(), taskToAdd) != taskList.end()) return;
  taskList.push_back(std::move(taskToAdd));
}

void TimeMgr::ActionUpdate(std::function<bool(float)> action) {
  NormalUpdateList.push_back(std::make_shared<TimeTask>(std::move(action), nullptr));
}

bool TimeMgr::RemoveTask(const TimeTaskCallBack& taskToRemove) {
  if (!taskToRemove) return false;
  for (auto it = taskList.begin(); it != taskList.end(); ++it) {
    if ((*it)->timeTaskCallBack == taskToRemove) {
      taskList.erase(it);
      return true;
    }
  }
  return false;
}

void TimeMgr::RemoveAll() {
  taskList.clear();
  NormalUpdateList.clear();
}

void TimeMgr::Tick(float dt) {
  for (std::size_t i = 0; i < taskList.size();) {
    std::shared_ptr<TimeTask> task = taskList[i];
    task->timeDelay -= dt;
    if (task->timeDelay > 0) {
      ++i;
      continue;
    }
    try {
      task->timeTaskCallBack();
    } catch (...) {
      // swallowed: a repeating task keeps repeating
    }
    // The callback may have removed tasks: find this one again.
    auto at = std::find(taskList.begin(), taskList.end(), task);
    if (at == taskList.end()) continue;
    if (task->repeat) {
      task->timeDelay = task->timeDelayOnly;
      i = static_cast<std::size_t>(at - taskList.begin()) + 1;
    } else {
      i = static_cast<std::size_t>(at - taskList.begin());
      taskList.erase(at);
    }
  }
  normalLogicUpdateList.clear();
  normalLogicUpdateList.insert(normalLogicUpdateList.end(), NormalUpdateList.begin(), NormalUpdateList.end());
  for (auto& function : normalLogicUpdateList) function->ToUpdate(dt);
  for (std::size_t i = normalLogicUpdateList.size(); i-- > 0;) {
    auto& function = normalLogicUpdateList[i];
    if (!function->IsFinish()) continue;
    function->Finish();
    auto at = std::find(NormalUpdateList.begin(), NormalUpdateList.end(), function);
    if (at != NormalUpdateList.end()) NormalUpdateList.erase(at);
  }
}

void TimeMgr::Update() { Tick(Scene::Current() ? Scene::Current()->GetTime().delta : 0.0f); }

}  // namespace chalk
