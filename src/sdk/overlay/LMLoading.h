#pragma once
// The SDK's loading overlay: a modal panel with a message, put up while a purchase, a check or a transfer
// waits. It lives in the compliance pop-up host above the game's UI, under the node name "LMLoading"; at most
// one is shown. Its font-waiting texts stay off until the SDK font is known.

#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Component.h"

namespace chalk {

class LMLoading : public Component {
 public:
  static constexpr const char* kTemplate = "Prefab/LMLoading";
  static constexpr const char* kNodeName = "LMLoading";
  // The name under which the SDK font is given to the texts that wait for it.
  static constexpr const char* kFontName = "sdk";
  // Gives the SDK font to `waiting` and shows them, once the SDK has loaded it; false while it has not.
  static bool GiveSdkFont(const std::vector<Ref<Text>>& waiting);

  Ref<Text> m_Text;
  std::vector<Ref<Text>> texts;
  std::string m_msg;
  FIELDS(m_Text, texts)

  // Main thread only.
  static void Show(const std::string& msg);
  static void Hide();
  static bool IsShown();
  void SetMsg(const std::string& msg);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowMsg();
  bool waitingFont_ = false;
};

}  // namespace chalk
