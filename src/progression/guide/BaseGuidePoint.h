#pragma once
// The pieces a guide group is made of: the steps that the screens carry (a step belongs to its group exactly
// while its node is enabled), the highlights that lift chosen elements above the darkening mask for the
// length of a step, the clickable step with the pointing hand, and the mask with its pass button.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Node.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "progression/guide/GuideManager.h"
#include "ui/widgets/UIButton.h"

namespace chalk {
class DrawOrder;
}  // namespace chalk

namespace chalk::GuideSystem {

class BaseGuidePoint : public Component {
 public:
  GuideGroupID _guideGroupID = GuideGroupID::Null;
  int32_t _order = 0;
  bool _showSkip = false;
  bool _hightLightInteractable = true;
  std::vector<Ref<Node>> hightLightWhenGuide;
  FIELDS(_guideGroupID, _order, _showSkip, _hightLightInteractable, hightLightWhenGuide)

  // Run at the start and at the end of the step.
  Event<> _OnStartGuide, _OnLeaveForNextGuide;

  // One lifted element: the drawing layer given to it, and what to put back afterwards.
  struct GuideHightlight {
    Ref<DrawOrder> _canvas;
    bool _canvasAdded = false;  // false: the node had a layer of its own, changed and then restored
    int _prevOrder = 0;
    bool _prevHitTest = true;
    bool _raycaster = false;  // the layer takes touches above the mask (the step's elements are interactable)
    bool _IsActivePrev = false;
    Ref<Node> _Node;
  };

  ~BaseGuidePoint() override;

  // Every step whose node is enabled now, in the order they were enabled.
  static const std::vector<BaseGuidePoint*>& _EnableGuidePoints();
  // The enabled steps of a group, lowest order first; equal orders keep their enabling order.
  static std::vector<BaseGuidePoint*> FindGroup(GuideGroupID ID);

  virtual void OnStartGuide();
  virtual void OnLeaveForNextGuide();
  void Next();

  void AddHightLightToPreset(Node* node);
  void SetHighLightOn(Node* node);
  void SetHighLightOff(Node* node);
  void SetHighLightAllOn();
  void SetHighLightAllOff();
  size_t HighlightCount() const { return _HightLightDic.size(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  std::map<Node*, GuideHightlight> _HightLightDic;
  std::vector<Node*> _HightLightOrder;  // the map's keys in the order they were lifted
};

// A clickable step: the pointing hand on the target; a click on clickRange ends the step.
// Where the guide's hand stands, and whether it points left from the right of its target.
struct HandAim {
  glm::vec2 position{0, 0};
  bool fromRight = false;
};

class GuidePoint : public BaseGuidePoint {
 public:
  Ref<UIButton> clickRange;
  Ref<Node> handtipPos;
  Ref<Node> showWhenGuide;
  bool autoCheckGuide = false;
  FIELDS_WITH_BASE(BaseGuidePoint, clickRange, handtipPos, showWhenGuide, autoCheckGuide)

  // Set by other features' code.
  std::function<void()> onStart, onComplete;

  // Hooks the first active step of that group and order to a button and an element found by code.
  static void SetGuide(GuideGroupID guideID, int32_t order, UIButton* button, Node* rect);
  void SetGuide(UIButton* button, Node* rect);
  void OnClick() { Next(); }

  void OnStartGuide() override;
  void OnLeaveForNextGuide() override;
  void Start() override;
  // Where the hand goes: handtipPos's middle, else just left of the click range (the hand points right, so
  // its tip touches the button and the label stays readable), else the step itself.
  virtual HandAim HandPosition() const;
  // Just left of the node's rectangle, at half its height; just right of it, pointing left, when the hand
  // would stick out of the screen's left edge there.
  static HandAim PointingAt(const Node* node);
  // A click range that stays off screen this long ends its step, so that a screen in an unforeseen state
  // cannot hold the player under the mask.
  static constexpr float kMissingTargetSeconds = 3;

 protected:
  virtual void OnCreate() {}
  void Awake() override { OnCreate(); }

 private:
  Routine WatchClickRange();
  float missingFor_ = 0;
};

class BaseGuideMask : public Component {
 public:
  Ref<UIButton> passGuide;
  int32_t _HightLightOrderLayer = 510;
  FIELDS(passGuide, _HightLightOrderLayer)

  bool isFading = false;

  virtual void ToggleEnable(bool visible) = 0;
  virtual void SetTarget(BaseGuidePoint* target) = 0;
  // The draw order of the mask's own layer (the moved steps are drawn in it).

  void Awake() override;
};

// The full-screen dimming image.
class GuideMask : public BaseGuideMask {
 public:
  Ref<Image> mask;
  Color maskColor{0.1f, 0.07f, 0.05f, 0.62f};
  float fadeDuration = 0.2f;
  FIELDS_WITH_BASE(BaseGuideMask, mask, maskColor, fadeDuration)

  bool isMaskVisible = false;

  void ToggleEnable(bool visible) override;
  void SetTarget(BaseGuidePoint* /*target*/) override {}
  void OnDestroy() override;

 private:
  Tween fade_;
};

}  // namespace chalk::GuideSystem

namespace chalk {
using GuideSystem::BaseGuideMask;
using GuideSystem::BaseGuidePoint;
using GuideSystem::GuideMask;
using GuideSystem::GuidePoint;
}  // namespace chalk
