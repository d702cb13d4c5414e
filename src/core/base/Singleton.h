#pragma once
// A plain process-wide object made on first access. The instance is published before its creation hook runs,
// so the hook may reach the instance again. It lives until the process ends.

namespace chalk {

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T& Instance() {
    if (!_Instance) {
      _Instance = new T();
      static_cast<Singleton&>(*_Instance).OnCreateInstance();
    }
    return *_Instance;
  }
  // The instance when it exists, without making it.
  static T* Existing() { return _Instance; }

 protected:
  virtual void OnCreateInstance() {}

 private:
  static inline T* _Instance = nullptr;
};

}  // namespace chalk
