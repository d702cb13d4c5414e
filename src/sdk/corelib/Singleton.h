#pragma once
// The SDK core's singletons. A plain singleton is made by `SingletonCreator` under a per-type lock, either by
// deriving from `Singleton<T>` or, for a class that derives from something else, through the holder
// `SingletonProperty<T>`. A component singleton is found in the scene or made by `MonoSingletonCreator` on a
// node named by the type's path ("[MonoSingelton]/Type" unless the type declares a `MonoSingletonAttribute`),
// by deriving from `MonoSingleton<T>` or through the holder `MonoSingletonProperty<T>`. Each calls
// `OnSingletonInit` once, right after making the instance.
//
// A class may keep its parameterless constructor private and befriend `SingletonCreator` (plain) or
// `MonoSingletonCreator` (components).

#include <concepts>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk::LumoraCore {

// Marks a setting as read-only for editing tools; it changes nothing at run time.
struct ReadOnlyAttribute {};

class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void OnSingletonInit() {}
};

template <class T>
std::string SingletonTypeName() {
  return std::string(detail::TypeNameOf<T>());
}

class SingletonCreator {
 public:
  // Makes a T with its parameterless constructor and runs its `OnSingletonInit`. A type without one raises
  // "缺少构造函数   " followed by the type's name.
  template <class T>
  static T* CreateSingleton() {
    static_assert(std::derived_from<T, ISingleton>, "a singleton implements ISingleton");
    if constexpr (requires { new T(); }) {
      T* made = new T();
      static_cast<ISingleton*>(made)->OnSingletonInit();
      return made;
    } else {
      throw std::logic_error("缺少构造函数   " + SingletonTypeName<T>());
    }
  }
};

// Plain singletons are never freed while the process may still hold them: a disposed instance stays alive
// for whoever kept it, and the next `Instance` makes a new one.
template <class T>
class SingletonHolder {
 public:
  static T& Instance() {
    std::lock_guard lock(mLock);
    if (!mInstance) mInstance.reset(SingletonCreator::CreateSingleton<T>());
    return *mInstance;
  }
  // The instance when it exists, without making it.
  static T* Existing() {
    std::lock_guard lock(mLock);
    return mInstance.get();
  }
  static void Release() {
    std::lock_guard lock(mLock);
    if (mInstance) retired.push_back(std::move(mInstance));
  }

 private:
  static inline std::unique_ptr<T> mInstance;
  static inline std::vector<std::unique_ptr<T>> retired;
  static inline std::mutex mLock;
};

// The base of plain singletons.
template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() { return SingletonHolder<T>::Instance(); }
  static T* Existing() { return SingletonHolder<T>::Existing(); }
  virtual void Dispose() { SingletonHolder<T>::Release(); }
};

// Makes any class T (implementing ISingleton) a plain singleton without deriving from a base.
template <class T>
class SingletonProperty {
 public:
  static T& Instance() { return SingletonHolder<T>::Instance(); }
  static void Dispose() { SingletonHolder<T>::Release(); }
};

// Declared by a component singleton as `static constexpr LumoraCore::MonoSingletonAttribute
// kMonoSingleton{"Path/To/Node"};` to say where it lives.
struct MonoSingletonAttribute {
  constexpr explicit MonoSingletonAttribute(const char* path) : PathInHierarchy(path) {}
  constexpr MonoSingletonAttribute(const char* path, bool dontDestroy)
      : PathInHierarchy(path), DontDestroy(dontDestroy) {}
  const char* PathInHierarchy;
  bool DontDestroy = true;
};

class MonoSingletonCreator {
 public:
  // In unit-test mode a singleton is made without a running game loop, and disposing destroys its nodes at
  // once.
  static bool IsUnitTestMode;

  // Walks (and with `build`, makes) a path of node names from the scene's roots; null when a segment is
  // missing and not built. The engine runs one scene, so every node already outlives scene changes and
  // `dontDestroy` asks for nothing more.
  static Node* FindNode(const std::string& path, bool build, bool dontDestroy);

  // A live T from the scene, else a new one on its node; null while no game runs. The new instance is put in
  // `publish` (when given) before its `OnSingletonInit` runs, so that the hook may reach it again.
  template <class T>
  static T* CreateMonoSingleton(Ref<T>* publish = nullptr) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    T* made = scene->FindComponent<T>(true);
    if (!made) {
      if constexpr (requires { T::kMonoSingleton; })
        made = CreateComponentOnNode<T>(T::kMonoSingleton.PathInHierarchy, T::kMonoSingleton.DontDestroy);
      else
        made = CreateComponentOnNode<T>("[MonoSingelton]/" + SingletonTypeName<T>(), true);
    }
    if (publish) *publish = made;
    static_cast<ISingleton*>(made)->OnSingletonInit();
    return made;
  }

  template <class T>
  static T* CreateComponentOnNode(const std::string& path, bool dontDestroy) {
    Node* node = FindNode(path, true, dontDestroy);
    if (!node) node = Node::Create("Singleton of " + SingletonTypeName<T>());
    return node->AddComponent<T>();
  }

  // Destroys the node; in unit-test mode at once, with every node above it.
  static void DestroyNode(Node* node);
};

// The base of component singletons.
template <class T>
class MonoSingleton : public Component, public ISingleton {
 public:
  // Once a T was destroyed other than by `Dispose` (the game is quitting), the old instance is answered and
  // no other is made.
  static T* Instance() {
    if (applicationIsQuitting) return mInstance.Get();
    if (!mInstance) {
      T* made = MonoSingletonCreator::CreateMonoSingleton<T>(&mInstance);
      if (made) made->isDispose = false;
    }
    return mInstance.Get();
  }
  // The instance when it exists, without making it.
  static T* Existing() { return mInstance.Get(); }
  // The next `Instance` makes a new one.
  virtual void Dispose() {
    Node* node = GetNode();
    if (!node) return;
    mInstance = nullptr;
    isDispose = true;
    MonoSingletonCreator::DestroyNode(node);
  }
  void OnDestroy() override {
    if (!isDispose) applicationIsQuitting = true;
  }
  static inline bool applicationIsQuitting = false;
  bool isDispose = false;

 private:
  static inline Ref<T> mInstance;
};

// Makes any component T (implementing ISingleton) a component singleton without deriving from a base.
template <class T>
class MonoSingletonProperty {
 public:
  static T* Instance() {
    if (!mInstance) MonoSingletonCreator::CreateMonoSingleton<T>(&mInstance);
    return mInstance.Get();
  }
  static void Dispose() {
    if (T* instance = mInstance.Get()) MonoSingletonCreator::DestroyNode(instance->GetNode());
    mInstance = nullptr;
  }

 private:
  static inline Ref<T> mInstance;
};

}  // namespace chalk::LumoraCore
