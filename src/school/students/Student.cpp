/*
 * Runs the classroom seats: books pile up on an occupied desk over time, and collecting them pays
 * learn points. A small state machine in each seat moves the student between normal, fast and
 * asleep, and that state sets both the look and the speed at which books appear. SetData has to
 * come first, since it loads the skin that carries the view and then builds the state machine;
 * until then Update does nothing. The seats share one map from row and column to student, through
 * which neighbours are found.
 */
#include "school/students/Student.h"

#include "school/students/StudentStates.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/configs/FeatureConfigs.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/numbers/BigDecimal.h"
#include "core/pools/Pools.h"
#include "core/saves/PlayerData.h"
#include "core/timers/TimerManager.h"
#include "engine/animation/FrameAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Image.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Tween.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/committee/Patrol.h"
#include "school/common/School.h"
#include "school/dialogue/Dialogue.h"
#include "school/students/StudentCtrl.h"

namespace chalk {

REGISTER_COMPONENT(StudentNodeRender);
REGISTER_COMPONENT(Student);

namespace {
float FrameTime() { return school::DeltaTime(); }
}  // namespace

// ---- view ----

// The mark is shown only while it pops: hidden, it draws nothing and keeps the seats' sprites in one batch.
void StudentNodeRender::PlayWakeUp() {
  Animator* effect = wakeUpEffect.Get();
  if (!effect) return;
  Node* mark = effect->GetNode();
  mark->SetActive(true);
  effect->Play(AnimState_WakeUp.empty() ? "wakeUp" : AnimState_WakeUp);
  Ref<Node> held(mark);
  // A second wake-up within 0.6 seconds cancels the earlier pending hide, which would otherwise
  // cut the new animation short. Kill finds that delayed call because it is given the mark as its
  // target.
  tweens::Kill(mark);
  tweens::DelayedCall(0.6f, Delegate<void()>::Lambda([held] {
                        if (Node* shown = held.Get()) shown->SetActive(false);
                      }))
      .SetTarget(mark);
}

void StudentNodeRender::SetBookNumber(int number) {
  // Update calls this every frame, so an unchanged number must cost nothing.
  if (number == _CacheBookNumber) return;
  _CacheBookNumber = number;
  Node* books = _BooksParent.Get();
  if (!books) return;
  // The first children up to the number are shown, and a number above the child count shows them
  // all.
  for (size_t i = 0; i < books->ChildCount(); ++i) books->Child(i)->SetActive(static_cast<int>(i) < number);
}

void StudentNodeRender::SwitchStudentStyle(StudentStyle style) {
  if (DisplayChildSwitchTool* styles = _SwitchStateStyle.Get()) styles->Display(static_cast<int>(style));
}

void StudentNodeRender::ToggleStudentVisible(bool visible) {
  if (Node* figure = peroson.Get()) figure->SetActive(visible);
}

void StudentNodeRender::DressForSeat(int seatOrder) {
  DisplayChildSwitchTool* styles = _SwitchStateStyle.Get();
  if (looks.empty() || !styles) return;
  // Neighbouring seats of a class that alternates boys and girls take different faces.
  const std::string& stem = looks[static_cast<size_t>(std::max(seatOrder - 1, 0) / 2) % looks.size()];
  // The suffix is matched to a child by position, so the style children must stand in the order
  // plain, sleep, fast.
  const char* suffixes[] = {"", "_sleep", "_fast"};
  Node* node = styles->GetNode();
  for (size_t i = 0; i < node->ChildCount() && i < 3; ++i) {
    Node* style = node->Child(i);
    if (Image* image = style->GetComponent<Image>()) image->SetSprite(stem + suffixes[i]);
    if (auto* frames = style->GetComponent<FrameAnimation>()) {
      // The animation alternates the style's own sprite with the plain one, and for the plain
      // style both frames are the same.
      frames->sprites = {stem + suffixes[i], stem};
      frames->Restart();
    }
  }
}

// ---- states ----

void ClassmateStateController::ConstructFSM() {
  Student* seat = character ? character->GetComponent<Student>() : nullptr;
  auto normal = std::make_unique<NormalState>(character, seat);
  normal->AddTransition(Transition::Classmate_Normal2Fast, StateID::Classmate_Fast);
  normal->AddTransition(Transition::Classmate_Rand_Normal2Sleep, StateID::Classmate_Sleep);
  auto fast = std::make_unique<FastState>(character, seat);
  fast->AddTransition(Transition::Classmate_FastTimeOut, StateID::Classmate_Normal);
  auto sleep = std::make_unique<SleepState>(character, seat);
  // Sleep leads only to Normal, so a patrol first wakes a sleeper into Normal, and a later Reason
  // there moves on to Fast.
  sleep->AddTransition(Transition::Classmate_SleepInterupt, StateID::Classmate_Normal);
  characterFsm = std::make_unique<FSMSystem>(StateID::Classmate_Normal, normal.get());
  characterFsm->AddState(normal.get());
  characterFsm->AddState(fast.get());
  characterFsm->AddState(sleep.get());
  // The machine was given raw pointers and this list is the owner. Moving a unique_ptr does not
  // move the state itself, so those pointers stay valid.
  states.push_back(std::move(normal));
  states.push_back(std::move(fast));
  states.push_back(std::move(sleep));
}

void ClassmateStateController::Update() {
  if (!inited || !characterFsm) return;
  FSMState* current = characterFsm->CurrentState();
  if (!current) return;
  current->Reason(character);
  // Reason may have switched states, so the current one is fetched again and the new state acts in
  // the same frame.
  if (FSMState* now = characterFsm->CurrentState()) now->Act(character);
}

NormalState::NormalState(Node* node, Student* seat)
    : FSMState(node, StateID::Classmate_Normal), classmate(seat) {
  const auto& limits = school::Config().SleepLimit;
  // The bonus is read when the state is built, so a later change reaches this seat only with a new
  // state machine.
  sleepLimitMin = (limits.empty() ? 0.0f : limits[0]) + school::Bonus(1003);
}

void NormalState::DoBeforeEntering() {
  sleepTimer = 0;
  if (classmate) classmate->SwitchStudentStyle(StudentStyle::Normal);
}

void NormalState::Reason(Node*) {
  if (!classmate || !classmate->_FSM) return;
  // Tested before the timer, so a patrol sends the student to Fast without adding to the time
  // awake.
  if (ClassCommitteePatrol::IsClassCommitteePatroling) {
    classmate->_FSM->SetTransition(Transition::Classmate_Normal2Fast);
    return;
  }
  const float dt = FrameTime();
  sleepTimer += dt;
  // Sleep is possible only after the minimum time awake. The bar then grows with the frame's
  // length: 0.02 seconds gives 0.1 on the scale of 0 to 100.
  if (sleepTimer >= sleepLimitMin && school::RandomRange(0, 100) < dt * 0.05f * 100)
    classmate->_FSM->SetTransition(Transition::Classmate_Rand_Normal2Sleep);
}

void FastState::DoBeforeEntering() {
  if (classmate) classmate->SwitchStudentStyle(StudentStyle::Fast);
}

void FastState::Reason(Node*) {
  if (classmate && classmate->_FSM && !ClassCommitteePatrol::IsClassCommitteePatroling)
    classmate->_FSM->SetTransition(Transition::Classmate_FastTimeOut);
}

SleepState::SleepState(Node* node, Student* seat)
    : FSMState(node, StateID::Classmate_Sleep), classmate(seat) {
  const auto& limits = school::Config().SleepLimit;
  // The bonus shortens sleep: a limit of 30 with a bonus of 10 gives 20 seconds. A missing limit
  // or a larger bonus gives 0, and the student then wakes on the first frame that adds time.
  sleepLimitMax = std::max(0.0f, (limits.size() > 1 ? limits[1] : 0.0f) - school::Bonus(1004));
}

void SleepState::DoBeforeEntering() {
  sleepTimer = 0;
  if (classmate) classmate->SwitchStudentStyle(StudentStyle::Sleep);
}

void SleepState::Reason(Node*) {
  if (!classmate) return;
  sleepTimer += FrameTime();
  // Goes through WakeUpStudent instead of the transition alone, so the wake-up mark plays too.
  if (sleepLimitMax < sleepTimer || ClassCommitteePatrol::IsClassCommitteePatroling)
    classmate->WakeUpStudent();
}

// ---- seat ----

std::map<std::pair<float, float>, Ref<Student>>& Student::_SeatDic() {
  // Created on first use and never destroyed, so the order in which static objects are built and
  // torn down does not matter.
  static auto* seats = new std::map<std::pair<float, float>, Ref<Student>>();
  return *seats;
}

StudentDiaPop* Student::Speaker() const { return GetNode()->GetComponent<StudentDiaPop>(); }

void Student::OnAwake() {
  if (_Render) _Render->ToggleStudentVisible(false);
}

void Student::OnEnable() {
  _SeatDic()[{seatRowColumn.x, seatRowColumn.y}] = Ref<Student>(this);
  RefreshExCharMul();
  EventCentre::AddListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &Student::OnCharacterLevelUp));
}

void Student::OnDisable() {
  EventCentre::RemoveListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &Student::OnCharacterLevelUp));
}

// The bonus is a percentage: 25 gives a multiplier of 1.25. It is cached because TryGetBook uses
// it on each collection.
void Student::RefreshExCharMul() { _ExCharMul = 1 + school::Bonus(1014) * 0.01f; }

void Student::OnCharacterLevelUp(OnCharacterLevelUpArgs& args) {
  // The ID is the text form of the bonus number read in RefreshExCharMul, so both must change
  // together.
  if (args.characterConfig && args.characterConfig->ID == "1014") RefreshExCharMul();
}

void Student::SetData(ClassmateData* initData) {
  Node* desk = _DefaultDesk.Get();
  if (!initData) {
    if (desk) desk->SetActive(true);
    return;
  }
  if (desk) desk->SetActive(false);
  // The same record with a live state machine is left alone, so a repeated call does not reset the
  // skin or the state.
  if (initData == _Data && _FSM) return;
  _Data = initData;
  // Must follow the assignment of _Data, whose sex picks the template, and come before the figure
  // is made visible, since the skin brings _Render.
  ReplaceSkinBySex();
  _FSM = std::make_unique<ClassmateStateController>(GetNode());
  _FSM->Init();
  if (_Render) _Render->ToggleStudentVisible(true);
  _IsActiveNode = !IsPaused();
}

void Student::ActiveStudent() {
  if (StudentDiaPop* speaker = Speaker()) speaker->SpeakSpecial(ConditionTypes::EneterClass);
  UpdateBookUI();
}

void Student::TriggerStudentByFinger() {
  WakeUpStudent();
  TryGetBook(1);
  if (StudentDiaPop* speaker = Speaker()) speaker->ShutUp();
}

bool Student::TryGetBook(int getCount) {
  if (!_Data || _Data->nowBookNumber <= 0) return false;
  ChangeBookNumberByNow(-getCount);
  std::string value = ClassroomAbilityCtrl::Instance().GetItemBonusValue(1003).lastValue;
  // Multiplied as decimal text: an ability value of 200 and a multiplier of 1.25 pay 250.
  std::string gain = BigDecimal::Mul(value, school::FloatText(_ExCharMul));
  PlayerDataCtrl::Instance().AppendLearnPoint(gain, false);
  PlayGetBookEffect();
  return true;
}

void Student::PlayGetBookEffect() {
  Node* paper = PoolManager::Instace().Spawn(PoolLoadType::Hangup_Papers);
  if (!paper) return;
  Node* parent = _RenderParent.Get() ? _RenderParent.Get() : GetNode();
  paper->SetParent(parent, false);
  paper->SetAnchoredPosition({0, 0});
  paper->SetLocalScale(1.0f);
  Ref<Node> held(paper);
  // The paper's address names the timer, so papers in flight together each keep their own. The Ref
  // covers a paper that is gone before the timer fires.
  TimerManager::Instance().AddTimer(std::to_string(reinterpret_cast<uintptr_t>(paper)), 2, [held] {
    if (Node* back = held.Get()) PoolManager::Instace().UnSpawn(PoolLoadType::Hangup_Papers, back);
  });
}

void Student::WakeUpStudent() {
  // The mark plays only when the transition is accepted, and Sleep is the one state that registers
  // it.
  if (_FSM && _FSM->SetTransition(Transition::Classmate_SleepInterupt) && _Render) _Render->PlayWakeUp();
}

void Student::ChangeBookNumberByNow(int numberAppend) {
  if (!_Data) return;
  // Held between 0 and the limit: with a limit of 5, adding 2 to 4 gives 5, and taking 3 from 1
  // gives 0.
  _Data->nowBookNumber =
      std::clamp(_Data->nowBookNumber + numberAppend, 0, StudentCtrl::GetBookNumberLimit());
  UpdateBookUI();
}

// Any sex other than 1, and a seat without a record, falls back to the boy's skin.
void Student::ReplaceSkinBySex() { ReplaceSkinRender(_Data && _Data->sex == 1 ? "Skin_Girl" : "Skin_Boy"); }

void Student::ReplaceSkinByID(const std::string& characterID) { ReplaceSkinRender("Skin_" + characterID); }

bool Student::IsSkin(const std::string& characterID) const { return SkinName == "Skin_" + characterID; }

void Student::ReplaceSkinRender(const std::string& templateName) {
  SkinName = templateName;
  const Prefab* skin = Assets::Instance().FindPrefab(templateName);
  if (Node* old = currentSkin.Get()) old->Destroy();
  currentSkin = Ref<Node>();
  // Cleared before the template is checked, so a missing one leaves the seat without a view
  // instead of one that belongs to the destroyed skin.
  _Render = nullptr;
  if (!skin) {
    spdlog::warn("the skin {} is missing from the bundle prefabs", templateName);
    return;
  }
  Node* parent = _RenderParent.Get() ? _RenderParent.Get() : GetNode();
  Node* copy = skin->Instantiate(parent);
  copy->SetAsFirstSibling();
  currentSkin = Ref<Node>(copy);
  if (auto* view = copy->GetComponent<StudentNodeRender>()) {
    view->DressForSeat(seatOrder);
    _Render = view;
  }
  UpdateBookUI();
  // The style is remembered even while there is no view, so a new skin takes on the look of the
  // student's present state.
  SwitchStudentStyle(_StudentStateStyle);
}

Student* Student::GetStudent(float x, float y) {
  // The coordinates are compared exactly, so a lookup must use the same values the seat registered
  // with.
  auto found = _SeatDic().find({x, y});
  return found == _SeatDic().end() ? nullptr : found->second.Get();
}

std::vector<Student*> Student::GetRoundStudent(Student* origin) {
  std::vector<Student*> round;
  if (!origin) return round;
  const float x = origin->seatRowColumn.x, y = origin->seatRowColumn.y;
  const float offsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
  for (const auto& offset : offsets) {
    Student* seat = GetStudent(x + offset[0], y + offset[1]);
    // Empty seats and positions outside the room drop out, so a corner seat has at most three
    // neighbours.
    if (seat && seat->_Data) round.push_back(seat);
  }
  return round;
}

void Student::SwitchStudentStyle(StudentStyle style) {
  _StudentStateStyle = style;
  if (_Render) _Render->SwitchStudentStyle(style);
}

void Student::UpdateBookUI() {
  if (!_Render) {
    spdlog::warn("Null ref Student Render");
    return;
  }
  if (!_Data) {
    spdlog::warn("Null Data Student");
    return;
  }
  _Render->SetBookNumber(_Data->nowBookNumber);
}

void Student::StepBooks(float dt) {
  // At the limit the timer stands still, so no time is saved up for after a collection.
  if (!_Data || _Data->nowBookNumber >= StudentCtrl::GetBookNumberLimit()) return;
  float rate = 1;
  StateID state = _FSM ? _FSM->GetCurrentStateID() : StateID::NullStateID;
  if (state == StateID::Classmate_Sleep) {
    // A sleeper's timer stops but keeps the time it had gathered.
    rate = 0;
  } else if (state == StateID::Classmate_Fast) {
    float b = std::max(1.0f, (school::Bonus(1006) + 1) * 0.01f);
    rate = static_cast<float>(static_cast<int>(2 * b));
  }
  _BookTimer += rate * dt;
  if (_BookTimer >= StudentCtrl::Instance().GetBookCreateDelay()) {
    // Any excess is dropped, so even a long frame adds one book at most.
    _BookTimer = 0;
    ChangeBookNumberByNow(1);
  }
}

Student::Student() = default;
// A unique_ptr member can be destroyed only where its type is complete, and StudentStates.h is
// included here.
Student::~Student() = default;

bool Student::_IsVisible() const { return _IsActiveNode && _FSM && _FSM->inited; }

int Student::CurrentState() const { return _FSM ? static_cast<int>(_FSM->GetCurrentStateID()) : 0; }

void Student::Update() {
  if (!_IsVisible()) return;
  _FSM->Update();
  StepBooks(FrameTime());
  // Also picks up changes made to the record without going through ChangeBookNumberByNow.
  if (_Render && _Data) _Render->SetBookNumber(_Data->nowBookNumber);
}

}  // namespace chalk
