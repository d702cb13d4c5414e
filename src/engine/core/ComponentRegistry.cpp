/*
 * Keeps a table from short class name to factory, hook bits and type test, filled by the static
 * initialisers that REGISTER_COMPONENT expands to. Create looks a name up, runs the factory and
 * has Prepare stamp the name and hooks on the result.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>
#include <set>
#include <stdexcept>

namespace chalk {
namespace {
struct Entry {
  ComponentRegistry::Factory factory;
  uint8_t hooks;
  bool (*is_type)(const Object*);
  const std::string* name;
};
// Built by static initialisers of many files: created on first use, never destroyed.
std::map<std::string, Entry, std::less<>>& Entries() {
  static auto* entries = new std::map<std::string, Entry, std::less<>>();
  return *entries;
}
// Set elements do not move on insertion, so a component may hold a pointer to its name for the
// life of the process.
std::set<std::string, std::less<>>& InternedNames() {
  static auto* names = new std::set<std::string, std::less<>>();
  return *names;
}
}  // namespace

namespace detail {
std::string_view ShortTypeName(std::string_view pretty) {
  // For "chalk::ui::Image" the last "::" is at 9, so the name starts at 11: "Image".
  size_t colon = pretty.rfind("::");
  return colon == std::string_view::npos ? pretty : pretty.substr(colon + 2);
}
}  // namespace detail

const std::string* ComponentRegistry::InternName(std::string_view name) {
  auto& names = InternedNames();
  auto found = names.find(name);
  if (found == names.end()) found = names.emplace(name).first;
  return &*found;
}

void ComponentRegistry::Register(const char* name, Factory factory, uint8_t hooks,
                                 bool (*is_type)(const Object*)) {
  std::string_view short_name = detail::ShortTypeName(name);
  auto [it, added] =
      Entries().emplace(std::string(short_name), Entry{factory, hooks, is_type, InternName(short_name)});
  // Names are compared without namespace, so two classes of the same name in different namespaces
  // collide here.
  if (!added) throw std::logic_error("component registered twice: " + std::string(short_name));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto found = Entries().find(name);
  if (found == Entries().end()) return nullptr;
  auto component = found->second.factory();
  // Runs after the constructor, so a component's constructor cannot use TypeName() or Hooks() yet.
  Prepare(*component, found->second.name, found->second.hooks);
  return component;
}

bool ComponentRegistry::Has(std::string_view name) { return Entries().count(name) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Entries()) names.push_back(name);
  return names;
}

}  // namespace chalk
