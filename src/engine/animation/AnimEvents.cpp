/*
 * Delivers a named animation event to the components of one node. Classes register a type test and
 * a call thunk under a method name during static initialisation, and Send tries each registration
 * of that name on each component.
 */
#include "engine/animation/AnimEvents.h"

#include <map>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk {
namespace {
struct Receiver {
  AnimEvents::IsType is_type;
  AnimEvents::Invoke invoke;
};
// Filled by static initialisers of many files: created on first use, never destroyed.
std::multimap<std::string, Receiver, std::less<>>& Receivers() {
  static auto* receivers = new std::multimap<std::string, Receiver, std::less<>>();
  return *receivers;
}
}  // namespace

// Several classes may share a name, and registering the same pair twice makes the call happen
// twice.
void AnimEvents::Register(const char* method, IsType is_type, Invoke invoke) {
  Receivers().emplace(method, Receiver{is_type, invoke});
}

int AnimEvents::Send(Node& node, std::string_view method, const std::string& argument) {
  auto [begin, end] = Receivers().equal_range(method);
  // The methods may add or destroy components: walk handles taken beforehand.
  std::vector<Ref<Component>> components;
  for (const auto& component : node.Components()) components.emplace_back(component.get());
  int called = 0;
  for (auto& ref : components) {
    for (auto it = begin; it != end; ++it) {
      // Read again for every registration, since the previous call may have destroyed this
      // component.
      Component* component = ref.Get();
      if (!component || !it->second.is_type(component)) continue;
      ++called;
      Invoke invoke = it->second.invoke;
      // A string_view need not end in a null character, hence the temporary string, which lives
      // until Guard returns.
      Scene::Guard(component, std::string(method).c_str(), [&] { invoke(*component, argument); });
    }
  }
  if (called == 0) spdlog::warn("animation event {} has no receiver on {}", method, node.Path());
  return called;
}

}  // namespace chalk
