#pragma once
// Base of everything that lives in the scene (nodes and components): a unique id from a counter and a life
// token that weak handles (Ref) watch, so a handle reads as empty once its object is destroyed.

#include <cstdint>
#include <memory>
#include <string>

namespace chalk {

struct LifeToken {
  class Object* object = nullptr;  // cleared when the object is destroyed
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int64_t Id() const { return id_; }
  // False from the moment Destroy was requested; the memory goes at the frame's end.
  bool IsAlive() const { return alive_; }
  const std::shared_ptr<LifeToken>& Life() const { return life_; }

  static Object* FindById(int64_t id);

 protected:
  void MarkDead();

 private:
  int64_t id_;
  bool alive_ = true;
  std::shared_ptr<LifeToken> life_;
};

// A weak handle to a node or component. Everything that outlives a call (listener, timer, tween, routine,
// reply) holds one of these, never a bare pointer.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object) { Reset(object); }
  void Reset(const Object* object = nullptr) {
    life_ = object ? object->Life() : nullptr;
    if (object && !object->IsAlive()) life_.reset();
  }
  Object* GetObject() const {
    Object* object = life_ ? life_->object : nullptr;
    return object && object->IsAlive() ? object : nullptr;
  }
  explicit operator bool() const { return GetObject() != nullptr; }
  // Same target, dead or alive: used for delegate identity.
  const void* Token() const { return life_.get(); }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object)
      : RefBase(object) {}  // NOLINT(google-explicit-constructor): a handle reads like a pointer
  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& other) const { return Token() == other.Token(); }
  bool operator==(const T* other) const { return Get() == other; }
};

}  // namespace chalk
