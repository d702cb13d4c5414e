#pragma once
// The SDK's frame-driven timer: delayed or repeating callbacks (timed tasks) and functions called with the
// frame time until they report that they are done. Exceptions of callbacks are swallowed.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "sdk/corelib/Singleton.h"

namespace chalk {

class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void ToUpdate(float deltaTime) = 0;
  virtual bool IsFinish() = 0;
  virtual void Finish() = 0;
};

using TimeTaskCallBack = Delegate<void()>;

class TimeTask final : public IUpdate {
 public:
  TimeTask(float delay, bool repeatIt, TimeTaskCallBack callBack)
      : timeDelay(delay), timeDelayOnly(delay), repeat(repeatIt), timeTaskCallBack(std::move(callBack)) {}
  TimeTask(float delay, TimeTaskCallBack callBack) : TimeTask(delay, true, std::move(callBack)) {}
  TimeTask(std::function<bool(float)> perFrame, std::function<void()> onFinish)
      : action(std::move(perFrame)), finishAction(std::move(onFinish)) {}

  float timeDelay = 0;
  float timeDelayOnly = 0;
  bool repeat = false;
  TimeTaskCallBack timeTaskCallBack;
  bool isFinish = false;
  std::function<bool(float)> action;
  std::function<void()> finishAction;

  void ToUpdate(float deltaTime) override;
  bool IsFinish() override { return isFinish; }
  void Finish() override {
    if (finishAction) finishAction();
  }
};

class TimeMgr final : public LumoraCore::MonoSingleton<TimeMgr> {
 public:
  void AddTask(float timeDelay, bool repeat, TimeTaskCallBack timeTaskCallback);
  void AddTask(std::shared_ptr<TimeTask> taskToAdd);
  void ActionUpdate(std::function<bool(float)> action);
  bool RemoveTask(const TimeTaskCallBack& taskToRemove);
  void RemoveAll();
  // One frame's pass; the frame hook calls it with the scaled frame time.
  void Tick(float dt);
  void Update() override;

 private:
  std::vector<std::shared_ptr<TimeTask>> taskList;
  std::vector<std::shared_ptr<IUpdate>> NormalUpdateList;
  std::vector<std::shared_ptr<IUpdate>> normalLogicUpdateList;
};

}  // namespace chalk
