#pragma once
// The game's own widgets, placed and wired on the screen templates: a tweened button with its click sound, a
// toggle with an optional exclusive group, a drag relay, a sprite frame animation and a text underline.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/core/Delegate.h"
#include "engine/core/Enum.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace chalk {

CHALK_ENUM(UIClickTweenType, None = 0, ScalePingpong, PressShrink);
CHALK_ENUM(UIStandby, None = 0, Breath, ShakeRotate);
CHALK_ENUM(UIAppear, None = 0, Expand);

class UIButton : public Selectable, public IPointerClickHandler {
 public:
  UIClickTweenType uiClickTweenType = UIClickTweenType::PressShrink;
  UIStandby standbyEffect = UIStandby::None;
  UIAppear appearEffect = UIAppear::None;
  Ref<Node> tweenNode;
  std::string clickSound = "click";
  float scaleTime = 0.1f;
  float pressShrinkTime = 0.1f;
  FIELDS_WITH_BASE(Selectable, uiClickTweenType, standbyEffect, appearEffect, tweenNode, clickSound,
                   scaleTime, pressShrinkTime)

  glm::vec3 scaleBase{1, 1, 1};
  float angleBase = 0;
  Event<> onClick, onDown, onUp;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerClick(PointerEvent& event) override;
  // A click as the player would make it (nothing when the button cannot be used).
  void Click();

 private:
  Node* Target() const;
  void BuildTweens();
  void TryPlay(Tween& tween, Event<>& event, const std::function<void()>& after = nullptr);
  void PlayStandby();
  Tween m_Tween_Click, m_Tween_OnDown, m_Tween_OnUp, m_Tween_Standby, m_Tween_Appear;
  bool m_hasInited = false;
};

// Shows whether a button can be used now: grey when it cannot, with its child "Lock" (a lock badge) shown
// then, so that the state is not told by colour alone. The button still takes taps, which say why it is shut.
void ShowButtonUsable(UIButton* button, bool usable);

class UIToggle;

class UIToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  FIELDS(allowSwitchOff)
  std::vector<Ref<UIToggle>> toggles;

  void Add(UIToggle* toggle);
  void ToggleByGoup(UIToggle* current);
};

class UIToggle : public Component {
 public:
  bool isOn = false;
  std::vector<Ref<Node>> syncVisible, syncInVisible;
  Ref<UIToggleGroup> togglGroup;
  FIELDS(isOn, syncVisible, syncInVisible, togglGroup)

  Event<bool> onValueChanged;
  Event<> onToggleTrue, onToggleFalse;

  void Awake() override;
  void Start() override { Toggle(isOn); }
  void Toggle(bool value);
  void Toggle() { Toggle(!isOn); }
  void OnSelectToggle();
  void ToggleWithGroup();

 private:
  Ref<UIButton> _Button;
};

class UIDrag : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Event<PointerEvent&> onBeginDrag, onDrag, onDrop, onEndDrag;
  void OnBeginDrag(PointerEvent& event) override { onBeginDrag.Invoke(event); }
  void OnDrag(PointerEvent& event) override { onDrag.Invoke(event); }
  void OnEndDrag(PointerEvent& event) override {
    onDrop.Invoke(event);
    onEndDrag.Invoke(event);
  }
};

CHALK_ENUM(UIFramePlayType, UiImage = 0, WorldSprite);

class UIFrame : public Component {
 public:
  std::vector<std::string> SpriteList;
  UIFramePlayType playType = UIFramePlayType::UiImage;
  float perTime = 0.03f;
  bool isLoop = false;
  FIELDS(SpriteList, playType, perTime, isLoop)

  int curFrameIndex = 0;
  float curTime = 0;
  bool keepLoop = false;
  bool pause = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void SetFrame(int index);
  void SetPause(bool value) { pause = value; }

 private:
  void Show(int index);
  Ref<Image> image_;
};

class UnderLineImage : public Component {
 public:
  Color UnderLineColor{0, 0, 0, 1};
  float LineThick = 5;
  float UnderLineOffset = 0;
  FIELDS(UnderLineColor, LineThick, UnderLineOffset)

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  size_t LineCount() const { return _Underlines.size(); }

 private:
  void Rebuild();
  Ref<Text> text_;
  std::string textInspected, textCatch;
  std::vector<Ref<Node>> _Underlines;
};

}  // namespace chalk
