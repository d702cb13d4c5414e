/*
 * Runs the on-screen side of the guide's steps. A step is listed while enabled, and FindGroup
 * picks a group from that list in step order. Starting a step lifts its preset nodes to the mask's
 * layer and, for a clickable step, points the hand at the target and listens for the button. Each
 * lift records the node's former state, from which leaving or destroying the step restores it. The
 * mask fades in and out with one tween at a time.
 */
#include "progression/guide/BaseGuidePoint.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/canvas/CanvasParts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "ui/root/UIRoot.h"
#include "ui/widgets/UIButton.h"

namespace chalk::GuideSystem {

REGISTER_COMPONENT(GuidePoint);
REGISTER_COMPONENT(GuideMask);

namespace {
// One list shared by all steps, created on first use and so independent of the order in which
// files initialise their statics. It holds plain addresses, which is why disabling, destroying and
// the destructor each erase the step; erasing an absent one does nothing.
std::vector<BaseGuidePoint*>& EnabledPoints() {
  static std::vector<BaseGuidePoint*> points;
  return points;
}
}  // namespace

// ---- the steps ----

BaseGuidePoint::~BaseGuidePoint() { std::erase(EnabledPoints(), this); }

const std::vector<BaseGuidePoint*>& BaseGuidePoint::_EnableGuidePoints() { return EnabledPoints(); }

std::vector<BaseGuidePoint*> BaseGuidePoint::FindGroup(GuideGroupID ID) {
  std::vector<BaseGuidePoint*> group;
  for (BaseGuidePoint* point : EnabledPoints())
    if (point->_guideGroupID == ID) group.push_back(point);
  // Stable, so steps with equal order keep the order in which they were enabled.
  std::stable_sort(group.begin(), group.end(),
                   [](const BaseGuidePoint* a, const BaseGuidePoint* b) { return a->_order < b->_order; });
  return group;
}

void BaseGuidePoint::OnEnable() {
  auto& points = EnabledPoints();
  if (std::find(points.begin(), points.end(), this) == points.end()) points.push_back(this);
}

void BaseGuidePoint::OnDisable() { std::erase(EnabledPoints(), this); }

void BaseGuidePoint::OnDestroy() {
  std::erase(EnabledPoints(), this);
  // Puts the nodes back when a step is destroyed while running; the leave event is not raised on
  // this path.
  SetHighLightAllOff();
}

void BaseGuidePoint::OnStartGuide() {
  SetHighLightAllOn();
  GuideManager::Instance().SetPassGuideButtonVisible(_showSkip);
  _OnStartGuide.Invoke();
}

void BaseGuidePoint::OnLeaveForNextGuide() {
  SetHighLightAllOff();
  _OnLeaveForNextGuide.Invoke();
}

void BaseGuidePoint::Next() { GuideManager::Instance().Next(); }

void BaseGuidePoint::AddHightLightToPreset(Node* node) {
  for (const Ref<Node>& each : hightLightWhenGuide)
    if (each.Get() == node) return;
  hightLightWhenGuide.emplace_back(node);
}

void BaseGuidePoint::SetHighLightAllOn() {
  // Walks a copy because activating a node can run other code, which may add to
  // hightLightWhenGuide.
  for (const Ref<Node>& node : std::vector<Ref<Node>>(hightLightWhenGuide)) SetHighLightOn(node.Get());
}

void BaseGuidePoint::SetHighLightOn(Node* node) {
  // The count before this node is added serves as its offset: above a base of 510 the first node
  // gets 510 and the third 512.
  const int lifted = static_cast<int>(_HightLightDic.size());
  if (!node) {
    spdlog::error("发现引导高亮节点为空值，请检查");
    return;
  }
  // Lighting a node twice would record the lifted state as the former one, and the original order
  // and hit test would be lost.
  if (_HightLightDic.count(node)) return;
  GuideHightlight light;
  // Must be read before SetActive(true) below, or a node that was hidden would stay visible after
  // the step.
  light._IsActivePrev = node->ActiveSelf();
  light._Node = node;
  node->SetActive(true);
  BaseGuideMask* mask = GuideManager::Instance().Mask();
  const int base = mask ? mask->_HightLightOrderLayer : 510;
  DrawOrder* layer = node->GetComponent<DrawOrder>();
  // A node with its own DrawOrder has its values saved and borrowed; otherwise one is added and
  // marked, so that SetHighLightOff removes it instead of restoring it.
  if (layer) {
    light._prevOrder = layer->order;
    light._prevHitTest = layer->hitTest;
  } else {
    layer = node->AddComponent<DrawOrder>();
    light._canvasAdded = true;
  }
  // Later elements of the step lie above the earlier ones.
  layer->order = base + lifted;
  layer->hitTest = _hightLightInteractable;
  light._raycaster = _hightLightInteractable;
  light._canvas = layer;
  _HightLightDic.emplace(node, std::move(light));
  _HightLightOrder.push_back(node);
}

void BaseGuidePoint::SetHighLightOff(Node* node) {
  auto found = _HightLightDic.find(node);
  if (found == _HightLightDic.end()) return;
  // The record leaves the map before the node is touched, so a nested call caused by SetActive
  // finds nothing to undo. The raw pointer serves just as a key; the node is reached through
  // light._Node, which is empty if the node has gone.
  GuideHightlight light = std::move(found->second);
  _HightLightDic.erase(found);
  std::erase(_HightLightOrder, node);
  if (Node* lit = light._Node.Get()) lit->SetActive(light._IsActivePrev);
  if (DrawOrder* layer = light._canvas.Get()) {
    if (light._canvasAdded) {
      // Gone from the drawing at once; the component itself goes at the frame's end.
      layer->SetEnabled(false);
      layer->Destroy();
    } else {
      layer->order = light._prevOrder;
      layer->hitTest = light._prevHitTest;
    }
  }
}

void BaseGuidePoint::SetHighLightAllOff() {
  // A copy is needed because SetHighLightOff erases from _HightLightOrder.
  for (Node* node : std::vector<Node*>(_HightLightOrder)) SetHighLightOff(node);
  _HightLightDic.clear();
  _HightLightOrder.clear();
}

// ---- the clickable step ----

void GuidePoint::SetGuide(GuideGroupID guideID, int32_t order, UIButton* button, Node* rect) {
  // Fills in the first enabled step with this group and order; if none is enabled, the call has no
  // effect.
  for (BaseGuidePoint* point : _EnableGuidePoints()) {
    auto* guide = dynamic_cast<GuidePoint*>(point);
    if (guide && guide->_guideGroupID == guideID && guide->_order == order) {
      guide->SetGuide(button, rect);
      return;
    }
  }
}

void GuidePoint::SetGuide(UIButton* button, Node* rect) {
  if (rect) AddHightLightToPreset(rect);
  // OnStartGuide attaches the click listener to the button set at that moment, so the target has
  // to be in place before the step starts.
  clickRange = button;
}

void GuidePoint::Start() {
  if (autoCheckGuide) GuideManager::Instance().StartGuide(_guideGroupID);
}

namespace {
// The middle of the node's rectangle, whatever its pivot.
glm::vec2 WorldCentre(const Node* node) { return node->LocalToWorld(node->LocalRect().Center()); }
}  // namespace

HandAim GuidePoint::PointingAt(const Node* node) {
  Rect rect = node->LocalRect();
  // Canvas pixels: half the hand's width, less a little so that its tip overlaps the edge.
  constexpr float kHandHalf = 30, kHandWidth = 72;
  float middle = (rect.min.y + rect.max.y) * 0.5f;
  glm::vec2 left = node->LocalToWorld({rect.min.x - kHandHalf, middle});
  UIRoot* root = UIRoot::Instance();
  Node* screen = root ? root->GetNode() : nullptr;
  if (!screen) return {left, false};
  // Tests whether the hand would fit on the left. If the screen starts at -540 and nothing is
  // scaled, a target edge at -400 puts the hand's centre at -430 and its left side at -466, which
  // fits; an edge at -500 gives -566, so the hand moves to the right.
  float handLeft = screen->WorldToLocal(left).x - kHandWidth * 0.5f;
  if (handLeft >= screen->LocalRect().min.x) return {left, false};
  return {node->LocalToWorld({rect.max.x + kHandHalf, middle}), true};
}

// An explicit hand position wins, then the edge of the button, then the centre of the step's own
// node.
HandAim GuidePoint::HandPosition() const {
  if (Node* at = handtipPos.Get()) return {WorldCentre(at), false};
  if (UIButton* button = clickRange.Get()) return PointingAt(button->GetNode());
  return {WorldCentre(GetNode()), false};
}

void GuidePoint::OnStartGuide() {
  BaseGuidePoint::OnStartGuide();
  if (UIRoot* root = UIRoot::Instance()) {
    HandAim aim = HandPosition();
    root->ShowHandTipClick(aim.position, 0, aim.fromRight);
  }
  if (UIButton* button = clickRange.Get()) {
    button->onClick.Add(Event<>::Listener(this, &GuidePoint::OnClick));
    StartRoutine(this, WatchClickRange());
  }
  if (onStart) onStart();
}

Routine GuidePoint::WatchClickRange() {
  missingFor_ = 0;
  while (missingFor_ < kMissingTargetSeconds) {
    co_await NextFrame();
    // Fetched anew each frame, as the button may be destroyed or replaced by SetGuide while the
    // routine waits.
    UIButton* button = clickRange.Get();
    bool shown = button && button->GetNode()->ActiveInHierarchy();
    Scene* scene = Scene::Current();
    // One visible frame resets the count, so only an unbroken absence ends the step. Unscaled time
    // keeps it counting when game time is slowed or stopped.
    missingFor_ = shown ? 0 : missingFor_ + (scene ? scene->GetTime().unscaled_delta : 0);
  }
  spdlog::info("guide step {} of {} ends: its button is not on screen", _order, EnumName(_guideGroupID));
  Next();
}

void GuidePoint::OnLeaveForNextGuide() {
  BaseGuidePoint::OnLeaveForNextGuide();
  spdlog::info("finish guide step");
  if (UIRoot* root = UIRoot::Instance()) root->HideHandTip();
  if (UIButton* button = clickRange.Get())
    button->onClick.Remove(Event<>::Listener(this, &GuidePoint::OnClick));
  // Runs last, when the highlights, the hand and the click listener have already been removed.
  if (onComplete) onComplete();
}

// ---- the mask ----

void BaseGuideMask::Awake() {
  if (UIButton* button = passGuide.Get())
    button->onClick.Add(Event<>::Listener::Lambda([] { GuideManager::Instance().PassGuide(); }));
}

void GuideMask::ToggleEnable(bool visible) {
  isMaskVisible = visible;
  Image* image = mask.Get();
  // A new fade ends the one still running, so that an old completion cannot clear the flag of this one.
  if (fade_) fade_.Kill();
  if (image) {
    // Takes effect at once, not at the end of the fade: a mask fading out no longer catches
    // clicks.
    image->raycastTarget = visible;
    Color clear{0, 0, 0, 0};
    image->SetColor(visible ? clear : maskColor);
    isFading = true;
    // The callbacks hold references they can test, since the mask or its image may be gone when
    // the tween calls them.
    Ref<GuideMask> self = this;
    Ref<Image> target = image;
    fade_ = tweens::To(Delegate<Color()>::Lambda([target] {
                         return target ? target->GetColor() : Color{0, 0, 0, 0};
                       }),
                       Delegate<void(Color)>::Lambda([target](Color c) {
                         if (target) target->SetColor(c);
                       }),
                       visible ? maskColor : clear, fadeDuration);
    fade_.SetTarget(image)
        .OnComplete([self] {
          if (self) self->isFading = false;
        })
        .OnKill(Tween::Callback::Lambda([self] {
          if (self) self->isFading = false;
        }));
  } else {
    isFading = false;
  }
  // Showing and hiding the mask both turn the skip button off.
  if (Node* button = passGuide ? passGuide->GetNode() : nullptr) button->SetActive(false);
}

void GuideMask::OnDestroy() {
  if (fade_) fade_.Kill();
}

}  // namespace chalk::GuideSystem
