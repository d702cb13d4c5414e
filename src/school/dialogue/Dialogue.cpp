/*
 * Decides when a student speaks, picks the line and runs the bubble's life, and also plays the
 * idle hints. A speaker counts up to a random pause or reacts to an event, checks the shared limit
 * and the neighbouring seats, then asks the line controller for a text and hands it to its bubble.
 * Bubbles enter a shared list in Play and leave it in Hide, and that list is what the limit
 * counts. A named timer ends each bubble, so Stop has to break the timer before hiding.
 */
#include "school/dialogue/Dialogue.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/events/EventCentre.h"
#include "core/timers/TimerManager.h"
#include "core/utils/NodeExtensions.h"
#include "engine/canvas/Layout.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/classroom/ClassroomItems.h"
#include "school/common/School.h"
#include "school/students/Student.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(StudentDiaPop);
REGISTER_COMPONENT(DialoguePop);
REGISTER_COMPONENT(Classroom_NoticeGuide);

// ---- lines ----

void StudentDialoguePopCtrl::Initialize() {
  _ConfigsWithType.clear();
  auto* configs = LocalConfigsCtrl::Existing();
  if (!configs || !configs->_DialoguePopConfigs) return;
  DialoguePopConfigs& table = *configs->_DialoguePopConfigs;
  for (const std::string& id : table.Order) {
    // The lists keep pointers into the table's own vector. They hold while that vector is neither
    // resized nor replaced; after a reload this has to run again.
    const DialoguePopConfig* row = &table.dialoguePopConfigs[table.Dic[id]];
    auto& list = _ConfigsWithType[row->_ConditionType];
    if (std::find(list.begin(), list.end(), row) != list.end())
      spdlog::warn("Config Repeat warning {}", row->ID);
    list.push_back(row);
  }
}

std::string StudentDialoguePopCtrl::GetDialogue(ConditionTypes t) {
  // Indexing adds an empty list for a condition without rows, so the reference is valid and the
  // result is an empty string.
  const auto& list = _ConfigsWithType[static_cast<int>(t)];
  const DialoguePopConfig* chosen = nullptr;
  if (t != ConditionTypes::Normal) {
    if (!list.empty())
      chosen = list[static_cast<size_t>(school::RandomInt(0, static_cast<int>(list.size())))];
  } else {
    // Ordinary lines depend on the bonus of item 1004, read from its text form.
    float bonus =
        std::strtof(ClassroomAbilityCtrl::Instance().GetItemBonusValue(1004).lastValue.c_str(), nullptr);
    std::vector<const DialoguePopConfig*> candidates;
    // Both ends of a row's range count. With rows 0 to 10 and 10 to 20, a bonus of 10 makes both
    // candidates, and one is drawn at random.
    for (const DialoguePopConfig* row : list)
      if (static_cast<float>(row->Value1) <= bonus && bonus <= static_cast<float>(row->Value2))
        candidates.push_back(row);
    if (candidates.empty()) {
      spdlog::error("Rand result = 0 ,curscore bonus={}", school::FloatText(bonus));
      return {};
    }
    chosen = candidates[static_cast<size_t>(school::RandomInt(0, static_cast<int>(candidates.size())))];
  }
  return chosen ? school::Lang(chosen->LanguageID) : std::string();
}

// ---- speaker ----

void StudentDiaPop::OnAwake() {
  if (!_Student) _Student = GetNode()->GetComponent<Student>();
  const GameConfig& config = school::Config();
  _DiaPop_RandDelayMin = NodeExtensions::ToFloat(config.DiaPop_RandTimeMin, 3);
  _DiaPop_RandDelayMax = NodeExtensions::ToFloat(config.DiaPop_RandTimeMax, 5);
  _DiaPop_CountNormal = NodeExtensions::ToInt(config.DiaPop_CountNormal, 3);
  _DiaPop_CountSp = NodeExtensions::ToInt(config.DiaPop_CountSp, 1);
  _DiaPop_LifeTimeMin = NodeExtensions::ToFloat(config.DiaPop_LifeTimeMin, 3);
  _DiaPop_LifeTimeMax = NodeExtensions::ToFloat(config.DiaPop_LifeTimeMax, 5);
}

void StudentDiaPop::OnEnable() {
  EventCentre::AddListener(GameEventType::OnAddCmTime_NoArgs, CallBack<>(this, &StudentDiaPop::OnCommittee));
  EventCentre::AddListener(GameEventType::MonthTestDone_NoArgs,
                           CallBack<>(this, &StudentDiaPop::OnMonthTest));
}

void StudentDiaPop::OnDisable() {
  // The listener is built again from the same object and method, so both must match the pair given
  // in OnEnable.
  EventCentre::RemoveListener(GameEventType::OnAddCmTime_NoArgs,
                              CallBack<>(this, &StudentDiaPop::OnCommittee));
  EventCentre::RemoveListener(GameEventType::MonthTestDone_NoArgs,
                              CallBack<>(this, &StudentDiaPop::OnMonthTest));
  ShutUp();
}

void StudentDiaPop::DrawPause() {
  // Half the time left on the latest bubble is added so that speakers spread out. With 4 seconds
  // left on it and a draw of 3.5, the pause is 2 + 3.5 = 5.5 seconds.
  float half = DialoguePop::_LastShownPop ? DialoguePop::_LastShownPop->_ShownTimeLeft() * 0.5f : 0.0f;
  _DiaPop_RandDelay = half + school::RandomRange(_DiaPop_RandDelayMin, _DiaPop_RandDelayMax);
}

void StudentDiaPop::Update() {
  Student* student = _Student.Get();
  if (!student || !student->_IsVisible()) return;
  if (student->IsAsleep()) {
    // Sleep discards the time counted so far, so a student who wakes waits the whole pause again
    // before chatting.
    _DiaPopRandShowTimer = 0;
    return;
  }
  // The pause starts at 0, meaning not drawn yet, so the first visible, waking frame draws it.
  if (_DiaPop_RandDelay <= 0) DrawPause();
  _DiaPopRandShowTimer += school::DeltaTime();
  if (_DiaPopRandShowTimer >= _DiaPop_RandDelay) SpeakNormal();
}

void StudentDiaPop::SpeakNormal() {
  if (IfAllowShowPop(_DiaPop_CountNormal)) Speak(ConditionTypes::Normal);
  // The count restarts whether or not the student was allowed to speak. A refused student waits
  // out a new pause instead of asking again on the next frame.
  _DiaPopRandShowTimer = 0;
  DrawPause();
}

void StudentDiaPop::SpeakSpecial(ConditionTypes t) {
  // The old bubble goes first, because Play ignores a bubble already shown and the old one would
  // count towards the limit. It goes even if the draw below then fails.
  ShutUp();
  const int n = std::max(1, static_cast<int>(school::Player().studentTotal.size()));
  // The chance shrinks as the class grows, with a ceiling of one half: 4 students give min(0.75,
  // 0.5), so 50 percent, and 12 students give 25 percent.
  float chance = std::min(3.0f / static_cast<float>(n), 0.5f) * 100;
  if (school::RandomRange(0, 100) >= chance) return;
  // Event lines get extra room above the ordinary limit. With the defaults 3 and 1, a fourth
  // bubble may appear for an event but not for chatter.
  if (IfAllowShowPop(_DiaPop_CountNormal + _DiaPop_CountSp)) Speak(t);
  _DiaPopRandShowTimer = 0;
}

bool StudentDiaPop::IfAllowShowPop(int limit) {
  if (DialoguePop::CurrentShownPopCount() >= limit) return false;
  Student* student = _Student.Get();
  // Seats with a y of 6 or more stay silent.
  if (!student || student->seatRowColumn.y >= 6) return false;
  // Neighbouring students do not talk at once, which keeps their bubbles from crowding each other.
  for (Student* round : Student::GetRoundStudent(student)) {
    StudentDiaPop* other = round->Speaker();
    if (other && other->_DialoguePop && other->_DialoguePop->IsShown) return false;
  }
  return true;
}

void StudentDiaPop::Speak(ConditionTypes t) {
  Student* student = _Student.Get();
  DialoguePop* pop = _DialoguePop.Get();
  // Checked before a line is chosen, so no random number is spent on a student who cannot show it.
  if (!student || !student->_IsVisible() || IsPaused() || !pop) return;
  std::string line = StudentDialoguePopCtrl::Instance().GetDialogue(t);
  pop->Play(line, school::RandomRange(_DiaPop_LifeTimeMin, _DiaPop_LifeTimeMax));
}

void StudentDiaPop::ShutUp() {
  if (DialoguePop* pop = _DialoguePop.Get()) pop->Stop();
}

// ---- bubble ----

std::list<DialoguePop*>& DialoguePop::_BanSpeak() {
  // Allocated once and not freed, so a bubble destroyed while the program exits can still use the
  // list.
  static auto* list = new std::list<DialoguePop*>();
  return *list;
}

std::vector<DialoguePop*>& DialoguePop::_ShownDialogues() {
  static auto* list = new std::vector<DialoguePop*>();
  return *list;
}

void DialoguePop::OnAwake() {
  if (Node* render = _Render.Get()) render->SetActive(false);
}

std::string DialoguePop::TimerName() const {
  // The object's address makes the name unique among living bubbles, so one bubble's timer cannot
  // end another's.
  return "DiaPop" + std::to_string(reinterpret_cast<uintptr_t>(this));
}

float DialoguePop::_ShownTimeLeft() const {
  return IsShown ? TimerManager::Instance().GetTimerLeft(TimerName()) : 0;
}

void DialoguePop::Play(const std::string& text, float lifeTime, bool allowSameText) {
  // A bubble on screen is not replaced; a caller who wants a new line has to stop the old one
  // first.
  if (!Visible || IsShown) return;
  if (std::find(_BanSpeak().begin(), _BanSpeak().end(), this) != _BanSpeak().end()) return;
  // Two bubbles do not show the same words at once unless the caller allows it. The new line is
  // dropped and no other is drawn in its place.
  if (!allowSameText)
    for (DialoguePop* shown : _ShownDialogues())
      if (shown->_TextForShow == text) return;
  IsShown = true;
  _TextForShow = text;
  school::SetText(_Text.Get(), text);
  if (Node* render = _Render.Get()) {
    render->SetActive(true);
    // The layout is rebuilt at once, after the text is set and the node is active, so the bubble
    // fits the new words.
    LayoutRebuilder::ForceRebuild(render);
  }
  // The callback runs later, so it holds a Ref and checks it instead of trusting a bare this.
  Ref<DialoguePop> self(this);
  TimerManager::Instance().AddTimer(TimerName(), lifeTime, [self] {
    if (DialoguePop* pop = self.Get()) pop->Hide();
  });
  _ShownDialogues().push_back(this);
  _LastShownPop = this;
}

void DialoguePop::Hide() {
  // Makes a second call harmless, so the timer, Stop and destruction can all end here without
  // running the callback twice.
  if (!IsShown) return;
  if (Node* render = _Render.Get()) render->SetActive(false);
  IsShown = false;
  if (onDiaPopHide) onDiaPopHide();
  auto& shown = _ShownDialogues();
  shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
  // Cleared only if it is this bubble, since a newer one may have taken the place meanwhile.
  if (_LastShownPop == this) _LastShownPop = nullptr;
}

void DialoguePop::Stop() {
  if (!IsShown) return;
  // Without this, the old timer could fire during the next line and cut it short, as both use the
  // same name.
  TimerManager::Instance().BreakTimer(TimerName());
  if (Node* effect = _HideEffect.Get()) {
    // Switching off and on again restarts the effect, which is still active from the last time.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  Hide();
}

void DialoguePop::OnDisable() { Stop(); }

void DialoguePop::OnNodeDestroy() {
  // Takes the bubble out of the shared list and the latest-bubble pointer, both of which hold
  // plain pointers that would otherwise dangle.
  Hide();
  TimerManager::Instance().Destroy(TimerName());
}

// ---- idle hints ----

void Classroom_NoticeGuide::OnAwake() {
  CheckLevels();
  // The swipe's event carries its argument, so only a listener that takes it hears it.
  EventCentre::AddListener<PlayerHandle_ClassroomStartOverlapArgs>(
      GameEventType::PlayerHandle_ClassroomStartOverlap,
      CallBack<PlayerHandle_ClassroomStartOverlapArgs>(this, &Classroom_NoticeGuide::OnTrail));
  EventCentre::AddListener<GuideCompleteAllArgs>(
      GameEventType::GuideCompleteAll, CallBack<GuideCompleteAllArgs>(this, &Classroom_NoticeGuide::OnGuide));
  EventCentre::AddListener<OnItemLvUpArgs>(
      GameEventType::OnItemLvUp, CallBack<OnItemLvUpArgs>(this, &Classroom_NoticeGuide::OnItemLvUp));
}

void Classroom_NoticeGuide::OnNodeDestroy() {
  EventCentre::RemoveListener<PlayerHandle_ClassroomStartOverlapArgs>(
      GameEventType::PlayerHandle_ClassroomStartOverlap,
      CallBack<PlayerHandle_ClassroomStartOverlapArgs>(this, &Classroom_NoticeGuide::OnTrail));
}

void Classroom_NoticeGuide::CheckLevels() {
  if (!school::DocumentsReady()) return;
  int sum = 0;
  for (int id = 1001; id <= 1004; ++id) sum += ClassroomAbilityCtrl::Instance().CurrentLevel(id);
  // The hints retire once the four items' levels add up to 30, for example 8 + 8 + 7 + 7.
  if (sum >= 30 && GetNode()->ActiveSelf()) GetNode()->SetActive(false);
}

void Classroom_NoticeGuide::Update() {
  // Ticked before the pause check, so the wait after the guide goes on while this component is
  // paused.
  routines_.Tick();
  if (IsPaused()) return;
  _Timer += school::DeltaTime();
  if (_Timer >= _ShowNoticeWhenPlayerStay) {
    _Timer = 0;
    ShowSlipStudentAnim();
  }
}

void Classroom_NoticeGuide::ShowSlipStudentAnim() {
  if (Animator* animator = _Animator.Get()) {
    animator->GetNode()->SetActive(true);
    animator->Play("Start", 0);
  }
  ++_ShowHandTipsCountForClick;
}

void Classroom_NoticeGuide::OnTrail(PlayerHandle_ClassroomStartOverlapArgs&) {
  // The listener is added on awake and not on enable, so it can still be called while the node is
  // hidden.
  if (!GetNode()->ActiveInHierarchy()) return;
  _Timer = 0;
  // The level-up hint follows a swipe only if the swipe animation has played since the last one. A
  // player who swipes unprompted just restarts the idle timer.
  if (_ShowHandTipsCountForClick > 0) {
    _ShowHandTipsCountForClick = 0;
    ShowClassroomAbilityLevelUpHint();
  }
}

void Classroom_NoticeGuide::ShowClassroomAbilityLevelUpHint() {
  if (PopWindowManager::_HasPopOpenning() || school::IsGuiding()) return;
  std::vector<ClassroomAbility*> inView;
  for (ClassroomAbility* item : ClassroomAbility::Enabled())
    if (item->_Render && item->_Render->IsInViewport()) inView.push_back(item);
  // Sorting by item ID settles ties: the strict comparison below keeps the first of equal levels.
  // Levels 3, 2, 2 on items 1001, 1002, 1003 choose 1002. Items at level 0 are passed over.
  std::stable_sort(inView.begin(), inView.end(),
                   [](ClassroomAbility* a, ClassroomAbility* b) { return a->_ItemID < b->_ItemID; });
  ClassroomAbility* lowest = nullptr;
  for (ClassroomAbility* item : inView)
    if (item->Level() > 0 && (!lowest || item->Level() < lowest->Level())) lowest = item;
  if (lowest) lowest->_Render->ShowHandtips(4);
}

void Classroom_NoticeGuide::OnGuide(GuideCompleteAllArgs& args) {
  if (args._GuideID == school::kGuideHangUpGame) routines_.Start(GuideNotice());
}

StepRoutine Classroom_NoticeGuide::GuideNotice() {
  // Waits a second before the first look, then looks again once a second until no pop-up is open.
  do {
    co_await WaitSeconds{1};
  } while (PopWindowManager::_HasPopOpenning());
  ShowSlipStudentAnim();
}

}  // namespace chalk
