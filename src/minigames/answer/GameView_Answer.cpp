/*
 * Runs one play of the quiz from opening to payout. Open builds a new simulator, a stack of cloned
 * cards and a named coroutine, which shows a question, waits, judges, may offer a continue, moves
 * the card out and adds a bonus entry. Update, the buttons and the pop-up callbacks mostly set
 * member flags, such as _CurrentPlayerChoose, _TimeOutFlag and offerClosed_, that the coroutine
 * waits on. GameOver hands a copy of the collected entries to the result pop-up, which totals them
 * and pays when it closes. Closing it also closes this view and opens GameView_HangUp.
 */
#include "minigames/answer/GameView_Answer.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/numbers/BigDecimal.h"
#include "core/routines/CoroutineManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/animation/AnimEvents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/template/Prefab.h"
#include "monetization/ads/AdPlayManager.h"
#include "school/characters/CharacterCtrl.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::AnswerGameSystem {

REGISTER_COMPONENT(AnswerQuestionPage);
REGISTER_COMPONENT(AnswerHelpBox);
REGISTER_COMPONENT(AnswerQuestionTopic);
REGISTER_COMPONENT(GameView_Answer);
REGISTER_COMPONENT(Pop_AnswerContinue);
REGISTER_COMPONENT(Pop_AnswerBonus);
// Makes OnUpdateText reachable from animation events; PlayAnim relies on this to change the number
// during the clip.
ANIM_EVENT(AnswerQuestionTopic, OnUpdateText);

namespace {
// Null until the config controller exists, so each caller brings its own default, such as 25
// seconds or an entry bonus of "1".
const GameConfig* Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}
std::string Text_(const std::string& id) { return LanguageManager::Instance().GetText(id); }
void Toast(const std::string& idOrText) {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter(idOrText);
}
// INT32_MIN serves as the fallback that marks a failed parse, so a text holding exactly that
// number is refused too. On false, value holds the marker and must not be used.
bool ParseInt(const std::string& text, int& value) {
  const int bad = INT32_MIN;
  value = NodeExtensions::ToInt(text, bad);
  return value != bad;
}
// Without a current scene the step is 0, so the answer clock stands still instead of failing.
float FrameTime() {
  Scene* scene = Scene::Current();
  return scene ? scene->GetTime().Delta() : 0.0f;
}
}  // namespace

// ---- card ----

void AnswerQuestionPage::SetConfig(const AnswerConfig* config, const AnswerData& question) {
  // A null config is allowed: the card then shows "+0" stars, bonus type 0 and an empty bonus
  // value, while the question text is still set.
  if (Text* text = _Question.Get()) text->SetText(Text_(question.Question));
  int type = config ? config->BonusType : 0;
  if (Text* stars = _StarBonus.Get())
    stars->SetText("+" + (config ? config->BasicBonusValue : std::string("0")));
  if (DisplayChildSwitchTool* icon = _SpBonusIcon.Get()) icon->Display(type);
  if (Text* value = _SpBonusValue.Get())
    value->SetText(config ? AnswerGameCtrl::GetAnswerBonusStr(type, config->GetBonusValue()) : std::string());
  if (Node* notice = _SpNotice.Get()) notice->SetActive(type != static_cast<int>(AnswerBonusType::Null));
}

// SetTarget ties the tween to the card's node, the same key DestroyPages passes to tweens::Kill
// before it destroys the card. The caller adds OnComplete to the returned tween to learn when the
// card is gone.
Tween AnswerQuestionPage::JudgeRightEffect() {
  return tweens::AnchorXTo(GetNode(), 2000, 0.5f).SetEase(Ease::InBack).SetTarget(GetNode());
}

Tween AnswerQuestionPage::JudgeErrorEffect() {
  return tweens::AnchorXTo(GetNode(), -2000, 0.5f).SetEase(Ease::InBack).SetTarget(GetNode());
}

// ---- help box ----

void AnswerHelpBox::Awake() {
  if (UIButton* button = _Button.Get()) button->onClick.Add(Event<>::Listener(this, &AnswerHelpBox::Hide));
}

// _IsOpen is what the schedule polls before the first question, so it is set even when the box
// node or the UI root is absent.
void AnswerHelpBox::Show() {
  ToggleHelpBoxVisible(true);
  if (UIRoot* root = UIRoot::Instance())
    if (Node* tip = _TipPos.Get()) root->ShowHandTipClick(tip->WorldPosition(), 0);
  _IsOpen = true;
}

// Clearing _IsOpen lets the waiting schedule go on and start the play.
void AnswerHelpBox::Hide() {
  ToggleHelpBoxVisible(false);
  if (UIRoot* root = UIRoot::Instance()) root->HideHandTip();
  _IsOpen = false;
}

void AnswerHelpBox::ToggleHelpBoxVisible(bool visible) {
  if (Node* box = _HelpBox.Get()) box->SetActive(visible);
}

// ---- star counter ----

void AnswerQuestionTopic::OnEnable() {
  // The kept text is reset together with the label, so a count from an earlier play does not come
  // back when the counter is enabled again.
  _NextText = "x0";
  OnUpdateText();
}

// Stores the new text first and leaves the label alone; the clip's event calls OnUpdateText at its
// own moment. With no animator there is no event, so the label is written directly. A total of 3
// becomes "x3".
void AnswerQuestionTopic::PlayAnim(const std::string& nextText) {
  _NextText = FormatWith("x{0}", nextText);
  if (Animator* animator = _Animator.Get())
    animator->Play("GetBonusAnim");
  else
    OnUpdateText();
}

void AnswerQuestionTopic::OnUpdateText() {
  if (Text* text = _Text.Get()) text->SetText(_NextText);
}

// ---- the view ----

void GameView_Answer::Init(GameViewName name) {
  GameViewBase::Init(name);
  if (UIButton* right = _JudgeRight.Get())
    right->onClick.Add(Event<>::Listener(this, &GameView_Answer::JudgeRight));
  if (UIButton* wrong = _JudgeError.Get())
    wrong->onClick.Add(Event<>::Listener(this, &GameView_Answer::JudgeError));
  // The sample is a template that Open clones, so it stays hidden and the copies are activated one
  // by one.
  if (AnswerQuestionPage* sample = _PageSample.Get()) sample->GetNode()->SetActive(false);
  UpdateAnswerLimitSecond();
  // The gesture reader joins the scene here, not from inside a frame's updates.
  GestureManager::Instance();
}

// Adds the character bonus to the configured time: a base of 25 with a bonus of 5 gives 30
// seconds. Without a character controller the bonus stays 0. Init calls this, while UpdateQuestion
// reads the stored LimitSecond for every question.
void GameView_Answer::UpdateAnswerLimitSecond() {
  const GameConfig* config = Config();
  float bonus = 0;
  if (auto* characters = CharacterCtrl::Existing()) characters->GetCharacterBonus(1007, bonus, 0);
  LimitSecond = (config ? config->AnswerLimitSecond : 25) + bonus;
}

void GameView_Answer::Open() {
  GameViewBase::Open();
  auto& quiz = AnswerGameCtrl::Instance();
  const int limit = quiz.GetQuestionLimit();
  _AnswerGameSimulator = std::make_unique<AnswerGame>(limit);
  const GameConfig* config = Config();
  // The list starts with the entry bonus as a Null entry. Its bonus value is ignored in the totals
  // and its basic value counts as stars, so a play lost on the first question still pays it.
  _AnswerBonus.clear();
  _AnswerBonus.push_back(
      {AnswerBonusType::Null, "", config ? config->AnswerBasicBonusOnEnter : std::string("1")});
  if (Animator* effect = _EffectGetBonus.Get()) effect->GetNode()->SetActive(false);
  SetPause(false);
  _AnswerGameSimulator->StartGame();
  // Cards of an earlier play must go before new ones are cloned, or both sets would sit in the
  // scene and in the lists.
  DestroyPages();
  if (AnswerQuestionPage* sample = _PageSample.Get()) {
    Node* sampleNode = sample->GetNode();
    for (int i = 0; i < limit; ++i) {
      Node* copy = CloneNode(*sampleNode, sampleNode->Parent(), true);
      copy->SetName("Page" + std::to_string(i + 1));
      copy->SetActive(true);
      // The stack fans upward: each card a little above the one before, the last (shown first) on top.
      copy->SetWorldPosition(sampleNode->WorldPosition() + glm::vec2(0, float(i) / float(limit)));
      auto* page = copy->GetComponent<AnswerQuestionPage>();
      // The same card goes into two lists: _PageInstances is popped as questions are shown, while
      // _PageInstancesInScene keeps every card so that DestroyPages can still reach those already
      // played.
      _PageInstances.push_back(page);
      _PageInstancesInScene.push_back(page);
    }
  }
  if (Text* score = _Score.Get()) score->SetText("");
  // Ready keeps Update from reading swipes and running the clock while the help box is up; the
  // schedule moves on to Start.
  GameState = AnswerGameState::Ready;
  _CurrentPlayerChoose = 0;
  _TimeOutFlag = false;
  // Marks the latest touch as used, so the gesture under way when the view opens cannot judge the
  // first question.
  _GestureCatch = gestureSerial_;
  // Removing by name first keeps a schedule from an earlier opening from running beside the new
  // one on the same flags.
  CoroutineManager::Instance().RemoveCoroutine(kScheduleName);
  CoroutineManager::Instance().AddCoroutine(kScheduleName, _GameSchedule());
}

// The schedule is stopped before the cards are destroyed and the simulator is told to exit, since
// it works on both between its waits.
void GameView_Answer::Close() {
  CoroutineManager::Instance().RemoveCoroutine(kScheduleName);
  GameViewBase::Close();
  DestroyPages();
  if (_AnswerGameSimulator) _AnswerGameSimulator->ExitGame();
  AnswerGameCtrl::Instance().FinishGame();
}

void GameView_Answer::DestroyPages() {
  for (auto& page : _PageInstancesInScene)
    if (AnswerQuestionPage* alive = page.Get()) {
      // The exit tween may still be moving this node, so it is killed before the node is
      // destroyed.
      tweens::Kill(alive->GetNode());
      alive->GetNode()->Destroy();
    }
  _PageInstancesInScene.clear();
  _PageInstances.clear();
  _CurrentPageInstance = nullptr;
}

void GameView_Answer::Update() {
  // A new touch is a new gesture, whatever record the reader keeps it in.
  const PointerState& pointer = Input::Instance().Pointer();
  // Counted ahead of the early return, so touches that begin while the view is paused or not yet
  // started also get a number of their own.
  if (pointer.phase == PointerPhase::kBegan) ++gestureSerial_;
  if (!IsOpen || IsPaused() || GameState != AnswerGameState::Start) return;
  // 1. The swipe.
  const auto& gesture = GestureManager::Instance().m_CurrentGesture;
  // A gesture judges at most once, because its number is stored in _GestureCatch on use. The frame
  // in which a touch begins is skipped, as the reader's record may still describe the touch before
  // it.
  if (gesture && _GestureCatch != gestureSerial_ && pointer.phase != PointerPhase::kBegan) {
    if (gesture->IsMoveOverThan(Direction4::Left, kSwipeLength)) {
      _CurrentPlayerChoose = 2;
      _GestureCatch = gestureSerial_;
    } else if (gesture->IsMoveOverThan(Direction4::Right, kSwipeLength)) {
      _CurrentPlayerChoose = 1;
      _GestureCatch = gestureSerial_;
    }
  }
  // 2. The clock.
  _AnswerTimer -= FrameTime();
  // Timing out just raises a flag. If a swipe lands in the same frame the choice is set as well,
  // and CheckAnswer then judges the swipe, because it looks at the choice and not at the flag.
  if (_AnswerTimer < 0) {
    _AnswerTimer = 0;
    TimeOut();
  }
  RefreshTimer();
}

void GameView_Answer::RefreshTimer() {
  // Rounds up, so 24.3 seconds left reads 25 and 0 appears just when the time is gone. The label
  // is rewritten when the whole number changes; the ring moves on each call.
  int shown = static_cast<int>(std::ceil(std::max(_AnswerTimer, 0.0f)));
  if (shown != shownSecond_) {
    shownSecond_ = shown;
    if (Text* second = _Second.Get()) second->SetText(std::to_string(shown));
  }
  // The test on LimitSecond avoids a division by zero. With 12.5 of 25 seconds left the ring is
  // half full.
  if (Image* ring = _SecondRing.Get()) ring->SetFillAmount(LimitSecond > 0 ? _AnswerTimer / LimitSecond : 0);
}

// A choice of 0, which is what a timeout leaves, matches neither case and so counts as a wrong
// judgement.
bool GameView_Answer::CheckAnswer() const {
  bool right = _CurrentIsRight();
  return (right && _CurrentPlayerChoose == 1) || (!right && _CurrentPlayerChoose == 2);
}

// Adds up the basic values for the running counter; the special bonuses are left out. Entries that
// do not parse are skipped, and the sum is kept in 64 bits and clamped so that it cannot wrap.
// Entries "1", "2" and "2" give 5.
int GameView_Answer::GetTotalBasicBonus() const {
  int64_t total = 0;
  for (const AnswerBonus& entry : _AnswerBonus) {
    int value = 0;
    if (ParseInt(entry._BasicBonusValue, value)) total += value;
  }
  return static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void GameView_Answer::UpdateQuestion() {
  const AnswerData* question = _AnswerGameSimulator ? _AnswerGameSimulator->GetQuestion() : nullptr;
  // A missing question ends the play through GameOver, which raises schedule_over_; the schedule
  // tests that flag right after this call and stops.
  if (!question) {
    spdlog::error("Could not find question exception");
    GameOver();
    return;
  }
  const int order = currentOrder();
  const AnswerConfig* config = AnswerGameCtrl::Instance().GetAnswerConfig(order);
  if (!_PageInstances.empty()) {
    // The last cloned card lies on top of the stack, so cards are taken from the back.
    _CurrentPageInstance = _PageInstances.back();
    _PageInstances.pop_back();
  }
  if (AnswerQuestionPage* page = _CurrentPageInstance.Get()) {
    page->SetConfig(config, *question);
    if (config && config->IsSpecial()) Toast("Answer.1002");
    if (Text* answer = page->_Answer.Get())
      answer->SetText(Text_(_AnswerGameSimulator->ShownAnswerForJudgeID()));
  }
  if (Text* score = _Score.Get())
    score->SetText(FormatWith("{0}/{1}", std::to_string(order),
                              std::to_string(_AnswerGameSimulator->AnswerTimesLimit())));
  // The clock restarts in full for each question, and the refresh shows it at once instead of
  // waiting for the next Update.
  _AnswerTimer = LimitSecond;
  RefreshTimer();
}

// Stops input and clock, then opens the result. The entries are copied into the callback because
// _AnswerBonus is cleared by the next Open. The view is left from the result's close event, so the
// player sees the result before the screen changes.
void GameView_Answer::GameOver() {
  GameState = AnswerGameState::GameOver;
  SetPause(true);
  schedule_over_ = true;
  Ref<GameView_Answer> self = this;
  std::vector<AnswerBonus> earned = _AnswerBonus;
  PopWindowManager::Instance().OpenWindow(
      PopWindowName::Pop_AnswerBonus, ExcuteOnPopCreate::Lambda([self, earned](PopWindowBase* pop) {
        auto* result = dynamic_cast<Pop_AnswerBonus*>(pop);
        if (!result) return;
        result->MakeResultByScore(earned);
        result->onCloseDoOnce.Add(Event<>::Listener::Lambda([self] {
          spdlog::info("Game Over");
          GameViewManager::Instance().CloseWindow(GameViewName::GameView_Answer);
          GameViewManager::Instance().OpenWindow(GameViewName::GameView_HangUp);
        }));
      }));
}

// The schedule waits on member flags with lambdas that capture only the view: the view lives for the run and
// stops this routine when it closes, so nothing a wait holds can outlive it.
StepRoutine GameView_Answer::_GameSchedule() {
  // GameOver raises this flag, so it has to be lowered again before the new play asks its first
  // question.
  schedule_over_ = false;
  // 1. The help box, at every play.
  Toast("[AnswerTimes] -1");
  if (_HelpBox) _HelpBox->Show();
  co_await WaitUntil{[this] { return !_HelpBox || !_HelpBox->_IsOpen; }};
  // 2. The play counts from here.
  AnswerGameCtrl::_State().RecordPlay();
  // From here Update accepts swipes and runs the clock. A view closed while the help box is still
  // up never gets this far, since Close removes the routine, and so records no play.
  GameState = AnswerGameState::Start;
  while (true) {
    // 3. The next question, or the end.
    if (!_AnswerGameSimulator) co_return;
    // The limit itself is still a valid position: with a limit of 10, position 10 is asked and 11
    // ends the play.
    if (_AnswerGameSimulator->AnswerTimesLimit() < currentOrder()) {
      GameOver();
      co_return;
    }
    // The buttons set the choice whenever they are clicked, even while a card is leaving. Without
    // this reset such a click would answer the next question before it is read.
    _CurrentPlayerChoose = 0;
    _TimeOutFlag = false;
    UpdateQuestion();
    if (schedule_over_) co_return;
    SetPause(false);
    co_await WaitUntil{[this] { return _CurrentPlayerChoose != 0 || _TimeOutFlag; }};
    // 4. The judgement.
    SetPause(true);
    if (!CheckAnswer()) {
      _AnswerGameSimulator->OnAnswerError();
      // Set ahead of time for the case with no button to punch: after a timeout the choice is 0,
      // pressed is null and the wait below passes at once. A swipe punches the button that matches
      // its direction.
      waitDone_ = true;
      UIButton* pressed = _CurrentPlayerChoose == 2   ? _JudgeError.Get()
                          : _CurrentPlayerChoose == 1 ? _JudgeRight.Get()
                                                      : nullptr;
      if (pressed) PunchButton(pressed);
      co_await WaitUntil{[this] { return waitDone_; }};
      // 5. The continue offer: the questions left up to and including the next special one.
      OfferContinue();
      co_await WaitUntil{[this] { return offerClosed_; }};
      // 6. Without the ad the play ends; with it the position counts as judged right.
      SetPause(false);
      if (!offerContinued_) {
        GameOver();
        co_return;
      }
      // The choice now decides just the card's exit side. If the candidate was wrong and the
      // player had judged it right, the choice changes from 1 to 2 and the card leaves to the
      // left.
      _CurrentPlayerChoose = _CurrentIsRight() ? 1 : 2;
    }
    // 7. The card leaves.
    waitDone_ = true;
    if (_CurrentPageInstance) CardExit();
    co_await WaitUntil{[this] { return waitDone_; }};
    if (_CurrentPageInstance) _CurrentPageInstance->GetNode()->SetActive(false);
    // 8. The bonus of the position.
    const AnswerConfig* row = AnswerGameCtrl::Instance().GetAnswerConfig(currentOrder());
    if (row) {
      _AnswerBonus.push_back(
          {static_cast<AnswerBonusType>(row->BonusType), row->GetBonusValue(), row->BasicBonusValue});
      if (row->IsSpecial()) {
        ShowBonusEffect(*row);
        co_await WaitSeconds{1.5f};
        if (_EffectGetBonus) _EffectGetBonus->GetNode()->SetActive(false);
        // The message is shown when at least one more position follows, so not after the last one.
        if (currentOrder() < _AnswerGameSimulator->AnswerTimesLimit()) Toast("Answer.1003");
      }
    }
    if (_Topic) _Topic->PlayAnim(std::to_string(GetTotalBasicBonus()));
    // 9. On to the next position.
    _AnswerGameSimulator->Next();
  }
}

// Lowers waitDone_ until the tween completes, which holds the schedule. The callback keeps a Ref
// and tests it, since the view may be gone by then.
void GameView_Answer::PunchButton(UIButton* pressed) {
  waitDone_ = false;
  Ref<GameView_Answer> self = this;
  tweens::PunchScale(pressed->GetNode(), glm::vec2(0.1f, 0.1f), 0.5f, 10, 1)
      .SetTarget(pressed->GetNode())
      .OnComplete([self] {
        if (self) self->waitDone_ = true;
      });
}

// Needs a current card, which the caller checks. The direction is read once here, so a later
// change of the choice does not turn the card round.
void GameView_Answer::CardExit() {
  waitDone_ = false;
  Ref<GameView_Answer> self = this;
  Tween exit = _CurrentPlayerChoose == 1 ? _CurrentPageInstance->JudgeRightEffect()
                                         : _CurrentPageInstance->JudgeErrorEffect();
  exit.OnComplete([self] {
    if (self) self->waitDone_ = true;
  });
}

void GameView_Answer::OfferContinue() {
  // These defaults mean "closed without the ad". If the pop-up cannot be opened they stand, and
  // the schedule goes on to GameOver instead of waiting for a close that never comes.
  offerContinued_ = false;
  offerClosed_ = true;
  const int order = currentOrder();
  int nextSpecial = 0;
  // Looks for the lowest special position at or after the current one, without relying on the
  // order of the table.
  if (const AnswerConfigs* table = AnswerGameCtrl::_AnswerConfigs()) {
    int best = INT32_MAX;
    for (const AnswerConfig& config : table->answerConfigs)
      if (config.IsSpecial() && config.Order >= order && config.Order < best) best = config.Order;
    if (best != INT32_MAX) nextSpecial = best;
  }
  // Counts both ends: at position 3 with the next special at 5 and a limit of 10, it is 5 - 3 + 1
  // = 3. A special beyond the limit is cut to the limit, and with none ahead the number is 1.
  const int shownNumber = nextSpecial == 0 ? 1 : std::min(nextSpecial, LimitAnswerNumber()) - order + 1;
  auto* offer =
      PopWindowManager::Instance().OpenWindow<Pop_AnswerContinue>(PopWindowName::Pop_AnswerContinue);
  if (!offer) return;
  offerClosed_ = false;
  if (Text* text = offer->_Text.Get())
    text->SetText(FormatWith(Text_("Answer.1004"), std::to_string(shownNumber)));
  Ref<GameView_Answer> self = this;
  offer->onContinue = [self] {
    if (!self) return;
    self->offerContinued_ = true;
    if (self->_AnswerGameSimulator) self->_AnswerGameSimulator->OnContinueByAD();
  };
  offer->onCloseDoOnce.Add(Event<>::Listener::Lambda([self] {
    if (self) self->offerClosed_ = true;
  }));
  SetPause(true);
}

// Switches the effect on and leaves it on; the schedule hides it after its 1.5 second wait.
void GameView_Answer::ShowBonusEffect(const AnswerConfig& row) {
  if (DisplayChildSwitchTool* image = _EffectBonusImageSwitch.Get()) image->Display(row.BonusType);
  if (Text* text = _EffectGetBonus_Text.Get())
    text->SetText(AnswerGameCtrl::GetAnswerBonusStr(row.BonusType, row.GetBonusValue()));
  if (Animator* effect = _EffectGetBonus.Get()) {
    effect->GetNode()->SetActive(true);
    effect->Play("Start");
  }
}

// ---- continue pop-up ----

void Pop_AnswerContinue::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = _Continue.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_AnswerContinue::OnClickContinue));
}

void Pop_AnswerContinue::Open() {
  PopWindowBase::Open();
  if (Text* hint = _Hint.Get())
    hint->SetText(
        FormatWith(Text_("Answer.1007"), std::to_string(AnswerGameCtrl::Instance().GetAnswerTimesRemain())));
}

void Pop_AnswerContinue::OnClickContinue() {
  Ref<Pop_AnswerContinue> self = this;
  AdPlayManager::Instance().PlayReward(PlayRewardArgs("GA.1001.EventValue.1003"), [self] {
    if (!self) return;
    self->CloseSelf();
    if (self->onContinue) self->onContinue();
    EventCentre::Broadcast(GameEventType::AnswerContinue, AnswerContinueArgs());
  });
}

void Pop_AnswerContinue::OnClose() {
  PopWindowBase::OnClose();
  onContinue = nullptr;
}

// ---- result pop-up ----

void Pop_AnswerBonus::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = _Double.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_AnswerBonus::OnClickDouble));
  if (Node* sample = _ShowItemSample.Get()) sample->SetActive(false);
}

void Pop_AnswerBonus::Open() {
  PopWindowBase::Open();
  // Clears the doubling of an earlier result, which would otherwise carry over to this one.
  _DoubleBonusFlag = false;
  if (Text* hint = _Hint.Get())
    hint->SetText(
        FormatWith(Text_("Answer.1006"), std::to_string(AnswerGameCtrl::Instance().GetAnswerTimesRemain())));
}

// "0" and 0 mark a kind with nothing to pay, and CreateItemBonus and TakeBonus test for exactly
// these. After a reset TakeBonus therefore pays no amounts.
void Pop_AnswerBonus::ResetTotals() {
  fivePointedStar = 0;
  learnPointTotal = "0";
  classcommitteeTimeTotal = 0;
  fivePointedStar_Msg.clear();
  learnPointTotal_Msg.clear();
  classcommitteeTimeTotal_Msg.clear();
}

void Pop_AnswerBonus::DestroyRows() {
  for (auto& row : _CopySamples)
    if (Node* node = row.Get()) node->Destroy();
  _CopySamples.clear();
}

// Rebuilds totals and rows from the entries. A Null entry with basic "1", a StarPoint "5" with
// basic "2" and a LearnPoint "100" with basic "2" give 1 + 5 + 2 + 2 = 10 stars and 100 learn
// points.
void Pop_AnswerBonus::MakeResultByScore(const std::vector<AnswerBonus>& answerBonus) {
  _MsgCenter.clear();
  _AnswerBonus = answerBonus;
  DestroyRows();
  ResetTotals();
  int64_t stars = 0, seconds = 0;
  for (const AnswerBonus& entry : _AnswerBonus) {
    int value = 0;
    switch (entry._Type) {
      case AnswerBonusType::StarPoint:
        if (ParseInt(entry._BonusValue, value)) stars += value;
        break;
      case AnswerBonusType::LearnPoint:
        // Learn points stay decimal strings and are added by BigDecimal, so they are not bound to
        // the range of an int. An empty value counts as "0".
        learnPointTotal =
            BigDecimal::Add(learnPointTotal, entry._BonusValue.empty() ? "0" : entry._BonusValue);
        break;
      case AnswerBonusType::ClassCommittee:
        if (ParseInt(entry._BonusValue, value)) seconds += value;
        break;
      default:
        break;
    }
    // Stands outside the switch because each entry, whatever its type, also pays its basic value
    // in stars.
    if (ParseInt(entry._BasicBonusValue, value)) stars += value;
  }
  // Summed in 64 bits, then held between 0 and INT32_MAX, so large or negative rows can neither
  // wrap nor take anything away.
  fivePointedStar = static_cast<int>(std::clamp<int64_t>(stars, 0, INT32_MAX));
  classcommitteeTimeTotal = static_cast<int>(std::clamp<int64_t>(seconds, 0, INT32_MAX));
  CreateItemBonus(static_cast<int>(AnswerBonusType::StarPoint), std::to_string(fivePointedStar));
  CreateItemBonus(static_cast<int>(AnswerBonusType::LearnPoint), learnPointTotal);
  CreateItemBonus(static_cast<int>(AnswerBonusType::ClassCommittee), std::to_string(classcommitteeTimeTotal));
}

// A kind with no gain gets no row. The copy is filled first and activated last, and it is kept in
// _CopySamples so that DestroyRows can remove it.
void Pop_AnswerBonus::CreateItemBonus(int bonusType, const std::string& bonusValue) {
  if (bonusValue.empty() || bonusValue == "0") return;
  Node* sample = _ShowItemSample.Get();
  if (!sample) return;
  Node* row = CloneNode(*sample, sample->Parent(), true);
  if (Node* icon = row->Find("icon"))
    if (auto* tool = icon->GetComponent<DisplayChildSwitchTool>()) tool->Display(bonusType);
  if (Node* info = row->Find("info"))
    if (auto* text = info->GetComponent<Text>())
      text->SetText(AnswerGameCtrl::GetAnswerBonusStr(bonusType, bonusValue));
  row->SetActive(true);
  _CopySamples.push_back(row);
}

void Pop_AnswerBonus::OnClickDouble() {
  Ref<Pop_AnswerBonus> self = this;
  AdPlayManager::Instance().PlayReward(PlayRewardArgs("GA.1001.EventValue.1002"), [self] {
    if (!self) return;
    // The flag has to be up before CloseSelf, because closing leads to TakeBonus, which reads it
    // to choose the factor.
    self->_DoubleBonusFlag = true;
    self->CloseSelf();
  });
}

void Pop_AnswerBonus::OnClose() {
  PopWindowBase::OnClose();
  // The order matters: TakeBonus fills the three messages, Toast shows them, and ResetTotals then
  // empties them along with the totals.
  TakeBonus();
  Toast(fivePointedStar_Msg + learnPointTotal_Msg + classcommitteeTimeTotal_Msg);
  ResetTotals();
  DestroyRows();
}

void Pop_AnswerBonus::TakeBonus() {
  const int m = _DoubleBonusFlag ? 2 : 1;
  auto& economy = PlayerDataCtrl::Instance();
  if (classcommitteeTimeTotal != 0) {
    // Widened before multiplying, since doubling 1,500,000,000 would not fit in an int.
    int64_t seconds = int64_t{m} * classcommitteeTimeTotal;
    if (auto* documents = LocalDataCtrl::Existing(); documents && documents->_PlayerData)
      documents->_PlayerData->AddCmTime(static_cast<float>(seconds));
    classcommitteeTimeTotal_Msg =
        FormatWith("[{0}] {1}", std::string("ClassCommittee"),
                   AnswerGameCtrl::GetAnswerBonusStr(static_cast<int>(AnswerBonusType::ClassCommittee),
                                                     std::to_string(seconds)));
  }
  if (learnPointTotal != "0") {
    std::string amount = BigDecimal::Mul(learnPointTotal, std::to_string(m));
    economy.AppendLearnPoint(amount, false);
    learnPointTotal_Msg =
        FormatWith("[{0}] {1}", std::string("LearnPoint"),
                   AnswerGameCtrl::GetAnswerBonusStr(static_cast<int>(AnswerBonusType::LearnPoint), amount));
  }
  if (fivePointedStar != 0) {
    int64_t stars = int64_t{m} * fivePointedStar;
    economy.AppendStarPoint(static_cast<int>(std::min<int64_t>(stars, INT32_MAX)), false);
    fivePointedStar_Msg =
        FormatWith("[{0}] {1}", std::string("StarPoint"),
                   AnswerGameCtrl::GetAnswerBonusStr(static_cast<int>(AnswerBonusType::StarPoint),
                                                     std::to_string(stars)));
  }
  // Runs at each payout, even when every total was zero.
  AnswerGameCtrl::_State().RecordCD();
  EventCentre::Broadcast(GameEventType::OnGetAnswerBonus_NoArgs);
}

}  // namespace chalk::AnswerGameSystem
