/*
 * Declares a timed bonus button and two exam pop-ups built on the same scoring chain. Each pop-up
 * owns a ScoreCreator by value, which owns a ScoreSimulate, so the month test and the final exam
 * keep separate scores. They hand down different base multipliers, 1 against 2, and the final exam
 * adds a start button, a countdown and its own Update.
 */
#pragma once
// The school year's exams: the timed month-test gift button, the simulated scores and rewards, and the month
// test and final exam pop-ups.

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/text/EmojiMessage.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class BonusButton : public Component {
 public:
  Ref<UIButton> m_Button;
  Ref<Node> m_Icon;
  FIELDS(m_Button, m_Icon)
  float m_lifeTime = 0;
  // Empty until a callback is stored; calling an empty std::function throws
  // std::bad_function_call, so it needs a test before use.
  std::function<void()> m_CallBack;

  void Awake() override;
  void NewBonus(float lifeTime, std::function<void()> callback);
  void DeleteBonus();
  void Update() override;

 private:
  void OnClick();
};

class ScoreSimulate {
 public:
  int _averageScore = 0;
  std::vector<int> _scoreDistribute;
  std::string _basictBonus;
  float _bonusMultBase = 1;
  std::string _finalBonus;
  int _totalStudentNumber = 0;
  int itemLv = 0;
  int itemBonus = 0;

  void Create(int lv, int bonus);
  std::string FinalBonus();
  // Clears just the item bonus and the finished bonus text. itemLv, the scores, the basic bonus
  // and _bonusMultBase keep their values.
  void Reset() {
    itemBonus = 0;
    _finalBonus.clear();
  }
  void GenerateScore(const std::vector<float>& shares);
  void GenBasicBonus();
};

class ScoreCreator {
 public:
  ScoreCreator() = default;
  // The argument goes to the simulator's base, not to bonusMult. With ScoreCreator{2} the base is
  // 2 and bonusMult is 1, and Reset keeps that 2 while it puts bonusMult back to 1.
  explicit ScoreCreator(float mult) { simulate._bonusMultBase = mult; }
  virtual ~ScoreCreator() = default;
  ScoreSimulate simulate;
  float bonusMult = 1;

  void Reset() {
    bonusMult = 1;
    simulate.Reset();
  }
  virtual void CreateBonus();
  std::string GetBonus();
  void SetBonusMult(float mult) { bonusMult = mult; }
};

class Pop_MonthTest : public PopWindowBase {
 public:
  Ref<UIButton> getBonus, getBonusAD;
  Ref<Node> _scoreTotal;
  Ref<Text> _averageScore, _bonus;
  FIELDS_WITH_BASE(PopWindowBase, getBonus, getBonusAD, _scoreTotal, _averageScore, _bonus)
  ScoreCreator _Creator{1};

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void RefreshBonus();

 private:
  void OnNormal();
  void OnAd();
};

class Pop_FinalTest : public PopWindowBase {
 public:
  Ref<UIButton> getBonus, getBonusAD, _btnStartTest;
  Ref<DisplayChildSwitchTool> _TestingSwitch, _BonusSwitch;
  Ref<UITypeWritter> _typeWritter;
  Ref<Node> _scoreTotal;
  Ref<Text> _Countdown, _averageScore, _bonus;
  FIELDS_WITH_BASE(PopWindowBase, getBonus, getBonusAD, _btnStartTest, _TestingSwitch, _BonusSwitch,
                   _typeWritter, _scoreTotal, _Countdown, _averageScore, _bonus)
  ScoreCreator _Creator{2};
  std::string _closeTimerKey = "Pop_FinalTest";
  bool _isCountDown = false;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void Update() override;
  void RefreshBonus();

 private:
  void OnStart();
  void OnNormal();
  void OnAd();
  void Pay();
  bool paid_ = false;
};

}  // namespace chalk
