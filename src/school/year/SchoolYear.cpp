/*
 * Runs the timed gift button and the two tests that pay learn points. For a test, ScoreCreator
 * reads the classroom item's level and value, ScoreSimulate spreads the students over score bands
 * and computes a basic bonus, and GetBonus applies the multipliers. Both pops build this result in
 * Open and may raise its multiplier after an ad. The month test pays while closing, whereas the
 * final exam pays through Pay from its reward buttons and keeps the game paused while open.
 */
#include "school/year/SchoolYear.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/numbers/BigDecimal.h"
#include "core/numbers/RPN.h"
#include "core/timers/TimerManager.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdPlayManager.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/common/School.h"
#include "ui/sound/SoundManager.h"
#include "ui/text/EmojiMessage.h"

namespace chalk {

REGISTER_COMPONENT(BonusButton);
REGISTER_COMPONENT(Pop_MonthTest);
REGISTER_COMPONENT(Pop_FinalTest);

// ---- gift button ----

void BonusButton::Awake() {
  if (!m_Button) m_Button = GetNode()->GetComponent<UIButton>();
  if (UIButton* button = m_Button.Get()) button->onClick.Add(Event<>::Listener(this, &BonusButton::OnClick));
  // Hides the button only if no gift is waiting, so a NewBonus made before Awake survives.
  if (!m_CallBack) GetNode()->SetActive(false);
}

void BonusButton::NewBonus(float lifeTime, std::function<void()> callback) {
  m_lifeTime = lifeTime;
  m_CallBack = std::move(callback);
  GetNode()->SetActive(true);
}

void BonusButton::DeleteBonus() {
  m_CallBack = nullptr;
  GetNode()->SetActive(false);
}

void BonusButton::Update() {
  // A gift created with a lifetime of zero or less has no time limit and stays until it is clicked
  // or deleted.
  if (m_lifeTime <= 0) return;
  m_lifeTime -= school::DeltaTime();
  if (m_lifeTime < 0) DeleteBonus();
}

void BonusButton::OnClick() {
  // The callback is taken out and the button cleared before it runs, so a callback that calls
  // NewBonus keeps its new gift instead of having it deleted here.
  auto action = std::move(m_CallBack);
  DeleteBonus();
  if (action) action();
}

// ---- scores ----

void ScoreSimulate::Create(int lv, int bonus) {
  itemLv = lv;
  itemBonus = bonus;
  auto* configs = LocalConfigsCtrl::Existing();
  const ScoreSimulateConfig* row = nullptr;
  if (configs && configs->_ScoreSimulateConfigs) {
    auto& rows = configs->_ScoreSimulateConfigs->scoreSimulateConfigs;
    for (auto& candidate : rows)
      if (candidate.ScoreGreater >= itemBonus) {
        row = &candidate;
        break;
      }
    if (!row && !rows.empty()) {
      row = &rows.back();
      spdlog::error("Can not find simulate {}", itemBonus);
    }
  }
  if (!row) return;
  auto* editable = const_cast<ScoreSimulateConfig*>(row);
  // Must come first: it resets the average set on the next line and stores the student count that
  // GenBasicBonus needs.
  GenerateScore(row->scoreArray);
  _averageScore = editable->GenAverage();
  GenBasicBonus();
}

// Splits the students by share, rounding each band down and giving the remainder to the band where
// the shares reach 1. For 33 students and shares 0.2, 0.5 and 0.3 the bands get 6, 16 and 33 - 22
// = 11. Bands after that one stay 0, and shares adding up to more than 1.001 throw.
void ScoreSimulate::GenerateScore(const std::vector<float>& shares) {
  const int n = static_cast<int>(school::Player().studentTotal.size());
  _totalStudentNumber = n;
  _averageScore = 0;
  _basictBonus.clear();
  _scoreDistribute.assign(shares.size(), 0);
  float total = 0;
  int counted = 0;
  for (size_t i = 0; i < shares.size(); ++i) {
    int count = std::clamp(static_cast<int>(shares[i] * static_cast<float>(n)), 0, n);
    total += shares[i];
    if (total > 1.001f) throw std::runtime_error("考试成绩分数分布异常");
    // The tolerance absorbs float rounding, since shares summed one by one may miss exactly 1.
    if (std::fabs(total - 1) <= 0.001f) {
      _scoreDistribute[i] = n - counted;
      break;
    }
    _scoreDistribute[i] = count;
    counted += count;
  }
}

void ScoreSimulate::GenBasicBonus() {
  if (itemBonus <= 0 || itemLv <= 0) return;
  // {0} is the item level, {1} its bonus and {2} the student count. Level 1, bonus 10 and 20
  // students give 1.11*1*10*20*0.15 + 1.155*1*20*1.4 = 33.3 + 32.34 = 65.64.
  const std::string formula = "1.11^{0}*{0}*{1}*{2}*0.15+1.155^{0}*{0}*{2}*1.4";
  std::string text = FormatWith(formula, std::to_string(itemLv), std::to_string(itemBonus),
                                std::to_string(_totalStudentNumber));
  RPN rpn;
  std::optional<OperandValue> value;
  if (rpn.Parse(text)) {
    try {
      value = rpn.Evaluate();
    } catch (const std::exception&) {
      value.reset();
    }
  }
  // On failure _basictBonus stays empty, which FinalBonus counts as 0.
  if (!value) {
    spdlog::error("考试奖励解析失败:公式={0}", text);
    return;
  }
  _basictBonus = value->Text();
}

std::string ScoreSimulate::FinalBonus() {
  // Computed once and then kept: later changes to the basic bonus or its base multiplier have no
  // effect until _finalBonus is emptied.
  if (_finalBonus.empty())
    _finalBonus =
        BigDecimal::Mul(_basictBonus.empty() ? "0" : _basictBonus, school::FloatText(_bonusMultBase));
  return _finalBonus;
}

void ScoreCreator::CreateBonus() {
  const LocalItemBonusData& data = ClassroomAbilityCtrl::Instance().GetItemBonusValue(1004);
  char* end = nullptr;
  float value = std::strtof(data.lastValue.c_str(), &end);
  // The whole text must be a number; otherwise nothing is simulated. INT32_MIN below likewise
  // marks an unreadable level, as it cannot be mistaken for a real one.
  if (!end || *end != '\0' || data.lastValue.empty()) return;
  int level = NodeExtensions::ToInt(data.lastLv, INT32_MIN);
  if (level == INT32_MIN) return;
  simulate.Create(level, static_cast<int>(value));
}

std::string ScoreCreator::GetBonus() {
  // Applied outside the value kept by FinalBonus, so an ad's multiplier still counts after the
  // result was shown. A multiplier of 2 with a bonus of 50 percent gives 2 * 1.5 = 3.
  float factor = bonusMult * (1 + school::Bonus(1013) * 0.01f);
  return BigDecimal::Mul(simulate.FinalBonus(), school::FloatText(factor));
}

namespace {
void ShowResults(ScoreCreator& creator, Text* bonus, Node* bands, Text* average) {
  school::SetText(bonus, " " + BigDecimal::ToScientific(creator.GetBonus()));
  if (bands)
    for (size_t i = 0; i < bands->ChildCount(); ++i) {
      // Bands are matched to child nodes by position; a node without a band shows 0.
      int count = i < creator.simulate._scoreDistribute.size() ? creator.simulate._scoreDistribute[i] : 0;
      school::SetText(bands->Child(i)->GetComponentInChildren<Text>(true),
                      school::LangFormat("{0}人", {std::to_string(count)}));
    }
  school::SetText(average, std::to_string(creator.simulate._averageScore));
}
}  // namespace

// ---- month test ----

void Pop_MonthTest::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* b = getBonus.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_MonthTest::OnNormal));
  if (UIButton* b = getBonusAD.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_MonthTest::OnAd));
}

void Pop_MonthTest::Open() {
  PopWindowBase::Open();
  _Creator.Reset();
  _Creator.CreateBonus();
  RefreshBonus();
}

void Pop_MonthTest::RefreshBonus() {
  ShowResults(_Creator, _bonus.Get(), _scoreTotal.Get(), _averageScore.Get());
}

void Pop_MonthTest::OnNormal() {
  EventCentre::Broadcast(GameEventType::AD_MonthTest, AD_MonthTestArgs(false));
  CloseSelf();
}

void Pop_MonthTest::OnAd() {
  // The ad finishes later, when the pop may be gone, so the callback holds a Ref and checks it.
  Ref<Pop_MonthTest> self(this);
  AdPlayManager::Instance().PlayReward(
      [self] {
        Pop_MonthTest* pop = self.Get();
        if (!pop) return;
        // Has to precede CloseSelf, because OnClose reads the bonus when it pays.
        pop->_Creator.SetBonusMult(school::Config().Reward_MonthTestMult);
        EventCentre::Broadcast(GameEventType::AD_MonthTest, AD_MonthTestArgs(true));
        pop->CloseSelf();
      },
      PlayRewardArgs("GA.1001.EventValue.1008"));
}

void Pop_MonthTest::OnClose() {
  // Read before the base class handles the close. It lets only a close of an open pop pay, so a
  // repeated close adds nothing.
  bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  RefreshBonus();
  PlayerDataCtrl::Instance().AppendLearnPoint(_Creator.GetBonus(), true);
  EventCentre::Broadcast(GameEventType::OnPopMonthTestComplete_NoArgs);
  EventCentre::Broadcast(GameEventType::MonthTestDone_NoArgs);
}

// ---- final exam ----

void Pop_FinalTest::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* b = getBonus.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_FinalTest::OnNormal));
  if (UIButton* b = getBonusAD.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_FinalTest::OnAd));
  if (UIButton* b = _btnStartTest.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_FinalTest::OnStart));
  if (UITypeWritter* writer = _typeWritter.Get()) {
    // The exam's story, when the template gives the writer none: the results show once it is written.
    if (writer->_writterMessage.empty())
      writer->SetMessages({school::Lang("同学们正在认真答题……"), school::Lang("交卷！成绩出来啦")});
    Ref<Pop_FinalTest> self(this);
    writer->onComplete.Add(Event<>::Listener::Lambda([self] {
      Pop_FinalTest* pop = self.Get();
      // The writer may finish after the exam was closed; the result and its sound are then
      // skipped.
      if (!pop || !pop->IsOpen) return;
      if (DisplayChildSwitchTool* bonus = pop->_BonusSwitch.Get()) bonus->Display(1);
      SoundManager::Instance().PlayEffect(SoundName::win_01);
    }));
  }
}

void Pop_FinalTest::Open() {
  PopWindowBase::Open();
  paid_ = false;
  GameBase::SetPauseAll(true);
  _Creator.Reset();
  _Creator.CreateBonus();
  RefreshBonus();
  if (DisplayChildSwitchTool* testing = _TestingSwitch.Get()) testing->Display(0);
  if (DisplayChildSwitchTool* bonus = _BonusSwitch.Get()) bonus->Display(0);
  if (UITypeWritter* writer = _typeWritter.Get()) writer->Play();
  school::SetText(_Countdown.Get(), "");
  _isCountDown = true;
  Ref<Pop_FinalTest> self(this);
  // Closes the exam by itself if the player does not start it in time; OnStart cancels this timer.
  TimerManager::Instance().AddTimer(_closeTimerKey, school::Config().autoCloseFinalTestSecond, [self] {
    if (Pop_FinalTest* pop = self.Get()) pop->CloseSelf();
  });
}

void Pop_FinalTest::Update() {
  if (!_isCountDown) return;
  // Whole seconds, rounded down: 3.9 seconds left shows 3.
  int left = static_cast<int>(TimerManager::Instance().GetTimerLeft(_closeTimerKey));
  school::SetText(_Countdown.Get(), school::LangFormat("<color=#F54657>{0} </color> 秒后自动结束高考",
                                                       {std::to_string(std::max(left, 0))}));
}

void Pop_FinalTest::RefreshBonus() {
  ShowResults(_Creator, _bonus.Get(), _scoreTotal.Get(), _averageScore.Get());
}

void Pop_FinalTest::OnStart() {
  // Stops Update from writing the countdown text again after it is cleared.
  _isCountDown = false;
  school::SetText(_Countdown.Get(), "");
  TimerManager::Instance().BreakTimer(_closeTimerKey);
  if (DisplayChildSwitchTool* testing = _TestingSwitch.Get()) testing->Display(1);
}

void Pop_FinalTest::Pay() {
  // Guards against a double payment, as both reward buttons end here; Open clears the flag for the
  // next exam.
  if (paid_) return;
  paid_ = true;
  RefreshBonus();
  PlayerDataCtrl::Instance().AppendLearnPoint(_Creator.GetBonus(), true);
  // Listeners receive a pointer to this pop's own _Creator, which the next Open resets, so they
  // should read it during the broadcast.
  PopFinalTestCompleteArgs args(&_Creator);
  EventCentre::Broadcast(GameEventType::PopFinalTestComplete, args);
}

void Pop_FinalTest::OnNormal() {
  EventCentre::Broadcast(GameEventType::AD_FinalTest, AD_FinalTestArgs(false));
  CloseSelf();
  Pay();
}

void Pop_FinalTest::OnAd() {
  Ref<Pop_FinalTest> self(this);
  AdPlayManager::Instance().PlayReward(
      [self] {
        Pop_FinalTest* pop = self.Get();
        if (!pop) return;
        EventCentre::Broadcast(GameEventType::AD_FinalTest, AD_FinalTestArgs(true));
        // Set before Pay, which reads the bonus at once.
        pop->_Creator.SetBonusMult(school::Config().Reward_FinalTestMult);
        pop->Pay();
        pop->CloseSelf();
      },
      PlayRewardArgs("GA.1001.EventValue.1006"));
}

void Pop_FinalTest::OnClose() {
  bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  _isCountDown = false;
  // Removes the timer so that it cannot close an exam opened later.
  TimerManager::Instance().Destroy(_closeTimerKey);
  // Refills the day counter for the next school year before the pause set in Open is lifted.
  school::Player().dayRemaining = static_cast<float>(school::Config().MatriculateCycle);
  GameBase::SetPauseAll(false);
}

}  // namespace chalk
