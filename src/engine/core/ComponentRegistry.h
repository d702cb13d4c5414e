#pragma once
// Component types by name, for templates. Each component's .cpp registers its class:
//   REGISTER_COMPONENT(Image);
// The name is the class name without its namespace; templates write it as a capitalised key.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace chalk {

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  static void Register(const char* name, Factory factory, uint8_t hooks, bool (*is_type)(const Object*));
  // nullptr when no class has that name.
  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();

  // Used by AddComponent for classes that are not registered (tests, private helpers).
  static const std::string* InternName(std::string_view name);
  static void Prepare(Component& component, const std::string* name, uint8_t hooks) {
    component.type_name_ = name;
    component.hooks_ = hooks;
  }
};

namespace detail {
// "chalk::ui::Image" -> "Image"
std::string_view ShortTypeName(std::string_view pretty);
template <class T>
std::string_view TypeNameOf() {
  std::string_view pretty = __PRETTY_FUNCTION__;  // "... [with T = ns::Name; ...]"
  size_t start = pretty.find("T = ") + 4;
  size_t end = pretty.find_first_of(";]", start);
  return ShortTypeName(pretty.substr(start, end - start));
}
}  // namespace detail

}  // namespace chalk

#define CHALK_CONCAT_INNER(a, b) a##b
#define CHALK_CONCAT(a, b) CHALK_CONCAT_INNER(a, b)
#define REGISTER_COMPONENT_AS(Type, Name)                                                       \
  static const bool CHALK_CONCAT(chalk_registered_, __LINE__) = [] {                            \
    ::chalk::ComponentRegistry::Register(                                                       \
        Name, []() -> std::unique_ptr<::chalk::Component> { return std::make_unique<Type>(); }, \
        ::chalk::detail::HooksOf<Type>(),                                                       \
        [](const ::chalk::Object* o) { return dynamic_cast<const Type*>(o) != nullptr; });      \
    return true;                                                                                \
  }()
#define REGISTER_COMPONENT(Type) REGISTER_COMPONENT_AS(Type, #Type)
