#pragma once
// The SDK's scheduler on the main thread: named step routines (a new start under a name replaces the old),
// delayed and next-frame actions, and named per-tick actions. A step routine here is a function polled once a
// frame with the frame's scaled seconds; it returns true when it is done.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/corelib/Singleton.h"

namespace chalk::L_SDK {

using SdkStep = std::function<bool(float deltaSeconds)>;

class DelayCallAction final : public LumoraCore::MonoSingleton<DelayCallAction> {
 public:
  void AddCoroutine(const std::string& name, SdkStep action);
  void RemoveCoroutine(const std::string& name);
  void RemoveAllCoroutine();
  bool IsRunning(const std::string& name) const;
  void DelayStart(float Time, std::function<void()> Action);
  void DelayAction(float Time, std::function<void()> Action) { DelayStart(Time, std::move(Action)); }
  void NextFrame(std::function<void()> Action);
  void AddUpdateAction(const std::string& name, std::function<void(float)> action);
  void RemoveUpdateAction(const std::string& name);
  void RemoveAllUpdateAction();

  void Update() override;

 private:
  struct Running {
    SdkStep step;
    bool stopped = false;
    bool done = false;
  };
  void RunRoutines(float dt);
  std::map<std::string, std::shared_ptr<Running>> m_Coroutines;
  std::vector<std::shared_ptr<Running>> routines_;  // named and unnamed, in start order
  std::map<std::string, std::function<void(float)>> updateActions;
  std::vector<std::string> removedDuringPass_;
  static std::map<std::string, std::function<void(float)>> updateActionsTempDic;
  static bool isRunAction;
};

}  // namespace chalk::L_SDK
