/*
 * Fits the interface to the window, plays the root's shared effects and shows short messages as
 * toasts that keep clear of what the player may need to tap or read. UIRoot::Init prepares the
 * transition, the measurements and the paused text sequences, so it has to run before the calls
 * that restart them. A toast gets its text, then a width to match, then a place in the live list;
 * from there Update checks it each frame against the controls on the panels held by UIRoot and
 * moves it if they are covered.
 */
#include "ui/root/UIRoot.h"

#include <algorithm>

#include <spdlog/spdlog.h>
#include <glm/common.hpp>

#include "core/localization/LanguageManager.h"
#include "core/timers/TimerManager.h"
#include "core/utils/TextFormat.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Text.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/template/Prefab.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "ui/helpers/MouseEffect.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/text/EmojiMessage.h"
#include "ui/widgets/Tweens.h"

namespace chalk {

REGISTER_COMPONENT(UIRoot);
REGISTER_COMPONENT(UIHints);
REGISTER_COMPONENT(ScreenAdaptCtrl);

namespace {

std::string LowerModel(std::string model) {
  std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
  return model;
}

std::string DeviceModel() {
  try {
    return platform::Platform::GetDevice().Model();
  } catch (...) {
    // An empty model matches no prefix, so after a failed query the aspect checks alone decide.
    return {};
  }
}

glm::vec2 ScreenPixels() {
  Canvas* canvas = Canvas::Current();
  // Without a canvas the reference size stands in, which makes the scale computed from it come out
  // as 1.
  return canvas ? glm::vec2(canvas->WindowSize())
                : glm::vec2(UIRoot::kReferenceWidth, UIRoot::kReferenceHeight);
}

}  // namespace

UIRoot::UIRoot() = default;
UIRoot::~UIRoot() = default;

void UIRoot::Awake() { instance_ = this; }

void UIRoot::Init() {
  if (inited_) return;
  inited_ = true;
  if (TransitionManager* transition = m_transManager.Get()) transition->Init();
  ScreenAdapt();
  MakeEffectAtFirst();
  m_mouseEffectTool = std::make_unique<MouseEffect>(m_MouseEffect.Get(), 0.1f, 2);
}

void UIRoot::Update() {
  if (m_mouseEffectTool) m_mouseEffectTool->Update();
}

void UIRoot::ScreenAdapt() { ScreenAdapt(ScreenPixels(), DeviceModel()); }

void UIRoot::ScreenAdapt(glm::vec2 pixels, const std::string& deviceModel) {
  std::string model = LowerModel(deviceModel);
  spdlog::info("{}", model);
  if (model.rfind("ipad", 0) == 0) {
    IsPad = true;
    spdlog::info("Screen adapt IPad");
  }
  float aspect = pixels.x / pixels.y;
  m_ScreenAspect = aspect;
  // A window narrower than the reference keeps scale 1 and is treated as a pad whatever the model
  // says. Otherwise the scale is the window's aspect over the reference aspect: for a 2:1
  // reference, a 3:1 window gives s = 1.5, and IsPad stays as it was. The height must not be 0.
  if (kReferenceWidth / kReferenceHeight > aspect) {
    m_MatchWeight = 0;
    m_FullScreenScale = {1, 1, 1};
    m_FullScreenSize = {kReferenceWidth, kReferenceHeight};
    IsPad = true;
  } else {
    m_MatchWeight = 1;
    float s = pixels.x / ((pixels.y / kReferenceHeight) * kReferenceWidth);
    m_FullScreenScale = {s, s, 1};
    m_FullScreenSize = {kReferenceWidth * s, kReferenceHeight * s};
  }
}

void UIRoot::MakeEffectAtFirst() {
  if (Text* top = m_TopText.Get()) {
    // Built once and replayed: without SetAutoKill(false) the sequence would be gone after its
    // first run and Restart would have nothing to play. Pause keeps it from running at startup.
    // One run takes 0.2 + 2 + 0.2 = 2.4 seconds.
    m_TopTextTweener = tweens::Sequence()
                           .Append(ui_tweens::ColorTo(top, Color{1, 1, 1, 1}, 0.2f))
                           .Append(ui_tweens::ColorTo(top, Color{1, 0, 0, 1}, 2))
                           .Append(ui_tweens::ColorTo(top, Color{1, 1, 1, 0}, 0.2f))
                           .SetAutoKill(false);
    m_TopTextTweener.Pause();
  }
  if (Text* focus = m_CenterFocusText.Get()) {
    m_CenterFocusTextTweener =
        tweens::Sequence()
            .Append(tweens::ScaleTo(focus->GetNode(), 1.0f, 0.3f).SetEase(Ease::OutCubic))
            .Join(ui_tweens::ColorTo(focus, Color{1, 1, 1, 1}, 0.3f))
            .AppendInterval(0.5f)
            .Append(ui_tweens::ColorTo(focus, Color{1, 1, 1, 0}, 0.3f))
            .SetAutoKill(false);
    m_CenterFocusTextTweener.Pause();
  }
}

void UIRoot::ShowMessageCenter(const std::string& textID) {
  if (textID.empty()) return;
  if (UIHints* hints = _UIHints.Get()) hints->ShowText(LanguageManager::Instance().GetText(textID));
}

void UIRoot::ShowMessage_Student(const std::string& value) {
  if (UIHints* hints = _UIHints.Get())
    hints->ShowText(FormatWith("[{0}] {1}", std::string("Student"), "+" + value));
}

void UIRoot::NoAdFill() { ShowMessageCenter("没有获取到视频，请检查您的网络后重试。"); }

void UIRoot::ShowTopTestLog(const std::string& text) {
  Text* top = m_TopText.Get();
  if (!top) return;
  top->SetText(text);
  top->GetNode()->SetActive(true);
  m_TopTextTweener.Restart();
}

void UIRoot::ShowCenterFocusTxt(const std::string& text) {
  Text* focus = m_CenterFocusText.Get();
  if (!focus) return;
  focus->SetText(text);
  focus->GetNode()->SetActive(true);
  m_CenterFocusTextTweener.Restart();
}

void UIRoot::ShowTransition(const std::function<void()>& inscene) {
  TransitionManager* transition = m_transManager.Get();
  // With no transition the swap is still made, just without the fade.
  if (!transition) {
    if (inscene) inscene();
    return;
  }
  // The swap may destroy the manager, so it is looked up again before fading out.
  Ref<TransitionManager> manager = transition;
  transition->InScene([manager, inscene] {
    if (inscene) inscene();
    if (TransitionManager* m = manager.Get()) m->OutScene(nullptr);
  });
}

void UIRoot::ShowTransition_In(std::function<void()> action) {
  if (TransitionManager* transition = m_transManager.Get())
    transition->InScene(std::move(action));
  else if (action)
    action();
}

void UIRoot::ShowTransition_Out(std::function<void()> action) {
  if (TransitionManager* transition = m_transManager.Get())
    transition->OutScene(std::move(action));
  else if (action)
    action();
}

void UIRoot::Shake(int loops) {
  // Ending the running shake first puts the region back at the origin; the new one would otherwise
  // start from a displaced position.
  StopShake();
  Node* region = m_RegionResolutionTran.Get();
  if (!region) return;
  Ref<Node> target = region;
  shakeTweener = tweens::ShakeAnchor(region, {8, 0}, 0.5f, 50).SetEase(Ease::Linear).SetLoops(loops);
  shakeTweener.OnComplete([target] {
    if (Node* node = target.Get()) node->SetAnchoredPosition({0, 0});
  });
}

void UIRoot::DoShake() { Shake(1); }
// -1 loops without end, so the shake lasts until StopShake or the next Shake.
void UIRoot::DoShakeLoop() { Shake(-1); }

void UIRoot::StopShake() {
  if (!shakeTweener) return;
  shakeTweener.Pause();
  shakeTweener.Complete();
  // An empty handle makes the next call return early. The region's resting place is taken to be
  // {0, 0}, so an offset given to it elsewhere is lost here.
  shakeTweener = Tween();
  if (Node* region = m_RegionResolutionTran.Get()) region->SetAnchoredPosition({0, 0});
}

void UIRoot::ShowHandTipClick(glm::vec2 worldPosition, float duration, bool fromRight) {
  Node* hand = m_HandTip.Get();
  if (!hand) return;
  hand->SetWorldPosition(worldPosition);
  hand->SetLocalRotation(fromRight ? 180 : 0);
  hand->SetActive(true);
  if (auto* animator = hand->GetComponent<Animator>()) animator->Play("Start", 0);
  // A duration of 0 or less leaves the hand up until HideHandTip is called.
  if (duration > 0) {
    Ref<UIRoot> self = this;
    TimerManager::Instance().AddTimer("HandTipClick", duration, [self] {
      if (UIRoot* root = self.Get()) root->HideHandTip();
    });
  }
}

void UIRoot::HideHandTip() {
  Node* hand = m_HandTip.Get();
  if (!hand || !hand->ActiveInHierarchy()) return;
  if (auto* animator = hand->GetComponent<Animator>()) animator->Play("Null", 0);
  hand->SetActive(false);
}

void UIRoot::MouseEffectDown() {
  if (m_mouseEffectTool) m_mouseEffectTool->MouseDown();
}
void UIRoot::MouseEffectUp() {
  if (m_mouseEffectTool) m_mouseEffectTool->MouseUp();
}

// Turns a world point into canvas units measured from the canvas centre, flipping y on the way.
// With a 2000x1000 window and a 1000x500 canvas, window point (500, 250) becomes viewport (0.25,
// 0.75), then (250, 375) and, less half the canvas, (-250, 125).
glm::vec2 UIRoot::InvertPos(glm::vec2 world) {
  Canvas* canvas = Canvas::Current();
  if (!canvas) return world;
  glm::vec2 window = canvas->WorldToWindow(world);
  glm::vec2 size = glm::vec2(canvas->WindowSize());
  glm::vec2 viewport{window.x / size.x, 1 - window.y / size.y};
  glm::vec2 canvasSize = canvas->Size();
  return viewport * canvasSize - canvasSize * 0.5f;
}

void UIRoot::SetPosOnMouse(Node* node) {
  Canvas* canvas = Canvas::Current();
  if (!node || !canvas) return;
  node->SetWorldPosition(canvas->WindowToWorld(Input::Instance().Pointer().position));
}

std::vector<Node*> UIRoot::MousePointCheck_UI() {
  EventSystem* events = EventSystem::Current();
  if (!events) return {};
  return events->NodesAt(Input::Instance().Pointer().position, true);
}

// ---- UIHints ----

void UIHints::Awake() {
  instance_ = this;
  if (Node* prefab = _MessagePrefab.Get()) {
    prefab->SetActive(false);
    preferredY_ = prefab->AnchoredPosition().y;
    // ShowText reuses this one toast, so a new message replaces the one showing, while queued
    // hints each get a copy from MakeToast.
    _Instance_Single = CloneNode(*prefab, GetNode(), false);
  }
}

Node* UIHints::MakeToast() {
  Node* prefab = _MessagePrefab.Get();
  if (!prefab) return nullptr;
  // The template itself stays hidden; a copy of it keeps that, so it is shown here.
  Node* toast = CloneNode(*prefab, GetNode(), true);
  toast->SetActive(true);
  return toast;
}

void UIHints::SetToastText(Node* toast, const std::string& message) {
  auto* emoji = toast->GetComponentInChildren<EmojiMessage>(true);
  if (!emoji) return;
  emoji->SetMessage(message);
  // As wide as what it says (its pieces side by side), so that a long message stays on its background.
  Node* row = emoji->_LayoutContent.Get();
  Node* host = toast->Parent();
  if (!row || !host) return;
  float width = 0;
  int pieces = 0;
  for (size_t i = 0; i < row->ChildCount(); ++i) {
    Node* piece = row->Child(i);
    // Pieces being destroyed are still children and would widen the toast for text no longer
    // there.
    if (!piece->ActiveSelf() || piece->IsDestroying()) continue;
    width += piece->Size().x;
    ++pieces;
  }
  if (auto* layout = row->GetComponent<HorizontalLayout>(); layout && pieces > 1)
    width += layout->spacing * static_cast<float>(pieces - 1);
  // Pieces of 200, 150 and 100 with spacing 10 take 470, and the inset of 68 makes 538. std::clamp
  // needs widest to be at least 320, so the host must be at least 352 wide.
  constexpr float kInset = 40 + 28, kNarrowest = 320;
  float widest = host->Size().x - 32;
  toast->SetSizeDelta({std::clamp(width + kInset, kNarrowest, widest), toast->SizeDelta().y});
}

void UIHints::Track(Node* toast) {
  // Taking the toast out before adding it keeps it once in the list, at the newest end; PlaceToast
  // relies on that order. Refs to destroyed toasts go at the same time.
  std::erase_if(live_, [toast](const Ref<Node>& live) { return !live.Get() || live.Get() == toast; });
  live_.emplace_back(toast);
  // Starts over from the preferred height, so a reused toast does not keep the detour of its last
  // message.
  toast->SetAnchoredPosition({toast->AnchoredPosition().x, preferredY_});
  PlaceToast(toast);
}

void UIHints::ShowText(const std::string& message) {
  Node* toast = _Instance_Single.Get();
  if (!toast) return;
  toast->SetParent(GetNode());
  toast->SetAsLastSibling();
  toast->SetActive(true);
  // The width has to be set before Track, which places the toast by its size.
  SetToastText(toast, message);
  if (auto* animator = toast->GetComponent<Animator>()) animator->Play("Start", 0);
  Track(toast);
}

void UIHints::Update() {
  UpdateQ();
  // A pop-up asked for with the toast opens a frame later, and others open while it shows.
  for (Node* toast : LiveToasts()) PlaceToast(toast);
}

std::vector<Node*> UIHints::LiveToasts() const {
  std::vector<Node*> toasts;
  for (const Ref<Node>& live : live_)
    if (Node* toast = live.Get(); toast && toast->ActiveInHierarchy()) toasts.push_back(toast);
  return toasts;
}

namespace {

Rect BoundsIn(const Node& space, const Node& node) {
  // Inside-out start values, so that the first corner sets both ends. Taking every corner gives
  // the upright box round a rotated node too.
  Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (glm::vec2 corner : node.WorldCorners()) {
    glm::vec2 p = space.WorldToLocal(corner);
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

Rect Intersect(const Rect& a, const Rect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

float Area(const Rect& r) {
  glm::vec2 size = r.Size();
  // Both sides are tested because Intersect gives min above max for rects that do not meet, and
  // two negative sides would multiply to a positive area.
  return size.x > 0 && size.y > 0 ? size.x * size.y : 0;
}

// What covering a node whole costs: a widget that takes a tap the most, a shown text by its size (a heading
// more than a note), anything else nothing.
float ControlWeight(const Node& node) {
  float weight = 0;
  for (const auto& component : node.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (dynamic_cast<IPointerClickHandler*>(component.get())) weight = std::max(weight, 4.f);
    // Size 48 weighs 2; sizes under 12 count as 12 and weigh 0.5.
    if (auto* text = dynamic_cast<Text*>(component.get());
        text && !text->Shown().empty() && text->color.a > 0.01f)
      weight = std::max(weight, std::max(text->fontSize, 12.f) / 24);
  }
  return weight;
}

void CollectControls(const Node& space, const Node& node, Rect clip, float screenArea,
                     std::vector<UIHints::Control>& out) {
  if (!node.ActiveInHierarchy()) return;
  Rect bounds = Intersect(BoundsIn(space, node), clip);
  // A stretched tap catcher or shade behind a pop-up is no control to keep clear.
  if (float weight = ControlWeight(node); weight > 0 && Area(bounds) > 0 &&
                                          Area(bounds) < screenArea * 0.4f &&
                                          CanvasGroup::EffectiveAlpha(&node) > 0.01f)
    out.push_back({bounds, weight});
  // The mask applies from the children down. Once nothing of the clip is left, the whole branch is
  // skipped.
  if (node.GetComponent<ClipMask>()) clip = bounds;
  if (Area(clip) <= 0) return;
  for (size_t i = 0; i < node.ChildCount(); ++i)
    CollectControls(space, *node.Child(i), clip, screenArea, out);
}

// The open pop-up on top, or none.
Node* TopPop(const UIRoot& root) {
  // Later panels and later children overwrite earlier finds, so the last active child wins.
  Node* top = nullptr;
  for (const Ref<Node>& panel : root.m_PopWindowPanels) {
    Node* layer = panel.Get();
    if (!layer || !layer->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < layer->ChildCount(); ++i)
      if (layer->Child(i)->ActiveInHierarchy()) top = layer->Child(i);
  }
  return top;
}

}  // namespace

std::vector<UIHints::Control> UIHints::Controls() const {
  std::vector<Control> controls;
  UIRoot* root = UIRoot::Instance();
  Node* host = GetNode();
  if (!root || !host) return controls;
  Rect screen = host->LocalRect();
  float area = Area(screen);
  if (Node* pop = TopPop(*root)) {
    CollectControls(*host, *pop, screen, area, controls);
  } else {
    for (const auto* panels : {&root->m_GameViewPanels, &root->m_WindowPanels})
      for (const Ref<Node>& panel : *panels)
        if (Node* layer = panel.Get()) CollectControls(*host, *layer, screen, area, controls);
  }
  return controls;
}

void UIHints::PlaceToast(Node* toast) {
  Node* host = GetNode();
  if (!toast || !host) return;
  // The toast rises a little over its life (its animation moves what it holds): keep that whole path clear.
  constexpr float kBelow = 10, kAbove = 14, kMargin = 4, kStep = 8;
  // The anchored position serves as the toast's centre in the host's local space, so the two must
  // share an origin and the toast needs a centred pivot.
  glm::vec2 half = toast->Size() * 0.5f;
  Rect screen = host->LocalRect();
  float x = toast->AnchoredPosition().x;
  std::vector<Control> avoid = Controls();
  for (Node* other : LiveToasts()) {
    if (other == toast) break;  // the older toasts keep their places, the newer ones go round them
    // Weight 8 is twice that of a tap widget, so hiding another toast is the worse choice.
    avoid.push_back({BoundsIn(*host, *other), 8});
  }
  // The share of each control covered, by its weight; a control grazed by the margin alone costs little.
  auto cost = [&](float y) {
    Rect path{{x - half.x - kMargin, y - half.y - kBelow - kMargin},
              {x + half.x + kMargin, y + half.y + kAbove + kMargin}};
    // A weight 4 button covered by half adds 2. Because the share counts and not the raw area,
    // small buttons matter as much as large ones.
    float sum = 0;
    for (const Control& control : avoid)
      if (float area = Area(control.rect); area > 0)
        sum += control.weight * Area(Intersect(path, control.rect)) / area;
    return sum;
  };
  float current = toast->AnchoredPosition().y;
  // Nothing is covered, so the toast stays, even at a height it moved to earlier.
  if (cost(current) == 0) return;
  float low = screen.min.y + half.y + kBelow, high = screen.max.y - half.y - kAbove;
  float best = preferredY_, bestCost = cost(preferredY_);
  // Tries 8 up, 8 down, 16 up and so on until a height costs nothing or both ends are passed. The
  // strict comparison below keeps the height nearest preferredY_ on a tie, and the upper one of a
  // pair.
  for (float step = kStep; bestCost > 0 && (preferredY_ + step <= high || preferredY_ - step >= low);
       step += kStep) {
    for (float y : {preferredY_ + step, preferredY_ - step}) {
      if (y > high || y < low) continue;
      if (float c = cost(y); c < bestCost) best = y, bestCost = c;
      if (bestCost == 0) break;
    }
  }
  // Stay put unless the new height is clearly better, so that a toast does not wander between two.
  if (bestCost < cost(current) - 0.05f) toast->SetAnchoredPosition({x, best});
}

void UIHints::UpdateQ() {
  Scene* scene = Scene::Current();
  // Timer goes on falling while the queue is empty, so a hint arriving after a pause need not
  // wait; in a run they come about _PerDelay apart.
  Timer -= scene ? scene->GetTime().delta : 0;
  if (Timer > 0 || _HintInfoQ.empty()) return;
  Timer = _PerDelay;
  // Copied before the erase, which would leave a reference to the front dangling. The entry is
  // used up even if no toast can be made.
  HintInfo info = _HintInfoQ.front();
  _HintInfoQ.erase(_HintInfoQ.begin());
  Node* toast = MakeToast();
  if (!toast) return;
  SetToastText(toast, info._Message);
  if (auto* animator = toast->GetComponent<Animator>()) animator->SetTrigger("Play");
  toast->Destroy(2);
  Track(toast);
}

// ---- ScreenAdaptCtrl ----

void ScreenAdaptCtrl::ScreenAdapt() {
  glm::vec2 pixels = ScreenPixels();
  ScreenAdapt(pixels, DeviceModel(), pixels.y > pixels.x);
}

void ScreenAdaptCtrl::ScreenAdapt(glm::vec2 pixels, const std::string& deviceModel, bool portrait) {
  std::string model = LowerModel(deviceModel);
  spdlog::info("{}", model);
  if (model.rfind("ipad", 0) == 0) {
    IsPad = true;
    spdlog::info("Screen adapt IPad");
  }
  float aspect = pixels.x / pixels.y;
  ScreenAspect = aspect;
  if (UIRoot::kReferenceWidth / UIRoot::kReferenceHeight > aspect) {
    FullScreenScale = {1, 1, 1};
    FullScreenSize = {UIRoot::kReferenceWidth, UIRoot::kReferenceHeight, 0};
  } else {
    float s = pixels.x / ((pixels.y / UIRoot::kReferenceHeight) * UIRoot::kReferenceWidth);
    FullScreenScale = {s, s, 1};
    FullScreenSize = {UIRoot::kReferenceWidth * s, UIRoot::kReferenceHeight * s, 0};
  }
  // The ratio of long side to short decides IsPad here and overrides the model test above:
  // 2048x1536 gives 1.33 and is a pad, 1920x1080 gives 1.78 and is not. The portrait flag says
  // which side is divided by which.
  IsPad = portrait ? pixels.y / pixels.x <= 1.7f : pixels.x / pixels.y <= 1.7f;
  spdlog::info("适配 is ipad {}", IsPad);
}

}  // namespace chalk
