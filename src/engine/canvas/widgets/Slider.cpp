/*
 * Turns a pointer position into a value and the value into anchors. A press or drag is measured
 * inside the parent of the handle or fill, becomes a share from 0 to 1, and goes through Set,
 * which clamps it, moves the visuals and then tells the listeners. Loading and enabling refresh
 * the visuals without an event.
 */
#include "engine/canvas/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace chalk {

REGISTER_COMPONENT(Slider);

int Slider::Axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::nearbyint(v);  // half to even
  return v;
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero below. Limits in falling order work: from 10 to 0, a value
  // of 2.5 gives -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  // Compared after clamping, so dragging on past an end, or within one whole-number step, raises
  // no further events.
  if (v == value) return;
  value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value);
}

void Slider::OnFieldsLoaded() {
  Selectable::OnFieldsLoaded();
  value = Clamp(value);
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  int axis = Axis();
  if (Node* fill = fillRect.Get()) {
    glm::vec2 lo{0, 0}, hi{1, 1};
    // At 0.25 the fill covers 0 to 0.25 of its parent, or 0.75 to 1 when reversed.
    if (Reversed())
      lo[axis] = 1 - t;
    else
      hi[axis] = t;
    fill->SetAnchors(lo, hi);
  }
  if (Node* handle = handleRect.Get()) {
    glm::vec2 lo{0, 0}, hi{1, 1};
    lo[axis] = hi[axis] = Reversed() ? 1 - t : t;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  Node* handle = handleRect.Get();
  // Cleared on each usable press, or the grip from an earlier handle drag would shift a jump to
  // the pressed point.
  offset_ = {0, 0};
  if (handle && handle->ActiveInHierarchy() &&
      handle->LocalRect().Contains(handle->WorldToLocal(event.world))) {
    // Taken by the handle: keep the point where it was held.
    offset_ = handle->WorldToLocal(event.world) - handle->LocalRect().Center();
    return;
  }
  UpdateDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(event);
}

void Slider::OnEndDrag(PointerEvent& event) { Selectable::OnPointerUp(event); }

void Slider::UpdateDrag(const PointerEvent& event) {
  Node* area = handleRect ? handleRect->Parent() : fillRect ? fillRect->Parent() : nullptr;
  if (!area) area = GetNode();
  Rect rect = area->LocalRect();
  int axis = Axis();
  float length = rect.Size()[axis];
  if (length <= 0) return;
  // Taking off the grip offset keeps the handle from jumping to centre itself under the pointer.
  // In an area from -100 to 100, a local 50 gives 0.75, or 0.25 when reversed.
  glm::vec2 local = area->WorldToLocal(event.world) - offset_;
  float t = std::clamp((local[axis] - rect.min[axis]) / length, 0.0f, 1.0f);
  if (Reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

}  // namespace chalk
