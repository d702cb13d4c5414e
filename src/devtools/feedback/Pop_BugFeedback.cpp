#include "devtools/feedback/Pop_BugFeedback.h"

#include <regex>

#include <spdlog/spdlog.h>

#include "account/AccountPops.h"
#include "account/Authentication_Flow.h"
#include "devtools/feedback/EmailFeedback.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Tween.h"
#include "sdk/corelib/Log.h"
#include "sdk/overlay/LMLoading.h"
#include "sdk/tools/Tools.h"
#include "ui/root/UIRoot.h"

namespace chalk::Lumora {

REGISTER_COMPONENT(Pop_BugFeedback);

Pop_BugFeedback* Pop_BugFeedback::OpenBugFeedback() {
  const Prefab* prefab = Assets::Instance().FindPrefab("Pop_BugFeedback");
  Node* host = Authentication_Flow::RootTransform();
  if (!prefab || !host) return nullptr;
  Node* node = prefab->Instantiate(host);
  Authentication_Flow::AddChild(node, true);
  return node ? node->GetComponent<Pop_BugFeedback>() : nullptr;
}

bool Pop_BugFeedback::IsEmail(const std::string& email) {
  static const std::regex pattern(EMAIL_PATTERN);
  return std::regex_match(email, pattern);
}

bool Pop_BugFeedback::IsQQ(const std::string& qq) {
  static const std::regex pattern("^\\d{5,15}$");
  return std::regex_match(qq, pattern);
}

void Pop_BugFeedback::Awake() {
  if (UIButton* send = _Send.Get()) send->onClick.Add(Event<>::Listener(this, &Pop_BugFeedback::Btn_Send));
  if (UIButton* close = _Close.Get())
    close->onClick.Add(Event<>::Listener(this, &Pop_BugFeedback::Btn_Close));
}

void Pop_BugFeedback::Start() {
  // The send button follows the device's language (Chinese in either script), not the game's.
  if (Text* label = m_btnText.Get()) {
    label->localize = false;
    label->SetText(L_SDK::Tools::IsChinese() ? "提交" : "Submit");
  }
  PopOpenTween(m_PopOpenTweenNode.Get() ? m_PopOpenTweenNode.Get() : GetNode(), 0.5f)
      .OnComplete(Delegate<void()>::Lambda([] { spdlog::info("Pop Rate anim"); }));
  waitingFont_ = true;
  for (const Ref<Text>& text : texts)
    if (Text* field = text.Get()) field->SetEnabled(false);
  Update();
}

void Pop_BugFeedback::Update() {
  if (!waitingFont_) return;
  if (LMLoading::GiveSdkFont(texts)) waitingFont_ = false;
}

void Pop_BugFeedback::Btn_Send() {
  std::string contact = m_input1.Get() ? m_input1->GetText() : std::string();
  std::string prefix;
  if (IsEmail(contact)) {
    prefix = "Email:";
  } else if (IsQQ(contact)) {
    prefix = "QQ:";
  } else {
    Authentication_Flow::ShowMsg("联系方式输入错误");
    return;
  }
  std::string description = m_input2.Get() ? m_input2->GetText() : std::string();
  if (description.empty()) {
    Authentication_Flow::ShowMsg("反馈内容不能为空");
    return;
  }
  EmailFeedback::Send(prefix + contact, description);
  Authentication_Flow::ShowMsg("已收到您的反馈");
  Btn_Close();
}

void Pop_BugFeedback::Btn_Close() { Authentication_Flow::RemoveChild(GetNode()); }

}  // namespace chalk::Lumora
