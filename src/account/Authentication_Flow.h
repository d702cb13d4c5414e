#pragma once
// The compliance flow (identity check and age tip) and the pop-up host the SDK layer shares: a layer above
// the game's UI where the loading overlay, toasts and alerts live, with a dimming mask that takes input.
// The checks belong to the compliance feature; until it is filled in, no check blocks the player and the
// flow completes at once. The host is what that feature keeps: made once, shown while it holds a child.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace chalk {

class Node;

class Authentication_Flow {
 public:
  // The host's layer, above the game's pop-ups and below the platform's own dialogs.
  static constexpr int kDrawOrder = 1000;

  // Makes the host and completes the flow.
  static void Init(std::function<void()> onComplete);
  static void OpenAgeTip(const std::string& /*replacement*/) {}

  // Hosts the node under the host's content (position, scale and rotation reset) unless it is null or
  // already hosted, and shows the host with or without its mask.
  static void AddChild(Node* child, bool isShowMask);
  // Forgets and destroys the node; hides the host when it holds nothing more. Null is ignored.
  static void RemoveChild(Node* child);
  // The first hosted node of that name, or null.
  static Node* GetChildByName(const std::string& name);
  // A floating toast, once the flow has been initialised.
  static void ShowMsg(const std::string& msg);

  // The host's content node, made on first use under the canvas; null without a canvas.
  static Node* RootTransform();
  static Node* Root();
  static bool MaskShown();
  static void DestroyRoot();
};

}  // namespace chalk
