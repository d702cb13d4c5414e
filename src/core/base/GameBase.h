#pragma once
// Base of the game's scene components that take part in the pause of the whole game: a registry of every live
// one, in creation order, and a pause flag with its hook.

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace chalk {

class Node;

class GameBase : public Component {
 public:
  GameBase();
  ~GameBase() override;

  bool IsPaused() const { return isPaused_; }
  void SetPause(bool pause);
  static void SetPauseAll(bool pause);
  static const std::vector<GameBase*>& allGameBaseInstance();

  // Every descendant of the node: its children first, then each child's descendants in turn.
  static void ForceGetAllChild(Node* serachParent, std::unique_ptr<std::vector<Node*>>& arr);

 protected:
  // Runs when the component is made, before it joins the registry.
  virtual void OnAwake() = 0;
  virtual void OnNodeDestroy() {}
  virtual void OnPauseToggle(bool /*pause*/) {}
  void Awake() override;
  void OnDestroy() override;

 private:
  bool isPaused_ = false;
  bool registered_ = false;
};

}  // namespace chalk
