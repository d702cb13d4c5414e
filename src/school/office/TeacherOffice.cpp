/*
 * Runs the teachers' office screen: a slot per teacher, the bulbs that stand for an uncollected
 * preparation bonus, the time machine button and the window around them. A slot copies its teacher
 * ID to its animation, bulb creator and progress bar, then redraws as locked, recruitable or
 * active from the state the teacher controller holds. Changes arrive as EventCentre events, and
 * animation and cooldown also poll once a second. A finished preparation makes the slot leave a
 * bulb request with its creator, which spawns the bulbs in its next Update. A tap found by the
 * window sends the whole group flying, and the pick-up event goes out after the flight.
 */
#include "school/office/TeacherOffice.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/events/EventCentre.h"
#include "core/timers/TimerManager.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/template/Prefab.h"
#include "minigames/excavate/ExcavateEntry.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/guide/GuideManager.h"
#include "school/common/School.h"
#include "school/office/TeacherOfficeCtrl.h"
#include "school/schoolmaster/SchoolMasterCtrl.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "school/teachers/TeacherPops.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "ui/hud/DataPannel.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/sound/SoundManager.h"

namespace chalk {

REGISTER_COMPONENT(PreparePointBulb);
REGISTER_COMPONENT(PreparePointBulbCreator);
REGISTER_COMPONENT(TeacherCharReskin);
REGISTER_COMPONENT(TeacherSlotAnim);
REGISTER_COMPONENT(TeacherSlot);
REGISTER_COMPONENT(TimeMachine);
REGISTER_COMPONENT(Window_TeacherOffice);

namespace {
TeacherCharacterCtrl& Teachers() { return TeacherCharacterCtrl::Instance(); }

// The anchored position that puts a node's pivot at a world point.
glm::vec2 AnchoredFor(Node* node, glm::vec2 world) {
  Node* parent = node->Parent();
  glm::vec2 local = parent ? parent->WorldToLocal(world) : world;
  // Anchored and local position differ by a fixed offset while anchors and parent stay the same,
  // so the local distance to the target can be added to the anchored position. With anchored x 4,
  // local x 10 and a target at local x 25, the result is 4 + 15 = 19.
  return node->AnchoredPosition() + (local - node->LocalPosition());
}

// Accepts null. The loop indexes forward, so it relies on Destroy leaving the child list unchanged
// while it runs.
void DestroyChildren(Node* node) {
  if (!node) return;
  for (size_t i = 0; i < node->ChildCount(); ++i) node->Child(i)->Destroy();
}
}  // namespace

// ---- controller

bool TeacherOfficeCtrl::IsFuncUnlocked() const {
  // The play document is read only once the documents are ready. Until then the office counts as
  // locked. A riddle without an entry, or with one that was never cleared, keeps it locked too.
  if (!school::DocumentsReady()) return false;
  PlayRiddleStates& riddles = school::Play().PlayRiddleStates;
  return riddles.Has(UnlockOfficeNeedClearLvID) && riddles.Get(UnlockOfficeNeedClearLvID).ClearCount > 0;
}

void TeacherOfficeCtrl::ShowCanNotEnterMsg() const {
  school::ToastCenter(school::Lang("Msg_TeacherOffice_Entry_FuncIsLocked"));
}

// ---- bulbs

void PreparePointBulb::Jump(glm::vec2 startWorldPos, glm::vec2 targetWorldPos) {
  Node* node = GetNode();
  node->SetWorldPosition(startWorldPos);
  node->SetLocalZ(0);
  // The upper bound is exclusive, as the indexing in PlayRandomIdle also needs, so this draws 2, 3
  // or 4. At scale 1 that gives a jump power of 30, 45 or 60 and a duration of 0.6, 0.9 or,
  // capped, 1.0 seconds. Stronger jumps take longer and smaller bulbs jump lower.
  int a = school::RandomInt(2, 5);
  glm::vec2 scale = node->LocalScale();
  float power = (scale.x + scale.y) / 2 * static_cast<float>(a) * 15;
  float duration = std::min(0.3f * static_cast<float>(a), 1.0f);
  _JumpSeq = tweens::JumpTo(node, AnchoredFor(node, targetWorldPos), power, 3, duration)
                 .SetEase(Ease::Linear)
                 .SetTarget(node);
}

// Starts the flight to the prepare point display and returns it so that the group can join it. A
// bulb already picked returns an empty tween, which PickUpGroup leaves out.
Tween PreparePointBulb::PickUp() {
  if (_HasPiced) return {};
  _HasPiced = true;
  // The jump has to stop first, or two tweens would move the node at once.
  _JumpSeq.Kill();
  Node* node = GetNode();
  Node* target = nullptr;
  if (PreparePoint* panel = PreparePoint::Instance())
    target = panel->_Icon.Get() ? panel->_Icon.Get() : panel->GetNode();
  // Without a prepare point panel the bulb's own position is the target, so it stays put for a
  // second and then shrinks.
  glm::vec2 to = target ? target->WorldPosition() : node->WorldPosition();
  if (target && target->Parent()) {
    // The bulb moves next to the target and becomes the last sibling, which draws it over the
    // others there. From here on it is no longer a child of its creator, so it has to be destroyed
    // through its own reference.
    node->SetParent(target->Parent(), true);
    node->SetAsLastSibling();
  }
  // The completion step holds a Ref and checks it, because the node may be gone before the flight
  // of 1.1 seconds ends.
  Ref<Node> held(node);
  _PickupSeq = tweens::Sequence()
                   .Append(tweens::MoveTo(node, to, 1.0f))
                   .Append(tweens::ScaleTo(node, 0.0f, 0.1f))
                   .OnComplete([held] {
                     if (Node* n = held.Get()) n->Destroy();
                   });
  return _PickupSeq;
}

void PreparePointBulb::OnNodeDestroy() {
  // Quietly: a sequence that joined this flight still completes without it.
  _JumpSeq.Kill();
  tweens::Kill(GetNode());
}

// The subscription runs from Start to OnDestroy, not from enable to disable, so a bonus event is
// still handled while the node is disabled. The flag keeps add and remove paired, also when the
// node is destroyed before Start ran.
void PreparePointBulbCreator::Start() {
  if (subscribed_) return;
  subscribed_ = true;
  EventCentre::AddListener<OnGetPreparePointBonusArgs>(
      GameEventType::OnGetPreparePointBonus,
      CallBack<OnGetPreparePointBonusArgs>(this, &PreparePointBulbCreator::OnBonus));
}

void PreparePointBulbCreator::OnDestroy() {
  if (!subscribed_) return;
  EventCentre::RemoveListener<OnGetPreparePointBonusArgs>(
      GameEventType::OnGetPreparePointBonus,
      CallBack<OnGetPreparePointBonusArgs>(this, &PreparePointBulbCreator::OnBonus));
}

// Zero means that no request is waiting, so a caller who wants the bulbs cleared has to request a
// negative number. The request is reset before it is carried out, and of several requests set
// between two updates the last one wins.
void PreparePointBulbCreator::Update() {
  if (_NeedBulbRequest == 0) return;
  int request = _NeedBulbRequest;
  _NeedBulbRequest = 0;
  ExcuteCreateBulbs(request);
}

void PreparePointBulbCreator::DestroyAll() {
  for (auto& bulb : _Instances)
    if (PreparePointBulb* b = bulb.Get()) b->GetNode()->Destroy();
  _Instances.clear();
}

// Brings the number of bulbs to the request, capped by the limit. With a limit of 5, a request for
// 8 while 3 bulbs lie there creates 2 more.
void PreparePointBulbCreator::ExcuteCreateBulbs(int bulbNumber) {
  if (bulbNumber < 0) {
    DestroyAll();
    return;
  }
  int n = std::min(_LimitBulbCount, bulbNumber);
  if (n <= 0) {
    DestroyAll();
    return;
  }
  // A smaller number replaces the whole group, and the new bulbs jump out again. A larger one
  // leaves the bulbs in place and adds the difference.
  if (n < _Count()) {
    DestroyAll();
    for (int i = 0; i < n; ++i) CreateBulb();
    return;
  }
  while (_Count() < n) CreateBulb();
}

void PreparePointBulbCreator::CreateBulb() {
  Node* templ = _BulbTemplate.Get();
  if (!templ) return;
  Node* copy = CloneNode(*templ, GetNode(), true);
  if (!copy) return;
  // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
  copy->SetActive(true);
  auto* bulb = copy->GetOrAddComponent<PreparePointBulb>();
  // The window finds the creator of a tapped bulb through this link.
  bulb->_Group = this;
  glm::vec2 from = _StartPos ? _StartPos->WorldPosition() : GetNode()->WorldPosition();
  // Without a drop range the bulb lands where it started.
  glm::vec2 to = _DropRange ? ExtendMethod::GetRandomWorldPoint(_DropRange.Get()) : from;
  bulb->Jump(from, to);
  _Instances.emplace_back(bulb);
}

// The path for a tap by the player. The lambda copies the teacher ID rather than this creator, so
// the event can still be sent if the creator is destroyed during the flight. The empty text makes
// PlayBulbBonuText look up the bonus itself.
void PreparePointBulbCreator::PlayerPickUpGroup() {
  std::string id = _TeacherID;
  PickUpGroup(
      [id] {
        OnPlayerPickUpBulbArgs args(id);
        EventCentre::Broadcast(GameEventType::OnPlayerPickUpBulb, args);
      },
      {});
}

void PreparePointBulbCreator::OnBonus(OnGetPreparePointBonusArgs& args) {
  // The event reaches the creators of all teachers, hence the ID check. There is no callback here,
  // so this path does not broadcast a player pick-up, and the amount shown comes from the event.
  if (args._TeacherID == _TeacherID) PickUpGroup(nullptr, args._TotalBonus);
}

void PreparePointBulbCreator::PickUpGroup(const std::function<void()>& callback,
                                          const std::string& pickText) {
  // Bulbs destroyed elsewhere leave empty references behind. They are dropped first so that the
  // empty check below counts live bulbs.
  _Instances.erase(std::remove_if(_Instances.begin(), _Instances.end(), [](auto& b) { return !b.Get(); }),
                   _Instances.end());
  // The flag blocks a second pick-up while the bulbs fly, so repeated taps neither restart the
  // text nor send the event twice.
  if (_Instances.empty() || _IsPicking) return;
  _IsPicking = true;
  // The text is filled in before the flight, so a looked-up amount is read before the pick-up
  // event goes out.
  PlayBulbBonuText(pickText);
  // Joined flights run side by side, so the group completes after about 1.1 seconds however many
  // bulbs it has.
  Tween group = tweens::Sequence();
  for (auto& bulb : _Instances)
    if (PreparePointBulb* b = bulb.Get())
      if (Tween flight = b->PickUp()) group.Join(flight);
  Ref<PreparePointBulbCreator> self(this);
  group.OnComplete([self, callback] {
    // The callback runs outside the creator check, so the pick-up is reported even if the creator
    // no longer exists. The creator's own state is reset only if it is still there.
    if (callback) callback();
    if (PreparePointBulbCreator* creator = self.Get()) {
      creator->_IsPicking = false;
      creator->DestroyAll();
    }
  });
  SoundManager::Instance().PlayEffect(SoundName::click);
}

void PreparePointBulbCreator::PlayBulbBonuText(std::string bonus) {
  // An empty text stands for the teacher's current total bonus.
  if (bonus.empty()) bonus = std::to_string(Teachers().GetTotalPrepareBonus(_TeacherID));
  if (Animator* anim = _PreparePointBonusAnim.Get()) {
    anim->GetNode()->SetActive(true);
    anim->Play("TextFloatUp");
  }
  school::SetRichText(_PreparePointBonusText.Get(), "[PreparePoint] +" + bonus);
}

// ---- the teacher's look

void TeacherCharReskin::Reskin(const std::string& teacherID) {
  Reskin(teacherID, TeacherProfessionalCtrl::Instance().CurrentPLv());
}

// Swaps in the model of the teacher and then a desk for the level. If there is no model prefab,
// the old look stays, although the new ID is already stored.
void TeacherCharReskin::Reskin(const std::string& teacherID, int level) {
  _TeacherID = teacherID;
  const Prefab* model = Assets::Instance().FindPrefab("Teacher_" + teacherID);
  if (!model) return;
  Node* people = _AnchorPeople.Get() ? _AnchorPeople.Get() : GetNode();
  // The old model goes before the new one is created under the same parent. The other way round,
  // the new one would be destroyed as well.
  DestroyChildren(people);
  Node* copy = model->Instantiate(people);
  copy->SetActive(true);
  // The old animator went with the old model, so the reference that AnimatorOf reads has to be
  // renewed here.
  _TeacherAnimator = copy->GetComponentInChildren<Animator>(true);
  // The model's Table node becomes the place for the desk prefab, and its own image is hidden so
  // that it does not show together with the desk. A model without that node leaves no anchor, and
  // ReskinDesk then logs an error.
  Node* table = copy->FindDeep("Table");
  _AnchorDesk = table;
  if (table)
    if (Image* image = table->GetComponent<Image>()) image->SetEnabled(false);
  ReskinDesk(level);
}

void TeacherCharReskin::ReskinDesk(int level) {
  const Prefab* desk = Assets::Instance().FindPrefab("Desk_Lv" + std::to_string(level));
  if (!desk || !_AnchorDesk) {
    spdlog::error("desk template Desk_Lv{} or the desk anchor of {} is missing", level, _TeacherID);
    return;
  }
  DestroyChildren(_AnchorDesk.Get());
  desk->Instantiate(_AnchorDesk.Get());
  const Prefab* items = Assets::Instance().FindPrefab("DeskItems_" + _TeacherID);
  if (!items) return;
  Node* anchor = _AnchorDeskItems.Get() ? _AnchorDeskItems.Get() : _AnchorDesk.Get();
  DestroyChildren(anchor);
  Node* copy = items->Instantiate(anchor);
  // One items prefab serves all levels of a teacher: its switch shows the child that belongs to
  // the desk level.
  if (auto* sw = copy->GetComponentInChildren<DisplayChildSwitchTool>(true)) sw->Display(level);
}

void TeacherCharReskin::PlayDrink(const std::string& itemID) {
  // An item without a sprite keeps the previous icon, and the drink animation plays all the same.
  if (Image* icon = _TeacherDrinkIcon.Get())
    if (const Sprite* sprite = ExcavateGameCtrl::Instance().GetIconSprite(itemID)) icon->SetSprite(sprite);
  if (Animator* drink = _TeacherDrink.Get()) {
    drink->GetNode()->SetActive(true);
    drink->Play("Drink");
  }
}

void TeacherCharReskin::PlayEffect() {
  if (Particles* effect = _LevelUpEffect.Get()) {
    effect->GetNode()->SetActive(true);
    effect->SetEnabled(true);
    effect->Play();
  }
}

// ---- animation

void TeacherSlotAnim::Init(const std::string& teacherID) {
  // Runs once per component. The desk starts at level 0 and gets its real level when the slot
  // calls UpdateProf.
  if (_Inited) return;
  _TeacherID = teacherID;
  if (TeacherCharReskin* reskin = _Reskin.Get()) reskin->Reskin(teacherID, 0);
  _Inited = true;
}

void TeacherSlotAnim::OnEnable() {
  // NullInit equals neither real state, so the UpdateState below treats the current one as new and
  // starts its clip again after each enabling.
  _AnimState = TeacherSlotAnimState::NullInit;
  UpdateState();
  UpdateBuff();
  EventCentre::AddListener<OnTeacherStartPrepareArgs>(
      GameEventType::OnTeacherStartPrepare,
      CallBack<OnTeacherStartPrepareArgs>(this, &TeacherSlotAnim::OnStart));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &TeacherSlotAnim::UpdateState));
  EventCentre::AddListener<OnSchoolMasterEternalActiveToggleArgs>(
      GameEventType::OnSchoolMasterEternalActiveToggle,
      CallBack<OnSchoolMasterEternalActiveToggleArgs>(this, &TeacherSlotAnim::OnToggle));
  EventCentre::AddListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &TeacherSlotAnim::OnWorkStart));
  EventCentre::AddListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd,
      CallBack<SchoolMasterWorkEndArgs>(this, &TeacherSlotAnim::OnWorkEnd));
}

void TeacherSlotAnim::OnDisable() {
  // Each removal has to name the same event and method as its add in OnEnable. One left out would
  // keep calling a disabled component and be added a second time at the next enabling.
  EventCentre::RemoveListener<OnTeacherStartPrepareArgs>(
      GameEventType::OnTeacherStartPrepare,
      CallBack<OnTeacherStartPrepareArgs>(this, &TeacherSlotAnim::OnStart));
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs,
                              CallBack<>(this, &TeacherSlotAnim::UpdateState));
  EventCentre::RemoveListener<OnSchoolMasterEternalActiveToggleArgs>(
      GameEventType::OnSchoolMasterEternalActiveToggle,
      CallBack<OnSchoolMasterEternalActiveToggleArgs>(this, &TeacherSlotAnim::OnToggle));
  EventCentre::RemoveListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &TeacherSlotAnim::OnWorkStart));
  EventCentre::RemoveListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd,
      CallBack<SchoolMasterWorkEndArgs>(this, &TeacherSlotAnim::OnWorkEnd));
}

Animator* AnimatorOf(TeacherSlotAnim& anim) {
  TeacherCharReskin* reskin = anim._Reskin.Get();
  return reskin ? reskin->_TeacherAnimator.Get() : nullptr;
}

void TeacherSlotAnim::UpdateState() {
  // Leaving early does not touch _AnimState, so the next tick of the per-second event tries again
  // once the ID, the documents and the sync are there.
  if (_TeacherID.empty() || !school::DocumentsReady() || !TeacherCharacterCtrl::Synced()) return;
  bool preparing = Teachers().IsPreparing(_TeacherID);
  // Clips start only on a change of state. Without this check the per-second call would restart
  // the clip every second.
  if (preparing && _AnimState != TeacherSlotAnimState::Prepare) {
    _AnimState = TeacherSlotAnimState::Prepare;
    // Stops the idle timer in Update, which would otherwise replace the Prepare clip with a random
    // idle.
    _RandAnimFlag = false;
    if (Animator* animator = AnimatorOf(*this); animator && _Inited) animator->Play("Prepare");
  } else if (!preparing && _AnimState != TeacherSlotAnimState::NoPrepare) {
    _AnimState = TeacherSlotAnimState::NoPrepare;
    _RandAnimFlag = true;
    PlayRandomIdle();
  }
  UpdateBuff();
}

void TeacherSlotAnim::UpdateBuff() {
  bool working = SchoolMasterCtrl::Instance()._IsSchoolMasterWorking;
  if (Node* buff = _Buff.Get()) buff->SetActive(working);
  // The speed is set again on each call, because Reskin may have brought in a new animator that
  // does not have it yet.
  if (Animator* animator = AnimatorOf(*this)) animator->SetSpeed(working ? 2.0f : 1.0f);
}

void TeacherSlotAnim::PlayRandomIdle() {
  // The next interval is drawn before the checks, so a hidden or missing animator is tried again
  // after that interval and not on every frame.
  _RandDuration = school::RandomRange(_RandDurationMin, _RandDurationMax);
  Animator* animator = AnimatorOf(*this);
  if (!animator || !animator->GetNode()->ActiveInHierarchy() || _IdleAnimNames.empty()) return;
  // The index stays below the size: with three names it is 0, 1 or 2.
  animator->Play(_IdleAnimNames[school::RandomInt(0, static_cast<int>(_IdleAnimNames.size()))]);
}

void TeacherSlotAnim::Update() {
  if (!_Inited || !_RandAnimFlag) return;
  _RandDuration -= school::DeltaTime();
  if (_RandDuration <= 0) PlayRandomIdle();
}

void TeacherSlotAnim::UpdateProf(int prolv) {
  if (TeacherCharReskin* reskin = _Reskin.Get()) reskin->ReskinDesk(prolv);
}

// Forgets the current state so that UpdateState plays the matching clip again even if nothing
// changed.
void TeacherSlotAnim::ForceSetNormal() {
  _AnimState = TeacherSlotAnimState::NullInit;
  UpdateState();
}

// ---- slot

void TeacherSlot::OnAwake() {
  auto& teachers = Teachers();
  _State = &teachers.FindState(_ConfigID);
  _Config = teachers.FindConfig(_ConfigID);
  // The three views read the slot through this pointer without checking it, so it must be set
  // before the first UpdateInfo, which OnEnable calls.
  _R_Locked._Slot = _R_Lv0._Slot = _R_Active._Slot = this;
  // Copies of the ID go to the parts that ask the controller on their own, so _ConfigID has to be
  // set before the slot awakes.
  _R_Active._PrepareRender._TeacherID = _ConfigID;
  if (TeacherSlotAnim* anim = _SlotAnim.Get()) anim->Init(_ConfigID);
  if (PreparePointBulbCreator* creator = _PrepareBulbCreator.Get()) creator->_TeacherID = _ConfigID;
  auto hook = [this](Ref<UIButton>& button, void (TeacherSlot::*action)()) {
    if (UIButton* b = button.Get()) b->onClick.Add(Event<>::Listener(this, action));
  };
  hook(_R_Locked._Button, &TeacherSlot::OnLocked);
  hook(_R_Lv0._Button, &TeacherSlot::ShowTeacher);
  hook(_R_Active._ClickTeacher, &TeacherSlot::ShowTeacher);
  hook(_R_Active._Prepare, &TeacherSlot::PopPrepare);
}

void TeacherSlot::OnEnable() {
  // Events missed while the slot was disabled are made up for by a full redraw.
  UpdateInfo();
  EventCentre::AddListener<OnTeacherUnlockedArgs>(
      GameEventType::OnTeacherUnlocked, CallBack<OnTeacherUnlockedArgs>(this, &TeacherSlot::OnUnlocked));
  EventCentre::AddListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &TeacherSlot::OnLevelUp));
  EventCentre::AddListener<OnUseDrinkArgs>(GameEventType::OnUseDrink,
                                           CallBack<OnUseDrinkArgs>(this, &TeacherSlot::OnDrink));
  EventCentre::AddListener<OnTeacherStartPrepareArgs>(
      GameEventType::OnTeacherStartPrepare, CallBack<OnTeacherStartPrepareArgs>(this, &TeacherSlot::OnStart));
  EventCentre::AddListener<OnPrepareCompleteArgs>(
      GameEventType::OnPrepareComplete, CallBack<OnPrepareCompleteArgs>(this, &TeacherSlot::OnComplete));
  EventCentre::AddListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &TeacherSlot::OnWorkStart));
  EventCentre::AddListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd, CallBack<SchoolMasterWorkEndArgs>(this, &TeacherSlot::OnWorkEnd));
}

void TeacherSlot::OnDisable() {
  EventCentre::RemoveListener<OnTeacherUnlockedArgs>(
      GameEventType::OnTeacherUnlocked, CallBack<OnTeacherUnlockedArgs>(this, &TeacherSlot::OnUnlocked));
  EventCentre::RemoveListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &TeacherSlot::OnLevelUp));
  EventCentre::RemoveListener<OnUseDrinkArgs>(GameEventType::OnUseDrink,
                                              CallBack<OnUseDrinkArgs>(this, &TeacherSlot::OnDrink));
  EventCentre::RemoveListener<OnTeacherStartPrepareArgs>(
      GameEventType::OnTeacherStartPrepare, CallBack<OnTeacherStartPrepareArgs>(this, &TeacherSlot::OnStart));
  EventCentre::RemoveListener<OnPrepareCompleteArgs>(
      GameEventType::OnPrepareComplete, CallBack<OnPrepareCompleteArgs>(this, &TeacherSlot::OnComplete));
  EventCentre::RemoveListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &TeacherSlot::OnWorkStart));
  EventCentre::RemoveListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd, CallBack<SchoolMasterWorkEndArgs>(this, &TeacherSlot::OnWorkEnd));
  // Drops a bulb request still waiting for its delay. The key holds the node ID, so the timers of
  // other slots are not affected.
  if (TimerManager* timers = TimerManager::Existing())
    timers->BreakTimer("TeacherSlotCreateBulb" + std::to_string(GetNode()->Id()));
}

void TeacherSlot::UpdateProf() {
  // Without level data the desk keeps the look it has. The level itself is read without a teacher
  // ID, so all slots that get past this line show the same desk level.
  if (!Teachers().GetTeacherLevelData(_ConfigID)) return;
  _ProfLv = TeacherProfessionalCtrl::Instance().CurrentPLv();
  if (TeacherSlotAnim* anim = _SlotAnim.Get()) anim->UpdateProf(_ProfLv);
}

void TeacherSlot::UpdateInfo() {
  UpdateProf();
  TeacherCharacterData& data = Teachers().FindState(_ConfigID);
  // The pointer is renewed before the views below read it through their slot.
  _State = &data;
  bool shown = data.Lv >= 0 || _ConfigID == "1001";  // the first teacher is never shown locked
  if (Node* line = _LineBg.Get()) line->SetActive(!shown);
  if (!shown)
    _R_Locked.SetData();
  else if (data.Lv != 0)
    _R_Active.SetData();
  else
    _R_Lv0.SetData();
}

void TeacherSlot_Locked::SetData() {
  // The style switch has one child per view: 0 for locked, 1 for level 0 and 2 for active.
  if (DisplayChildSwitchTool* style = _Slot->_DiffStyle.Get()) style->Display(0);
  // The value is kept because OnClick hands it to the pop-up. A slot without a config uses 0.
  _UnlockValue = _Slot->_Config ? NodeExtensions::ToInt(_Slot->_Config->UnlockValue, 0) : 0;
  school::SetText(_UnlockHint.Get(), school::LangFormat("{0}关解锁", {std::to_string(_UnlockValue)}));
}

void TeacherSlot_Locked::OnClick() {
  // The lambda takes a copy of the number, so it does not depend on the slot when the pop-up is
  // created.
  int value = _UnlockValue;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_GotoLvCheck,
                                          ExcuteOnPopCreate::Lambda([value](PopWindowBase* pop) {
                                            if (auto* check = dynamic_cast<Pop_GotoLvCheck*>(pop))
                                              check->SetUnlockValue(value);
                                          }));
}

void TeacherSlot_Lv0::SetData() {
  if (DisplayChildSwitchTool* style = _Slot->_DiffStyle.Get()) style->Display(1);
  school::SetText(_UnlockHint.Get(), school::Lang("招募"));
}

void TeacherSlot_Active::SetData() {
  if (DisplayChildSwitchTool* style = _Slot->_DiffStyle.Get()) style->Display(2);
  school::SetText(_Slot->_Lv.Get(), "Lv." + std::to_string(_Slot->_State ? _Slot->_State->Lv : 1));
  // The ID has to be in place before the calls below, which ask the controller about it and copy
  // it into the bar's callbacks.
  _PrepareRender._TeacherID = _Slot->_ConfigID;
  _PrepareRender.UpdateState();
  _Slot->RequestBulbs();
  _PrepareRender.SetupProgressBar();
}

void TeacherSlot::ShowTeacher() { Pop_TeacherInfo::Show(_ConfigID); }

void TeacherSlot::PopPrepare() {
  const TeacherCharacterConfig* config = _Config;
  TeacherCharacterData* data = _State;
  // The lambda carries the two pointers and not the slot, so config and state must still be valid
  // when the pop-up is created.
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_PrepareLessons,
                                          ExcuteOnPopCreate::Lambda([config, data](PopWindowBase* pop) {
                                            if (auto* prepare = dynamic_cast<Pop_PrepareLessons*>(pop))
                                              prepare->SetData(config, data);
                                          }));
}

void TeacherSlot_Active_Prepare::UpdateState() {
  DisplayChildSwitchTool* style = _PrepareDiffStyle.Get();
  if (!style) {
    spdlog::error("Null PrepareRender");
    return;
  }
  style->Display(Teachers().IsPreparing(_TeacherID) ? 1 : 0);
}

// Asks for bulbs if the teacher has an uncollected bonus. The creator is not called directly: it
// finds the number in its next Update.
void TeacherSlot::RequestBulbs() {
  if (!Teachers().HasUncheckStorePrepareBonus(_ConfigID)) return;
  Ref<TeacherSlot> self(this);
  TimerManager::Instance().AddTimer("TeacherSlotCreateBulb" + std::to_string(GetNode()->Id()), 0.1f, [self] {
    TeacherSlot* slot = self.Get();
    // Slot and bonus are checked again, since either may have gone during the 0.1 seconds. The
    // count is also taken now, not when the timer was set.
    if (!slot || !Teachers().HasUncheckStorePrepareBonus(slot->_ConfigID)) return;
    if (PreparePointBulbCreator* creator = slot->_PrepareBulbCreator.Get())
      creator->_NeedBulbRequest = Teachers().GetBulbCreateCount(slot->_ConfigID);
  });
}

// The bar runs at the pace of the preparation: twice as fast while the school master works.
void TeacherSlot_Active_Prepare::UpdateBarSpeed() {
  if (ProgressBarBetter* bar = _ProgressBar.Get())
    bar->_GrowthTimeScale = SchoolMasterCtrl::Instance()._IsSchoolMasterWorking ? 2.0f : 1.0f;
}

void TeacherSlot_Active_Prepare::Sync() {
  if (ProgressBarBetter* bar = _ProgressBar.Get()) {
    // The state is cleared ahead of Sync and only during a preparation, so a bar with nothing to
    // run keeps its state.
    if (Teachers().IsPreparing(_TeacherID)) bar->_State = ProgressBarState::Null;  // a new run of the bar
    bar->Sync();
  }
}

void TeacherSlot_Active_Prepare::SetupProgressBar() {
  ProgressBarBetter* bar = _ProgressBar.Get();
  if (!bar) return;
  // The callbacks below hold copies of the ID and the style reference instead of this object.
  // After a change of _TeacherID the bar therefore has to be set up again.
  std::string id = _TeacherID;
  Ref<DisplayChildSwitchTool> style = _PrepareDiffStyle;
  bar->InitSetter(
      [id](Text* text, float current) {
        int64_t elapsed = 0, total = 0;
        Teachers().GetPrepareTime(id, elapsed, total);
        // The time left is counted from the bar's own value, so text and bar move together. With a
        // total of 120 and the bar at 45 it shows 75 seconds; at zero or below it shows dots.
        int64_t remain = total - static_cast<int64_t>(current);
        school::SetText(text, remain <= 0 ? "..." : ExtendMethod::Second2String_Ch2(remain));
      },
      nullptr);
  // Whether the run is complete is decided by the controller, not by the length of the bar. The
  // switch then goes back to the child for no preparation.
  bar->InitCompleteHandle([id] { return !Teachers().IsPreparing(id); },
                          [style] {
                            if (DisplayChildSwitchTool* s = style.Get()) s->Display(0);
                          });
  UpdateBarSpeed();
  bar->InitGetter(
      [id] {
        int64_t elapsed = 0, total = 0;
        Teachers().GetPrepareTime(id, elapsed, total);
        return static_cast<float>(elapsed);
      },
      [id] {
        int64_t elapsed = 0, total = 0;
        // With no preparation to report, the time a new one would need serves as the maximum.
        if (!Teachers().GetPrepareTime(id, elapsed, total)) total = Teachers().GetPrepareTimeNeedTotal(id);
        return static_cast<float>(total);
      });
}

void TeacherSlot::OnLevelUp(OnTeacherLevelUpArgs& args) {
  UpdateInfo();
  // The redraw above happens for any teacher's level-up, but the effect plays only on the
  // teacher's own slot and only when leaving level 0: from 0 to 1 it plays, from 1 to 2 it does
  // not.
  if (args.TeacherID == _ConfigID && args.PrevLevel == 0)
    if (TeacherSlotAnim* anim = _SlotAnim.Get())
      if (TeacherCharReskin* reskin = anim->_Reskin.Get()) reskin->PlayEffect();
}

void TeacherSlot::OnDrink(OnUseDrinkArgs& args) {
  if (args._TeacherID != _ConfigID) return;
  if (TeacherSlotAnim* anim = _SlotAnim.Get())
    if (TeacherCharReskin* reskin = anim->_Reskin.Get()) reskin->PlayDrink(args._ItemID);
  _R_Active._PrepareRender.UpdateState();
  _R_Active._PrepareRender.Sync();
}

// Does not look at which teacher started: every active slot brings its switch, speed and bar up to
// date. Slots at level 0 or below have no active view to update.
void TeacherSlot::OnStart(OnTeacherStartPrepareArgs&) {
  if (!_State || _State->Lv <= 0) return;
  _R_Active._PrepareRender.UpdateState();
  _R_Active._PrepareRender.UpdateBarSpeed();
  _R_Active._PrepareRender.Sync();
}

void TeacherSlot::OnComplete(OnPrepareCompleteArgs& args) {
  if (!_State || _State->Lv <= 0) return;
  _R_Active._PrepareRender.UpdateBarSpeed();
  _R_Active._PrepareRender.Sync();
  // Speed and bar are refreshed in every active slot, but only the teacher who finished gets a new
  // switch state and bulbs.
  if (args._TeacherID == _ConfigID) {
    _R_Active._PrepareRender.UpdateState();
    RequestBulbs();
  }
}

// ---- time machine button

void TimeMachine::OnAwake() {
  // A button assigned in the scene has priority, and otherwise the one on the same node is used.
  if (!_Button) _Button = GetNode()->GetComponent<UIButton>();
  if (UIButton* b = _Button.Get()) b->onClick.Add(Event<>::Listener(this, &TimeMachine::OnClick));
}

void TimeMachine::OnEnable() {
  // Refreshes at once, so that the button does not show an old state until the next per-second
  // event.
  Refresh();
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &TimeMachine::Refresh));
}

void TimeMachine::OnDisable() {
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &TimeMachine::Refresh));
}

void TimeMachine::Refresh() {
  // Until documents and sync are there, the button keeps the display it has.
  if (!school::DocumentsReady() || !TeacherCharacterCtrl::Synced()) return;
  int32_t remain = 0;
  bool ready = TeacherCharacterCtrl::_State().CheckTimeMachineCDFinish(TeacherCharacterCtrl::Now(), remain);
  _TimeMachieState = ready ? TimeMachieState::Active : TimeMachieState::IsCD;
  if (DisplayObjectGroup* display = _Display.Get()) display->Display(_TimeMachieState);
}

void TimeMachine::OnClick() { PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_TimeMachine, {}); }

// ---- window

void Window_TeacherOffice::Init(WindowName name) {
  WindowBase::Init(name);
  // The base Init runs on every call, but the listeners are added once. A second round would make
  // one click open its pop-up twice.
  if (created_) return;
  created_ = true;
  auto hook = [this](Ref<UIButton>& button, void (Window_TeacherOffice::*action)()) {
    if (UIButton* b = button.Get()) b->onClick.Add(Event<>::Listener(this, action));
  };
  hook(_BackHangUp, &Window_TeacherOffice::BackToClassroom);
  hook(_TeacherList, &Window_TeacherOffice::OpenList);
  hook(_Collection, &Window_TeacherOffice::OpenCollection);
  hook(_Help, &Window_TeacherOffice::OpenHelp);
  EventCentre::AddListener<GuideCompleteAllArgs>(
      GameEventType::GuideCompleteAll,
      CallBack<GuideCompleteAllArgs>(this, &Window_TeacherOffice::OnGuideComplete));
}

void Window_TeacherOffice::Open() {
  WindowBase::Open();
  // Counted anew at each opening, so items collected elsewhere are included.
  ShowCollectionProgress();
  if (Node* result = _ResultShow.Get())
    if (auto* show = result->GetComponent<Excavate::ExcavateResultDelayShow>()) show->OnOpen();
  // The guide is requested at each opening for as long as the levels of all teachers add up to 1
  // or less.
  if (Teachers().GetTotalLv() <= 1) GuideManager::Instance().StartGuide(GuideGroupID::TeacherOffice);
}

void Window_TeacherOffice::OnEnable() {
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs,
                           CallBack<>(this, &Window_TeacherOffice::PerSecond));
}

void Window_TeacherOffice::OnDisable() {
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs,
                              CallBack<>(this, &Window_TeacherOffice::PerSecond));
}

void Window_TeacherOffice::ShowCollectionProgress() {
  int all = 0, collected = 0;
  CollectableItemsCtrl::Instance().CountCollections(all, collected);
  // An incomplete collection shows its count in red: 3 of 10 gives a red 3 before /10, while 10 of
  // 10 has no colour.
  std::string shown =
      collected < all
          ? FormatIndexed("<Color=red>{0}</Color>/{1}", {std::to_string(collected), std::to_string(all)})
          : FormatIndexed("{0}/{1}", {std::to_string(collected), std::to_string(all)});
  school::SetText(_ItemsCollectionProgress.Get(), shown);
}

// The office closes inside the transition's callback, not at the click. The classroom view opens
// there even if the office has been destroyed by then.
void Window_TeacherOffice::BackToClassroom() {
  Ref<Window_TeacherOffice> self(this);
  if (UIRoot* root = UIRoot::Instance())
    root->ShowTransition([self] {
      if (Window_TeacherOffice* office = self.Get()) office->Close();
      GameViewManager::Instance().OpenWindow(GameViewName::GameView_HangUp);
    });
}

void Window_TeacherOffice::OpenList() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_TeacherList, {});
}
void Window_TeacherOffice::OpenCollection() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_RecallItems, {});
}
void Window_TeacherOffice::OpenHelp() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_OfficeHelp, {});
}

void Window_TeacherOffice::OnGuideComplete(GuideCompleteAllArgs& args) {
  // The event is sent for other guides too, so only the end of the office guide leads to the
  // rating pop-up.
  if (args._GuideID == static_cast<int>(GuideGroupID::TeacherOffice))
    PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_RateUs, {});
}

PreparePointBulb* Window_TeacherOffice::BulbAt(glm::vec2 windowPoint) const {
  EventSystem* events = EventSystem::Current();
  if (!events) return nullptr;
  // Goes through all nodes at the point and not just the first, so a node without a bulb in front
  // does not block the tap. The parents are searched because the node hit may be a child of the
  // bulb.
  for (Node* hit : events->NodesAt(windowPoint, true))
    if (auto* bulb = hit->GetComponentInParent<PreparePointBulb>(true)) return bulb;
  return nullptr;
}

void Window_TeacherOffice::Update() {
  const PointerState& pointer = Input::Instance().Pointer();
  if (!pointer.down) return;
  // One tapped bulb picks up its whole group. Further taps on bulbs in flight end at the
  // _IsPicking check in PickUpGroup.
  if (PreparePointBulb* bulb = BulbAt(pointer.position))
    if (PreparePointBulbCreator* creator = bulb->_Group.Get()) creator->PlayerPickUpGroup();
}

}  // namespace chalk
