/*
 * Runs the classroom: its unlock rule, the view with the seats, the window with counters and the
 * school calendar, and the buttons in and out. The view binds seats to the player's student
 * records by index and turns a held pointer into touches on students. Opening the view opens the
 * window, which starts a routine that plays due guides one after another before it offers the
 * offline bonus and the announcements. A repeating timer counts the school days down while the
 * window is open and leads to the monthly and final tests. Much of this reads the player's
 * documents, so many methods first check that these are ready.
 */
#include "school/classroom/Classroom.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/economy/EconomyHooks.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/numbers/BigDecimal.h"
#include "core/pools/Pools.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/timers/TimerManager.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/shapes/ShapeWorld.h"
#include "engine/tween/Tween.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "progression/guide/GuideManager.h"
#include "progression/mission/Pop_Mission.h"
#include "progression/notification/LocalNotificationCtrl.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/classroom/Collectors.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "school/committee/ClassCommittee.h"
#include "school/common/School.h"
#include "school/office/TeacherOfficeCtrl.h"
#include "school/offline/Offline.h"
#include "school/students/Student.h"
#include "school/students/StudentCtrl.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "school/year/SchoolYear.h"
#include "sdk/tools/Tools.h"
#include "ui/hud/DataPannel.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

REGISTER_COMPONENT(GameView_HangUp);
REGISTER_COMPONENT(TextsCreator);
REGISTER_COMPONENT(Window_HangUp);
REGISTER_COMPONENT(HangUpLeftPannel);
REGISTER_COMPONENT(EnterClassroomButton);
REGISTER_COMPONENT(GoOutToPatrol);

// ---- unlock rule ----

void HangUpGame_Classroom_Ctrl::Initialize() {
  // The economy code calls into the school through these hooks. The lambdas capture nothing and
  // look their controllers up at each call, so they give current values and may be set before
  // those controllers have data.
  EconomyHooks::offlineRate = [] {
    return ClassroomAbilityCtrl::Instance().GetItemBonusValue(1001).lastValue;
  };
  EconomyHooks::offlineStudentBonus = [] { return school::Bonus(1016); };
  EconomyHooks::openOfflineBonusPop = [](int minutes) { Pop_OffLineBonus::Offer(minutes); };
  EconomyHooks::isGuideRunning = [] { return school::IsGuiding(); };
}

int HangUpGame_Classroom_Ctrl::UnlockFuntion_NeedClearLv() const {
  return school::Config().UnlockFunc_ClassRoom_Level;
}

bool HangUpGame_Classroom_Ctrl::IsFuncUnlocked() {
  // Once true, the answer is kept for good and the records are not read again. A false answer is
  // worked out anew at each call, so asking before the documents are ready does no lasting harm.
  if (_UnlockState) return true;
  if (!school::DocumentsReady()) return false;
  PlayRiddleStates& riddles = school::Play().PlayRiddleStates;
  int id = UnlockFuntion_NeedClearLvID();
  // Has is asked first, so a level without a record counts as not cleared. One clear is enough.
  _UnlockState = riddles.Has(id) && riddles.Get(id).ClearCount > 0;
  return _UnlockState;
}

void HangUpGame_Classroom_Ctrl::UnlockFunction_ShowLockedMessage() const {
  school::ToastCenter(school::LangFormat("Msg_HangUpGame_Classroom_Locked_Format1",
                                         {std::to_string(UnlockFuntion_NeedClearLv())}));
}

// ---- the view ----

void GameView_HangUp::Init(GameViewName name) {
  GameViewBase::Init(name);
  EventCentre::AddListener(GameEventType::OnGetStudent_NoArgs,
                           CallBack<>(this, &GameView_HangUp::PlaceStudents));
  EventCentre::AddListener<OnCharacterLevelUpFirstArgs>(
      GameEventType::OnCharacterLevelUpFirst,
      CallBack<OnCharacterLevelUpFirstArgs>(this, &GameView_HangUp::OnFirst));
}

void GameView_HangUp::Open() {
  GameViewBase::Open();
  _AllClassmateNode.clear();
  if (Node* anchor = classmateAnchorNode.Get()) {
    // Inactive seats are collected too, since an empty seat may be hidden. Their position after
    // the sort decides which student sits there: seat i takes record i. The stable sort keeps
    // seats with equal seatOrder in the order they were found.
    std::vector<Student*> seats = anchor->GetComponentsInChildren<Student>(true);
    std::stable_sort(seats.begin(), seats.end(),
                     [](Student* a, Student* b) { return a->seatOrder < b->seatOrder; });
    for (Student* seat : seats) _AllClassmateNode.emplace_back(seat);
  }
  // The records stay where they are while the class grows to its full size.
  school::Player().studentTotal.reserve(StudentCtrl::kClassSize);
  // Must follow the reserve: seats receive the addresses of records, and a reserve that
  // reallocates would leave addresses handed out earlier dangling.
  PlaceStudents();
  DressExceptionalStudents();
  WindowManager::Instance().OpenWindow(WindowName::Window_HangUp);
}

void GameView_HangUp::Close() {
  GameViewBase::Close();
  WindowManager::Instance().CloseWindow(WindowName::Window_HangUp);
  // Closing can happen in the middle of a press, so the touch state is reset here as it is on
  // release.
  if (UIRoot* root = UIRoot::Instance()) root->MouseEffectUp();
  _Trailed = false;
  _Overlaping.clear();
}

void GameView_HangUp::PlaceStudents() {
  if (!school::DocumentsReady()) return;
  auto& students = school::Player().studentTotal;
  for (size_t i = 0; i < _AllClassmateNode.size(); ++i) {
    Student* seat = _AllClassmateNode[i].Get();
    if (!seat) continue;
    // With 3 students and 5 seats, seats 0 to 2 get records and seats 3 and 4 get null, which also
    // clears a seat whose student has gone. The pointer leads into the vector itself, so changes
    // to the record are seen by both.
    ClassmateData* record = i < students.size() ? &students[i] : nullptr;
    seat->SetData(record);
    // Every placing gives the seat its chance to greet the class, also of a student already seated.
    if (record) seat->ActiveStudent();
  }
}

// Gives the looks of characters taken into the class to the first seats, in record order. With
// records at levels 2, 0 and 1, the first takes the first seat and the third takes the second; the
// one at level 0 uses up no seat. Characters beyond the last seat are left out.
void GameView_HangUp::DressExceptionalStudents() {
  if (!school::DocumentsReady()) return;
  size_t next = 0;
  for (const auto& record : CharacterCtrl::_PlayerCharacterData()._DicCharacters) {
    if (!record->IsUnlock || record->Level <= 0) continue;
    while (next < _AllClassmateNode.size() && !_AllClassmateNode[next].Get()) ++next;
    if (next >= _AllClassmateNode.size()) break;
    Student* seat = _AllClassmateNode[next++].Get();
    // A seat that already wears the skin is left alone, so reopening the view does not dress it
    // again.
    if (!seat->IsSkin(record->ID)) seat->ReplaceSkinByID(record->ID);
  }
}

std::vector<Student*> GameView_HangUp::GetActiveStudents() const {
  std::vector<Student*> active;
  for (const auto& seat : _AllClassmateNode)
    if (Student* student = seat.Get(); student && student->_IsVisible()) active.push_back(student);
  return active;
}

void GameView_HangUp::Update() {
  const PointerState& pointer = Input::Instance().Pointer();
  if (pointer.down) {
    if (!pointerWasDown_) _OverlapTimer = 0;
    // Runs on every update while the pointer is held, not just on the press, so sliding across the
    // class touches one student after another.
    TouchTest(pointer.position);
  } else if (pointerWasDown_) {
    _Trailed = false;
    if (UIRoot* root = UIRoot::Instance()) root->MouseEffectUp();
    // Forgetting the overlaps on release lets the next press trigger the same students again.
    _Overlaping.clear();
  }
  pointerWasDown_ = pointer.down;
}

void GameView_HangUp::TouchTest(glm::vec2 windowPoint) {
  Canvas* canvas = Canvas::Current();
  ShapeWorld* world = ShapeWorld::Current();
  if (!canvas || !world) return;
  glm::vec2 at = canvas->WindowToWorld(windowPoint);
  std::vector<Shape*> shapes = world->OverlapCircle(at, _PointRange);
  // One touch triggers a student once until the finger leaves. Entering finds hasTriggerBonus
  // false and triggers; staying finds it true and does nothing; an update without the student
  // leaves isTriggeredCurrent false, which the last loop copies over, so coming back triggers
  // again.
  for (auto& entry : _Overlaping) entry.second.isTriggeredCurrent = false;
  for (Shape* shape : shapes) {
    Node* node = shape->GetNode();
    // The first contact with a node of this name starts the trail and the broadcast, once per
    // press, as _Trailed falls back only on release or Close. The match is by node name, so
    // renaming the node in the scene would stop it.
    if (!_Trailed && node->Name() == "TrailRange") {
      _Trailed = true;
      _Overlaping.clear();
      if (UIRoot* root = UIRoot::Instance()) root->MouseEffectDown();
      EventCentre::Broadcast(GameEventType::PlayerHandle_ClassroomStartOverlap,
                             PlayerHandle_ClassroomStartOverlapArgs{});
    }
    if (Student* student = node->GetComponent<Student>()) {
      OverlapInfo& info = _Overlaping[student];
      if (!info.hasTriggerBonus) {
        // Set before the call and kept for the rest of this pass, so a student with several shapes
        // under the finger is still triggered once.
        info.hasTriggerBonus = true;
        student->TriggerStudentByFinger();
      }
      info.isTriggeredCurrent = true;
    }
  }
  for (auto& entry : _Overlaping) entry.second.hasTriggerBonus = entry.second.isTriggeredCurrent;
}

// ---- flying texts ----

void TextsCreator::Show(const std::string& newText, glm::vec2 moveTo, float duration,
                        const std::function<void()>& onComplete) {
  Node* fly = PoolManager::Instace().Spawn(PoolLoadType::Hangup_TextFly);
  if (!fly) return;
  Node* zone = createZone.Get() ? createZone.Get() : GetNode();
  fly->SetActive(true);
  fly->SetParent(zone, false);
  fly->SetLocalScale(1.0f);
  Text* label = fly->GetComponentInChildren<Text>(true);
  school::SetText(label, newText);
  // The node comes from a pool and may carry a tween from an earlier flight, which would pull
  // against the new one.
  tweens::Kill(fly, true);
  Graphic* graphic = label;
  if (graphic) {
    Color white = Color::White();
    // Starts fully transparent, since the sequence begins with a fade in.
    white.a = 0;
    graphic->SetColor(white);
    tweens::Kill(graphic, true);
  }
  glm::vec2 size = zone->Size();
  // Picks a random start inside the zone: a zone of 200 by 100 gives x from -100 to 100 and y from
  // -50 to 50.
  fly->SetAnchoredPosition(
      {school::RandomRange(-size.x / 2, size.x / 2), school::RandomRange(-size.y / 2, size.y / 2)});
  // The tween may outlast the node or its label, so the lambdas hold Refs and test them instead of
  // keeping plain pointers.
  Ref<Node> held(fly);
  Ref<Graphic> text(graphic);
  auto alpha = [text](float a) {
    if (Graphic* g = text.Get()) g->SetAlpha(a);
  };
  auto getAlpha = [text] { return text ? text->Alpha() : 0.0f; };
  // The three steps run one after another: 0.1 seconds to appear, duration to move, 0.1 to fade. A
  // duration of 0.5 therefore calls onComplete after about 0.7 seconds.
  tweens::Sequence()
      .Append(
          tweens::ToAlpha(Delegate<float()>::Lambda(getAlpha), Delegate<void(float)>::Lambda(alpha), 1, 0.1f))
      .Append(tweens::MoveTo(fly, moveTo, duration))
      .Append(
          tweens::ToAlpha(Delegate<float()>::Lambda(getAlpha), Delegate<void(float)>::Lambda(alpha), 0, 0.1f))
      .SetTarget(fly)
      .OnComplete(Delegate<void()>::Lambda([held, onComplete] {
        // The callback runs before the node goes back, so the pool cannot hand the node out again
        // while the callback is at work.
        if (onComplete) onComplete();
        if (Node* back = held.Get()) PoolManager::Instace().UnSpawn(PoolLoadType::Hangup_TextFly, back);
      }));
}

// ---- the window ----

void Window_HangUp::Init(WindowName name) {
  WindowBase::Init(name);
  // A second Init still reaches the base class but stops here; otherwise each event and button
  // would call its handler twice, and two timers would count the days.
  if (created_) return;
  created_ = true;
  EventCentre::AddListener<OnChangeLearnPointArgs>(
      GameEventType::OnChangeLearnPoint,
      CallBack<OnChangeLearnPointArgs>(this, &Window_HangUp::OnLearnPoint));
  EventCentre::AddListener<OnAppPauseArgs>(GameEventType::OnAppPause,
                                           CallBack<OnAppPauseArgs>(this, &Window_HangUp::OnAppPause));
  EventCentre::AddListener<GuideCompleteAllArgs>(
      GameEventType::GuideCompleteAll, CallBack<GuideCompleteAllArgs>(this, &Window_HangUp::OnGuideComplete));
  EventCentre::AddListener<TeacherProfessionalUpArgs>(
      GameEventType::TeacherProfessionalUp,
      CallBack<TeacherProfessionalUpArgs>(this, &Window_HangUp::OnTitleUp));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &Window_HangUp::RefreshBulb));
  if (UIButton* skill = _LeiShenSkill.Get())
    skill->onClick.Add(Event<>::Listener(this, &Window_HangUp::OnSkillButton));
  if (UIButton* office = GoOffice.Get())
    office->onClick.Add(Event<>::Listener(this, &Window_HangUp::OnOffice));
  Ref<Window_HangUp> self(this);
  // The lower bound keeps a zero or negative setting from making the timer fire without pause: 0
  // becomes 0.1 seconds per day.
  float perDay = std::max(school::Config().SecondPerDay, 0.1f);
  // The timer is not tied to the window being open, so AfterDay checks that itself, and the Ref
  // covers a window that no longer exists.
  TimerManager::Instance().AddTimerRepeat("AfterDay", perDay, [self] {
    if (Window_HangUp* window = self.Get()) window->AfterDay();
  });
  if (Text* counter = learnPoint.Get()) {
    float size = counter->fontSize;
    Ref<Text> label(counter);
    // A pulse of the counter, built once and replayed on each gain. Sizes are cut to whole
    // numbers: 25 grows to 37, not 37.5, and comes back, half a second each way.
    _learnPointTween =
        tweens::To(Delegate<float()>::Lambda([label] { return label ? label->fontSize : 0.0f; }),
                   Delegate<void(float)>::Lambda([label](float v) {
                     if (Text* t = label.Get()) t->SetFontSize(static_cast<float>(static_cast<int>(v)));
                   }),
                   static_cast<float>(static_cast<int>(size * 1.5f)), 0.5f)
            .SetLoops(2, LoopType::Yoyo)
            .SetAutoKill(false)
            .SetTarget(counter);
    // Held until UpdateLearnPoint restarts it, so the counter does not pulse when the window is
    // created.
    _learnPointTween.Pause();
  }
}

void Window_HangUp::Open() {
  WindowBase::Open();
  HangUpGame_Classroom_Ctrl::Instance().IsClassroomOpen = true;
  // Stops a routine left from an earlier opening, so guides and announcements never run twice side
  // by side.
  checkAtFirst_.Stop();
  checkAtFirst_ = routines_.Start(HangUpCheckAtFirst());
  ShowLearnPoint();
  ShowDays();
  ShowTitle();
  ShowOffice();
  RefreshBulb();
  if (Node* star = _Star.Get())
    if (auto* panel = star->GetComponent<StarPannel>()) panel->ShowNow();
  EventCentre::Broadcast(GameEventType::OnEnterHangUpGame_NoArgs);
  StudentCtrl::Instance().OnEnterClassroom();
}

void Window_HangUp::Close() {
  // Read before the base call, which may change IsOpen. Closing a window that is not open must not
  // record the offline time again or tell StudentCtrl of a second exit.
  bool wasOpen = IsOpen;
  WindowBase::Close();
  HangUpGame_Classroom_Ctrl::Instance().IsClassroomOpen = false;
  if (!wasOpen) return;
  PlayerDataCtrl::Instance().RecordOffLineTime();
  checkAtFirst_.Stop();
  StudentCtrl::Instance().OnExitClassroom();
}

void Window_HangUp::ShowLearnPoint() {
  school::SetText(learnPoint.Get(), BigDecimal::ToScientific(PlayerDataCtrl::Instance().LearnPoint()));
}

void Window_HangUp::ShowDays() {
  // One day is a text of its own, for the languages that count it apart from the others.
  const std::string days = school::FloatText(school::Player().dayRemaining);
  // The choice goes by the text as shown: "1" takes the first entry, while "12" is filled into the
  // second.
  school::SetText(learnDay.Get(), school::LangFormat(days == "1" ? "1天" : "{0}天", {days}));
}

// The badge shows the child of the staff's current title.
void Window_HangUp::ShowTitle() {
  if (DisplayChildSwitchTool* badge = _ProfDiff.Get())
    badge->Display(TeacherProfessionalCtrl::Instance().CurrentPLv());
}

// Until the office opens its button is grey with the lock, as on the level map, and the staff's title is not
// shown on it yet; a tap still says when it opens.
void Window_HangUp::ShowOffice() {
  UIButton* office = GoOffice.Get();
  if (!office) return;
  bool open = TeacherOfficeCtrl::Instance().IsFuncUnlocked();
  ShowButtonUsable(office, open);
  // The title is looked up by its node name under the button, and a template without it is fine.
  if (Node* title = office->GetNode()->Find("Title")) title->SetActive(open);
}

void Window_HangUp::RefreshBulb() {
  // Finished preparations wait in the office.
  bool waiting = TeacherCharacterCtrl::Instance().HasAnyUncheckStorePrepareBonus();
  if (Node* bulb = _BulbNotice.Get(); bulb && bulb->ActiveSelf() != waiting) bulb->SetActive(waiting);
}

// Shows a gain as a text flying to the counter, and updates the counter only when it lands. A
// loss, a missing amount or a missing scene part updates the counter at once. An amount of "0"
// still counts as a gain.
void Window_HangUp::UpdateLearnPoint(OnChangeLearnPointArgs* args) {
  if (!IsOpen) return;
  bool gain = args && !args->appendValue.empty() && BigDecimal::IsBiggerOrEqualThan(args->appendValue, "0");
  TextsCreator* creator = _textsCreator.Get();
  Node* target = _textsMoveto.Get();
  if (!gain || !creator || !target) {
    ShowLearnPoint();
    return;
  }
  Ref<Window_HangUp> self(this);
  creator->Show(BigDecimal::ToScientific(args->appendValue), target->WorldPosition(), 0.5f, [self] {
    Window_HangUp* window = self.Get();
    if (!window) return;
    // Reads the present total instead of adding the amount, so several texts in flight cannot make
    // the counter drift.
    window->ShowLearnPoint();
    // The tween exists only if the counter was there at Init.
    if (window->_learnPointTween.IsActive()) window->_learnPointTween.Restart();
  });
}

void Window_HangUp::AfterDay() {
  // Days stand still while the window is closed or the game is paused, as it is during the opening
  // guides.
  if (!IsOpen || IsPaused() || !school::DocumentsReady()) return;
  PlayerData& player = school::Player();
  float d = std::max(player.dayRemaining, 0.0f);
  if (d != 0) {
    // Tested before the day is taken off: at 60 the gift appears and the count then goes to 59.
    // Day 0 is also a multiple of 30, but the outer test keeps it out.
    if (std::fmod(d, 30.0f) == 0) {
      Ref<Window_HangUp> self(this);
      if (BonusButton* gift = scoreList.Get())
        gift->NewBonus(school::Config().MonthGiftLifeTime, [self] {
          if (Window_HangUp* window = self.Get()) window->GetPerformace_Month();
        });
    }
    player.dayRemaining = std::max(d - 1, 0.0f);
    ShowDays();
    // Tested after the day is taken off, so going from 56 to 55 saves, and so does going from 1 to
    // 0. In between, up to four days pass without a save from here.
    if (std::fmod(player.dayRemaining, 5.0f) == 0) LocalDataCtrl::Instance().SavePlayerData();
  } else if (!PopWindowManager::_HasPopOpenning()) {
    GetPerformace_Final();
  }
}

void Window_HangUp::GetPerformace_Month() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_MonthTest, {});
}

void Window_HangUp::GetPerformace_Final() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_FinalTest, {});
}

// The groups are chosen up front and played in order; the steps after the loop wait for the last
// guide, so that the bonus and announcements do not cover one. Close stops the routine, and then
// the remaining steps are skipped until the next opening.
StepRoutine Window_HangUp::HangUpCheckAtFirst() {
  std::vector<int> groups;
  if (HangUpGame_Classroom_Ctrl::Instance().IsFuncUnlocked()) groups.push_back(school::kGuideHangUpGame);
  if (school::DocumentsReady() &&
      static_cast<int>(school::Player().studentTotal.size()) >= school::Config().AnswerNeedStudent)
    groups.push_back(school::kGuideAnswerGame);
  if (CharacterCtrl::Instance().NeedGuideNow()) groups.push_back(school::kGuideExStudent);
  // Shared with the callback, which can still write to it after the routine has been stopped in
  // the middle of a guide.
  auto guiding = std::make_shared<bool>(false);
  for (int group : groups) {
    *guiding = school::StartGuide(group, [guiding] {
      // Lifts the pause set below. It belongs to the callback and not to the code after the wait,
      // so the game resumes even if the routine was stopped meanwhile.
      GameBase::SetPauseAll(false);
      *guiding = false;
    });
    // StartGuide returns false for a guide that does not start; the loop then moves on without
    // pausing or waiting.
    if (*guiding) {
      GameBase::SetPauseAll(true);
      // The wait holds a plain pointer into the flag that the frame keeps alive: GCC 12 can destroy a
      // closure inside a co_await twice, which a captured shared pointer does not survive.
      const bool* running = guiding.get();
      co_await WaitUntil{[running] { return !*running; }};
    }
  }
  PlayerDataCtrl::Instance().CheckOfflineBonus();
  NewStudentAnnouncement();
  StudentCtrl::Instance().FindLoseStudent();
  LocalNotificationCtrl::Instance().AutoPopAtFirst();
}

void Window_HangUp::NewStudentAnnouncement() {
  auto& students = StudentCtrl::Instance();
  int count = static_cast<int>(school::Player().studentTotal.size());
  int last = students._StudentNumberLastCheck;
  // With 12 at the last check and 15 now, the pop-up shows "X3". A last count of 0 means there is
  // nothing to compare with yet, so the present class is only recorded; a class that shrank is not
  // announced either.
  if (last > 0 && count - last > 0) {
    std::string shown = "X" + std::to_string(count - last);
    PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_GetStudent,
                                            ExcuteOnPopCreate::Lambda([shown](PopWindowBase* pop) {
                                              if (Node* label = pop->GetNode()->FindDeep("studentNumber"))
                                                school::SetText(label->GetComponent<Text>(), shown);
                                            }));
  }
  // Recorded on each check, whether or not a pop-up opened, so the same students are not announced
  // twice.
  students._StudentNumberLastCheck = count;
}

void Window_HangUp::OnAppPause(OnAppPauseArgs& args) {
  // A closed window has already recorded its time in Close, so pausing the app elsewhere changes
  // nothing here.
  if (!IsOpen) return;
  if (args.isPause)
    PlayerDataCtrl::Instance().RecordOffLineTime();
  else
    PlayerDataCtrl::Instance().CheckOfflineBonus();
}

void Window_HangUp::OnGuideComplete(GuideCompleteAllArgs& args) {
  // Only the end of the classroom guide fills up the books; other guides pass through this event
  // too.
  if (args._GuideID != school::kGuideHangUpGame || !school::DocumentsReady()) return;
  for (ClassmateData& student : school::Player().studentTotal)
    student.nowBookNumber = school::Config().MaxBookNumber;
  // The records are changed first, then the seats redraw from them. Seats without a student have
  // no _Data and are passed over.
  if (auto* view =
          dynamic_cast<GameView_HangUp*>(GameViewManager::Instance().FindView(GameViewName::GameView_HangUp)))
    for (auto& seat : view->_AllClassmateNode)
      if (Student* student = seat.Get(); student && student->_Data) student->UpdateBookUI();
}

void Window_HangUp::OnSkillButton() {
  Char_1017_Skill* skill = Char_1017_Skill::Instance.Get();
  // The button only tells how long the skill still takes; it does not set it off. Without an
  // active skill or with no time left, the tap stays silent.
  if (!skill || !skill->_IsSkillActive || skill->_Skill._Timer <= 0) return;
  const CharacterConfig* row = CharacterCtrl::Instance().FindConfig("1017");
  school::ToastCenter(school::LangFormat(
      "{0} 技能将在 {1}秒 后自动施放",
      {row ? school::Lang(row->NameID) : "1017", std::to_string(static_cast<int>(skill->_Skill._Timer))}));
}

void Window_HangUp::OnOffice() { SceneUtility::GotoTeacherOffice(); }

// ---- side panel ----

void HangUpLeftPannel::OnEnable() {
  if (UIToggle* toggle = _Toggle.Get())
    toggle->onValueChanged.Add(Event<bool>::Listener(this, &HangUpLeftPannel::OnToggle));
  // Each hook here needs its unhook in OnDisable with the same method. A button missing there
  // would gain another listener each time the panel is enabled, and one tap would then act several
  // times.
  auto hook = [this](Ref<UIButton>& button, void (HangUpLeftPannel::*action)()) {
    if (UIButton* b = button.Get()) b->onClick.Add(Event<>::Listener(this, action));
  };
  hook(_Mask, &HangUpLeftPannel::ClosePanel);
  hook(_Btn_Achieve, &HangUpLeftPannel::Achieve);
  hook(_Btn_Sign, &HangUpLeftPannel::Sign);
  hook(_Btn_Mission, &HangUpLeftPannel::Mission);
  hook(_Btn_Setting, &HangUpLeftPannel::Setting);
  hook(_Btn_Notification, &HangUpLeftPannel::Notification);
  hook(_Btn_Shop, &HangUpLeftPannel::Shop);
  if (UIButton* shop = _Btn_Shop.Get()) shop->GetNode()->SetActive(ChannelString::GetChannelID() == 6);
  RefreshNotification();
}

void HangUpLeftPannel::OnDisable() {
  if (UIToggle* toggle = _Toggle.Get())
    toggle->onValueChanged.Remove(Event<bool>::Listener(this, &HangUpLeftPannel::OnToggle));
  auto unhook = [this](Ref<UIButton>& button, void (HangUpLeftPannel::*action)()) {
    if (UIButton* b = button.Get()) b->onClick.Remove(Event<>::Listener(this, action));
  };
  unhook(_Mask, &HangUpLeftPannel::ClosePanel);
  unhook(_Btn_Achieve, &HangUpLeftPannel::Achieve);
  unhook(_Btn_Sign, &HangUpLeftPannel::Sign);
  unhook(_Btn_Mission, &HangUpLeftPannel::Mission);
  unhook(_Btn_Setting, &HangUpLeftPannel::Setting);
  unhook(_Btn_Notification, &HangUpLeftPannel::Notification);
  unhook(_Btn_Shop, &HangUpLeftPannel::Shop);
}

void HangUpLeftPannel::OnToggle(bool isOn) {
  if (Animator* anim = _PannelMoveAnim.Get()) anim->SetBool("Appear", isOn);
  // The mask follows the toggle, so it catches taps for ClosePanel only while the panel is out.
  if (Node* mask = _Mask.Get() ? _Mask->GetNode() : nullptr) mask->SetActive(isOn);
  RefreshNotification();
}

void HangUpLeftPannel::ClosePanel() {
  // Goes through the toggle and leaves the animation and the mask to OnToggle, so the three stay
  // in step.
  if (UIToggle* toggle = _Toggle.Get()) toggle->Toggle(false);
}

namespace {
void QueueIfBuilt(PopWindowName name) {
  // Opens a pop-up only if a prefab bears the name of its enum value; otherwise the tap does
  // nothing. A prefab must therefore keep that exact name.
  if (Assets::Instance().FindPrefab(EnumName(name))) PopWindowManager::Instance().OpenWindow(name, {});
}
}  // namespace

void HangUpLeftPannel::Achieve() {
  ClosePanel();
  Pop_Mission::Show(true);
}
void HangUpLeftPannel::Sign() {
  ClosePanel();
  QueueIfBuilt(PopWindowName::Pop_Sign);
}
void HangUpLeftPannel::Mission() {
  ClosePanel();
  Pop_Mission::Show(false);
}
void HangUpLeftPannel::Shop() { QueueIfBuilt(PopWindowName::Pop_Shop); }
void HangUpLeftPannel::Setting() {
  ClosePanel();
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Setting, {});
}
void HangUpLeftPannel::Notification() {
  ClosePanel();
  LocalNotificationCtrl::Instance().OpenNotificationPop(true);
}
// The button shows while notifications are not allowed, its marker while the one-time bonus is unpaid.
void HangUpLeftPannel::RefreshNotification() {
  if (!school::DocumentsReady()) return;
  auto& notifications = LocalNotificationCtrl::Instance();
  // Read when the panel is enabled and each time it is toggled, so a permission changed in between
  // shows at the next of these.
  if (UIButton* button = _Btn_Notification.Get()) button->GetNode()->SetActive(!notifications.IsOpen());
  if (Node* notice = _NotificationNotice.Get()) notice->SetActive(!notifications.GetBonusFlag());
}

// ---- entering and leaving ----

void EnterClassroomButton::Awake() {
  // A button set on the component wins; otherwise the first one below this node is taken, even if
  // it is inactive.
  if (!_Button) _Button = GetNode()->GetComponentInChildren<UIButton>(true);
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &EnterClassroomButton::EnterHangUpGame));
}

void EnterClassroomButton::EnterHangUpGame() { SceneUtility::GotoHangUpGameClassroom(); }

void GoOutToPatrol::Awake() {
  if (!_GoOutPatrol) _GoOutPatrol = GetNode()->GetComponent<UIButton>();
  if (UIButton* button = _GoOutPatrol.Get())
    button->onClick.Add(Event<>::Listener::Lambda([] { SceneUtility::GotoChooseLevel(); }));
}

// The badge tells that the last level opened still holds its gift.
void GoOutToPatrol::OnEnable() {
  Node* gift = _HintGift.Get();
  if (!gift) return;
  // Without documents the badge is switched off, not left as it was. It is judged only on
  // enabling, so a gift taken while this stays enabled shows at the next one.
  bool waiting = false;
  if (school::DocumentsReady()) {
    RiddleCtrl& riddles = RiddleCtrl::Instance();
    waiting = riddles.HasGift(std::to_string(riddles.GetLastUnlockLevelID()));
  }
  gift->SetActive(waiting);
}

}  // namespace chalk
