#pragma once
// A process-wide scene component. The first access takes a live one from the scene, or adds one to the game's
// root node (a node of its own, "[TypeName]", when there is no root yet). A destroyed instance is replaced at
// the next access.

#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk {

// The node of the game's root object, or null before it exists.
Node* GameRootNode();

template <class T>
class MonoSingleton : public Component {
 public:
  static T& Instance() {
    if (!_Instance) {
      T* found = Scene::Current() ? Scene::Current()->FindComponent<T>() : nullptr;
      if (!found) {
        Node* home = GameRootNode();
        if (!home) home = Node::Create("[" + std::string(detail::TypeNameOf<T>()) + "]");
        found = home->AddComponent<T>();
      }
      _Instance = found;
      static_cast<MonoSingleton&>(*found).OnCreateInstance();
    }
    return *_Instance.Get();
  }
  static T* Existing() { return _Instance.Get(); }
  static void Print(const std::string& text) { spdlog::info("{}", text); }

 protected:
  virtual void OnCreateInstance() {}

 private:
  static inline Ref<T> _Instance;
};

}  // namespace chalk
