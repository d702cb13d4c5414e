/*
 * Pointer callbacks only flip the pressed and hovered flags; ApplyState then works out one state
 * from them and from whether the widget may be used, and starts the tint or sprite change for it.
 * Update repeats that check, so a change in a group above shows without a pointer event, and it
 * also moves a running colour fade along. The state last shown is remembered, which makes repeated
 * calls cheap. Button runs a spring on the node's scale on top of the base Update and OnDisable.
 */
#include "engine/canvas/widgets/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Image.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk {

REGISTER_COMPONENT(Selectable);
REGISTER_COMPONENT(Button);

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(GetNode()); }

void Selectable::SetInteractable(bool value) {
  interactable = value;
  // Dropping the press here keeps the widget from showing as pressed if it is enabled again before
  // the pointer is released.
  if (!value) pressed_ = false;
  ApplyState(false);
}

bool Selectable::IsPressed() const { return pressed_ && hovered_ && IsInteractable(); }

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::kDisabled;
  if (IsPressed()) return State::kPressed;
  if (hovered_) return State::kHighlighted;
  return State::kNormal;
}

Graphic* Selectable::Target() const {
  if (Graphic* target = targetGraphic.Get()) return target;
  return GetNode()->GetComponent<Graphic>();
}

float Selectable::UnscaledDelta() const {
  Scene* scene = Scene::Current();
  return scene ? scene->GetTime().unscaled_delta : 0.0f;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetNode()->GetComponent<Graphic>();
}

// Forgetting the shown state makes the next ApplyState run its transition again, so loaded colours
// or sprites appear even when the state is the same.
void Selectable::OnFieldsLoaded() { shown_valid_ = false; }

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  ApplyState(true);
}

void Selectable::OnPointerDown(PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  hovered_ = true;  // a touch has no hover before it
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEvent&) {
  pressed_ = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEvent&) {
  hovered_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEvent&) {
  // The press is kept, so sliding back over the widget before the release shows it pressed again.
  hovered_ = false;
  ApplyState(false);
}

void Selectable::ApplyState(bool instant) {
  State state = CurrentState();
  Graphic* target = Target();
  if (!target) return;
  if (state == shown_ && shown_valid_) return;
  // With nothing shown yet the change counts as coming from normal, which lets the sprite swap
  // below record the image's own sprite first.
  State before = shown_valid_ ? shown_ : State::kNormal;
  shown_ = state;
  shown_valid_ = true;
  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint: {
      Color to = state == State::kNormal        ? colors.normal
                 : state == State::kHighlighted ? colors.highlighted
                 : state == State::kPressed     ? colors.pressed
                                                : colors.disabled;
      // The fade starts from the tint on screen, so a state change in the middle of a fade goes on
      // without a jump.
      tint_from_ = target->GetTint();
      tint_to_ = to;
      fade_ = instant || colors.fadeDuration <= 0 ? 1.0f : 0.0f;
      target->SetTint(fade_ >= 1 ? tint_to_ : tint_from_);
      break;
    }
    case Transition::SpriteSwap: {
      auto* image = dynamic_cast<Image*>(target);
      if (!image) break;
      // Recorded only when leaving normal: going from highlighted to pressed would otherwise store
      // the highlighted sprite as the normal one.
      if (before == State::kNormal) normal_sprite_ = image->sprite;
      const std::string& name = state == State::kHighlighted ? highlightedSprite
                                : state == State::kPressed   ? pressedSprite
                                : state == State::kDisabled  ? disabledSprite
                                                             : normal_sprite_;
      image->SetSprite(name.empty() ? normal_sprite_ : name);
      break;
    }
  }
}

void Selectable::Update() {
  // Groups above may have changed what can be used.
  ApplyState(false);
  if (transition == Transition::ColorTint && fade_ < 1) {
    // With a fade of 0.1 s, a frame of 0.02 s adds 0.2. The lower bound avoids dividing by zero if
    // the duration is set to 0 during a fade.
    fade_ = std::min(1.0f, fade_ + UnscaledDelta() / std::max(colors.fadeDuration, 1e-4f));
    if (Graphic* target = Target()) target->SetTint(Color::Lerp(tint_from_, tint_to_, fade_));
  }
}

// --- Button

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent&) { Click(); }

void Button::OnDisable() {
  Selectable::OnDisable();
  if (factor_ != 1) GetNode()->SetLocalScale(rest_scale_);
  factor_ = 1;
  velocity_ = 0;
}

void Button::Update() {
  Selectable::Update();
  if (!squash) return;
  float target = IsPressed() ? pressedScale : 1.0f;
  bool at_rest = factor_ == 1 && velocity_ == 0;
  if (at_rest && target == 1) return;
  // Taken as the spring leaves rest, so a scale set by other code in the meantime becomes the new
  // base; while the spring moves, the scale is overwritten.
  if (at_rest) rest_scale_ = GetNode()->LocalScale();
  // A stiff, lightly damped spring: it squashes at once and springs back with a small overshoot.
  constexpr float kStiffness = 900, kDamping = 28;
  float dt = UnscaledDelta();
  // Two half steps keep the spring steadier on long frames. Velocity goes first: from rest towards
  // 0.92 at 1/60 s, the first half step gives -0.08 * 900 / 120 = -0.6, and the factor drops to
  // 0.995.
  for (int step = 0; step < 2; ++step) {
    float h = dt * 0.5f;
    velocity_ += ((target - factor_) * kStiffness - velocity_ * kDamping) * h;
    factor_ += velocity_ * h;
  }
  // Snapping to exact values matters because the rest test above compares with exactly 1 and 0.
  if (std::abs(factor_ - target) < 1e-4f && std::abs(velocity_) < 1e-3f) {
    factor_ = target;
    velocity_ = 0;
  }
  GetNode()->SetLocalScale(rest_scale_ * factor_);
}

}  // namespace chalk
