#pragma once
// The SDK core's singleton bases. Singleton<T> makes a plain object under a per-type lock; MonoSingleton<T>
// is a component found in the scene or made on a node named by the type's path ("[MonoSingelton]/Type" by
// default). Both call OnSingletonInit once, right after making the instance.

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk::LumoraCore {

class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void OnSingletonInit() {}
};

template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() {
    std::lock_guard lock(mLock);
    if (!mInstance) {
      mInstance = new T();
      mInstance->OnSingletonInit();
    }
    return *mInstance;
  }
  static T* Existing() {
    std::lock_guard lock(mLock);
    return mInstance;
  }
  virtual void Dispose() {
    std::lock_guard lock(mLock);
    mInstance = nullptr;  // the object itself stays for whoever still holds it
  }

 private:
  static inline T* mInstance = nullptr;
  static inline std::mutex mLock;
};

class MonoSingletonCreator {
 public:
  static bool IsUnitTestMode;
  // Walks (and with `build`, makes) a path of node names from the scene's roots.
  static Node* FindNode(const std::string& path, bool build, bool dontDestroy);
};

// Declares where a component singleton lives: `static constexpr const char* kPathInHierarchy = "...";`
template <class T>
class MonoSingleton : public Component, public ISingleton {
 public:
  static T* Instance() {
    if (applicationIsQuitting) return mInstance.Get();
    if (!mInstance) {
      Scene* scene = Scene::Current();
      if (!scene) return nullptr;
      T* found = scene->FindComponent<T>(true);
      if (!found) {
        Node* node = MonoSingletonCreator::FindNode(PathOf(), true, true);
        if (!node) node = Node::Create("Singleton of " + std::string(T::kTypeName));
        found = node->AddComponent<T>();
      }
      mInstance = found;
      found->isDispose = false;
      found->OnSingletonInit();
    }
    return mInstance.Get();
  }
  // The instance when it exists, without making it.
  static T* Existing() { return mInstance.Get(); }
  virtual void Dispose() {
    if (Node* node = GetNode()) {
      mInstance = nullptr;
      isDispose = true;
      node->Destroy();
    }
  }
  void OnDestroy() override {
    if (!isDispose) applicationIsQuitting = true;
  }
  static inline bool applicationIsQuitting = false;
  bool isDispose = false;

 private:
  static std::string PathOf() {
    if constexpr (requires { T::kPathInHierarchy; })
      return T::kPathInHierarchy;
    else
      return std::string("[MonoSingelton]/") + T::kTypeName;
  }
  static inline Ref<T> mInstance;
};

}  // namespace chalk::LumoraCore
