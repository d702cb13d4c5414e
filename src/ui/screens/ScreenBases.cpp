/*
 * Shows and hides the screens of the three families and plays the motion of the pop-ups. Windows
 * and game views switch their node on or off within the call, while a pop-up restarts a prepared
 * tween sequence and reaches OnClose when the closing one completes. PopWindowManager opens a
 * pop-up, and OnClose reports back to it so that the next queued one can follow. Init has to run
 * before a pop-up's Open or Close, since it builds the sequences they restart.
 */
#include "ui/screens/ScreenBases.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

REGISTER_COMPONENT(WindowBase);
REGISTER_COMPONENT(GameViewBase);
REGISTER_COMPONENT(PopWindowBase);

void WindowBase::Open() {
  Node* node = GetNode();
  if (!node->ActiveInHierarchy()) node->SetActive(true);
  node->SetAsLastSibling();
  IsOpen = true;
  // Counts calls, so opening a window that is already open adds one as well.
  ++OpenTimes;
}

void WindowBase::Close() {
  Node* node = GetNode();
  if (node->ActiveSelf()) node->SetActive(false);
  IsOpen = false;
  if (UIRoot* root = UIRoot::Instance()) root->HideHandTip();
}

void GameViewBase::Open() {
  Node* node = GetNode();
  if (!node->ActiveInHierarchy()) node->SetActive(true);
  node->SetAsLastSibling();
  IsOpen = true;
}

void GameViewBase::Close() {
  Node* node = GetNode();
  if (node->ActiveSelf()) node->SetActive(false);
  IsOpen = false;
}

// ---- effect ----

float PopWindowBaseEffect::ScreenHeight() {
  Canvas* canvas = Canvas::Current();
  return canvas ? static_cast<float>(canvas->WindowSize().y) : UIRoot::kReferenceHeight;
}

// The completion callbacks read the two function members when a sequence ends, so Open and Close
// only swap those and restart. Auto-kill is off because a sequence has to survive its end to be
// replayed.
void PopWindowBaseEffect::CreateEffect(Node* pop) {
  if (created_) return;
  created_ = true;
  pop_ = pop;
  Ref<Node> target = pop;
  auto openDone = [this] {
    if (_onOpenComplete) _onOpenComplete();
  };
  auto closeDone = [this] {
    if (_onCloseComplete) _onCloseComplete();
  };
  switch (_popEffectType) {
    case PopEffectType::Scale:
      _popOpen = tweens::Sequence().Append(tweens::ScaleTo(pop, 1.0f, 0.5f));
      _popClose = tweens::Sequence().Append(tweens::ScaleTo(pop, 0.0f, 0.5f));
      break;
    case PopEffectType::Top2Center:
      _popOpen = tweens::Sequence().Append(tweens::AnchorYTo(pop, 0, 0.5f));
      _popClose = tweens::Sequence().Append(tweens::AnchorYTo(pop, ScreenHeight(), 0.5f));
      break;
    default:
      // Two yoyo loops of 0.1 s go from scale 1 to 1.05 and back in 0.2 s, so ApplyStart has
      // nothing to set for this type.
      _popOpen = tweens::Sequence().Append(tweens::ScaleTo(pop, 1.05f, 0.1f).SetLoops(2, LoopType::Yoyo));
      // Empty: a close completes at the next tween update.
      _popClose = tweens::Sequence();
      break;
  }
  // The effect lives inside its pop-up component, which outlives both sequences' use.
  _popOpen.SetAutoKill(false).SetTarget(pop).OnComplete(openDone);
  _popClose.SetAutoKill(false).SetTarget(pop).OnComplete(closeDone);
  _popOpen.Pause();
  _popClose.Pause();
}

void PopWindowBaseEffect::ApplyStart() {
  Node* pop = pop_.Get();
  if (!pop) return;
  if (_popEffectType == PopEffectType::Top2Center)
    pop->SetAnchoredPosition({pop->AnchoredPosition().x, ScreenHeight()});
  else if (_popEffectType == PopEffectType::Scale)
    pop->SetLocalScale(0.0f);
}

void PopWindowBaseEffect::Open(std::function<void()> onOpenComplete) {
  _onOpenComplete = std::move(onOpenComplete);
  ApplyStart();
  _popOpen.Restart();
}

void PopWindowBaseEffect::Close(std::function<void()> onCloseComplete) {
  _onCloseComplete = std::move(onCloseComplete);
  _popClose.Restart();
}

// ---- pop-up ----

void PopWindowBase::Init(PopWindowName name) {
  m_PopWindowName = name;
  if (UIButton* close = defaultCloseButton.Get())
    close->onClick.Add(Event<>::Listener(this, &PopWindowBase::DefaultClose));
  _popEffect.CreateEffect(GetNode());
}

void PopWindowBase::DefaultClose() { PopWindowManager::Instance().CloseWindow(m_PopWindowName); }

// A refusal by CanOpen goes through OnClose at once, so the close listeners still run and the
// manager is freed for the next pop-up.
void PopWindowBase::Open() {
  IsOpen = true;
  if (CanOpen()) {
    Node* node = GetNode();
    if (!node->ActiveInHierarchy()) node->SetActive(true);
    node->SetAsLastSibling();
    _popEffect.Open(nullptr);
  } else {
    OnClose();
  }
}

void PopWindowBase::Close() {
  if (!IsOpen) return;
  // The pop-up may be gone, or already closed by CloseImmediate, when the sequence completes; the
  // reference and the second IsOpen test keep OnClose from running then.
  Ref<PopWindowBase> self = this;
  _popEffect.Close([self] {
    if (PopWindowBase* pop = self.Get())
      if (pop->IsOpen) pop->OnClose();
  });
}

void PopWindowBase::CloseImmediate() {
  if (IsOpen) OnClose();
}

void PopWindowBase::CloseSelf() { PopWindowManager::Instance().CloseWindow(m_PopWindowName); }

// The manager is told last, so a shown pop-up still counts as the handled one while its listeners
// run. Listeners added during Invoke are removed with the rest.
void PopWindowBase::OnClose() {
  Node* node = GetNode();
  if (node->ActiveSelf()) node->SetActive(false);
  IsOpen = false;
  if (!onCloseDoOnce.Empty()) {
    onCloseDoOnce.Invoke();
    onCloseDoOnce.RemoveAll();
  }
  PopWindowManager::Instance().OnPopClosed(this);
}

}  // namespace chalk
