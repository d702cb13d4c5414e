#pragma once
// Base of the widgets a player presses: whether it may be used now, and how its target image shows the
// states normal, highlighted (pointer over it), pressed and disabled, by a colour tint or by swapping
// sprites. A widget is usable when its own flag is set and every CanvasGroup above it is interactable.
//
// Button adds a click event and a small squash while pressed that springs back on release. A drag that
// starts on a button inside a scroll view goes to the scroll view; the button then lets go without a click.

#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Enum.h"
#include "engine/input/EventSystem.h"

namespace chalk {

CHALK_ENUM(Transition, None, ColorTint, SpriteSwap);

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  // seconds of real time
  FIELDS(normal, highlighted, pressed, disabled, fadeDuration)
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { kNormal, kHighlighted, kPressed, kDisabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // default: the graphic on this node
  ColorBlock colors;
  // Sprite swap: sprites for the states other than normal; an empty name keeps the normal sprite.
  std::string highlightedSprite, pressedSprite, disabledSprite;
  FIELDS(interactable, transition, targetGraphic, colors, highlightedSprite, pressedSprite, disabledSprite)

  // The own flag and every CanvasGroup above.
  bool IsInteractable() const;
  void SetInteractable(bool value);
  State CurrentState() const;
  // Pressed and the pointer still over it.
  bool IsPressed() const;

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnFieldsLoaded() override;

 protected:
  float UnscaledDelta() const;

 private:
  void ApplyState(bool instant);
  Graphic* Target() const;

  bool pressed_ = false;
  bool hovered_ = false;
  State shown_ = State::kNormal;
  bool shown_valid_ = false;
  Color tint_from_ = Color::White(), tint_to_ = Color::White();
  float fade_ = 1;  // 0..1 through the current fade
  std::string normal_sprite_;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  bool squash = true;
  float pressedScale = 0.92f;
  FIELDS_WITH_BASE(Selectable, squash, pressedScale)

  Event<> onClick;

  // Clicks as the player would (nothing when the button cannot be used).
  void Click();
  void OnPointerClick(PointerEvent& event) override;
  void Update() override;
  void OnDisable() override;

 private:
  float factor_ = 1, velocity_ = 0;
  glm::vec2 rest_scale_{1, 1};
};

}  // namespace chalk
