#pragma once
// The game's publish-and-subscribe bus. Listeners are kept per event name, no-argument and one-argument ones
// in one list in the order they were added. A broadcast walks a copy of the list taken when it starts, so
// listeners added or removed meanwhile count from the next broadcast; a no-argument broadcast calls only
// CallBack<> entries and a broadcast with an argument of class T only CallBack<T> entries. A delegate added
// twice is called twice. A listener that throws ends its broadcast and the exception reaches the sender.

#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/base/Singleton.h"
#include "core/events/GameEventArgs.h"
#include "core/events/GameEventType.h"
#include "engine/core/Delegate.h"

namespace chalk {

// CallBack<> takes nothing; CallBack<T> takes the broadcast's argument object.
template <class... T>
using CallBack = Delegate<void(T&...)>;

namespace detail {
struct GameListener {
  virtual ~GameListener() = default;
  virtual bool Equals(const GameListener& other) const = 0;
};
template <class... T>
struct TypedGameListener final : GameListener {
  explicit TypedGameListener(CallBack<T...> c) : call(std::move(c)) {}
  bool Equals(const GameListener& other) const override {
    auto* same = dynamic_cast<const TypedGameListener*>(&other);
    return same && same->call == call;
  }
  CallBack<T...> call;
};
}  // namespace detail

class IGameEventCentre {
 public:
  virtual ~IGameEventCentre() = default;
  template <class... T>
  void AddListener(const std::string& key, CallBack<T...> call) {
    Add(key, std::make_shared<detail::TypedGameListener<T...>>(std::move(call)));
  }
  void Broadcast(const std::string& key) {
    Walk(key, [](const detail::GameListener& listener) {
      if (auto* typed = dynamic_cast<const detail::TypedGameListener<>*>(&listener)) typed->call();
    });
  }
  template <class T>
  void Broadcast(const std::string& key, T& arg) {
    Walk(key, [&arg](const detail::GameListener& listener) {
      if (auto* typed = dynamic_cast<const detail::TypedGameListener<T>*>(&listener)) typed->call(arg);
    });
  }
  template <class... T>
  void RemoveListener(const std::string& key, const CallBack<T...>& call) {
    detail::TypedGameListener<T...> probe(call);
    Remove(key, probe);
  }
  virtual void RemoveAllListeners(const std::string& key) = 0;

 protected:
  virtual void Add(const std::string& key, std::shared_ptr<detail::GameListener> listener) = 0;
  virtual void Remove(const std::string& key, const detail::GameListener& probe) = 0;
  virtual void Walk(const std::string& key,
                    const std::function<void(const detail::GameListener&)>& visit) = 0;
};

class GameEventCentre : public Singleton<GameEventCentre>, public IGameEventCentre {
 public:
  void RemoveAllListeners(const std::string& key) override;
  // Listeners under a key (tests and the developer tools).
  size_t ListenerCount(const std::string& key);

 protected:
  void Add(const std::string& key, std::shared_ptr<detail::GameListener> listener) override;
  void Remove(const std::string& key, const detail::GameListener& probe) override;
  void Walk(const std::string& key, const std::function<void(const detail::GameListener&)>& visit) override;

 private:
  struct KeyList {
    std::recursive_mutex lock;  // the same thread may re-enter from a listener
    std::vector<std::shared_ptr<detail::GameListener>> listeners;
  };
  KeyList& CheckEventsDic(const std::string& key);
  // Shared by every instance; the table itself takes no lock (the bus is used from the main thread).
  static inline std::unordered_map<std::string, std::unique_ptr<KeyList>>* EventsDic = nullptr;
};

// The facade all game code calls: members are turned into their names.
class EventCentre {
 public:
  static void AddListener(GameEventType eventType, CallBack<> call) {
    Centre().AddListener(EnumName(eventType), std::move(call));
  }
  template <class T>
  static void AddListener(GameEventType eventType, CallBack<T> call) {
    Centre().AddListener<T>(EnumName(eventType), std::move(call));
  }
  static void RemoveListener(GameEventType eventType, const CallBack<>& call) {
    Centre().RemoveListener(EnumName(eventType), call);
  }
  template <class T>
  static void RemoveListener(GameEventType eventType, const CallBack<T>& call) {
    Centre().RemoveListener<T>(EnumName(eventType), call);
  }
  static void Broadcast(GameEventType eventType) { Centre().Broadcast(EnumName(eventType)); }
  template <class T>
  static void Broadcast(GameEventType eventType, T& arg) {
    Centre().Broadcast<T>(EnumName(eventType), arg);
  }
  template <class T>
  static void Broadcast(GameEventType eventType, T&& arg) requires(!std::is_lvalue_reference_v<T>) {
    T held =
        std::move(arg);  // NOLINT(bugprone-move-forwarding-reference): T is never an lvalue reference here
    Centre().Broadcast<T>(EnumName(eventType), held);
  }

 private:
  static IGameEventCentre& Centre();
};

}  // namespace chalk
