#pragma once
// One callable type with identity. A delegate bound to (object, method) compares equal to another bound to
// the same pair, so listeners can be removed and queued callbacks compared; a delegate made from a lambda
// equals only its own copies. A delegate bound to a scene object does nothing once that object is destroyed.

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace chalk {

namespace detail {
uint64_t NextLambdaIdentity();
}

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <class T>
  Delegate(T* object, R (T::*method)(Args...)) {
    Bind(object, method);
    call_ = [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
  }
  template <class T>
  Delegate(const T* object, R (T::*method)(Args...) const) {
    Bind(object, method);
    call_ = [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); };
  }
  Delegate(R (*function)(Args...)) {  // NOLINT(google-explicit-constructor)
    target_ = reinterpret_cast<const void*>(function);
    call_ = function;
  }
  // A fresh closure: equal only to its copies.
  template <class F>
  static Delegate Lambda(F function) {
    Delegate made;
    uint64_t identity = detail::NextLambdaIdentity();
    std::memcpy(made.method_.data(), &identity, sizeof identity);
    made.call_ = std::move(function);
    return made;
  }
  // A closure that belongs to an owner: dropped when the owner dies, identified by owner and tag.
  template <class F>
  static Delegate Owned(const Object* owner, const void* tag, F function) {
    Delegate made;
    made.owner_.Reset(owner);
    made.owned_ = true;
    made.target_ = owner->Life().get();
    std::memcpy(made.method_.data(), &tag, sizeof tag);
    made.call_ = std::move(function);
    return made;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  bool IsTargetAlive() const { return !owned_ || static_cast<bool>(owner_); }

  R operator()(Args... args) const {
    if (!call_ || !IsTargetAlive()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return call_(std::forward<Args>(args)...);
  }

  bool operator==(const Delegate& other) const {
    if (!call_ || !other.call_) return !call_ && !other.call_;
    return target_ == other.target_ && method_ == other.method_;
  }

 private:
  template <class T, class M>
  void Bind(T* object, M method) {
    static_assert(sizeof(M) <= sizeof(method_));
    if constexpr (std::is_base_of_v<Object, T>) {
      owner_.Reset(object);
      owned_ = true;
      target_ = object->Life().get();
    } else {
      target_ = object;
    }
    std::memcpy(method_.data(), &method, sizeof method);
  }

  std::function<R(Args...)> call_;
  RefBase owner_;
  bool owned_ = false;
  const void* target_ = nullptr;
  std::array<unsigned char, 16> method_{};
};

// An ordered list of listeners. Invoking works on a copy, so listeners may add or remove listeners.
template <class... Args>
class Event {
 public:
  using Listener = Delegate<void(Args...)>;

  void Add(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Removes the first equal listener; true when one was there.
  bool Remove(const Listener& listener) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (*it == listener) {
        listeners_.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAll() { listeners_.clear(); }
  bool Contains(const Listener& listener) const {
    for (const auto& each : listeners_)
      if (each == listener) return true;
    return false;
  }
  size_t Count() const { return listeners_.size(); }
  bool Empty() const { return listeners_.empty(); }

  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (const auto& listener : copy) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace chalk
