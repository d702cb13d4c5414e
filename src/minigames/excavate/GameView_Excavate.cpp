/*
 * Runs one digging round from the reset of the board to the result page. The taps left, the
 * round's state and the found ids live in ExcavateGameCtrl, so the view, the tray and the pop-up
 * work on the same values. Block events lower the tap count, while Update compares the found ids
 * with the live treasures. An icon's flight raises _SomeThingFlying, and the finishing routine
 * waits for that flag to drop before it pays. A found id must be recorded before its flight
 * starts, because the tray picks the slot from the number of ids.
 */
#include "minigames/excavate/GameView_Excavate.h"

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/routines/CoroutineManager.h"
#include "core/timers/TimerManager.h"
#include "core/utils/TextFormat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/template/Prefab.h"
#include "minigames/excavate/Excavate_Slots.h"
#include "monetization/ads/AdPlayManager.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::Excavate {

REGISTER_COMPONENT(ExcavateBonusSlot);
REGISTER_COMPONENT(ExcavateBonusPannel);
REGISTER_COMPONENT(GameView_Excavate);
REGISTER_COMPONENT(Pop_ExcavateAddTriggerTimes);

namespace {
// Gives null both when the configs controller does not exist yet and when it holds no game config,
// so callers must test the result.
const GameConfig* Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}
}  // namespace

// ---- tray ----

void ExcavateBonusSlot::SetIcon(const std::string& id) {
  if (Image* icon = _Icon.Get()) icon->SetSprite(ExcavateGameCtrl::Instance().GetResSprite(id));
}

// Hides the icon through its alpha and leaves the node active, so an empty slot still has a live
// node for a flight to aim at.
void ExcavateBonusSlot::ToggleIconVisible(bool visible) {
  if (Image* icon = _Icon.Get()) {
    Color color = icon->GetColor();
    color.a = visible ? 1.0f : 0.0f;
    icon->SetColor(color);
  }
}

void ExcavateBonusPannel::OnEnable() {
  Instance = this;
  CheckIndex();
}

void ExcavateBonusPannel::OnDisable() {
  // Cleared only while it still points here, so a tray enabled later keeps its registration.
  if (Instance.Get() == this) Instance = nullptr;
  // The list is moved out first because a flight's completion callback erases from
  // _SampleIconSeqs. If killing a flight ran that callback while the loop walked the member
  // itself, the iterators would break.
  std::vector<Tween> flights = std::move(_SampleIconSeqs);
  _SampleIconSeqs.clear();
  for (Tween& flight : flights) flight.Kill(true);
}

// FlyBonus remembers a slot by its _Index, and UpdateTreasuresIcon uses that number as a position
// in _Slots, so the two must agree. A mismatch is logged and not corrected.
void ExcavateBonusPannel::CheckIndex() {
  for (size_t i = 0; i < _Slots.size(); ++i)
    if (ExcavateBonusSlot* slot = _Slots[i].Get(); slot && slot->_Index != static_cast<int>(i))
      spdlog::error("{}", FormatWith("{0} index 设置异常", slot->GetNode()->Path()));
}

void ExcavateBonusPannel::ResetSlots() {
  for (auto& slot : _Slots)
    if (ExcavateBonusSlot* alive = slot.Get()) alive->ToggleIconVisible(false);
}

ExcavateBonusSlot* ExcavateBonusPannel::GetEmptySlot() {
  // The newest id is expected to be in the list already: with three found, the place is 2. An
  // empty list gives place 0, and more ids than slots give null.
  int place =
      std::max(static_cast<int>(ExcavateGameCtrl::Instance()._ExcavateTreasuresBonusID.size()) - 1, 0);
  if (place >= static_cast<int>(_Slots.size())) return nullptr;
  return _Slots[static_cast<size_t>(place)].Get();
}

void ExcavateBonusPannel::UpdateTreasuresIcon(int i) {
  // Also catches the -1 that FlyBonus passes on when it had no target slot.
  if (i < 0 || i >= static_cast<int>(_Slots.size())) return;
  ExcavateBonusSlot* slot = _Slots[static_cast<size_t>(i)].Get();
  if (!slot) return;
  const auto& found = ExcavateGameCtrl::Instance()._ExcavateTreasuresBonusID;
  // Slots fill from the front in the order of finding: with two ids, slots 0 and 1 show their
  // icons and slot 2 is hidden.
  if (i < static_cast<int>(found.size())) {
    slot->SetIcon(found[static_cast<size_t>(i)]);
    slot->ToggleIconVisible(true);
  } else {
    slot->ToggleIconVisible(false);
  }
}

void ExcavateBonusPannel::UpdateAllTreasuresIcon() {
  for (size_t i = 0; i < _Slots.size(); ++i) UpdateTreasuresIcon(static_cast<int>(i));
}

void ExcavateBonusPannel::FlyBonus(ExcavateTreasure* newTreasure) {
  if (!newTreasure) return;
  Ref<Image> icon = newTreasure->_Icon;
  ExcavateBonusSlot* target = GetEmptySlot();
  Ref<Image> targetIcon = target ? target->_Icon : Ref<Image>();
  const int targetIndex = target ? target->_Index : -1;
  // Raised before the half-second delay, not when the tween starts, so a round that ends in
  // between still waits for this icon.
  _SomeThingFlying = true;
  Scene* scene = Scene::Current();
  std::string key = FormatWith("Key_FlyBonus_{0}", std::to_string(scene ? scene->GetTime().time : 0.0));
  Ref<ExcavateBonusPannel> self = this;
  // The callback holds Refs, not raw pointers, because the tray, the treasure or the slot may be
  // destroyed during the delay.
  TimerManager::Instance().AddTimer(key, 0.5f, [self, icon, targetIcon, targetIndex] {
    ExcavateBonusPannel* tray = self.Get();
    Image* source = icon.Get();
    if (!tray || !source) {
      // No tween will follow on this path, so the flag has to drop here; otherwise FinishRoutine
      // would go on waiting.
      _SomeThingFlying = false;
      return;
    }
    Node* sourceNode = source->GetNode();
    // The copy is taken while the source is still active. The source is then hidden so that the
    // icon is not seen twice.
    Node* copy = CloneNode(*sourceNode, sourceNode->Parent(), true);
    sourceNode->SetActive(false);
    glm::vec2 world = sourceNode->WorldPosition();
    if (Node* anchor = tray->_AnimFloatAnchor.Get()) copy->SetParent(anchor, true);
    copy->SetWorldPosition(world);
    // Without a target slot the goal stays at the icon's own place, and the copy shrinks where it
    // is.
    glm::vec2 goal = world;
    if (Image* aim = targetIcon.Get()) {
      Node* aimNode = aim->GetNode();
      copy->SetAnchors(aimNode->AnchorMin(), aimNode->AnchorMax());
      copy->SetPivot(aimNode->Pivot());
      // New anchors and a new pivot can shift the node, so its world position is set again before
      // the flight begins.
      copy->SetWorldPosition(world);
      goal = aimNode->WorldPosition();
    }
    Ref<Node> flying = copy;
    Tween flight = tweens::Sequence();
    // One second of swelling, then one second of moving and shrinking together. With the delay
    // before it, the flag stays up for about 2.5 seconds.
    flight.Append(tweens::ScaleTo(copy, glm::vec2(0.2f, 0.2f), 1.0f).SetRelative());
    flight.Append(tweens::MoveTo(copy, goal, 1.0f));
    flight.Join(tweens::ScaleTo(copy, glm::vec2(0.5f, 0.5f), 1.0f));
    flight.SetTarget(copy);
    flight.OnComplete([self, flying, targetIndex] {
      if (Node* node = flying.Get()) node->Destroy();
      if (ExcavateBonusPannel* tray = self.Get()) {
        // The slot's icon is shown at landing, read from the found ids, so it takes over from the
        // copy destroyed just above.
        tray->UpdateTreasuresIcon(targetIndex);
        std::erase_if(tray->_SampleIconSeqs, [](const Tween& t) { return !t.IsActive() || t.IsComplete(); });
      }
      // Lowered even if the tray is gone by now, since the finishing routine depends on it.
      _SomeThingFlying = false;
    });
    tray->_SampleIconSeqs.push_back(flight);
  });
}

// ---- view ----

int GameView_Excavate::_MaxHandleTimes() const { return ExcavateGameCtrl::Instance().ExcavateHandleTimes(); }
// Returns a reference into the controller, so a change made through it is seen by everyone who
// reads the count there.
int& GameView_Excavate::_HandleTimes() { return ExcavateGameCtrl::Instance()._HandleTimes; }
GameState& GameView_Excavate::_State() { return ExcavateGameCtrl::Instance()._GameState; }

void GameView_Excavate::Init(GameViewName name) {
  GameViewBase::Init(name);
  // Subscribed in Init and not in Open: a second subscription on reopening would take two taps for
  // one block.
  EventCentre::AddListener(GameEventType::HandleExcavateBlock,
                           CallBack<HandleExcavateBlockArgs>(this, &GameView_Excavate::HandleExcavateBlock));
  EventCentre::AddListener(GameEventType::UpdateHandleTimes,
                           CallBack<UpdateHandleTimesArgs>(this, &GameView_Excavate::UpdateHandleTimes));
  if (UIButton* add = _AddTimes.Get())
    add->onClick.Add(Event<>::Listener(this, &GameView_Excavate::PopAddTimes));
}

void GameView_Excavate::Open() {
  GameViewBase::Open();
  if (UIButton* add = _AddTimes.Get()) add->GetNode()->SetActive(false);
  StartGame();
}

void GameView_Excavate::StartGame() {
  CoroutineManager::Instance().AddCoroutine("GameView_Excavate_StartGame", StartRoutine());
}

StepRoutine GameView_Excavate::StartRoutine() {
  auto& game = ExcavateGameCtrl::Instance();
  // The state leaves Start for the length of the reset, so Update cannot compare old found ids
  // with a new board.
  game._GameState = GameState::Null;
  game._ExcavateTreasuresBonusID.clear();
  if (Excavate_Slots* board = _ExcavateGameView.Get()) board->ReStart();
  game._HandleTimes = _MaxHandleTimes();
  if (ExcavateBonusPannel* tray = _Pannel.Get()) tray->ResetSlots();
  UpdateHandleTimesInfo();
  // Set once the board, ids, taps and tray are all fresh, because from here on Update may end the
  // round.
  game._GameState = GameState::Start;
  if (UIButton* add = _AddTimes.Get()) add->GetNode()->SetActive(true);
  // Nothing follows this wait; a co_await in the body is what makes the function a coroutine.
  co_await WaitFrames{1};
}

void GameView_Excavate::Update() {
  if (!IsOpen || IsPaused() || _State() != GameState::Start) return;
  FinishGameIfGetAllItems();
}

void GameView_Excavate::FinishGameIfGetAllItems() {
  Excavate_Slots* board = _ExcavateGameView.Get();
  if (!board) return;
  // Relies on found treasures staying among the live ones: four on the board and four ids end the
  // round. A board with none matches an empty list and ends it too.
  if (board->LiveTreasures().size() == ExcavateGameCtrl::Instance()._ExcavateTreasuresBonusID.size())
    FinishGame();
}

void GameView_Excavate::HandleExcavateBlock(HandleExcavateBlockArgs&) {
  // With one tap left the count drops to 0, the label shows 0, and then the round ends.
  _HandleTimes() -= 1;
  ShowHandleEffects();
  UpdateHandleTimesInfo();
  if (_HandleTimes() <= 0) FinishGame();
}

void GameView_Excavate::UpdateHandleTimes(UpdateHandleTimesArgs&) { UpdateHandleTimesInfo(); }

void GameView_Excavate::ShowHandleEffects() {
  Node* label = _HandleTimesTopicText.Get();
  if (!label) return;
  // The tween is built once and kept by SetAutoKill(false). Restarting it returns the label to its
  // first scale, so quick taps do not add up. Two yoyo loops of 0.25 seconds make one half-second
  // pulse.
  if (!_HandleEffects.IsActive()) {
    _HandleEffects = tweens::ScaleTo(label, glm::vec2(0.5f, 0.5f), 0.25f)
                         .SetRelative()
                         .SetLoops(2, LoopType::Yoyo)
                         .SetAutoKill(false)
                         .SetTarget(label);
    _HandleEffects.Pause();
  }
  _HandleEffects.Restart();
}

void GameView_Excavate::UpdateHandleTimesInfo() {
  const int taps = _HandleTimes();
  // The bar is measured against a fixed 15 and not against _MaxHandleTimes: 6 taps fill 0.4 of it.
  if (Image* fill = _HandleTimesFill.Get()) fill->SetFillAmount(static_cast<float>(taps) / 15.0f);
  if (Text* text = _HandleTimesText.Get()) text->SetText(std::to_string(taps));
}

void GameView_Excavate::PopAddTimes() {
  if (_State() != GameState::Start) return;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_ExcavateAddTriggerTimes, {});
}

void GameView_Excavate::FinishGame() {
  // The last tap and the last treasure can both ask for the end; the state set below makes the
  // second request do nothing.
  if (_State() == GameState::GameOver) return;
  _State() = GameState::GameOver;
  CoroutineManager::Instance().AddCoroutine("GameView_Excavate_FinishGame", FinishRoutine());
}

// Waits on a member flag with lambdas that capture only the view, which lives for the run.
StepRoutine GameView_Excavate::FinishRoutine() {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter("游戏结束");
  co_await WaitSeconds{0.5f};
  // Lets the last treasure land in the tray before the bonus is paid and the result covers the
  // view.
  co_await WaitUntil{[] { return !ExcavateBonusPannel::_SomeThingFlying; }};
  auto& game = ExcavateGameCtrl::Instance();
  game.AddListFragBonus(game._ExcavateTreasuresBonusID);
  OpenPointsResult();
  co_await WaitUntil{[this] { return PointsResultClosed(); }};
  GameViewManager::Instance().CloseWindow(GameViewName::GameView_Excavate);
  WindowManager::Instance().OpenWindow(WindowName::Window_TeacherOffice);
}

void GameView_Excavate::OpenPointsResult() {
  // Cleared before the window is requested, so the close of an earlier round's result does not
  // count for this one.
  resultClosed_ = false;
  Ref<GameView_Excavate> self = this;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_ExcavateResult_Point,
                                          ExcuteOnPopCreate::Lambda([self](PopWindowBase* pop) {
                                            pop->onCloseDoOnce.Add(Event<>::Listener::Lambda([self] {
                                              if (self) self->resultClosed_ = true;
                                            }));
                                          }));
}

// A result with nothing to show closes inside its opening, before a close notice can be asked for.
bool GameView_Excavate::PointsResultClosed() const {
  if (resultClosed_) return true;
  auto& pops = PopWindowManager::Instance();
  PopWindowBase* pop = pops.FindPop(PopWindowName::Pop_ExcavateResult_Point);
  // A result still waiting in the queue, or a pop-up still opening, means not closed yet, so the
  // routine keeps waiting.
  return !pop || (!pop->IsOpen && !PopWindowManager::_HasPopOpenning() && pops.QueueLength() == 0);
}

// ---- more taps ----

int Pop_ExcavateAddTriggerTimes::_AddTimesConfig() const {
  const GameConfig* config = Config();
  return config ? config->ExcavateHandleTimesReward : 0;
}

void Pop_ExcavateAddTriggerTimes::OnEnable() {
  UpdateText();
  if (UIButton* button = _AddTimes.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_ExcavateAddTriggerTimes::OnClickAddTimes));
}

// Pairs with OnEnable: without the removal, showing the window twice would make one click ask for
// two ads.
void Pop_ExcavateAddTriggerTimes::OnDisable() {
  if (UIButton* button = _AddTimes.Get())
    button->onClick.Remove(Event<>::Listener(this, &Pop_ExcavateAddTriggerTimes::OnClickAddTimes));
}

void Pop_ExcavateAddTriggerTimes::UpdateText() {
  if (Text* text = _Introduce.Get())
    text->SetText(
        FormatWith(LanguageManager::Instance().GetText("挖掘次数+{0}"), std::to_string(_AddTimesConfig())));
}

void Pop_ExcavateAddTriggerTimes::OnClickAddTimes() {
  Ref<Pop_ExcavateAddTriggerTimes> self = this;
  // Taps are added in the reward callback and not on the click. If the window is gone by then, the
  // callback does nothing.
  AdPlayManager::Instance().PlayReward(PlayRewardArgs("GA.1001.EventValue.1018"), [self] {
    if (!self) return;
    ExcavateGameCtrl::Instance().AddHandleTimes(self->_AddTimesConfig(), true);
    self->CloseSelf();
  });
}

}  // namespace chalk::Excavate
