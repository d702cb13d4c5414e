#pragma once
// The SDK's floating toast: a short message in the compliance pop-up host that floats up and goes, in the
// player's language where the text tables know the message. Its template's animation moves and fades it
// and calls AnimEnd at its end. Several may be up at once.

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"

namespace chalk {

class LMFloatingToast : public Component {
 public:
  static constexpr const char* kTemplate = "Prefab/FloatingToast";
  // UI units the background exceeds the text by, across and up.
  static constexpr float kPadding = 50;

  std::string m_msg;
  Ref<Node> m_FloatingTrans;  // the background's rectangle
  Ref<Image> m_FloatingBg;
  Ref<Text> m_FloatingText;
  FIELDS(m_FloatingTrans, m_FloatingBg, m_FloatingText)

  // The new toast, or null when its template is missing.
  static LMFloatingToast* Show(const std::string& msg);
  void AnimEnd();
  void Start() override;
};

}  // namespace chalk
