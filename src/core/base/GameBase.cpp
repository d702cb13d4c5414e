/*
 * Keeps the live components in one list and walks it to pause the whole game. Awake adds a
 * component and OnDestroy takes it out, with the destructor as fallback for one still registered.
 */
#include "core/base/GameBase.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace chalk {
namespace {
std::vector<GameBase*>& Registry() {
  static std::vector<GameBase*>* registry = new std::vector<GameBase*>();  // lives for the process
  return *registry;
}
}  // namespace

GameBase::GameBase() = default;

GameBase::~GameBase() {
  if (!registered_) return;
  auto& all = Registry();
  auto found = std::find(all.begin(), all.end(), this);
  if (found != all.end()) all.erase(found);
}

void GameBase::Awake() {
  OnAwake();
  Registry().push_back(this);
  registered_ = true;
}

void GameBase::OnDestroy() {
  OnNodeDestroy();
  auto& all = Registry();
  auto found = std::find(all.begin(), all.end(), this);
  if (found != all.end()) all.erase(found);
  registered_ = false;
}

void GameBase::SetPause(bool pause) {
  isPaused_ = pause;
  OnPauseToggle(pause);
}

void GameBase::SetPauseAll(bool pause) {
  auto& all = Registry();
  size_t count = all.size();  // components that join during the walk are left alone
  // Indexing survives a hook that makes the vector grow, and the second bound covers one that
  // shrinks it.
  for (size_t i = 0; i < count && i < all.size(); ++i) {
    all[i]->isPaused_ = pause;
    all[i]->OnPauseToggle(pause);
  }
}

const std::vector<GameBase*>& GameBase::allGameBaseInstance() { return Registry(); }

void GameBase::ForceGetAllChild(Node* serachParent, std::unique_ptr<std::vector<Node*>>& arr) {
  if (!arr) arr = std::make_unique<std::vector<Node*>>();
  if (!serachParent) return;
  size_t first = arr->size();
  for (size_t i = 0; i < serachParent->ChildCount(); ++i) arr->push_back(serachParent->Child(i));
  // Fixed before the recursion appends more, so each node is expanded once: children B and C, with
  // D under B, give B, C, D.
  size_t last = arr->size();
  for (size_t i = first; i < last; ++i) ForceGetAllChild((*arr)[i], arr);
}

}  // namespace chalk
