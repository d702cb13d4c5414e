#include "sdk/overlay/LMLoading.h"

#include <fmt/format.h>
#include "account/Authentication_Flow.h"

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "engine/text/Font.h"
#include "sdk/LSDK.h"
#include "sdk/corelib/Log.h"

namespace chalk {

REGISTER_COMPONENT(LMLoading);

void LMLoading::Show(const std::string& msg) {
  Log::i("===Loading Show===");
  LMLoading* loading = nullptr;
  if (Node* shown = Authentication_Flow::GetChildByName(kNodeName)) {
    loading = shown->GetComponent<LMLoading>();
    if (loading) loading->SetMsg(msg);
  } else {
    const Prefab* prefab = Assets::Instance().FindPrefab(kTemplate);
    if (!prefab) {
      Log::e(fmt::format("the overlay template {} is missing from the app's resources", kTemplate));
      return;
    }
    // Made under the host right away, so that it wakes with its message set before its first frame.
    Node* node = prefab->Instantiate(Authentication_Flow::RootTransform());
    if (!node) return;
    node->SetName(kNodeName);
    loading = node->GetComponent<LMLoading>();
    Authentication_Flow::AddChild(node, true);
  }
  if (loading) loading->m_msg = msg;
}

void LMLoading::Hide() {
  Log::i("===Loading Hide===");
  if (Node* shown = Authentication_Flow::GetChildByName(kNodeName)) Authentication_Flow::RemoveChild(shown);
}

bool LMLoading::IsShown() { return Authentication_Flow::GetChildByName(kNodeName) != nullptr; }

void LMLoading::SetMsg(const std::string& msg) {
  m_msg = msg;
  ShowMsg();
}

void LMLoading::ShowMsg() {
  Text* text = m_Text.Get();
  if (!text) return;
  // Without a message of its own the board says "请稍候" in the message's place, not a blank above it.
  Node* tip = GetNode()->FindDeep("Tip");
  if (m_msg.empty())
    text->SetTextId("请稍候");
  else
    text->SetText(m_msg);
  if (tip) tip->SetActive(!m_msg.empty());
}

void LMLoading::Awake() {
  // The texts that take the SDK font wait for it switched off.
  for (const Ref<Text>& text : texts)
    if (Text* field = text.Get()) field->SetEnabled(false);
}

void LMLoading::Start() {
  if (!m_Text)
    if (Node* child = GetNode()->FindDeep("Text")) m_Text = child->GetComponent<Text>();
  waitingFont_ = true;
  Update();
  ShowMsg();
}

bool LMLoading::GiveSdkFont(const std::vector<Ref<Text>>& waiting) {
  LSDK* sdk = LSDK::m_Instance && LSDK::m_Instance->IsAlive() ? LSDK::m_Instance : nullptr;
  if (!sdk || !sdk->font) return false;
  Text::Fonts().Add(kFontName, sdk->font);
  for (const Ref<Text>& text : waiting) {
    if (Text* field = text.Get()) {
      field->font = kFontName;
      field->OnFieldsLoaded();
      field->SetEnabled(true);
    }
  }
  return true;
}

void LMLoading::Update() {
  if (waitingFont_ && GiveSdkFont(texts)) waitingFont_ = false;
}

}  // namespace chalk
