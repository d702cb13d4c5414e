#pragma once
// Step routines that outlive the objects that start them and can be stopped by name from anywhere. One
// routine per name: starting under a name stops the routine running under it. Also delayed actions after some
// frames or seconds, optionally under a name (stopping the name cancels the action).

#include <functional>
#include <map>
#include <string>

#include "core/routines/StepRoutine.h"
#include "engine/core/Component.h"

namespace chalk {

class ICoroutineManager {
 public:
  virtual ~ICoroutineManager() = default;
  virtual void AddCoroutine(const std::string& name, StepRoutine action) = 0;
  // An integer counts frames (one at least), a float scaled seconds.
  virtual void DelayStart(int Frame, std::function<void()> Action) = 0;
  virtual void DelayStart(float Time, std::function<void()> Action) = 0;
  virtual void DelayStart(const std::string& keyName, float Time, std::function<void()> Action) = 0;
  virtual void RemoveCoroutine(const std::string& name) = 0;
};

class CoroutineManager : public Component, public ICoroutineManager {
 public:
  // Added to the game's root node when there is none; the root object must exist by then.
  static ICoroutineManager& Instance();

  void AddCoroutine(const std::string& name, StepRoutine action) override;
  void DelayStart(int Frame, std::function<void()> Action) override;
  void DelayStart(float Time, std::function<void()> Action) override;
  void DelayStart(const std::string& keyName, float Time, std::function<void()> Action) override;
  void RemoveCoroutine(const std::string& name) override;
  bool Has(const std::string& name) const { return m_Coroutines.count(name) > 0; }

  void Update() override;

 private:
  StepRoutine AfterFrames(int frames, std::function<void()> action);
  StepRoutine AfterSeconds(float seconds, std::function<void()> action);
  StepRoutine AfterSecondsKeyed(std::string keyName, float seconds, std::function<void()> action);
  static inline Ref<CoroutineManager> m_Instance;
  StepRoutineRunner runner_;
  std::map<std::string, StepRoutineHandle> m_Coroutines;
};

}  // namespace chalk
