/*
 * Numbers objects from a counter, keeps them in a registry while they exist, and clears the shared
 * life token on destruction so that remaining handles read as empty.
 */
#include "engine/core/Object.h"

#include <unordered_map>

namespace chalk {
namespace {
int64_t g_next_id = 1;
std::unordered_map<int64_t, Object*>& Registry() {
  static std::unordered_map<int64_t, Object*> registry;
  return registry;
}
}  // namespace

Object::Object() : id_(g_next_id++), life_(std::make_shared<LifeToken>()) {
  life_->object = this;
  Registry().emplace(id_, this);
}

Object::~Object() {
  life_->object = nullptr;
  Registry().erase(id_);
}

void Object::MarkDead() { alive_ = false; }

Object* Object::FindById(int64_t id) {
  auto found = Registry().find(id);
  // Objects marked dead stay registered until their destructor runs, so they are filtered here.
  return found == Registry().end() || !found->second->IsAlive() ? nullptr : found->second;
}

}  // namespace chalk
