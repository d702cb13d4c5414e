/*
 * Runs named callbacks once their game time is used up. No timer counts down: the time left is
 * worked out on demand from the start, the duration and the pauses so far. Calls from outside fill
 * a waiting table and a removal list, which Update merges into the running table before it runs
 * each timer there. Pausing, resuming and queries look at the running table alone, so they do not
 * see a timer that is still waiting.
 */
#include "core/timers/TimerManager.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace chalk {

float TimerManager::GameTime() {
  Scene* scene = Scene::Current();
  return scene ? static_cast<float>(scene->GetTime().time) : 0.0f;
}

TimerManager::Timer::Timer(TimerManager* manager, std::string name, TIMER_MODE mode, float startTime,
                           float duration, TimerManagerHandler handler, TimerManagerHandlerArgs argsHandler,
                           std::vector<std::string> args)
    : m_Name(std::move(name)),
      m_Mode(mode),
      m_StartTime(startTime),
      m_duration(duration),
      m_TimerEvent(std::move(handler)),
      m_TimerArgsEvent(std::move(argsHandler)),
      m_Args(std::move(args)),
      m_Manger(manager) {}

// Paused time is added back, and during a pause the clock is held at its start. A 5-second timer
// started at 10 and paused from 12 to 20 has 3 left throughout the pause, and at 21 it has 8 + (5
// - 11) = 2.
float TimerManager::Timer::TimeLeft() const {
  float t = m_Break ? m_BreakStart : GameTime();
  float left = m_BreakDuration + (m_duration - (t - m_StartTime));
  return left <= 0 ? 0 : left;
}

void TimerManager::Timer::Run() {
  if (m_Break || TimeLeft() > 0) return;
  // Copies: a handler may replace this very timer.
  auto handler = m_TimerEvent;
  auto argsHandler = m_TimerArgsEvent;
  auto args = m_Args;
  if (handler) handler();
  if (argsHandler) argsHandler(args);
  if (m_Mode == TIMER_MODE::NORMAL) {
    // Only marks the name, so the timer still counts as running inside its handler. If the handler
    // adds a timer under the same name, the next Update erases the old one before inserting the
    // new one.
    m_Manger->Destroy(m_Name);
  } else {
    // The next period starts at this tick, so lateness accumulates.
    m_StartTime = GameTime();
    // Earlier pauses belong to the finished period; kept, they would lengthen every later one.
    m_BreakDuration = 0;
  }
}

void TimerManager::Timer::Break() {
  // A second Break must not move m_BreakStart, or the pause before it would count as time run.
  if (m_Break) return;
  m_Break = true;
  m_BreakStart = GameTime();
}

void TimerManager::Timer::Resume() {
  // Without a pause in progress, m_BreakStart is stale and the sum below would add time that was
  // never paused. Successive pauses add up.
  if (!m_Break) return;
  m_Break = false;
  m_BreakDuration += GameTime() - m_BreakStart;
}

bool TimerManager::Internal_AddTimer(const std::string& key, TIMER_MODE mode, float duration,
                                     TimerManagerHandler handler, TimerManagerHandlerArgs argsHandler,
                                     std::vector<std::string> args) {
  // A rejected call leaves any timer of that name as it is. Zero is accepted: such a timer fires
  // on the next Update, and a repeating one on each Update while not paused.
  if (key.empty() || duration < 0) return false;
  // The countdown starts at this call, not at the tick that moves the timer into the running
  // table. Adding a name twice before that tick keeps the later one.
  m_AddTimerList[key] = std::make_shared<Timer>(this, key, mode, GameTime(), duration, std::move(handler),
                                                std::move(argsHandler), std::move(args));
  return true;
}

bool TimerManager::AddTimer(const std::string& key, float duration, TimerManagerHandler handler) {
  return Internal_AddTimer(key, TIMER_MODE::NORMAL, duration, std::move(handler));
}
bool TimerManager::AddTimerRepeat(const std::string& key, float duration, TimerManagerHandler handler) {
  return Internal_AddTimer(key, TIMER_MODE::REPEAT, duration, std::move(handler));
}
bool TimerManager::AddTimer(const std::string& key, float duration, TimerManagerHandlerArgs handler,
                            std::vector<std::string> args) {
  return Internal_AddTimer(key, TIMER_MODE::NORMAL, duration, {}, std::move(handler), std::move(args));
}
bool TimerManager::AddTimerRepeat(const std::string& key, float duration, TimerManagerHandlerArgs handler,
                                  std::vector<std::string> args) {
  return Internal_AddTimer(key, TIMER_MODE::REPEAT, duration, {}, std::move(handler), std::move(args));
}

void TimerManager::BreakTimer(const std::string& key) {
  auto found = m_TimerList.find(key);
  if (found != m_TimerList.end()) found->second->Break();
}

void TimerManager::ResumeTimer(const std::string& key) {
  auto found = m_TimerList.find(key);
  if (found != m_TimerList.end()) found->second->Resume();
}

namespace {
// Returns copies of the names in sorted order; an empty prefix matches every running timer.
std::vector<std::string> NamesWithPrefix(
    const std::map<std::string, std::shared_ptr<TimerManager::Timer>>& table, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& [name, timer] : table)
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  return names;
}
}  // namespace

void TimerManager::BreakTimerWithPrefix(const std::string& prefix) {
  for (const auto& name : NamesWithPrefix(m_TimerList, prefix)) BreakTimer(name);
}
void TimerManager::ResumeTimerWithPrefix(const std::string& prefix) {
  for (const auto& name : NamesWithPrefix(m_TimerList, prefix)) ResumeTimer(name);
}
void TimerManager::ClearTimerWithPrefix(const std::string& prefix) {
  for (const auto& name : NamesWithPrefix(m_TimerList, prefix)) Destroy(name);
}

bool TimerManager::Destroy(const std::string& key) {
  // A name that is only waiting to be added gives false, and its timer still starts on the next
  // tick.
  if (!m_TimerList.count(key)) return false;
  if (std::find(m_DestroyTimerList.begin(), m_DestroyTimerList.end(), key) != m_DestroyTimerList.end())
    return true;
  m_DestroyTimerList.push_back(key);
  return true;
}

bool TimerManager::IsRunning(const std::string& key) const { return m_TimerList.count(key) > 0; }

float TimerManager::GetTimerLeft(const std::string& key) const {
  auto found = m_TimerList.find(key);
  // 0 stands for both an unknown name and a timer that is due; IsRunning tells them apart.
  return found == m_TimerList.end() ? 0 : found->second->TimeLeft();
}

float TimerManager::GetTimerLeftWithPrefix(const std::string& prefix) const {
  // The map is sorted by name, so with several matches the first name decides, not the shortest
  // time left.
  for (const auto& [name, timer] : m_TimerList)
    if (name.compare(0, prefix.size(), prefix) == 0) return timer->TimeLeft();
  return 0;
}

void TimerManager::Update() {
  // Removals come before additions, so a timer destroyed and added again under one name between
  // two ticks survives as the new one.
  for (const auto& name : m_DestroyTimerList) m_TimerList.erase(name);
  m_DestroyTimerList.clear();
  for (auto& [name, timer] : m_AddTimerList) m_TimerList[name] = std::move(timer);
  m_AddTimerList.clear();
  // The running table is not changed while it is walked: additions and removals wait for the next tick.
  for (auto& [name, timer] : m_TimerList) {
    auto keep = timer;
    keep->Run();
  }
}

}  // namespace chalk
