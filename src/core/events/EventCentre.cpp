/*
 * Keeps the listeners of each event name in a list with its own lock. A broadcast calls them one
 * after another on the sender's thread and returns when the last is done. Lists are made at first
 * use, so removing, counting or broadcasting under a new name simply meets an empty one.
 */
#include "core/events/EventCentre.h"

#include <algorithm>

#include "core/localization/LanguageManager.h"
#include "core/utils/TextFormat.h"

namespace chalk {

// The list sits behind a pointer, so the returned reference stays valid when the table grows.
GameEventCentre::KeyList& GameEventCentre::CheckEventsDic(const std::string& key) {
  if (!EventsDic)
    EventsDic = new std::unordered_map<std::string, std::unique_ptr<KeyList>>();  // process-wide
  auto& slot = (*EventsDic)[key];
  if (!slot) slot = std::make_unique<KeyList>();
  return *slot;
}

void GameEventCentre::Add(const std::string& key, std::shared_ptr<detail::GameListener> listener) {
  KeyList& list = CheckEventsDic(key);
  std::lock_guard guard(list.lock);
  list.listeners.push_back(std::move(listener));
}

void GameEventCentre::Remove(const std::string& key, const detail::GameListener& probe) {
  KeyList& list = CheckEventsDic(key);
  std::lock_guard guard(list.lock);
  // Only the first equal entry goes, so a delegate added twice needs two removals.
  auto found = std::find_if(list.listeners.begin(), list.listeners.end(),
                            [&probe](const auto& each) { return each->Equals(probe); });
  if (found != list.listeners.end()) list.listeners.erase(found);
}

void GameEventCentre::RemoveAllListeners(const std::string& key) {
  KeyList& list = CheckEventsDic(key);
  std::lock_guard guard(list.lock);
  list.listeners.clear();
}

size_t GameEventCentre::ListenerCount(const std::string& key) {
  KeyList& list = CheckEventsDic(key);
  std::lock_guard guard(list.lock);
  return list.listeners.size();
}

void GameEventCentre::Walk(const std::string& key,
                           const std::function<void(const detail::GameListener&)>& visit) {
  KeyList& list = CheckEventsDic(key);
  std::lock_guard guard(list.lock);
  // The copied pointers keep a listener alive even if it removes itself during its own call.
  auto copy = list.listeners;
  for (const auto& listener : copy) visit(*listener);
}

IGameEventCentre& EventCentre::Centre() { return GameEventCentre::Instance(); }

std::string PlayRewardArgs::GetValueFormatLanguage(MultiLanguageType type) const {
  auto& language = LanguageManager::Instance();
  std::string format = language.GetText(_EventValueID_Format, type);
  // Without value ids the looked-up format is the whole text.
  if (_EventValueID_FormatValue.empty()) return format;
  std::vector<std::string> values;
  for (const auto& id : _EventValueID_FormatValue) values.push_back(language.GetText(id, type));
  return FormatIndexed(format, values);
}

}  // namespace chalk
