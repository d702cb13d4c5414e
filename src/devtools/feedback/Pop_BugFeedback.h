#pragma once
// The feedback pop-up: a contact (an e-mail address or a QQ number) and a description, sent by EmailFeedback
// with the zipped data folder. It lives in the compliance layer's pop-up host; developer screens open it.

#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/core/Component.h"
#include "ui/widgets/UIButton.h"

namespace chalk::Lumora {

class Pop_BugFeedback : public Component {
 public:
  Ref<Node> m_PopOpenTweenNode;
  std::vector<Ref<Text>> texts;
  Ref<Text> m_btnText;
  Ref<InputField> m_input1, m_input2;
  Ref<UIButton> _Send, _Close;
  FIELDS(m_PopOpenTweenNode, texts, m_btnText, m_input1, m_input2, _Send, _Close)

  static constexpr const char* EMAIL_PATTERN =
      "^[a-zA-Z0-9_+&*-]+(?:\\.[a-zA-Z0-9_+&*-]+)*@(?:[a-zA-Z0-9-]+\\.)+[a-zA-Z]{2,7}$";

  // Makes the template and hosts it with the mask.
  static Pop_BugFeedback* OpenBugFeedback();
  static bool IsEmail(const std::string& email);
  static bool IsQQ(const std::string& qq);

  void Awake() override;
  void Start() override;
  // Gives the SDK font to `texts` once it is loaded; they stay hidden until then.
  void Update() override;
  void Btn_Send();
  void Btn_Close();

 private:
  bool waitingFont_ = false;
};

}  // namespace chalk::Lumora
