#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill node is
// stretched from the start to the value and the handle node sits at the value, both by their anchors inside
// their parents (the fill area and the handle area). Pressing off the handle jumps there; pressing the
// handle drags it from where it was taken.

#include "engine/canvas/widgets/Selectable.h"
#include "engine/core/Node.h"

namespace chalk {

class Node;

CHALK_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

class Slider : public Selectable, public IDragHandler, public IEndDragHandler {
 public:
  Ref<Node> fillRect;
  Ref<Node> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0, maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  FIELDS_WITH_BASE(Selectable, fillRect, handleRect, direction, minValue, maxValue, value, wholeNumbers)

  Event<float> onValueChanged;

  float Value() const { return value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnFieldsLoaded() override;
  void OnEnable() override;
  void OnRectChanged() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEvent& event);
  int Axis() const;
  bool Reversed() const;
  glm::vec2 offset_{0, 0};
};

}  // namespace chalk
