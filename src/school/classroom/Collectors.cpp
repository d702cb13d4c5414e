/*
 * Turns item levels and character bonuses into speed, size and book-taking rate for the bouncing
 * items, and runs the timed skill of character 1017. A level event reaches ClassroomGameItem,
 * whose UpdateData writes new values into the ReboundItem and the ClassroomGameItemCollector;
 * those then work from frame updates and shape contacts. ReboundItem moves in Update and is turned
 * back at the border in LateUpdate. The skill's cool-down runs from Char_1017_Skill::Update into
 * FullScreenHarvest::Step, which calls back to play the effect, while the bar reads the same timer
 * through the static Instance.
 */
#include "school/classroom/Collectors.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/events/EventCentre.h"
#include "core/timers/TimerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/Classroom.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/common/School.h"
#include "school/students/Student.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(ClassroomGameItem);
REGISTER_COMPONENT(ClassroomGameItem_Cudgel);
REGISTER_COMPONENT(ClassroomGameItemCollector);
REGISTER_COMPONENT(ClassroomGameItemPanel);
REGISTER_COMPONENT(ReboundItem);
REGISTER_COMPONENT(Char_1017_Skill);
REGISTER_COMPONENT(Char_1017_Skill_CDBar);
REGISTER_COMPONENT(Char_1017_Skill_Effect);

namespace {
// Gives null when the view is not found or has another type, so callers test the result before
// using it.
GameView_HangUp* ClassroomView() {
  return dynamic_cast<GameView_HangUp*>(GameViewManager::Instance().FindView(GameViewName::GameView_HangUp));
}
}  // namespace

// ---- collector ----

void ClassroomGameItem::OnAwake() {
  // References already assigned are kept; the node is searched only for those left empty.
  if (!_Collector) _Collector = GetNode()->GetComponent<ClassroomGameItemCollector>();
  if (!_Rebound) _Rebound = GetNode()->GetComponent<ReboundItem>();
}

void ClassroomGameItem::ToggleVisible(bool visible) {
  if (GetNode()->ActiveSelf() != visible) GetNode()->SetActive(visible);
}

void ClassroomGameItem::OnEnable() {
  // UpdateData follows at once because level-ups that happened while the item was disabled were
  // not heard.
  SetCondition();
  UpdateData();
}

void ClassroomGameItem::OnDisable() { RemoveCondition(); }

void ClassroomGameItem::SetCondition() {
  EventCentre::AddListener<OnItemLvUpArgs>(GameEventType::OnItemLvUp,
                                           CallBack<OnItemLvUpArgs>(this, &ClassroomGameItem::OnItemLvUp));
}

// Has to name the same object and method as SetCondition, or the listener would stay registered
// after the item is disabled.
void ClassroomGameItem::RemoveCondition() {
  EventCentre::RemoveListener<OnItemLvUpArgs>(GameEventType::OnItemLvUp,
                                              CallBack<OnItemLvUpArgs>(this, &ClassroomGameItem::OnItemLvUp));
}

void ClassroomGameItem::OnItemLvUp(OnItemLvUpArgs& args) {
  if (args.itemID == std::to_string(ItemID)) UpdateData();
}

void ClassroomGameItem::UpdateData() {
  // ItemID 0 means no item has been assigned, so the speeds and delay keep their present values.
  if (!school::DocumentsReady() || ItemID == 0) return;
  const LocalItemBonusData& data = ClassroomAbilityCtrl::Instance().GetItemBonusValue(ItemID);
  // The bonus values arrive as text. strtof yields 0 for text that does not start with a number,
  // which the lower limits below take into account.
  float speed = std::strtof(data.lastValue.c_str(), nullptr);
  float interval = std::strtof(data.lastValue2.c_str(), nullptr);
  if (ReboundItem* rebound = _Rebound.Get()) {
    // Bonus 1009 is a percentage on top of the item's speed: speed 5 with a bonus of 20 gives 1.2
    // * 5 = 6.
    rebound->moveSpeed = (1 + school::Bonus(1009) * 0.01f) * speed;
    // Rotation follows the speed without the bonus, and the floor of 0.1 keeps the item turning
    // even at speed 0.
    rebound->rotateBase = std::max(speed, 0.1f);
  }
  // The delay is never set below the current frame's length, so an interval of 0 becomes one
  // frame.
  if (ClassroomGameItemCollector* collector = _Collector.Get())
    collector->_TriggerDelay = std::max(interval, school::DeltaTime());
}

// Called through the base OnEnable, so the cudgel listens to character level-ups as well as to its
// own item's.
void ClassroomGameItem_Cudgel::SetCondition() {
  ClassroomGameItem::SetCondition();
  EventCentre::AddListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &ClassroomGameItem_Cudgel::OnCharacterLevelUp));
}

void ClassroomGameItem_Cudgel::RemoveCondition() {
  ClassroomGameItem::RemoveCondition();
  EventCentre::RemoveListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &ClassroomGameItem_Cudgel::OnCharacterLevelUp));
}

void ClassroomGameItem_Cudgel::UpdateData() {
  ClassroomGameItem::UpdateData();
  // The scale is set outright from bonus 1008 and not multiplied onto the old one, so repeated
  // calls do not add up. A bonus of 25 gives 1.25.
  float s = 1 + school::Bonus(1008) * 0.01f;
  GetNode()->SetLocalScale({s, s});
}

// ---- trigger ----

namespace {
// With lower set, a name such as "Student_3" matches too; without it the name must contain
// "student" in small letters. The unsigned char parameter matters because tolower is undefined for
// negative values.
bool NamesStudent(const Node* node, bool lower) {
  if (!node) return false;
  std::string name = node->Name();
  if (lower)
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("student") != std::string::npos;
}
}  // namespace

// Contact time is counted here, once per frame, and not in OnShapeStay, so the number of contacts
// does not speed it up.
void ClassroomGameItemCollector::Update() {
  if (_TriggerStartFlag) _TriggerStayTimer += school::DeltaTime();
}

void ClassroomGameItemCollector::OnShapeEnter(const ShapeContact& contact) {
  if (!NamesStudent(contact.other_node, false)) return;
  Student* student = contact.other_node->GetComponent<Student>();
  // Set before the null test, so touching a node without a Student component clears the previous
  // target.
  currentTriggetTarget = Ref<Student>(student);
  if (!student) return;
  _TriggerStartFlag = true;
  // The first take happens on touch, and the wait for the next one starts from zero.
  _TriggerStayTimer = 0;
  student->TryGetBook(_GetBookPerTrigger);
}

// Repeats the take while contact lasts. With a delay of 0.1 and frames of 0.016 the timer reaches
// 0.112 on the seventh frame, takes, and starts again from 0. A negative delay switches repeats
// off.
void ClassroomGameItemCollector::OnShapeStay(const ShapeContact& contact) {
  if (!NamesStudent(contact.other_node, true) || _TriggerDelay < 0 || _TriggerStayTimer < _TriggerDelay)
    return;
  _TriggerStayTimer = 0;
  if (Student* student = contact.other_node->GetComponent<Student>()) student->TryGetBook(_GetBookPerTrigger);
}

void ClassroomGameItemCollector::OnShapeExit(const ShapeContact&) {
  _TriggerStayTimer = 0;
  _TriggerStartFlag = false;
}

// ---- panel ----

void ClassroomGameItemPanel::Awake() {
  // A list that is already filled is kept; otherwise the items are gathered from the child nodes.
  if (!_Items.empty()) return;
  for (ClassroomGameItem* item : GetNode()->GetComponentsInChildren<ClassroomGameItem>(true))
    _Items.emplace_back(item);
}

// Answers only while a panel is enabled, because AwakeInstance is cleared on disable. Callers must
// expect null, also for an unknown id.
ClassroomGameItem* ClassroomGameItemPanel::Find(const std::string& itemID) {
  ClassroomGameItemPanel* panel = AwakeInstance.Get();
  if (!panel || panel->_Items.empty()) return nullptr;
  int id = std::atoi(itemID.c_str());
  for (auto& item : panel->_Items)
    if (ClassroomGameItem* found = item.Get(); found && found->ItemID == id) return found;
  return nullptr;
}

// ---- movement ----

std::vector<ReboundItem*>& ReboundItem::_ActiveRebounds() {
  // Allocated once and never freed, so items disabled during shutdown can still remove themselves
  // from the list.
  static auto* list = new std::vector<ReboundItem*>();
  return *list;
}

void ReboundItem::Init() {
  // Scales a random vector to length 1 so that speed depends on moveSpeed alone: (0.3, 0.4) has
  // length 0.5 and becomes (0.6, 0.8). A vector near zero cannot be scaled and leaves the item
  // without a direction.
  glm::vec2 d{school::Random01(), school::Random01()};
  float length = glm::length(d);
  _CurrentDirection = length > 1e-5f ? d / length : glm::vec2(0, 0);
}

void ReboundItem::OnEnable() { _ActiveRebounds().push_back(this); }

void ReboundItem::OnDisable() {
  auto& all = _ActiveRebounds();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ReboundItem::Update() {
  const float dt = school::DeltaTime();
  Node* node = GetNode();
  // The pause factor is part of both movement and rotation, so a factor of 0 halts the item while
  // its direction is kept.
  _Velocity = _CurrentDirection * moveSpeed * moveScaleFactor;
  node->SetWorldPosition(node->WorldPosition() + _Velocity * dt);
  _RotateAngle = rotateBase * _RotateMult * moveScaleFactor;
  node->SetLocalRotation(node->LocalRotation() + _RotateAngle);
}

// Runs after the move of the same frame. The direction is set towards the inside and not flipped,
// so an item still outside on the next frame does not turn outward again. With centre 0 and width
// 800 the limit is 400, and an item at 410 gets x = -1 while y is left as it was.
void ReboundItem::CheckBorder() {
  Node* zone = moveRect.Get();
  _CurFrameOutboundFlag = false;
  // Without a zone there is no border and the item moves on freely.
  if (!zone) return;
  glm::vec2 centre = zone->AnchoredPosition();
  glm::vec2 half = zone->Size() * 0.5f;
  glm::vec2 at = GetNode()->AnchoredPosition();
  if (at.x > centre.x + half.x) {
    _CurrentDirection.x = -1;
    _CurFrameOutboundFlag = true;
  } else if (at.x < centre.x - half.x) {
    _CurrentDirection.x = 1;
    _CurFrameOutboundFlag = true;
  }
  if (at.y > centre.y + half.y) {
    _CurrentDirection.y = -1;
    _CurFrameOutboundFlag = true;
  } else if (at.y < centre.y - half.y) {
    _CurrentDirection.y = 1;
    _CurFrameOutboundFlag = true;
  }
}

void ReboundItem::OnShapeEnter(const ShapeContact& contact) {
  if (contact.trigger && !contact.other_node) return;
  if (!contact.other_node || !contact.other_node->GetComponent<ReboundItem>()) return;
  glm::vec2 n = contact.normal;
  // Mirrors the direction at the contact normal, which must have length 1. Direction (0.6, 0.8)
  // against normal (-1, 0) has a dot product of -0.6 and becomes (-0.6, 0.8). Only this item's
  // direction changes here.
  glm::vec2 d = _CurrentDirection - 2 * glm::dot(_CurrentDirection, n) * n;
  // A border turn may have left the direction longer than 1, so it is brought back to unit length.
  float length = glm::length(d);
  _CurrentDirection = length > 1e-5f ? d / length : glm::vec2(0, 0);
}

// ---- harvest skill ----

void FullScreenHarvest::RefreshStudents() {
  _Students.clear();
  if (GameView_HangUp* view = ClassroomView()) _Students = view->GetActiveStudents();
}

void FullScreenHarvest::SetCD(float cd) {
  _MaxCD = cd;
  if (cd > 0) _IsActive = true;
  // Only the first call fills the timer. With 20 seconds left of 30, a new cool-down of 25 lets
  // the 20 run out and applies from the next round.
  if (!_Inited) {
    _Inited = true;
    _Timer = _MaxCD;
  }
}

void FullScreenHarvest::Step(float dt) {
  if (!_Inited || !_IsActive) return;
  _Timer -= dt;
  if (_Timer > 0) return;
  // Refilled before the checks below, so a round that ends with the window closed or no students
  // present is skipped, and the next attempt comes a full cool-down later.
  _Timer = _MaxCD;
  GameView_HangUp* view = ClassroomView();
  RefreshStudents();
  if (!view || !view->IsOpen || _Students.empty()) return;
  if (_OnHandleSkill) _OnHandleSkill();
}

void Char_1017_Skill_Effect::PlayEffect() {
  if (Animator* animator = _Animator.Get()) animator->Play("Skill", 0);
  GameView_HangUp* view = ClassroomView();
  if (!view) return;
  for (auto& seat : view->_AllClassmateNode) {
    Student* student = seat.Get();
    if (!student || !student->IsSkin("1017")) continue;
    // Kept as a Ref because the skin may be gone by the time the timer fires five seconds later.
    Ref<Node> hidden(student->currentSkin);
    if (Node* skin = hidden.Get()) skin->SetActive(false);
    TimerManager::Instance().AddTimer("LeiShenHideWhenAnim", 5, [hidden] {
      if (Node* skin = hidden.Get()) skin->SetActive(true);
    });
    // Only the first seat with this skin is hidden.
    break;
  }
}

void Char_1017_Skill::OnAwake() {
  Ref<Char_1017_Skill> self(this);
  // The callback holds a Ref and not this, so it does nothing once the component or its effect has
  // gone.
  _Skill._OnHandleSkill = [self] {
    if (Char_1017_Skill* skill = self.Get())
      if (Char_1017_Skill_Effect* effect = skill->_Effect.Get()) effect->PlayEffect();
  };
  _Skill.RefreshStudents();
  EventCentre::AddListener(GameEventType::OnGetStudent_NoArgs,
                           CallBack<>(this, &Char_1017_Skill::OnGetStudent));
  // The skill starts switched off; RefreshState, called on enable, turns it on if the character
  // has a level.
  _Skill._IsActive = false;
  Instance = self;
}

void Char_1017_Skill::OnEnable() {
  RefreshState();
  EventCentre::AddListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &Char_1017_Skill::OnCharacterLevelUp));
}

void Char_1017_Skill::OnDisable() {
  EventCentre::RemoveListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &Char_1017_Skill::OnCharacterLevelUp));
}

void Char_1017_Skill::OnCharacterLevelUp(OnCharacterLevelUpArgs& args) {
  if (args.characterConfig && args.characterConfig->ID == "1017") RefreshState();
}

void Char_1017_Skill::RefreshState() {
  if (!school::DocumentsReady()) return;
  // Looked up until it is found, then reused, so later refreshes read the level from the same
  // record.
  if (!_State) _State = CharacterCtrl::_PlayerCharacterData().FindCharacter("1017");
  if (!_State) return;
  if (_State->Level > 0) {
    _IsSkillActive = true;
    Reload();
  } else {
    _IsSkillActive = false;
    _Skill._IsActive = false;
  }
}

// Passes the unlock state and the current cool-down to the timer. A level-up does not restart a
// countdown in progress, because SetCD fills the timer just once.
void Char_1017_Skill::Reload() {
  _Skill._IsActive = _IsSkillActive;
  float cd = -1;
  if (!CharacterCtrl::Instance().GetCharacterBonus(1017, cd, -1)) cd = -1;
  _Skill.SetCD(cd);
}

void Char_1017_Skill::Update() {
  if (IsPaused()) return;
  _Skill.Step(school::DeltaTime());
}

void Char_1017_Skill_CDBar::Update() {
  Char_1017_Skill* skill = Char_1017_Skill::Instance.Get();
  // Falls back to the component's own node, which the test below then leaves active.
  Node* render = _Render.Get() ? _Render.Get() : GetNode();
  bool shown = skill && skill->_IsSkillActive;
  if (render != GetNode() && render->ActiveSelf() != shown) render->SetActive(shown);
  if (!shown) return;
  if (Image* fill = _Fill.Get()) fill->SetFillAmount(skill->_Skill.GetPercentCD());
  // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1, not 0.
  school::SetText(_Text.Get(), std::to_string(static_cast<int>(std::ceil(skill->_Skill._Timer))));
}

}  // namespace chalk
