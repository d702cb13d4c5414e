#pragma once
// The excavation game's view: the board, the taps left with their bar, the tray into which each found
// treasure's icon flies, and a button that offers more taps for an ad. A game ends when the taps run out or
// every treasure is found; then the fragments are paid, the points result shows and the office opens.

#include <string>
#include <vector>

#include "core/routines/StepRoutine.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {
class HandleExcavateBlockArgs;
class UpdateHandleTimesArgs;
}  // namespace chalk

namespace chalk::Excavate {

class Excavate_Slots;
class ExcavateTreasure;

class ExcavateBonusSlot : public Component {
 public:
  Ref<Image> _Icon;
  int _Index = 0;
  FIELDS(_Icon, _Index)
  void SetIcon(const std::string& id);
  void ToggleIconVisible(bool visible);
};

// The tray of found treasures.
class ExcavateBonusPannel : public Component {
 public:
  static inline Ref<ExcavateBonusPannel> Instance;
  static inline bool _SomeThingFlying = false;  // a plain flag, not a count
  std::vector<Ref<ExcavateBonusSlot>> _Slots;
  Ref<Node> _AnimFloatAnchor;
  FIELDS(_Slots, _AnimFloatAnchor)
  std::vector<Tween> _SampleIconSeqs;

  void OnEnable() override;
  void OnDisable() override;
  void CheckIndex();
  void ResetSlots();
  void FlyBonus(ExcavateTreasure* newTreasure);
  ExcavateBonusSlot* GetEmptySlot();
  void UpdateTreasuresIcon(int i);
  void UpdateAllTreasuresIcon();
};

class GameView_Excavate : public GameViewBase {
 public:
  Ref<Excavate_Slots> _ExcavateGameView;
  Ref<ExcavateBonusPannel> _Pannel;
  Ref<UIButton> _AddTimes;
  Ref<Text> _HandleTimesText;
  Ref<Node> _HandleTimesTopicText;
  Ref<Image> _HandleTimesFill;
  Ref<Node> _CountDownRing, _CountDownText;
  FIELDS_WITH_BASE(GameViewBase, _ExcavateGameView, _Pannel, _AddTimes, _HandleTimesText,
                   _HandleTimesTopicText, _HandleTimesFill, _CountDownRing, _CountDownText)
  Tween _HandleEffects;

  int _MaxHandleTimes() const;
  int& _HandleTimes();
  GameState& _State();

  void Init(GameViewName name) override;
  void Open() override;
  void Update() override;
  void StartGame();
  void FinishGame();
  void FinishGameIfGetAllItems();
  void PopAddTimes();
  void HandleExcavateBlock(HandleExcavateBlockArgs& args);
  void UpdateHandleTimes(UpdateHandleTimesArgs& args);
  void ShowHandleEffects();
  void UpdateHandleTimesInfo();

 protected:
  void OnPauseToggle(bool) override {}

 private:
  StepRoutine StartRoutine();
  StepRoutine FinishRoutine();
  void OpenPointsResult();
  bool PointsResultClosed() const;
  bool resultClosed_ = true;
};

// Offers more taps for an ad during a game.
class Pop_ExcavateAddTriggerTimes : public PopWindowBase {
 public:
  Ref<UIButton> _AddTimes;
  Ref<Text> _Introduce;
  FIELDS_WITH_BASE(PopWindowBase, _AddTimes, _Introduce)
  int _AddTimesConfig() const;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateText();
  void OnClickAddTimes();
};

}  // namespace chalk::Excavate
