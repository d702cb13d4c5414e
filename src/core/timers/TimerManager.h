#pragma once
// Named countdown timers on scaled game time. A name is global: adding under a running name replaces that
// timer. Additions and removals wait for the manager's next per-frame tick, which first removes, then adds,
// then runs every timer, so handlers may add, destroy, pause or resume any timer, their own included.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/MonoSingleton.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(TIMER_MODE, NORMAL = 0, REPEAT);

using TimerManagerHandler = std::function<void()>;
using TimerManagerHandlerArgs = std::function<void(const std::vector<std::string>&)>;

class TimerManager : public MonoSingleton<TimerManager> {
 public:
  class Timer {
   public:
    Timer(TimerManager* manager, std::string name, TIMER_MODE mode, float startTime, float duration,
          TimerManagerHandler handler, TimerManagerHandlerArgs argsHandler, std::vector<std::string> args);
    void Run();
    void Break();
    void Resume();
    float TimeLeft() const;
    float StartTime() const { return m_StartTime; }

   private:
    std::string m_Name;
    TIMER_MODE m_Mode;
    float m_StartTime;
    float m_duration;
    bool m_Break = false;
    float m_BreakStart = 0;
    float m_BreakDuration = 0;
    TimerManagerHandler m_TimerEvent;
    TimerManagerHandlerArgs m_TimerArgsEvent;
    std::vector<std::string> m_Args;
    TimerManager* m_Manger;
  };

  // False for an empty name or a negative duration.
  bool AddTimer(const std::string& key, float duration, TimerManagerHandler handler);
  bool AddTimerRepeat(const std::string& key, float duration, TimerManagerHandler handler);
  bool AddTimer(const std::string& key, float duration, TimerManagerHandlerArgs handler,
                std::vector<std::string> args);
  bool AddTimerRepeat(const std::string& key, float duration, TimerManagerHandlerArgs handler,
                      std::vector<std::string> args);

  void BreakTimer(const std::string& key);
  void ResumeTimer(const std::string& key);
  void BreakTimerWithPrefix(const std::string& prefix);
  void ResumeTimerWithPrefix(const std::string& prefix);
  // Schedules the removal for the next tick; the timer may still fire until then.
  bool Destroy(const std::string& key);
  void ClearTimerWithPrefix(const std::string& prefix);
  // In the running table, paused or not (a timer added since the last tick is not running yet).
  bool IsRunning(const std::string& key) const;
  float GetTimerLeft(const std::string& key) const;
  float GetTimerLeftWithPrefix(const std::string& prefix) const;

  // Scaled seconds since the game started, as the timers count them.
  static float GameTime();

  void Update() override;

 private:
  bool Internal_AddTimer(const std::string& key, TIMER_MODE mode, float duration, TimerManagerHandler handler,
                         TimerManagerHandlerArgs argsHandler = {}, std::vector<std::string> args = {});
  std::map<std::string, std::shared_ptr<Timer>> m_TimerList;
  std::map<std::string, std::shared_ptr<Timer>> m_AddTimerList;
  std::vector<std::string> m_DestroyTimerList;
};

}  // namespace chalk
