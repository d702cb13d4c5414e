#pragma once
// Methods that animation events may call, by name. A class opts in from its .cpp:
//   ANIM_EVENT(Classmate, OnStepSound);        // void OnStepSound(), or void OnStepSound(const std::string&)
// An event calls every component of the animated node whose class registered that name.

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ComponentRegistry.h"

namespace chalk {

class Node;

class AnimEvents {
 public:
  using Invoke = void (*)(Component&, const std::string& argument);
  using IsType = bool (*)(const Object*);

  static void Register(const char* method, IsType is_type, Invoke invoke);

  template <class T, auto Method>
  static void Register(const char* method) {
    Register(
        method, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
        [](Component& component, const std::string& argument) {
          T& receiver = dynamic_cast<T&>(component);
          if constexpr (std::is_invocable_v<decltype(Method), T&, const std::string&>) {
            (receiver.*Method)(argument);
          } else {
            (void)argument;
            (receiver.*Method)();
          }
        });
  }

  // Calls the method on the node's components; returns how many took it. None: a warning.
  static int Send(Node& node, std::string_view method, const std::string& argument);
};

}  // namespace chalk

#define ANIM_EVENT(Class, Method)                                    \
  static const bool CHALK_CONCAT(chalk_anim_event_, __LINE__) = [] { \
    ::chalk::AnimEvents::Register<Class, &Class::Method>(#Method);   \
    return true;                                                     \
  }()
