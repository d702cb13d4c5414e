#pragma once
// The start-up compliance sequence and the pop-up host the SDK layer shares. The start screen starts the
// sequence: consent, a wait for the verification settings, the player's verification (the game's own
// identity form, or the store's anti-addiction service where that is installed and working), then the
// minors' play-time window. The host is a layer above the game's UI where every SDK pop-up, the loading
// overlay and the toasts live, with a dimming mask; it is made once and shown while it holds a child.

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
  // Seconds the flow waits for the verification settings before it goes on with the built-in ones.
  static constexpr float kSettingsWait = 10;

  static inline bool isReqAuthenticationOk = false;
  static inline bool isUseSelf = false;

  // Starts the sequence; `endCall` runs once consent is given.
  static void Init(std::function<void()> endCall);
  static bool isAuth();
  static bool isNonage();
  // True when the real-name check does not apply here; it then stores consent and the placeholder identity.
  static bool IsEn();
  static void ShowPrivacyPop(std::function<void()> endCall, bool cosUser);
  static void ShowAuthenticationPop(const std::function<void()>& endCall, bool showQuickService);
  static void OpenAgeTip(const std::string& str);
  // The store app is installed and its bridge started (or the channel is the store's own).
  static bool isTapTapInstalled();
  static void CheckGetUser();
  // Where the flow's routine stands: 0 waiting for consent, 1 for the settings, 2 done; -1 none ran.
  static int FlowState();

  // Hosts the node under the host's content (position, scale and rotation reset) unless it is null or
  // already hosted, and shows the host with or without its mask.
  static void AddChild(Node* child, bool isShowMask);
  // Forgets and destroys the node; hides the host when it holds nothing more. Null is ignored.
  static void RemoveChild(Node* child);
  // The first hosted node of that name, or null.
  static Node* GetChildByName(const std::string& objName);
  // A floating toast, once the host exists.
  static void ShowMsg(const std::string& msg);

  // The host's content node, made on first use under the canvas; null without a canvas.
  static Node* RootTransform();
  static void CreateRootTransform();
  static bool IsInit();
  static Node* Root();
  static bool MaskShown();
  // Hides the host and its mask (the mask node stays active for the next AddChild); `isRemove` is unused.
  static void DestroyRoot(bool isRemove = false);
};

}  // namespace chalk
