#include "account/Authentication_Flow.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Image.h"
#include "engine/core/Node.h"
#include "sdk/overlay/LMFloatingToast.h"

namespace chalk {
namespace {

struct Host {
  Ref<Node> root, mask, content;
  std::vector<Ref<Node>> childList;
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

}  // namespace

void Authentication_Flow::Init(std::function<void()> onComplete) {
  RootTransform();
  if (onComplete) onComplete();
}

Node* Authentication_Flow::RootTransform() {
  Host& host = TheHost();
  if (host.content) return host.content.Get();
  Canvas* canvas = Canvas::Current();
  if (!canvas) return nullptr;
  host.childList.clear();
  Node* root = Stretched("[Authentication]", canvas->Root());
  root->AddComponent<DrawOrder>()->order = kDrawOrder;
  Node* mask = Stretched("Mask", root);
  mask->AddComponent<Image>()->SetColor(Color::FromHex("#1d1a2e99").value());
  Node* content = Stretched("Content", root);
  root->SetActive(false);
  host.root = root;
  host.mask = mask;
  host.content = content;
  return content;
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

Node* Authentication_Flow::GetChildByName(const std::string& name) {
  Prune();
  for (const Ref<Node>& hosted : TheHost().childList)
    if (hosted->Name() == name) return hosted.Get();
  return nullptr;
}

void Authentication_Flow::DestroyRoot() {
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
