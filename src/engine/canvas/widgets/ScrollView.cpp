/*
 * Moves a content node under a clipped viewport by drag, wheel and coasting, and brings it back to
 * the view's edges unless movement is unrestricted. The drag and wheel handlers set the content
 * position at once, while Update springs it back, lets it coast and measures the drag's speed.
 * They share CalculateOffset, which tells how far the content must move to cover the view again.
 * onValueChanged is raised in Update by comparing positions between updates, so moves made by a
 * handler or by SetNormalizedPosition are reported there.
 */
#include "engine/canvas/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/CanvasParts.h"
#include "engine/core/Scene.h"

namespace chalk {

REGISTER_COMPONENT(ScrollView);

namespace {
// How far a drag past the edge shows: less and less the further it goes, never more than the view.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0) return 0;
  // A pull of 100 past the edge of a 200 view shows as about 43.
  return (1 - 1 / (std::abs(over) * 0.55f / view_size + 1)) * view_size * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped approach to the target within about `smooth_time` seconds.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2 / smooth_time;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target; stopping there prevents a swing to the other
  // side.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}
}  // namespace

void ScrollView::Awake() {
  Node* view = Viewport();
  if (!view->GetComponent<ClipMask>()) view->AddComponent<ClipMask>();
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

Rect ScrollView::ViewBounds() const { return Viewport()->LocalRect(); }

Rect ScrollView::ContentBounds() const {
  Node* moved = content.Get();
  Node* view = Viewport();
  if (!moved) return ViewBounds();
  // Built from world corners, so the content's scale and rotation count. Content smaller than the
  // view is then padded to the view's size, shared out by its pivot: 100 high in a 300 view with
  // pivot y 1, all 200 go below, which holds it at the top.
  Rect bounds{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (glm::vec2 corner : moved->WorldCorners()) {
    glm::vec2 p = view->WorldToLocal(corner);
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  glm::vec2 excess = ViewBounds().Size() - bounds.Size();
  glm::vec2 pivot = moved->Pivot();
  for (int axis = 0; axis < 2; ++axis)
    if (excess[axis] > 0) {
      bounds.min[axis] -= excess[axis] * pivot[axis];
      bounds.max[axis] += excess[axis] * (1 - pivot[axis]);
    }
  return bounds;
}

// The correction needed once the content has moved by `delta`. For a view from 0 to 100 and
// content from 0 to 250, a delta of 30 opens a gap on the left and gives -30. The 0.001 margins
// absorb rounding.
glm::vec2 ScrollView::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0, 0};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Rect view = ViewBounds();
  Rect bounds = ContentBounds();
  bounds.min += delta;
  bounds.max += delta;
  if (horizontal) {
    float min_offset = view.min.x - bounds.min.x, max_offset = view.max.x - bounds.max.x;
    if (min_offset < -0.001f)
      offset.x = min_offset;
    else if (max_offset > 0.001f)
      offset.x = max_offset;
  }
  if (vertical) {
    float min_offset = view.min.y - bounds.min.y, max_offset = view.max.y - bounds.max.y;
    if (max_offset > 0.001f)
      offset.y = max_offset;
    else if (min_offset < -0.001f)
      offset.y = min_offset;
  }
  return offset;
}

void ScrollView::SetContentPosition(glm::vec2 position) {
  Node* moved = content.Get();
  if (!moved) return;
  glm::vec2 now = moved->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  moved->SetAnchoredPosition(position);
}

// 0 when the left or bottom edges meet, 1 when the right or top ones do. Content 400 high in a 100
// view with 150 hidden below gives 150 / 300 = 0.5. With nothing hidden there is no ratio, so the
// answer is 0 or 1.
glm::vec2 ScrollView::NormalizedPosition() const {
  Rect view = ViewBounds(), bounds = ContentBounds();
  glm::vec2 result{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = bounds.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.001f)
      result[axis] = view.min[axis] > bounds.min[axis] + 0.001f ? 1.0f : 0.0f;
    else
      result[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
  }
  return result;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
  Node* moved = content.Get();
  if (!moved) return;
  Rect view = ViewBounds(), bounds = ContentBounds();
  glm::vec2 at = moved->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = bounds.Size()[axis] - view.Size()[axis];
    float min_position = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * hidden;
    at[axis] += min_position - bounds.min[axis];
  }
  SetContentPosition(at);
  // Otherwise leftover speed would carry the content off the position just set.
  velocity_ = {0, 0};
}

void ScrollView::OnPointerDown(PointerEvent&) { velocity_ = {0, 0}; }

void ScrollView::OnBeginDrag(PointerEvent& event) {
  if (!IsActiveAndEnabled() || !content) return;
  dragging_ = true;
  velocity_ = {0, 0};
  pointer_start_ = Viewport()->WorldToLocal(event.world);
  content_start_ = content->AnchoredPosition();
}

void ScrollView::OnDrag(PointerEvent& event) {
  if (!dragging_ || !IsActiveAndEnabled() || !content) return;
  // Worked out from where the drag began, not from the last event, so the rubber effect does not
  // build up on itself.
  glm::vec2 position = content_start_ + (Viewport()->WorldToLocal(event.world) - pointer_start_);
  glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    // The offset has already put the content back at the edge; this lets it out again by the
    // shortened distance. Clamped movement stays at the edge.
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
  }
  SetContentPosition(position);
}

// The speed is kept, so Update can let the content coast on.
void ScrollView::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollView::OnScroll(PointerEvent& event) {
  if (!IsActiveAndEnabled() || !content) return;
  velocity_ = {0, 0};
  glm::vec2 position = content->AnchoredPosition();
  // Wheel up shows what is above (or to the left).
  if (vertical)
    position.y -= event.scroll * scrollSensitivity;
  else if (horizontal)
    position.x += event.scroll * scrollSensitivity;
  // Elastic content stops at the edge here too; the wheel does not stretch it.
  if (movementType != MovementType::Unrestricted)
    position += CalculateOffset(position - content->AnchoredPosition());
  SetContentPosition(position);
  scrolling_ = true;
}

void ScrollView::Update() {
  Node* moved = content.Get();
  if (!moved) return;
  float dt = Scene::Current() ? Scene::Current()->GetTime().unscaled_delta : 0.0f;
  // Also protects the division by dt below.
  if (dt <= 0) return;
  glm::vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
    glm::vec2 position = moved->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        float smooth = scrolling_ ? elasticity * 3 : elasticity;
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smooth, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.1, a
        // speed of 1000 falls to 100.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - moved->AnchoredPosition());
    SetContentPosition(position);
  }
  glm::vec2 now = moved->AnchoredPosition();
  if (dragging_ && inertia && has_previous_) {
    glm::vec2 measured = (now - previous_) / dt;
    // Smooths the measured speed: with dt 0.02 it closes 20% of the gap, so a jump from 0 to 500
    // first gives 100. Must run before previous_ is overwritten.
    velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10);
  }
  // Cleared after the spring has read it, so the slower return after a wheel step lasts one
  // update.
  scrolling_ = false;
  if (!has_previous_ || now != previous_) {
    // The first update just records the position; there is no earlier one to report a change from.
    bool first = !has_previous_;
    previous_ = now;
    has_previous_ = true;
    if (!first) onValueChanged.Invoke(NormalizedPosition());
  }
}

}  // namespace chalk
