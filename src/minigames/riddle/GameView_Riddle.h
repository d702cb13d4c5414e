#pragma once
// The riddle view: the level's picture and, for the current step, a numbered question written out letter by
// letter. A tap on the picture places a pulsing marker; the submit button judges whether the marker's
// rectangle overlaps the step's hidden target, plays a right or wrong flash and then opens the step's result
// page. A hint button opens the hint pop-up. The step reached is kept in the level's saved state.

#include <string>

#include "core/routines/StepRoutine.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "ui/screens/ScreenBases.h"
#include "ui/text/EmojiMessage.h"

namespace chalk {

struct RiddleTrigger;
class RiddleGameData;

// Names the bundle of a level's picture: pages of six levels, like the level map's.
class GameRiddleHelper {
 public:
  static bool GenBundleName(int32_t levelID, std::string& bundleName);
  static bool GenBundleName(const std::string& levelID, std::string& bundleName);
};

class GameView_Riddle : public GameViewBase {
 public:
  Ref<Node> clickMarker;
  Ref<UITypeWritter> plotLabel;
  Ref<Image> boradImage;
  Ref<UIButton> plotButton, _BtnHint, _BtnExpose, helpCloseBtn;
  Ref<Node> _AnswerAnimAnchor;
  Ref<Animator> _AnswerRight, _AnswerError;
  Ref<Node> help;
  // The level's number and title, and one dot per step (done, current, to come).
  Ref<Text> _Title;
  Ref<Node> _StepDots;
  float flashDuration = 1.5f;
  FIELDS_WITH_BASE(GameViewBase, clickMarker, plotLabel, boradImage, plotButton, _BtnHint, _BtnExpose,
                   helpCloseBtn, _AnswerAnimAnchor, _AnswerRight, _AnswerError, help, _Title, _StepDots,
                   flashDuration)

  static constexpr const char* kTimerRight = "RiddleFlash_Right";
  static constexpr const char* kTimerError = "RiddleFlash_Error";

  bool _canExpose = false;
  Ref<Node> currentTriggerTarget;
  Tween _MarkTween;

  RiddleGameData* _curData() const;
  int _currentPlayIndex() const;

  void Init(GameViewName name) override;
  void Open() override;
  void Close() override;
  void Update() override;

  void SetRiddleGamePlot(int index);
  void UpdateTriggerTargetCol(const RiddleTrigger& trigger);
  const Sprite* LoadSprite() const;
  void Expose();
  void AnswerRight();
  void AllRight();
  void AnswerError();
  void NextPlot();
  void ReStarCurPlot();
  void PopHint();
  void CheckGuide();
  void StartGuideCallBack();
  void ShowMarkerAtMousePos();
  void ShowMarker(glm::vec2 world);
  void ShowMarkerRight();
  bool IsMarked() const;
  void HideMark();
  void ResetParms() { _canExpose = false; }
  void PopEducateSuc();
  void PopEducateFail();

 private:
  StepRoutine OpenRoutine();
  void InitMarkTween();
  void UpdateStepDots();
  void CancelFlashes();
  bool opening_ = false;
};

}  // namespace chalk
