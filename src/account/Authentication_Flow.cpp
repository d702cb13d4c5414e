#include "account/Authentication_Flow.h"

#include <algorithm>

#include "account/AuthData.h"
#include "account/Authentication.h"
#include "account/Consent.h"
#include "account/IdentityPops.h"
#include "account/LoginBridges.h"
#include "account/NonageTip.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Image.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/Log.h"
#include "sdk/overlay/LMFloatingToast.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

// The flow's waits, polled once a frame by the host's component.
class AuthenticationRoot final : public Component {
 public:
  Ref<Image> maskBg;
  Ref<Node> m_Content, m_root;
  FIELDS(maskBg, m_Content, m_root)
  void SetActive(bool active, bool isShowMask) {
    if (Node* node = m_root.Get()) node->SetActive(active);
    if (Image* mask = maskBg.Get()) mask->GetNode()->SetActive(isShowMask);
  }
  // The mask's colour: black, half black (0.4) or clear. Nothing calls these.
  void SetBgColorBack() { SetMaskAlpha(1); }
  void SetBgColorHalfBack() { SetMaskAlpha(0.4f); }
  void SetBgColorClear() { SetMaskAlpha(0); }
  void SetMaskAlpha(float alpha) {
    if (Image* mask = maskBg.Get()) mask->SetColor(Color{0, 0, 0, alpha});
  }
  enum class Step { Idle, Consent, Settings, Done };
  Step step = Step::Idle;
  bool consentGiven = false;
  double waitStart = 0;
  void Update() override;
};

struct Host {
  Ref<Node> root, mask, content;
  Ref<AuthenticationRoot> flow;
  std::vector<Ref<Node>> childList;
  std::function<void()> privacyAgreementCB;
  int flowState = -1;
};

Host& TheHost() {
  static Host host;  // NOLINT: the one pop-up host of the process
  return host;
}

Node* Stretched(const char* name, Node* parent) {
  Node* node = Node::Create(name, parent);
  node->SetAnchors({0, 0}, {1, 1});
  node->SetSizeDelta({0, 0});
  node->SetAnchoredPosition({0, 0});
  return node;
}

void Prune() {
  std::erase_if(TheHost().childList, [](const Ref<Node>& node) { return !node || node->IsDestroying(); });
}

double RealNow() {
  Scene* scene = Scene::Current();
  return scene ? scene->GetTime().realtime : 0;
}

void AuthenticationRoot::Update() {
  Host& host = TheHost();
  switch (step) {
    case Step::Idle:
    case Step::Done:
      return;
    case Step::Consent:
      if (!consentGiven) return;
      step = Step::Settings;
      host.flowState = 1;
      waitStart = static_cast<int64_t>(RealNow());  // whole seconds, as the start is noted
      return;
    case Step::Settings:
      if (RealNow() - waitStart <= Authentication_Flow::kSettingsWait &&
          !Authentication_Flow::isReqAuthenticationOk)
        return;
      step = Step::Done;
      host.flowState = 2;
      Authentication_Flow::ShowAuthenticationPop(nullptr, true);
      return;
  }
}

}  // namespace

REGISTER_COMPONENT(AuthenticationRoot);

// ---- the sequence

void Authentication_Flow::Init(std::function<void()> endCall) {
  Host& host = TheHost();
  host.privacyAgreementCB = std::move(endCall);
  if (IsEn()) {
    if (host.privacyAgreementCB) host.privacyAgreementCB();
    return;
  }
  if (L_SDK::Platform::IsRuntimeAndroid()) AuthData::SaveAgreement("1");
  CreateRootTransform();
  const ChannelID channel = L_SDK::Tools::Channel();
  if (channel == ChannelID::TapTap || channel == ChannelID::IOS_CN)
    TapTap::Instance()->TapTapInit(AntiAddictionAsset::getTapTapClientID());
  else
    CheckGetUser();
  AuthenticationRoot* flow = host.flow.Get();
  if (!flow) return;
  flow->step = AuthenticationRoot::Step::Consent;
  flow->consentGiven = false;
  host.flowState = 0;
  Ref<AuthenticationRoot> ref = flow;
  ShowPrivacyPop(
      [ref] {
        if (AuthenticationRoot* root = ref.Get()) root->consentGiven = true;
        try {
          if (auto& callback = TheHost().privacyAgreementCB) callback();
        } catch (...) {
          // The caller's trouble; the flow goes on.
        }
      },
      false);
}

int Authentication_Flow::FlowState() { return TheHost().flowState; }

bool Authentication_Flow::isAuth() {
  return L_SDK::Tools::Channel() == ChannelID::GooglePlay || AuthData::HasAuthenticationSuc();
}

bool Authentication_Flow::isNonage() { return Pop_NonageTip::CalculateAge(AuthData::GetIDNumber()) < 18; }

bool Authentication_Flow::IsEn() {
  if (AuthData::IsUseAuthUser()) return false;
  AuthData::SaveAgreement("1");
  AuthData::SaveAuthentication();
  return true;
}

void Authentication_Flow::ShowPrivacyPop(std::function<void()> endCall, bool /*cosUser*/) {
  const bool android = L_SDK::Platform::IsRuntimeAndroid();
  if (IsEn() || android || AuthData::IsAgreement()) {
    if (android) AuthData::SaveAgreement("1");
    if (endCall) endCall();
    return;
  }
  Pop_PermissionsRequest::Open(std::move(endCall));
}

void Authentication_Flow::ShowAuthenticationPop(const std::function<void()>& endCall, bool showQuickService) {
  if (!AuthData::IsUseAuthUser()) {
    AuthData::SaveAuthentication();
    if (endCall) endCall();
    return;
  }
  if (isAuth() && !isNonage()) {
    Log::i("==如果已经实名过, 并且是成年,则直接跳过");
    if (endCall) endCall();
    return;
  }
  if (!isUseSelf && isTapTapInstalled()) {
    Log::i("==不是强制使用自家实名认证, 并且安装了TapTap");
    TapTap::Instance()->TapTapAnti([endCall] {
      if (endCall) endCall();
    });
    return;
  }
  // The minors' step's own callback is made once for this call and reused by every path that reaches it.
  auto afterMinors = std::make_shared<std::function<void()>>([endCall] {
    if (endCall) endCall();
    DestroyRoot();
  });
  Pop_Authentication::IfNeedOpen(
      [afterMinors] { Pop_NonageTip::IfNeedOpen([afterMinors] { (*afterMinors)(); }); }, showQuickService);
}

void Authentication_Flow::OpenAgeTip(const std::string& str) { Pop_AgeTip::Open(str); }

bool Authentication_Flow::isTapTapInstalled() {
  const ChannelID channel = L_SDK::Tools::Channel();
  // On the store's own channels the bridge must have started too: a bridge that failed leaves the player
  // to the game's own form rather than to a check that never answers.
  if (channel == ChannelID::TapTap || channel == ChannelID::IOS_CN) return TapTap::Instance()->isInit;
  return L_SDK::Tools::isAppInstalled("com.taptap") && TapTap::Instance()->isInit;
}

void Authentication_Flow::CheckGetUser() { (void)isTapTapInstalled(); }

// ---- the host

bool Authentication_Flow::IsInit() { return static_cast<bool>(TheHost().root); }

void Authentication_Flow::CreateRootTransform() {
  Host& host = TheHost();
  if (host.root) return;
  Canvas* canvas = Canvas::Current();
  if (!canvas) return;
  host.childList.clear();
  // The outer node stays active so that the flow's waits run; the inner one is shown and hidden.
  Node* outer = Stretched("AuthenticationRoot", canvas->Root());
  outer->AddComponent<DrawOrder>()->order = kDrawOrder;
  host.flow = outer->AddComponent<AuthenticationRoot>();
  Node* root = Stretched("Root", outer);
  Node* mask = Stretched("Mask", root);
  mask->AddComponent<Image>()->SetColor(Color::FromHex("#1d1a2e99").value());
  Node* content = Stretched("Content", root);
  root->SetActive(false);
  host.flow->maskBg = mask->GetComponent<Image>();
  host.flow->m_Content = content;
  host.flow->m_root = root;
  host.root = root;
  host.mask = mask;
  host.content = content;
}

Node* Authentication_Flow::RootTransform() {
  Host& host = TheHost();
  if (!host.root) CreateRootTransform();
  return host.content.Get();
}

Node* Authentication_Flow::Root() { return TheHost().root.Get(); }

bool Authentication_Flow::MaskShown() {
  Host& host = TheHost();
  return host.root && host.root->ActiveSelf() && host.mask && host.mask->ActiveSelf();
}

void Authentication_Flow::AddChild(Node* child, bool isShowMask) {
  if (!child) return;
  Prune();
  Host& host = TheHost();
  for (const Ref<Node>& hosted : host.childList)
    if (hosted.Get() == child) return;
  Node* content = RootTransform();
  if (!content) return;
  host.childList.push_back(Ref<Node>(child));
  child->SetParent(content);
  child->SetAnchoredPosition({0, 0});
  child->SetLocalScale(1);
  child->SetLocalRotation(0);
  host.root->SetActive(true);
  host.mask->SetActive(isShowMask);
}

void Authentication_Flow::RemoveChild(Node* child) {
  if (!child) return;
  Prune();
  auto& list = TheHost().childList;
  std::erase_if(list, [child](const Ref<Node>& hosted) { return hosted.Get() == child; });
  if (list.empty()) DestroyRoot();
  child->Destroy();
}

Node* Authentication_Flow::GetChildByName(const std::string& objName) {
  Prune();
  for (const Ref<Node>& hosted : TheHost().childList)
    if (hosted->Name() == objName) return hosted.Get();
  return nullptr;
}

void Authentication_Flow::DestroyRoot(bool /*isRemove*/) {
  Host& host = TheHost();
  if (!host.root) return;
  host.root->SetActive(false);
  if (host.mask) host.mask->SetActive(true);
}

void Authentication_Flow::ShowMsg(const std::string& msg) {
  if (!TheHost().root) return;
  LMFloatingToast::Show(msg);
}

}  // namespace chalk
