/*
 * Runs a tapping chase and the two pop-ups that follow it. Opening the view starts a countdown,
 * and when that ends the state becomes Running, the one state in which taps and frame steps count.
 * The student moves by elapsed time while the teacher gains by taps and slips back, until one of
 * them decides the round. A timer then opens the result pop-up, through the riddle view when there
 * is one, and closes the chase. The pop-ups share one question: whether the current riddle level
 * still owes its clear bonus.
 */
#include "school/educate/Educate.h"

#include <algorithm>

#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/timers/TimerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "minigames/riddle/GameView_Riddle.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "monetization/ads/AdPlayManager.h"
#include "school/common/School.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/sound/SoundManager.h"

namespace chalk {

REGISTER_COMPONENT(GameView_Educate);
REGISTER_COMPONENT(Pop_Educate_Bonus);
REGISTER_COMPONENT(Pop_Educate_Fail);

namespace {

bool ClearBonusDue() {
  RiddleLevelState* state = RiddleCtrl::Instance().GetCurRiddleLevelState();
  // Without a current level there is no bonus to owe, so the answer is false.
  return state && !state->HasGetFreeHP;
}

// What a won chase offers for the ad: the ad's stamina and the clear bonus while it is still due.
int AdStamina(bool clearBonusDue) {
  const GameConfig& config = school::Config();
  // With an ad worth 5 and a clear bonus of 3, the offer is 8 while the bonus is due and 5
  // afterwards.
  return config.Bonus_Educate_Ad + (clearBonusDue ? config.PassLvBonus : 0);
}

GameView_Riddle* RiddleView() {
  // Null when the view is not found or is of another type; callers test for it and open the pop-up
  // themselves.
  return dynamic_cast<GameView_Riddle*>(GameViewManager::Instance().FindView(GameViewName::GameView_Riddle));
}

void ShowPose(DisplayChildSwitchTool* pose, int index) {
  if (pose) pose->Display(index);
}

}  // namespace

// ---- the chase ----

void GameView_Educate::Init(GameViewName name) {
  GameViewBase::Init(name);
  fastFrame = 0.03f;
  slowFrame = 0.1f;
  _studentProgressBegine = 0.3f;
  if (UIButton* button = btnChase.Get())
    button->onClick.Add(Event<>::Listener(this, &GameView_Educate::Chase));
}

void GameView_Educate::Open() {
  GameViewBase::Open();
  // A countdown left from an earlier opening is stopped first, or two would run together and both
  // start the round.
  _Ready.Stop();
  _Ready = routines_.Start(Ready());
}

void GameView_Educate::Close() {
  GameViewBase::Close();
  // Closing during the countdown must stop it, or it could still switch the round to Running.
  _Ready.Stop();
}

StepRoutine GameView_Educate::Ready() {
  if (SoundManager* sound = SoundManager::Existing()) sound->StopBGM();
  if (UIFrame* sheet = studentSheet.Get()) sheet->SetPause(true);
  if (UIFrame* sheet = teacherSheet.Get()) sheet->SetPause(true);
  // Idle until the countdown ends, so early taps are ignored and the student stands still.
  _gameState = static_cast<int>(EducateState::Idle);
  _releaseSpeed = school::Config().TeacherChaseReleaseSpeed;
  _ChaseCountDown = school::Config().ChaseCountDown;
  _StudentProgress = _studentProgressBegine;
  _TeacherProgress = 0;
  _TeacherSpeed = 0.05f;
  _studentMoveTimer = 0;
  animFrameSpeed = 0;
  ShowProgress();
  ShowPose(studentShowStyle.Get(), 0);
  ShowPose(teacherShowStyle.Get(), 0);
  if (DisplayChildSwitchTool* pose = studentShowStyle.Get()) {
    // A lost round slides the pose 500 units aside. Any such slide is ended before the position is
    // reset, or it would carry the pose away again.
    tweens::Kill(pose->GetNode());
    pose->GetNode()->SetAnchoredPosition({0, 0});
  }
  // Zero is a step too: a setting of 3 shows 3, 2, 1 and Start!, one second each, so the round
  // begins after 4 seconds.
  for (int i = _ChaseCountDown; i >= 0; --i) {
    if (SoundManager* sound = SoundManager::Existing())
      sound->PlayEffect(i == 0 ? SoundName::countdown_start : SoundName::countdown_second);
    if (UIRoot* root = UIRoot::Instance()) root->ShowCenterFocusTxt(i == 0 ? "Start!" : std::to_string(i));
    co_await WaitSeconds{1};
  }
  if (UIFrame* sheet = studentSheet.Get()) sheet->SetPause(false);
  if (UIFrame* sheet = teacherSheet.Get()) sheet->SetPause(false);
  _gameState = static_cast<int>(EducateState::Running);
  if (SoundManager* sound = SoundManager::Existing()) sound->PlayBGM(SoundName::bgm_educate);
}

void GameView_Educate::Chase() {
  if (_gameState != static_cast<int>(EducateState::Running)) return;
  // A tap gives the teacher a fixed 0.05 of the track and quickens the running animation, which
  // loses 1 per second in Step.
  _TeacherProgress += _TeacherSpeed;
  animFrameSpeed += 0.2f;
}

void GameView_Educate::Update() {
  // Ticked first, so a countdown that ends in this frame lets the round take its first step in the
  // same frame.
  routines_.Tick();
  if (_gameState == static_cast<int>(EducateState::Running)) Step(school::DeltaTime());
}

void GameView_Educate::Step(float dt) {
  if (_gameState != static_cast<int>(EducateState::Running)) return;
  _studentMoveTimer += dt;
  animFrameSpeed = std::max(0.0f, animFrameSpeed - dt);
  // Blends the time per picture from slow to fast: 0 gives 0.1, 0.5 gives 0.065, and 1 or more
  // gives 0.03.
  if (UIFrame* sheet = teacherSheet.Get())
    sheet->perTime = slowFrame + std::min(1.0f, animFrameSpeed) * (fastFrame - slowFrame);
  _TeacherSpeed = std::max(0.0f, _TeacherSpeed);
  // The head start is part of the track, so the remaining 0.7 is spread over the run time. Halfway
  // through, the student is at 0.3 + 0.7 * 0.5 = 0.65.
  _StudentProgress =
      _studentProgressBegine + (1 - _studentProgressBegine) * (_studentMoveTimer / kStudentRunSeconds);
  // The teacher slips back at a steady rate, so taps must add more than this rate to gain ground.
  _TeacherProgress -= _releaseSpeed * dt;
  ShowProgress();
  // The student reaching the door (the chase lost) counts before a catch in the same frame.
  if (_StudentProgress >= 1)
    Lose();
  else if (_TeacherProgress >= _StudentProgress)
    Win();
}

void GameView_Educate::ShowProgress() {
  // Set without notifying, so moving the bar from code does not look like input to the slider's
  // listeners.
  if (Slider* s = student.Get()) s->SetValueWithoutNotify(_StudentProgress);
  if (Slider* t = teacher.Get()) t->SetValueWithoutNotify(_TeacherProgress);
}

void GameView_Educate::Lose() {
  // Leaving Running first stops further steps, so the result is not decided again in the second
  // before the timer fires.
  _gameState = static_cast<int>(EducateState::Lost);
  if (DisplayChildSwitchTool* pose = studentShowStyle.Get())
    tweens::AnchorTo(pose->GetNode(), {500, 0}, 1).SetTarget(pose->GetNode());
  if (SoundManager* sound = SoundManager::Existing()) sound->StopBGM();
  // The callback captures nothing and looks the views up when it fires, so it does not depend on
  // this object.
  TimerManager::Instance().AddTimer("EducateResult_Fail", 1, [] {
    if (GameView_Riddle* riddle = RiddleView())
      riddle->PopEducateFail();
    else
      PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Educate_Fail, {});
    GameViewManager::Instance().CloseWindow(GameViewName::GameView_Educate);
  });
}

void GameView_Educate::Win() {
  _gameState = static_cast<int>(EducateState::Won);
  // Style 1 is the caught pose for both figures; Ready puts them back to 0.
  ShowPose(studentShowStyle.Get(), 1);
  ShowPose(teacherShowStyle.Get(), 1);
  if (SoundManager* sound = SoundManager::Existing()) {
    sound->StopBGM();
    sound->PlayEffect(SoundName::educate_suc);
    sound->PlayEffect(SoundName::educate);
  }
  TimerManager::Instance().AddTimer("EducateResult_Suc", 1, [] {
    if (GameView_Riddle* riddle = RiddleView())
      riddle->PopEducateSuc();
    else
      PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Educate_Bonus, {});
    GameViewManager::Instance().CloseWindow(GameViewName::GameView_Educate);
  });
}

// ---- won ----

void Pop_Educate_Bonus::Open() {
  PopWindowBase::Open();
  EventCentre::Broadcast(GameEventType::OnEducateSuc_NoArgs);
  // Asked once, so that the bonus line, the picture and the amount agree with each other.
  bool due = ClearBonusDue();
  if (Node* line = bonus_hp.Get()) line->SetActive(due);
  if (DisplayChildSwitchTool* pic = adBonusPic.Get()) pic->Display(due ? 1 : 0);
  school::SetText(bonusHpText.Get(), "+" + std::to_string(school::Config().PassLvBonus));
  const int adValue = AdStamina(due);
  school::SetText(adBonusHpText.Get(), "+" + std::to_string(adValue));
}

void Pop_Educate_Bonus::OnEnable() {
  if (UIButton* b = bonus.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_Educate_Bonus::OnBonus));
  if (UIButton* b = adBonus.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_Educate_Bonus::OnAdBonus));
}

void Pop_Educate_Bonus::OnDisable() {
  // The listener is rebuilt from the same object and method, so this has to mirror OnEnable; a
  // button missing there would answer twice after the pop-up is enabled again.
  if (UIButton* b = bonus.Get()) b->onClick.Remove(Event<>::Listener(this, &Pop_Educate_Bonus::OnBonus));
  if (UIButton* b = adBonus.Get()) b->onClick.Remove(Event<>::Listener(this, &Pop_Educate_Bonus::OnAdBonus));
}

void Pop_Educate_Bonus::OnBonus() {
  EventCentre::Broadcast(GameEventType::EducateBonusHP, EducateBonusArgs(false));
  RiddleCtrl::Instance().BackMapAndGetRiddleClearBonus();
  CloseSelf();
}

void Pop_Educate_Bonus::OnAdBonus() {
  AdPlayManager::Instance().PlayReward(
      [] {
        // Read when the reward arrives, not when the button is pressed, so a clear bonus marked as
        // taken in the meantime is not added again.
        RiddleLevelState* state = RiddleCtrl::Instance().GetCurRiddleLevelState();
        bool due = state && !state->HasGetFreeHP;
        // Marked as taken before the stamina is added. The earlier answer is kept in due, because
        // asking again after this line would say that nothing is owed.
        if (due) state->HasGetFreeHP = true;
        PlayerDataCtrl::Instance().AppendHp(AdStamina(due), true);
        EventCentre::Broadcast(GameEventType::EducateBonusHP, EducateBonusArgs(true));
      },
      PlayRewardArgs("GA.1001.EventValue.1005"));
  // Runs as soon as the ad has been requested and does not wait for the callback above.
  RiddleCtrl::Instance().BackMapAndGetRiddleClearBonus();
  CloseSelf();
}

// ---- lost ----

void Pop_Educate_Fail::Open() {
  PopWindowBase::Open();
  if (SoundManager* sound = SoundManager::Existing()) sound->PlayEffect(SoundName::educate_fail);
  bool due = ClearBonusDue();
  if (Node* line = _NormalBonus.Get()) line->SetActive(due);
  // Empty when nothing is due, matching the hidden line above.
  school::SetText(_Txt_NormalBonus.Get(), due ? "+" + std::to_string(school::Config().PassLvBonus) : "");
  // The amount a won chase could still bring, worked out as on the winning pop-up.
  school::SetText(_Txt_EducateBonus.Get(), "+" + std::to_string(AdStamina(due)));
}

void Pop_Educate_Fail::OnEnable() {
  if (UIButton* b = _GiveUp.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_Educate_Fail::OnGiveUp));
  if (UIButton* b = _ReTry.Get()) b->onClick.Add(Event<>::Listener(this, &Pop_Educate_Fail::OnRetry));
}

void Pop_Educate_Fail::OnDisable() {
  if (UIButton* b = _GiveUp.Get()) b->onClick.Remove(Event<>::Listener(this, &Pop_Educate_Fail::OnGiveUp));
  if (UIButton* b = _ReTry.Get()) b->onClick.Remove(Event<>::Listener(this, &Pop_Educate_Fail::OnRetry));
}

void Pop_Educate_Fail::OnGiveUp() {
  // The flag tells listeners whether the player gave up (true) or is trying again (false).
  EventCentre::Broadcast(GameEventType::OnEducateFail, OnEducateFailArgs(true));
  RiddleCtrl::Instance().BackMapAndGetRiddleClearBonus();
  CloseSelf();
}

void Pop_Educate_Fail::OnRetry() {
  EventCentre::Broadcast(GameEventType::OnEducateFail, OnEducateFailArgs(false));
  // A retry goes back through the scene change and leaves the clear bonus unclaimed, unlike giving
  // up, which returns to the map.
  SceneUtility::GotoEducate();
  CloseSelf();
}

}  // namespace chalk
