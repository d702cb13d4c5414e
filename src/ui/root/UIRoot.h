#pragma once
// The single root of the game's UI canvas: the layer nodes the screen managers put windows, game views and
// pop-ups in, the pop-up mask, the transition fader, the top and focus texts, the toast host, the hand tip,
// the pointer trail and the screen shake; and the adaptation of the canvas to the screen's shape.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "ui/navigation/TransitionManager.h"

namespace chalk {

class MouseEffect;

struct HintInfo {
  std::string _Message;
};

// The toast host: one reused toast for immediate messages, and a queue shown one per `_PerDelay` seconds.
// A toast stands at the height nearest its template's where it covers no button and no text of the screen on
// top (the open pop-up, else the windows and game views) and no other toast; it moves when one opens under
// it. Where a pop-up leaves no such height, it covers the least: a small note sooner than a heading or a
// button.
class UIHints : public Component {
 public:
  static UIHints* Instance() { return instance_.Get(); }
  Ref<Node> _MessagePrefab;
  float _PerDelay = 1;
  FIELDS(_MessagePrefab, _PerDelay)

  float Timer = 0;
  std::vector<HintInfo> _HintInfoQ;

  void Awake() override;
  void Update() override;
  virtual void ShowText(const std::string& message);
  void ShowTextQ(const std::string& message) { _HintInfoQ.push_back({message}); }
  void UpdateQ();
  Node* SingleToast() const { return _Instance_Single.Get(); }
  // The toasts on screen, oldest first.
  std::vector<Node*> LiveToasts() const;
  // What a toast must not cover, in the host's space: the buttons and texts of the screen on top, each cut
  // to the clipping areas above it, with what covering it whole costs (a button most, then a text by its
  // size).
  struct Control {
    Rect rect;
    float weight = 1;
  };
  std::vector<Control> Controls() const;
  // Moves a toast to its height (see above).
  void PlaceToast(Node* toast);

 private:
  Node* MakeToast();
  void Track(Node* toast);
  static void SetToastText(Node* toast, const std::string& message);
  static inline Ref<UIHints> instance_;
  Ref<Node> _Instance_Single;
  std::vector<Ref<Node>> live_;
  float preferredY_ = 0;
};

class UIRoot : public Component {
 public:
  static UIRoot* Instance() { return instance_.Get(); }
  static inline bool IsPad = false;
  static constexpr float kReferenceWidth = 1136, kReferenceHeight = 640;

  std::vector<Ref<Node>> m_WindowPanels, m_GameViewPanels, m_PopWindowPanels;
  Ref<Node> m_MouseEffect;
  Ref<Node> m_HandTip;
  Ref<CanvasGroup> m_popMask;
  Ref<TransitionManager> m_transManager;
  Ref<Text> m_TopText, m_CenterFocusText;
  Ref<UIHints> _UIHints;
  Ref<Node> m_RegionResolutionTran;
  FIELDS(m_WindowPanels, m_GameViewPanels, m_PopWindowPanels, m_MouseEffect, m_HandTip, m_popMask,
         m_transManager, m_TopText, m_CenterFocusText, _UIHints, m_RegionResolutionTran)

  glm::vec3 m_FullScreenScale{1, 1, 1};
  glm::vec2 m_FullScreenSize{kReferenceWidth, kReferenceHeight};
  float m_ScreenAspect = 1;
  // Which dimension the canvas matches: 0 the width, 1 the height.
  float m_MatchWeight = 1;

  UIRoot();
  ~UIRoot() override;
  void Awake() override;
  void Update() override;
  void Init();
  void ScreenAdapt();
  // The adaptation for a screen of that size and device model (tests, and ScreenAdapt).
  void ScreenAdapt(glm::vec2 pixels, const std::string& model);

  void ShowMessageCenter(const std::string& textID);
  void ShowMessage_Student(const std::string& value);
  void NoAdFill();
  void ShowTopTestLog(const std::string& text);
  void ShowCenterFocusTxt(const std::string& text);
  void ShowTransition(const std::function<void()>& inscene);
  void ShowTransition_In(std::function<void()> action);
  void ShowTransition_Out(std::function<void()> action);
  void DoShake();
  void DoShakeLoop();
  void StopShake();
  // The hand points right; `fromRight` turns it round to point left.
  void ShowHandTipClick(glm::vec2 worldPosition, float duration, bool fromRight = false);
  void HideHandTip();
  void MouseEffectDown();
  void MouseEffectUp();
  static glm::vec2 InvertPos(glm::vec2 world);
  static void SetPosOnMouse(Node* node);
  static std::vector<Node*> MousePointCheck_UI();

 private:
  void MakeEffectAtFirst();
  void Shake(int loops);
  static inline Ref<UIRoot> instance_;
  Tween m_TopTextTweener, m_CenterFocusTextTweener, shakeTweener;
  std::unique_ptr<MouseEffect> m_mouseEffectTool;
  bool inited_ = false;
};

// A stand-alone adapter with the root's rules, publishing process-wide values.
class ScreenAdaptCtrl : public Component {
 public:
  static inline bool IsPad = false;
  static inline float ScreenAspect = 1;
  static inline glm::vec3 FullScreenScale{1, 1, 1};
  static inline glm::vec3 FullScreenSize{1136, 640, 0};
  static bool IsNotch() { return ScreenAspect <= 0.5f; }
  void Start() override { ScreenAdapt(); }
  void ScreenAdapt();
  static void ScreenAdapt(glm::vec2 pixels, const std::string& model, bool portrait);
};

}  // namespace chalk
