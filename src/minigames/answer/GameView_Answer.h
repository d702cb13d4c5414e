#pragma once
// The quiz screen: a stack of question cards, one per position of the play, each showing a question and one
// candidate answer. The player judges the candidate right or wrong with the two buttons or a swipe (right
// for right, left for wrong) before the clock runs out; a wrong judgement may be bought back with an ad. Each
// answered position pays its stars (special ones a bonus too), and the result pop-up pays the play.

#include <memory>
#include <string>
#include <vector>

#include "core/routines/StepRoutine.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "minigames/answer/AnswerGameCtrl.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"

namespace chalk::AnswerGameSystem {

// One earned entry of a play.
struct AnswerBonus {
  AnswerBonusType _Type = AnswerBonusType::Null;
  std::string _BonusValue;
  std::string _BasicBonusValue;
};

// One question card.
class AnswerQuestionPage : public Component {
 public:
  Ref<Text> _Question, _Answer;
  Ref<Node> _AnswerUnderLine;
  Ref<Text> _StarBonus;
  Ref<DisplayChildSwitchTool> _SpBonusIcon;
  Ref<Text> _SpBonusValue;
  Ref<Node> _SpNotice;
  FIELDS(_Question, _Answer, _AnswerUnderLine, _StarBonus, _SpBonusIcon, _SpBonusValue, _SpNotice)

  void SetConfig(const AnswerConfig* config, const AnswerData& question);
  // The card leaves to the right (right) or the left (wrong); the tween ends when it is gone.
  Tween JudgeRightEffect();
  Tween JudgeErrorEffect();
};

// The help box shown at the start of every play; its button closes it.
class AnswerHelpBox : public Component {
 public:
  Ref<UIButton> _Button;
  Ref<Node> _HelpBox;
  Ref<Node> _TipPos;
  FIELDS(_Button, _HelpBox, _TipPos)
  bool _IsOpen = false;

  void Awake() override;
  void Show();
  void Hide();
  void ToggleHelpBoxVisible(bool visible);
};

// The running star counter: its animation's event puts the kept text on screen.
class AnswerQuestionTopic : public Component {
 public:
  Ref<Text> _Text;
  Ref<Animator> _Animator;
  FIELDS(_Text, _Animator)
  std::string _NextText;

  void OnEnable() override;
  void PlayAnim(const std::string& nextText);
  void OnUpdateText();
};

class GameView_Answer : public GameViewBase {
 public:
  enum class AnswerGameState : int { Null = 0, Ready = 10, Start = 20, GameOver = 30 };

  Ref<UIButton> _JudgeRight, _JudgeError;
  Ref<Animator> _EffectGetBonus;
  Ref<Text> _EffectGetBonus_Text;
  Ref<DisplayChildSwitchTool> _EffectBonusImageSwitch;
  Ref<Text> _Second;
  Ref<Image> _SecondRing;
  Ref<Text> _Score;
  Ref<AnswerQuestionPage> _PageSample;
  Ref<AnswerHelpBox> _HelpBox;
  Ref<AnswerQuestionTopic> _Topic;
  FIELDS_WITH_BASE(GameViewBase, _JudgeRight, _JudgeError, _EffectGetBonus, _EffectGetBonus_Text,
                   _EffectBonusImageSwitch, _Second, _SecondRing, _Score, _PageSample, _HelpBox, _Topic)

  static constexpr const char* kScheduleName = "GameView_Answer_Schedule";
  static constexpr float kSwipeLength = 100;

  AnswerGameState GameState = AnswerGameState::Null;
  int32_t _CurrentPlayerChoose = 0;  // 0 none, 1 judged right, 2 judged wrong
  std::unique_ptr<IAnswerGame> _AnswerGameSimulator;
  float LimitSecond = 25;
  float _AnswerTimer = 0;
  bool _TimeOutFlag = false;
  std::vector<AnswerBonus> _AnswerBonus;
  std::vector<Ref<AnswerQuestionPage>> _PageInstancesInScene;
  std::vector<Ref<AnswerQuestionPage>> _PageInstances;  // a stack: the back is on top
  Ref<AnswerQuestionPage> _CurrentPageInstance;
  // The gesture already used, by its number: one swipe judges once, even when the reader reuses its record.
  uint64_t _GestureCatch = 0;

  void Init(GameViewName name) override;
  void Open() override;
  void Close() override;
  void Update() override;

  void UpdateAnswerLimitSecond();
  void JudgeRight() { _CurrentPlayerChoose = 1; }
  void JudgeError() { _CurrentPlayerChoose = 2; }
  void TimeOut() { _TimeOutFlag = true; }
  bool CheckAnswer() const;
  bool _CurrentIsRight() const { return _AnswerGameSimulator && _AnswerGameSimulator->AnswerIsRight(); }
  int LimitAnswerNumber() const { return AnswerGameCtrl::Instance().GetQuestionLimit(); }
  int currentOrder() const { return _AnswerGameSimulator ? _AnswerGameSimulator->GetOrder() : 0; }
  int GetTotalBasicBonus() const;
  void UpdateQuestion();
  void GameOver();

 protected:
  void OnPauseToggle(bool /*pause*/) override {}

 private:
  StepRoutine _GameSchedule();
  void PunchButton(UIButton* pressed);
  void CardExit();
  void OfferContinue();
  void ShowBonusEffect(const AnswerConfig& row);
  void RefreshTimer();
  void DestroyPages();
  int shownSecond_ = -1;
  uint64_t gestureSerial_ = 0;
  bool schedule_over_ = false;
  // What the schedule waits for: a tween or the continue offer.
  bool waitDone_ = true, offerClosed_ = true, offerContinued_ = false;
};

// Offers to continue after a wrong judgement, for an ad.
class Pop_AnswerContinue : public PopWindowBase {
 public:
  Ref<UIButton> _Continue;
  Ref<Text> _Text, _Hint;
  FIELDS_WITH_BASE(PopWindowBase, _Continue, _Text, _Hint)
  std::function<void()> onContinue;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void OnClickContinue();
};

// The result of a play: one row per kind of gain; closing pays it, an ad doubles it.
class Pop_AnswerBonus : public PopWindowBase {
 public:
  Ref<UIButton> _Double;
  Ref<Node> _ShowItemSample;
  Ref<Text> _Hint;
  FIELDS_WITH_BASE(PopWindowBase, _Double, _ShowItemSample, _Hint)

  std::vector<Ref<Node>> _CopySamples;
  std::vector<AnswerBonus> _AnswerBonus;
  bool _DoubleBonusFlag = false;
  std::string _MsgCenter;
  int fivePointedStar = 0;
  std::string fivePointedStar_Msg;
  std::string learnPointTotal = "0";
  std::string learnPointTotal_Msg;
  int classcommitteeTimeTotal = 0;
  std::string classcommitteeTimeTotal_Msg;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void MakeResultByScore(const std::vector<AnswerBonus>& answerBonus);
  void OnClickDouble();
  void CreateItemBonus(int bonusType, const std::string& bonusValue);

 private:
  void TakeBonus();
  void ResetTotals();
  void DestroyRows();
};

}  // namespace chalk::AnswerGameSystem
