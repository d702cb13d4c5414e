/*
 * Turns pointer input into tweened button feedback and events, and drives toggles, a frame
 * animation and text underlines. A button builds its tweens once in Awake from the resting scale
 * and angle recorded just before, and TryPlay then holds an event back until its tween completes,
 * or fires it at once when there is no tween. A toggle listens to the onClick of the button on its
 * own node and either flips itself or lets its group decide. The frame animation counts time in
 * Update, while the underline notes the shown text in Update and rebuilds in LateUpdate.
 */
#include "ui/widgets/UIButton.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/text/TextLayout.h"
#include "ui/sound/SoundManager.h"

namespace chalk {

REGISTER_COMPONENT(UIButton);
REGISTER_COMPONENT(UIToggle);
REGISTER_COMPONENT(UIToggleGroup);
REGISTER_COMPONENT(UIDrag);
REGISTER_COMPONENT(UIFrame);
REGISTER_COMPONENT(UnderLineImage);

// ---- UIButton ----

Node* UIButton::Target() const {
  Node* node = tweenNode.Get();
  return node ? node : GetNode();
}

void UIButton::Awake() {
  Selectable::Awake();
  Node* target = Target();
  // The resting pose has to be read before BuildTweens, which bakes it into the tweens' end
  // values.
  scaleBase = glm::vec3(target->LocalScale(), 1);
  // Brings the angle into 0 to 360: a rotation of -30 stays -30 after fmod and is stored as 330.
  float angle = std::fmod(target->LocalRotation(), 360.f);
  angleBase = angle < 0 ? angle + 360.f : angle;
  BuildTweens();
  PlayStandby();
}

void UIButton::BuildTweens() {
  if (m_hasInited) return;
  m_hasInited = true;
  Node* target = Target();
  glm::vec2 base(scaleBase.x, scaleBase.y);
  auto keep = [target](Tween tween) {
    // The tweens are replayed many times, so they must survive their own completion; OnDestroy
    // kills them instead.
    tween.SetAutoKill(false).SetTarget(target);
    tween.Pause();
    return tween;
  };
  if (uiClickTweenType == UIClickTweenType::PressShrink) {
    m_Tween_OnDown = keep(tweens::ScaleTo(target, base * 0.95f, pressShrinkTime));
    m_Tween_OnUp = keep(tweens::ScaleTo(target, base, pressShrinkTime));
    // Stand-by pauses while the button is held down.
    Ref<UIButton> self = this;
    m_Tween_OnDown.OnPlay([self] {
      if (UIButton* button = self.Get()) button->m_Tween_Standby.Pause();
    });
  } else if (uiClickTweenType == UIClickTweenType::ScalePingpong) {
    // Two yoyo legs of a relative 5% step: a scale of 1 goes to 1.05 and back to 1, in twice
    // scaleTime.
    m_Tween_Click =
        keep(tweens::ScaleTo(target, base * 0.05f, scaleTime).SetRelative().SetLoops(2, LoopType::Yoyo));
  }
  if (standbyEffect == UIStandby::Breath) {
    m_Tween_Standby =
        keep(tweens::ScaleTo(target, base * 1.1f, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo));
  } else if (standbyEffect == UIStandby::ShakeRotate) {
    // One cycle lasts 2.5 s: 0.05 out to 30, eight legs of 0.05 between 30 and -30, 0.05 back to
    // the resting angle, then a 2 s rest. The even number of legs ends at 30 again.
    m_Tween_Standby = keep(tweens::Sequence()
                               .Append(tweens::RotateTo(target, 30, 0.05f))
                               .Append(tweens::RotateTo(target, -30, 0.05f).SetLoops(8, LoopType::Yoyo))
                               .Append(tweens::RotateTo(target, angleBase, 0.05f))
                               .AppendInterval(2)
                               .SetLoops(-1));
  }
  if (appearEffect == UIAppear::Expand)
    m_Tween_Appear = keep(tweens::ScaleTo(target, base, 0.5f).SetEase(Ease::OutBack));
}

void UIButton::PlayStandby() {
  if (m_Tween_Standby && !m_Tween_Standby.IsPlaying()) m_Tween_Standby.Play();
}

void UIButton::TryPlay(Tween& tween, Event<>& event, const std::function<void()>& after) {
  // Without a tween for this gesture the event fires synchronously. With PressShrink, for example,
  // m_Tween_Click stays empty, so onClick goes out at once.
  if (!tween) {
    event.Invoke();
    if (after) after();
    return;
  }
  // A call made while the tween still runs is dropped together with its event, so a quick second
  // click on a ping-pong button reports nothing.
  if (tween.IsPlaying()) return;
  // The event is a member of the button, so its raw pointer may be used only after the weak
  // reference shows that the button still exists.
  Ref<UIButton> self = this;
  Event<>* fired = &event;
  tween.OnComplete([self, fired, after] {
    if (!self) return;
    fired->Invoke();
    if (after) after();
  });
  tween.Restart();
}

void UIButton::OnEnable() {
  Selectable::OnEnable();
  if (!m_Tween_Appear) return;
  // The target starts from nothing and grows to its resting scale; stand-by is asked for again
  // once that growth is complete.
  Target()->SetLocalScale(0.0f);
  Ref<UIButton> self = this;
  m_Tween_Appear.OnComplete([self] {
    if (UIButton* button = self.Get()) button->PlayStandby();
  });
  m_Tween_Appear.Restart();
}

void UIButton::OnDestroy() {
  for (Tween* tween : {&m_Tween_Click, &m_Tween_OnDown, &m_Tween_OnUp, &m_Tween_Standby, &m_Tween_Appear})
    tween->Kill();
}

void UIButton::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  TryPlay(m_Tween_OnDown, onDown);
  // An empty clickSound mutes the press; any other value plays the same click effect.
  if (!clickSound.empty()) SoundManager::Instance().PlayEffect(SoundName::click);
}

void UIButton::OnPointerUp(PointerEvent& event) {
  Selectable::OnPointerUp(event);
  if (!IsInteractable()) return;
  // The grow tween both reports the release and brings stand-by back.
  Ref<UIButton> self = this;
  TryPlay(m_Tween_OnUp, onUp, [self] {
    if (UIButton* button = self.Get()) button->PlayStandby();
  });
}

void UIButton::OnPointerClick(PointerEvent&) { Click(); }

void UIButton::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  TryPlay(m_Tween_Click, onClick);
}

// ---- UIToggle ----

void UIToggle::Awake() {
  _Button = GetNode()->GetComponent<UIButton>();
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &UIToggle::OnSelectToggle));
  if (UIToggleGroup* group = togglGroup.Get()) group->Add(this);
}

void UIToggle::Toggle(bool value) {
  bool old = isOn;
  isOn = value;
  // isOn is already updated when listeners run, and setting the value it already has raises no
  // event and touches no node.
  if (old == value) return;
  onValueChanged.Invoke(value);
  for (auto& node : syncVisible)
    if (Node* n = node.Get()) n->SetActive(value);
  for (auto& node : syncInVisible)
    if (Node* n = node.Get()) n->SetActive(!value);
  if (value)
    onToggleTrue.Invoke();
  else
    onToggleFalse.Invoke();
}

void UIToggle::OnSelectToggle() {
  if (togglGroup)
    ToggleWithGroup();
  else
    Toggle();
}

void UIToggle::ToggleWithGroup() {
  UIToggleGroup* group = togglGroup.Get();
  if (!group) {
    spdlog::info("Please Set a ToggleGroup Component for {}", GetNode()->Name());
    return;
  }
  group->ToggleByGoup(this);
}

void UIToggleGroup::Add(UIToggle* toggle) {
  for (auto& each : toggles)
    if (each.Get() == toggle) {
      spdlog::info("You try to add same toggle in the group");
      return;
    }
  toggles.emplace_back(toggle);
}

void UIToggleGroup::ToggleByGoup(UIToggle* current) {
  bool found = false;
  for (auto& each : toggles) found = found || each.Get() == current;
  // A toggle that was never added to this group changes nothing, neither itself nor the members.
  if (!found) return;
  bool wasOn = current->isOn;
  // Iterates over a copy, because a listener run by Toggle may add a toggle and reallocate the
  // vector.
  auto list = toggles;
  // Every other member is switched off. Pressing the one that is on keeps it on, unless
  // allowSwitchOff is set; then it goes off and the group has none on.
  for (auto& each : list)
    if (UIToggle* toggle = each.Get()) toggle->Toggle(toggle == current && (!allowSwitchOff || !wasOn));
}

// ---- UIFrame ----

void UIFrame::Awake() { image_ = GetNode()->GetComponent<Image>(); }

void UIFrame::OnEnable() {
  curFrameIndex = 0;
  curTime = 0;
  keepLoop = true;
  Show(0);
}

void UIFrame::Update() {
  if (!keepLoop || pause || SpriteList.empty() || perTime == 0) return;
  Scene* scene = Scene::Current();
  curTime += scene ? scene->GetTime().delta : 0;
  // At most one frame advances per update, and the time beyond perTime is discarded when curTime
  // is reset.
  if (curTime <= perTime) return;
  int count = static_cast<int>(SpriteList.size());
  // curFrameIndex holds the frame to show next, so it may stand one past the end. With three
  // sprites, 3 wraps to 0 when looping; otherwise it falls back to 2 and keepLoop ends the
  // animation.
  if (curFrameIndex > count - 1) {
    if (isLoop) {
      curFrameIndex -= count;
    } else {
      curFrameIndex = count - 1;
      keepLoop = false;
    }
  }
  Show(curFrameIndex);
  curTime = 0;
  ++curFrameIndex;
}

void UIFrame::SetFrame(int index) {
  if (SpriteList.empty()) return;
  // Out-of-range requests land on the nearest frame. keepLoop is left alone, so this does not
  // restart an animation that has ended.
  curFrameIndex = std::clamp(index, 0, static_cast<int>(SpriteList.size()) - 1);
  Show(curFrameIndex);
}

void UIFrame::Show(int index) {
  if (index < 0 || index >= static_cast<int>(SpriteList.size())) return;
  // A world sprite has no component of its own here: both kinds show through the node's image.
  if (Image* image = image_.Get()) image->SetSprite(SpriteList[index]);
}

// ---- UnderLineImage ----

void UnderLineImage::Awake() { text_ = GetNode()->GetComponent<Text>(); }

void UnderLineImage::Update() {
  if (Text* text = text_.Get(); text && text->Shown() != textInspected) textInspected = text->Shown();
}

void UnderLineImage::LateUpdate() {
  // Only a change of the shown text triggers a rebuild; a new colour, thickness or offset waits
  // for the next one.
  if (textCatch == textInspected) return;
  textCatch = textInspected;
  Rebuild();
}

void UnderLineImage::Rebuild() {
  Text* text = text_.Get();
  if (!text) return;
  const TextLayout& layout = text->Layout();
  if (layout.lines.empty() || layout.glyphs.empty()) {
    for (auto& line : _Underlines)
      if (Node* node = line.Get()) node->Destroy();
    _Underlines.clear();
    return;
  }
  // The layout is in canvas pixels already, so the canvas scale factor is 1 here.
  const float d = 1;
  size_t lines = layout.lines.size();
  while (_Underlines.size() < lines) {
    Node* line = Node::Create("Underline", GetNode());
    // With both anchors on the parent's pivot, positions count from that pivot and the size delta
    // is the full size of the line.
    glm::vec2 pivot = GetNode()->Pivot();
    line->SetAnchors(pivot, pivot);
    line->AddComponent<Image>();
    _Underlines.emplace_back(line);
  }
  while (_Underlines.size() > lines) {
    if (Node* node = _Underlines.back().Get()) node->Destroy();
    _Underlines.pop_back();
  }
  int glyphCount = static_cast<int>(layout.glyphs.size());
  for (size_t k = 0; k < lines; ++k) {
    const TextLine& line = layout.lines[k];
    // A line's last glyph is the one before the next line's first: with 10 glyphs and lines
    // starting at 0 and 6, the ranges are 0 to 5 and 6 to 9. Clamping keeps an empty line's
    // indices inside the array.
    int first = std::clamp(line.glyph_begin, 0, glyphCount - 1);
    int last =
        k + 1 == lines ? glyphCount - 1 : std::clamp(layout.lines[k + 1].glyph_begin - 1, 0, glyphCount - 1);
    const TextGlyph& a = layout.glyphs[first];
    const TextGlyph& b = layout.glyphs[last];
    float c = k + 1 == lines ? 0 : b.advance / 2;
    float top = line.baseline + line.ascent;
    Node* node = _Underlines[k].Get();
    if (!node) continue;
    node->SetAnchoredPosition({c + d * (a.x0 + b.x0) / 2, d * (top - line.height + UnderLineOffset)});
    // The distance between the left edges of the first and last glyph misses the last glyph
    // itself, so its advance is added: edges at 10 and 90 with an advance of 20 give 100.
    node->SetSizeDelta({b.advance + d * std::fabs(a.x0 - b.x0), LineThick});
    if (auto* image = node->GetComponent<Image>()) image->SetColor(UnderLineColor);
  }
}

void ShowButtonUsable(UIButton* button, bool usable) {
  if (!button) return;
  Node* node = button->GetNode();
  if (auto* image = node->GetComponent<Image>()) image->SetGrey(!usable);
  // The badge is optional: a button without a "Lock" child is only greyed. Interactability is not
  // changed here.
  if (Node* lock = node->Find("Lock")) lock->SetActive(!usable);
}

}  // namespace chalk
