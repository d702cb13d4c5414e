#pragma once
// A content node moved inside a clipping viewport by dragging (with inertia and elastic edges) and by the
// wheel. The content must be a direct child of the viewport, unscaled: its anchored position is the scroll
// offset. The normalised position is 0 at the left and bottom, 1 at the right and top.
//
// Buttons inside it keep working: a press that turns into a drag goes to the scroll view (the event system
// hands drags to the nearest parent that can take them), and the button lets go without a click.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Enum.h"
#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"

namespace chalk {

CHALK_ENUM(MovementType, Unrestricted, Elastic, Clamped);

class ScrollView : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<Node> content;
  Ref<Node> viewport;  // default: this node; it gets a ClipMask when it has none
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the content takes to come back inside
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  float scrollSensitivity = 40;     // canvas pixels per wheel step
  FIELDS(content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
         scrollSensitivity)

  // Normalised position, on every change of the content's position.
  Event<glm::vec2> onValueChanged;

  glm::vec2 NormalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {0, 0}; }

  // The viewport's rectangle and the content's bounds in the viewport's space (content smaller than the
  // view counts as the view's size, around its pivot).
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  Node* Viewport() const { return viewport ? viewport.Get() : GetNode(); }
  // Moves the content (its anchored position) along the enabled axes.
  void SetContentPosition(glm::vec2 position);

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 private:
  // How far the content must move to be back inside, were it moved by `delta` first.
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  bool dragging_ = false;
  bool scrolling_ = false;
  glm::vec2 velocity_{0, 0};
  glm::vec2 pointer_start_{0, 0};
  glm::vec2 content_start_{0, 0};
  glm::vec2 previous_{0, 0};
  bool has_previous_ = false;
};

}  // namespace chalk
