/*
 * Draws the teachers' pop-ups, the rows of the teacher list and the title widgets, and sends the
 * player's clicks on to the controllers. State and rules stay in TeacherCharacterCtrl; the windows
 * read them on opening, on events or on the per-second tick. Pop_TeacherInfo is the hub for one
 * teacher: UpdatePage gathers all cached values and picks one page state, and only then lets its
 * sub pages render from them through _BasePage. A pop that needs data gets it from a lambda run on
 * its creation, so handlers rely on that lambda having set the id first.
 */
#include "school/teachers/TeacherPops.h"

#include <cmath>

#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/template/Prefab.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/riddle/Window_ChooseLevel.h"
#include "monetization/ads/AdPlayManager.h"
#include "progression/handtip/HandTipCtrl.h"
#include "progression/items/ItemViews.h"
#include "progression/items/UseableItemsCtrl.h"
#include "school/common/Pops.h"
#include "school/common/School.h"
#include "school/office/TeacherOffice.h"
#include "school/schoolmaster/SchoolMasterCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(Pop_PrepareLessons);
REGISTER_COMPONENT(Pop_TimeMachine);
REGISTER_COMPONENT(Pop_ClearLeveUpCD);
REGISTER_COMPONENT(Pop_NewTeacherUnlock);
REGISTER_COMPONENT(Pop_UseItem_Drink);
REGISTER_COMPONENT(Pop_GotoLvCheck);
REGISTER_COMPONENT(Pop_GotoTeacherOffice);
REGISTER_COMPONENT(TeacherInfo_Ability);
REGISTER_COMPONENT(TeacherInfo_Button);
REGISTER_COMPONENT(TeacherInfo_Data);
REGISTER_COMPONENT(TeacherInfo_Progress);
REGISTER_COMPONENT(Pop_TeacherInfo);
REGISTER_COMPONENT(TeacherListItem);
REGISTER_COMPONENT(Pop_TeacherList);
REGISTER_COMPONENT(Pop_ProfessionalUp);
REGISTER_COMPONENT(Pop_OfficeHelp);
REGISTER_COMPONENT(ProfessionalPannel);
REGISTER_COMPONENT(ProfessionalIcon);

namespace {
TeacherCharacterCtrl& Teachers() { return TeacherCharacterCtrl::Instance(); }
std::string Seconds(int64_t seconds) { return ExtendMethod::Second2String_Ch2(seconds); }
// An unset button reference is skipped silently, so a prefab without that button simply gets no
// handler. The calls sit in one-time set-up (Init, OnInit, Awake) and not in OnEnable, which would
// add the listener again on every showing.
void WireButton(Ref<UIButton>& button, Event<>::Listener listener) {
  if (UIButton* b = button.Get()) b->onClick.Add(std::move(listener));
}
// Switches the whole node, not just the component, so everything below that node goes with it. An
// unset reference is ignored.
template <class C>
void Show(Ref<C>& ref, bool shown) {
  if (C* c = ref.Get()) c->GetNode()->SetActive(shown);
}
}  // namespace

// ---- preparation

void Pop_PrepareLessons::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  WireButton(_Button, Event<>::Listener(this, &Pop_PrepareLessons::OnStart));
}

// Reads both rows during the call and keeps only the ID. With a null row it returns before writing
// _TeacherID, so on a fresh pop the ID stays empty and OnStart does nothing.
void Pop_PrepareLessons::SetData(const TeacherCharacterConfig* config, const TeacherCharacterData* data) {
  if (!config || !data) return;
  _TeacherID = config->ID;
  std::string name = school::Lang(config->Name);
  school::SetText(_Topic.Get(), school::LangFormat("{0}老师", {name}));
  school::SetText(_Topic_Level.Get(), school::LangFormat("{0}级", {std::to_string(data->Lv)}));
  // The duration comes from GetPrepareTimeNeedTotal with its default withBuff = true, so the
  // player reads the buffed time, not the plain one from the level row.
  school::SetRichText(
      _Info.Get(), school::LangFormat("UI_PopPrepareLesson_Content_Format3",
                                      {name, Seconds(Teachers().GetPrepareTimeNeedTotal(_TeacherID)),
                                       std::to_string(Teachers().GetCurrentPrepareBonusCount(_TeacherID))}));
}

void Pop_PrepareLessons::OnStart() {
  if (_TeacherID.empty()) return;
  // The result is not looked at: the state is saved and the pop closes whether or not the
  // preparation began. Passing true for showMessage leaves any message to the controller.
  Teachers().StartPrepare(_TeacherID, true, true);
  LocalDataCtrl::Instance().SavePlayState();
  CloseSelf();
}

// ---- time machine

void Pop_TimeMachine::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  WireButton(_Reward, Event<>::Listener(this, &Pop_TimeMachine::OnReward));
}

void Pop_TimeMachine::OnEnable() {
  // Painted at once, because the first per-second event may be up to a second away and the button
  // would show its old state until then.
  CheckEnable();
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &Pop_TimeMachine::CheckEnable));
}

void Pop_TimeMachine::OnDisable() {
  // Must name the same object and method as the AddListener in OnEnable; change the two together.
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs,
                              CallBack<>(this, &Pop_TimeMachine::CheckEnable));
}

// Until the documents are loaded and the clock is synced the remaining time means nothing, so the
// last state is kept. Only the out value decides: 1 second left still gives CD, 0 or less gives
// Active.
void Pop_TimeMachine::CheckEnable() {
  if (!school::DocumentsReady() || !TeacherCharacterCtrl::Synced()) return;
  int remain = 0;
  Teachers().CheckTimeMachineCDFinish(remain);
  _State = remain <= 0 ? Pop_TimeMachine_ButtonState::Active : Pop_TimeMachine_ButtonState::CD;
  if (DisplayObjectGroup* display = _DisplayButton.Get()) display->Display(_State);
  school::SetText(_TextCD.Get(), Seconds(remain) + school::Lang("后可用"));
}

void Pop_TimeMachine::OnReward() {
  // _State is as old as the last tick, so it serves only as a quick refusal. CanUseMachine asks
  // the controller again before an ad is started.
  if (_State != Pop_TimeMachine_ButtonState::Active) {
    school::ToastCenter(school::Lang("Msg_TimeMachine_UseFail_CD"));
    return;
  }
  if (!Teachers().CanUseMachine(true)) return;
  // The reward callback may run after the pop is gone. The machine is therefore used through the
  // controller in any case, and only the closing depends on the pop still existing.
  Ref<Pop_TimeMachine> self(this);
  AdPlayManager::Instance().PlayReward(
      [self] {
        TeacherCharacterCtrl::Instance().UseTimeMachine();
        if (Pop_TimeMachine* pop = self.Get()) pop->CloseSelf();
      },
      PlayRewardArgs("GA.1001.EventValue.1023"));
}

// ---- cool-down by ad

void Pop_ClearLeveUpCD::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  WireButton(_OK, Event<>::Listener(this, &Pop_ClearLeveUpCD::OnOK));
}

void Pop_ClearLeveUpCD::OnOK() {
  // The pop stays open until the controller calls back, and the reference guards against its being
  // destroyed in between. _TeacherID is filled in by TeacherInfo_Button::LevelUp when it opens
  // this pop.
  Ref<Pop_ClearLeveUpCD> self(this);
  Teachers().RewardClearLvUpCd(_TeacherID, [self] {
    if (Pop_ClearLeveUpCD* pop = self.Get()) pop->CloseSelf();
  });
}

// ---- a new teacher

void Pop_NewTeacherUnlock::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  WireButton(_Button, Event<>::Listener(this, &Pop_NewTeacherUnlock::OnGo));
}

void Pop_NewTeacherUnlock::SetStyle(const std::string& teacherID) {
  if (Image* icon = _HeadIcon.Get()) {
    icon->SetSprite(Teachers().GetHeadIcon(teacherID));
    // Has to follow SetSprite, since the size is taken from the sprite just set.
    icon->SetNativeSize();
  }
  if (const TeacherCharacterConfig* row = Teachers().FindConfig(teacherID)) {
    school::SetText(_Introduce.Get(), school::Lang(row->Introduce));
    school::SetText(_Name.Get(), school::LangFormat("{0}老师", {school::Lang(row->Name)}));
  }
}

void Pop_NewTeacherUnlock::OnGo() {
  CloseSelf();
  SceneUtility::GotoTeacherOffice();
}

// ---- drink

namespace {
// With simulate true this yields the outcome that Setdata stores for the greyed button; OnUse
// passes false for the real use.
ItemUseResult UseDrink(const std::string& id, bool simulate) {
  return UseableItemsCtrl::Instance().TryUseItem(id, simulate);
}
std::string DrinkText(UseableItemsCtrl& items, const std::string& id, bool name) {
  return name ? items.ItemName(id) : items.UseIntroduce(id);
}
}  // namespace

void Pop_UseItem_Drink::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  WireButton(_UseItem, Event<>::Listener(this, &Pop_UseItem_Drink::OnUse));
}

void Pop_UseItem_Drink::Setdata(const std::string& itemID) {
  ID = itemID;
  auto& items = UseableItemsCtrl::Instance();
  school::SetText(_Topic.Get(), school::Lang(DrinkText(items, itemID, true)));
  std::string teacher;
  // The name goes into the {0} of the drink's introduction. It stays at this "none" word when
  // nobody is preparing or the teacher found has no config row.
  std::string who = school::Lang("没有");
  if (Teachers().GetPreparingTimeLargest(teacher))
    if (const TeacherCharacterConfig* row = Teachers().FindConfig(teacher)) who = school::Lang(row->Name);
  school::SetText(_Content.Get(), school::LangFormat(DrinkText(items, itemID, false), {who}));
  // Taken once, when the data is set. OnUse reads this stored result again, so the button's look
  // and its first check agree.
  _UseSimulateResult = UseDrink(itemID, true);
  if (Node* grey = _UseDisable.Get()) grey->SetActive(_UseSimulateResult != ItemUseResult::Suc);
}

void Pop_UseItem_Drink::OnUse() {
  // The stored result only opens the way to the real attempt, whose own result decides. If the
  // drink has become unusable since the pop was filled, the second test fails and the player gets
  // the toast instead of a closing window.
  if (_UseSimulateResult == ItemUseResult::Suc && UseDrink(ID, false) == ItemUseResult::Suc) {
    CloseSelf();
    return;
  }
  school::ToastCenter(school::Lang("Msg_UseItemDrink_Fail"));
}

// ---- the way to the unlocking level

void Pop_GotoLvCheck::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  WireButton(_GotoUnlock, Event<>::Listener(this, &Pop_GotoLvCheck::OnGo));
}

void Pop_GotoLvCheck::SetUnlockValue(int value) {
  _UnlockValue = value;
  school::SetText(_Hint.Get(),
                  school::LangFormat("通关第{0}关后，这位老师就会来到办公室。", {std::to_string(value)}));
}

void Pop_GotoLvCheck::OnGo() {
  CloseSelf();
  // JumpToPage takes the number from the hint plus 1000: level 12 is passed as 1012. Closing the
  // office window is left to the callback handed over with it.
  Window_ChooseLevel::JumpToPage(
      _UnlockValue + 1000, [] { WindowManager::Instance().CloseWindow(WindowName::Window_TeacherOffice); });
}

void Pop_GotoTeacherOffice::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  WireButton(_GoToOffice, Event<>::Listener(this, &Pop_GotoTeacherOffice::OnGo));
}

void Pop_GotoTeacherOffice::OnGo() {
  CloseSelf();
  SceneUtility::GotoTeacherOffice();
  HandTipCtrl::Instance().AddClickTip(GuideSystem::ClickHandTipInfo("TeacherLevelUp", 2.0f));
}

// ---- information pop

TeacherInfo_PageState TeacherInfoSubPage_Mono::_PageState() const {
  // Before Pop_TeacherInfo::Init has set _BasePage, a sub page reads as Locked with an empty ID
  // instead of following a null pointer.
  return _BasePage ? _BasePage->_PageState : TeacherInfo_PageState::Locked;
}

const std::string& TeacherInfoSubPage_Mono::_TeacherID() const {
  // Static because the method returns a reference; a local or temporary empty string would be gone
  // when the caller reads it.
  static const std::string none;
  return _BasePage ? _BasePage->_TeacherID : none;
}

void Pop_TeacherInfo::Show(const std::string& teacherID) {
  // The ID is captured by value, so the creation callback does not depend on the caller's string
  // still being alive.
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_TeacherInfo,
                                          ExcuteOnPopCreate::Lambda([id = teacherID](PopWindowBase* pop) {
                                            if (auto* info = dynamic_cast<Pop_TeacherInfo*>(pop))
                                              info->SetID(id);
                                          }));
}

void Pop_TeacherInfo::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  for (auto& page : _PagesGroup)
    if (TeacherInfoSubPage_Mono* p = page.Get()) {
      // Set before OnInit, because what the sub pages install there reaches the teacher's ID and
      // cached data through _BasePage.
      p->_BasePage = this;
      p->OnInit();
    }
}

void Pop_TeacherInfo::Open() {
  PopWindowBase::Open();
  // Open and SetID both repaint, so their order does not matter: while the ID is still empty,
  // UpdatePage returns at once, and the later of the two calls draws the page.
  UpdatePage();
}

void Pop_TeacherInfo::SetID(const std::string& configID) {
  _TeacherID = configID;
  UpdatePage();
}

void Pop_TeacherInfo::OnEnable() {
  EventCentre::AddListener<OnTeacherUnlockedArgs>(
      GameEventType::OnTeacherUnlocked, CallBack<OnTeacherUnlockedArgs>(this, &Pop_TeacherInfo::OnUnlocked));
  EventCentre::AddListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &Pop_TeacherInfo::OnLevelUp));
  // Both panels are switched on for as long as the pop is enabled. OnDisable must switch the same
  // two off again.
  DataPannel<PreparePoint>::FloatStarPannel(true);
  DataPannel<StarPannel>::FloatStarPannel(true);
}

void Pop_TeacherInfo::OnDisable() {
  EventCentre::RemoveListener<OnTeacherUnlockedArgs>(
      GameEventType::OnTeacherUnlocked, CallBack<OnTeacherUnlockedArgs>(this, &Pop_TeacherInfo::OnUnlocked));
  EventCentre::RemoveListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &Pop_TeacherInfo::OnLevelUp));
  DataPannel<PreparePoint>::FloatStarPannel(false);
  DataPannel<StarPannel>::FloatStarPannel(false);
}

void Pop_TeacherInfo::OnUnlocked(OnTeacherUnlockedArgs& args) {
  if (args.TeacherID == _TeacherID) UpdatePage();
}

void Pop_TeacherInfo::OnLevelUp(OnTeacherLevelUpArgs& args) {
  if (args.TeacherID == _TeacherID) UpdatePage();
}

// Refreshes every cached value first and renders last, so all sub pages draw from the same moment.
// Call it after any change to the teacher instead of rendering a single page, which would use old
// values.
void Pop_TeacherInfo::UpdatePage() {
  if (_TeacherID.empty()) return;
  auto& teachers = Teachers();
  _Data = &teachers.FindState(_TeacherID);
  _Config = teachers.FindConfig(_TeacherID);
  _CurrentLvDataCache = teachers.GetTeacherLevelData(_TeacherID);
  _NextLvDataCache = teachers.GetTeacherNextLevelData(_TeacherID);
  _Lv0 = _Data->Lv <= 0;
  _MaxLevel = teachers.IsMaxLevel(_TeacherID);
  _LevelUpCdReamin = teachers.CheckLvUpCdRemain(*_Data);
  // Only the out result matters here. The cap test below uses it, and TeacherInfo_Button uses it
  // to colour the price red.
  teachers.SimulateLevelUpResult(_TeacherID, false, _SimulateLevelUpCurrent);
  // The order sets the priority when several cases hold. A teacher at level 0 who is blocked by
  // the title's cap shows LevelupLimited, not Lv_0; one at level 3 with 600 seconds left and no
  // cap in the way shows LevelupCD; Basic remains when nothing stops the level-up.
  if (_MaxLevel)
    _PageState = TeacherInfo_PageState::MaxLv;
  else if (_SimulateLevelUpCurrent == LevelUpResult::Fail_GlobalLvLimit)
    _PageState = TeacherInfo_PageState::LevelupLimited;
  else if (_Lv0)
    _PageState = TeacherInfo_PageState::Lv_0;
  else if (_LevelUpCdReamin > 0)
    _PageState = TeacherInfo_PageState::LevelupCD;
  else
    _PageState = TeacherInfo_PageState::Basic;
  for (auto& page : _PagesGroup)
    if (TeacherInfoSubPage_Mono* p = page.Get()) p->OnRender();
}

void TeacherInfo_Ability::OnRender() {
  Pop_TeacherInfo* pop = _BasePage;
  if (!pop) return;
  // A missing level row is written as a bonus of "0" and a time of zero seconds, so the texts
  // never keep another teacher's figures.
  auto fill = [](Text* yield, Text* time, const TeacherLevelData* row) {
    school::SetText(yield, school::LangFormat("UI_PopTeacherinfo_LevelUpInfo_PrepareBuff_Format1",
                                              {row ? row->TotalBulbBonusValue : std::string("0")}));
    school::SetText(time,
                    school::LangFormat("UI_PopTeacherinfo_LevelUpInfo_PrepareTime_Format2",
                                       {Seconds(row ? NodeExtensions::ToInt(row->PrepareTime, 0) : 0)}));
  };
  fill(_CurLvInfoText.Get(), _CurLvInfo2Text.Get(), pop->_CurrentLvDataCache);
  bool showNext = !pop->_MaxLevel && _PageState() != TeacherInfo_PageState::MaxLv;
  Show(_NextLvInfoText, showNext);
  Show(_NextLvInfo2Text, showNext);
  if (showNext) fill(_NextLvInfoText.Get(), _NextLvInfo2Text.Get(), pop->_NextLvDataCache);
  // Before recruiting there is no current level to describe, so the two texts just filled are
  // blanked and only the next level's remain. The test is on the page state: a level 0 teacher
  // held by the cap is in LevelupLimited and keeps them.
  if (_PageState() == TeacherInfo_PageState::Lv_0) {
    school::SetText(_CurLvInfoText.Get(), "");
    school::SetText(_CurLvInfo2Text.Get(), "");
  }
}

void TeacherInfo_Button::OnInit() {
  WireButton(_LevelUpBtn, Event<>::Listener(this, &TeacherInfo_Button::LevelUp));
}

void TeacherInfo_Button::OnRender() {
  Pop_TeacherInfo* pop = _BasePage;
  if (!pop) return;
  if (pop->_MaxLevel) {
    if (DisplayChildSwitchTool* s = _DiffLevelMax.Get()) s->Display(1);
    return;
  }
  // Switched back on every render below the maximum, because SetID can point the same pop at
  // another teacher after a maxed one.
  if (DisplayChildSwitchTool* s = _DiffLevelMax.Get()) s->Display(0);
  const TeacherLevelData* row = pop->_CurrentLvDataCache;
  int cost = row ? NodeExtensions::ToInt(row->Consume, 0) : 0;
  // The price shown is the Consume of the current level's row, not the next one's. It is hidden
  // during a cool-down and when it is 0. A missing row gives cost 0, so showCost also guarantees
  // that row is not null where its _ConsumeType is read below.
  bool showCost = pop->_LevelUpCdReamin <= 0 && cost > 0;
  Show(_ConsumeText, showCost);
  Show(_ConsumeIcon, showCost);
  if (Node* box = _ConsumeBox.Get()) box->SetActive(showCost);
  if (showCost) {
    // Either kind of shortage marks the price: a cost of 500 becomes "<Color=red>500</Color>".
    bool short_ = pop->_SimulateLevelUpCurrent == LevelUpResult::Fail_PayStarPoint ||
                  pop->_SimulateLevelUpCurrent == LevelUpResult::Fail_PayPreparePoint;
    school::SetText(_ConsumeText.Get(), short_
                                            ? FormatIndexed("<Color=red>{0}</Color>", {std::to_string(cost)})
                                            : std::to_string(cost));
    if (Image* icon = _ConsumeIcon.Get())
      icon->SetSprite(row->_ConsumeType == LevelUpConsumeType::StarPoint ? "icons/StarPoint"
                                                                         : "icons/PreparePoint");
  }
  DisplayChildSwitchTool* diff = _DiffButton.Get();
  // Recruiting and levelling up share button child 0 and differ only in the label. The cool-down
  // shows child 1 and the cap child 2, and neither of them writes the label.
  switch (_PageState()) {
    case TeacherInfo_PageState::Lv_0:
      if (diff) diff->Display(0);
      school::SetText(_LevelUpBtnText.Get(), school::Lang("招募"));
      break;
    case TeacherInfo_PageState::Basic:
      if (diff) diff->Display(0);
      school::SetText(_LevelUpBtnText.Get(), school::Lang("升级"));
      break;
    case TeacherInfo_PageState::MaxLv:
      if (diff) diff->Display(2);
      Show(_ConsumeText, false);
      if (Node* box = _ConsumeBox.Get()) box->SetActive(false);
      break;
    case TeacherInfo_PageState::LevelupCD:
      if (diff) diff->Display(1);
      break;
    case TeacherInfo_PageState::LevelupLimited:
      if (diff) diff->Display(2);
      break;
    default:
      break;
  }
}

void TeacherInfo_Button::LevelUp() {
  Pop_TeacherInfo* pop = _BasePage;
  if (!pop) return;
  // Copied because the lambdas below run when this pop may already be closed.
  std::string id = pop->_TeacherID;
  LevelUpResult result = Teachers().TryLevelUp(id);
  // Nothing to repaint here: Pop_TeacherInfo does that from its OnTeacherLevelUp listener.
  if (result == LevelUpResult::Suc) return;
  if (result == LevelUpResult::Fail_CD) {
    PopWindowManager::Instance().OpenWindow(
        PopWindowName::Pop_ClearLeveUpCD, ExcuteOnPopCreate::Lambda([id](PopWindowBase* created) {
          auto* clear = dynamic_cast<Pop_ClearLeveUpCD*>(created);
          if (!clear) return;
          clear->_TeacherID = id;
          // When the cool-down pop closes, the information pop is opened again for the same
          // teacher, whether or not the cool-down was cleared.
          clear->onCloseDoOnce.Add(Event<>::Listener::Lambda([id] { Pop_TeacherInfo::Show(id); }));
        }));
    pop->CloseSelf();
    return;
  }
  Teachers().ShowMessageWithResult(result);
  // Only a shortage of prepare points leads on to the shop and closes the pop. With a shortage of
  // star points the player sees the message and stays here.
  if (result == LevelUpResult::Fail_PayPreparePoint) {
    school::OpenShop(3);
    pop->CloseSelf();
  }
}

void TeacherInfo_Data::OnInit() {
  EventCentre::AddListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &TeacherInfo_Data::OnLevelUp));
}

void TeacherInfo_Data::OnLevelUp(OnTeacherLevelUpArgs& args) {
  if (!_BasePage || args.TeacherID != _TeacherID()) return;
  // Going from 0 to 1 is the recruiting, which ends the visit to this pop. A later step, such as 3
  // to 4, keeps it open and plays the effect.
  if (args.PrevLevel == 0)
    _BasePage->CloseSelf();
  else if (TeacherCharReskin* reskin = _TeacherReskin.Get())
    reskin->PlayEffect();
}

void TeacherInfo_Data::OnRender() {
  Pop_TeacherInfo* pop = _BasePage;
  if (!pop || !pop->_Data) return;
  if (TeacherCharReskin* reskin = _TeacherReskin.Get()) reskin->Reskin(_TeacherID());
  if (pop->_Config) {
    school::SetText(_NameText.Get(), school::LangFormat("{0}老师", {school::Lang(pop->_Config->Name)}));
    school::SetText(_IntroText.Get(), school::Lang(pop->_Config->Introduce));
  }
  school::SetText(_LevelText.Get(), _PageState() == TeacherInfo_PageState::Lv_0
                                        ? school::Lang("未招募")
                                        : school::LangFormat("等级:{0}", {std::to_string(pop->_Data->Lv)}));
}

void TeacherInfo_Progress::OnInit() {
  ProgressBarBetter* bar = _SmoothBar.Get();
  if (!bar) return;
  Ref<TeacherInfo_Progress> self(this);
  // Looks the ID up at the time of the call, so the bar follows whichever teacher the pop shows
  // now. It yields an empty string once the page is gone.
  auto id = [self]() -> std::string {
    TeacherInfo_Progress* page = self.Get();
    return page ? page->_TeacherID() : std::string();
  };
  bar->InitSetter(
      [bar](Text* text, float current) {
        // Rounded up, so the text counts down to the very end: with a maximum of 86400 and 86399.4
        // passed, 0.6 is left and one second is shown. The "almost full" text appears only when
        // nothing is left.
        int64_t remain = static_cast<int64_t>(std::ceil(bar->_BarMax - current));
        school::SetText(text, remain <= 0
                                  ? school::Lang("资历即将补满…")
                                  : school::LangFormat("努力提升资历中, {0} 后可升级", {Seconds(remain)}));
      },
      nullptr);
  bar->InitCompleteHandle(
      [id] {
        std::string teacher = id();
        // The controller decides when the wait is over, not the bar's own smoothed value. An empty
        // ID counts as finished, so a bar whose page is gone does not wait for a teacher.
        return teacher.empty() || Teachers().CheckLvUpCdRemain(teacher) <= 0;
      },
      [self] {
        TeacherInfo_Progress* page = self.Get();
        // UpdatePage renders this page again, and completion could then be reported from within
        // that render. The flag stops the two from calling each other without end.
        if (!page || page->refreshing_) return;
        page->refreshing_ = true;
        page->SetDefault();
        // The whole pop is repainted, since the end of the cool-down also changes the page state,
        // the price and the button.
        if (page->_BasePage) page->_BasePage->UpdatePage();
        page->refreshing_ = false;
      });
}

// The resting look: a full bar with a word for why nothing is running. Level 0 is tested first,
// then the maximum.
void TeacherInfo_Progress::SetDefault() {
  ProgressBarBetter* bar = _SmoothBar.Get();
  if (!bar || !_BasePage) return;
  if (Image* fill = bar->_BarFill.Get()) fill->SetFillAmount(1);
  std::string text = _BasePage->_Lv0 ? "可招募" : _BasePage->_MaxLevel ? "已满级" : "可升级";
  school::SetText(bar->_BarText.Get(), school::Lang(text));
}

void TeacherInfo_Progress::UpdateSpeed() {
  // Affects only how the bar grows by itself; the passed time still comes from the controller
  // through the getter.
  if (ProgressBarBetter* bar = _SmoothBar.Get())
    bar->_GrowthTimeScale = SchoolMasterCtrl::Instance()._IsSchoolMasterWorking ? 2.0f : 1.0f;
}

void TeacherInfo_Progress::OnRender() {
  UpdateSpeed();
  ProgressBarBetter* bar = _SmoothBar.Get();
  // Skipped when the render was started by the bar's own completion handler. Rebinding the getters
  // there would start the bar again in the middle of finishing.
  if (bar && !refreshing_) {
    std::string teacher = _TeacherID();
    // Cleared so that the test at the end sees only what InitGetter decides for this teacher, not
    // a Working state left from the one shown before.
    bar->_State = ProgressBarState::Null;
    // InitGetter may report completion at once for a teacher without a cool-down. With the flag
    // set that handler does nothing, and SetDefault below draws the resting look.
    refreshing_ = true;
    bar->InitGetter(
        [teacher] {
          // Starts at 0, so if the controller has no passed time to give, the bar reads as empty
          // rather than as a random value.
          int pass = 0;
          Teachers().GetPassTimeFromLevelUp(teacher, pass);
          return static_cast<float>(pass);
        },
        [teacher] { return static_cast<float>(Teachers().GetLevelUpCD(teacher)); });
    refreshing_ = false;
  }
  if (!bar || bar->_State != ProgressBarState::Working) SetDefault();
}

void TeacherInfo_Progress::OnEnable() {
  EventCentre::AddListener<OnTeacherStartPrepareArgs>(
      GameEventType::OnTeacherStartPrepare,
      CallBack<OnTeacherStartPrepareArgs>(this, &TeacherInfo_Progress::OnStart));
  EventCentre::AddListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &TeacherInfo_Progress::OnWorkStart));
  EventCentre::AddListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd,
      CallBack<SchoolMasterWorkEndArgs>(this, &TeacherInfo_Progress::OnWorkEnd));
}

void TeacherInfo_Progress::OnDisable() {
  EventCentre::RemoveListener<OnTeacherStartPrepareArgs>(
      GameEventType::OnTeacherStartPrepare,
      CallBack<OnTeacherStartPrepareArgs>(this, &TeacherInfo_Progress::OnStart));
  EventCentre::RemoveListener<SchoolMasterWorkStartArgs>(
      GameEventType::SchoolMasterWorkStart,
      CallBack<SchoolMasterWorkStartArgs>(this, &TeacherInfo_Progress::OnWorkStart));
  EventCentre::RemoveListener<SchoolMasterWorkEndArgs>(
      GameEventType::SchoolMasterWorkEnd,
      CallBack<SchoolMasterWorkEndArgs>(this, &TeacherInfo_Progress::OnWorkEnd));
}

// ---- list

void TeacherListItem::Awake() {
  _State = TeacherCharacterCtrl::_State().Find(_ConfigID);
  _Config = Teachers().FindConfig(_ConfigID);
  // The three row styles reach the slot's shared widgets through _Slot without a null check, so
  // this must happen before the first Refresh.
  _R_Locked._Slot = _R_Lv0._Slot = _R_Active._Slot = this;
  WireButton(_R_Locked._Button, Event<>::Listener(this, &TeacherListItem::OnLocked));
  WireButton(_R_Lv0._Button, Event<>::Listener(this, &TeacherListItem::ShowTeacher));
  WireButton(_R_Active._ClickTeacher, Event<>::Listener(this, &TeacherListItem::ShowTeacher));
}

void TeacherListItem::Start() {
  _Inited = false;
  Node* anchor = _TeacherAnimAnchor.Get();
  const Prefab* model = Assets::Instance().FindPrefab("Teacher_" + _ConfigID);
  // Tested before the anchor is cleared: if the model is missing, whatever stands there stays and
  // _Inited remains false. The prefab name is built from the ID, for example "Teacher_1001".
  if (!anchor || !model) return;
  for (size_t i = 0; i < anchor->ChildCount(); ++i) anchor->Child(i)->Destroy();
  Node* copy = model->Instantiate(anchor);
  copy->SetActive(true);
  _Inited = true;
}

void TeacherListItem::OnEnable() {
  // Catches up on unlocks and level-ups that happened while the row was disabled and not
  // listening.
  Refresh();
  EventCentre::AddListener<OnTeacherUnlockedArgs>(
      GameEventType::OnTeacherUnlocked, CallBack<OnTeacherUnlockedArgs>(this, &TeacherListItem::OnUnlocked));
  EventCentre::AddListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &TeacherListItem::OnLevelUp));
}

void TeacherListItem::OnDisable() {
  EventCentre::RemoveListener<OnTeacherUnlockedArgs>(
      GameEventType::OnTeacherUnlocked, CallBack<OnTeacherUnlockedArgs>(this, &TeacherListItem::OnUnlocked));
  EventCentre::RemoveListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &TeacherListItem::OnLevelUp));
}

void TeacherListItem::Refresh() {
  // Looked up again each time, because a record may have appeared since Awake found none.
  _State = TeacherCharacterCtrl::_State().Find(_ConfigID);
  // A missing record or a negative level means locked, except for "1001", which is never drawn as
  // locked. Level 0 is unlocked but not recruited. So "1002" at -1 is locked, either teacher at 0
  // gets the recruit style, and "1001" without a record is drawn as active.
  if ((!_State || _State->Lv < 0) && _ConfigID != "1001")
    _R_Locked.SetData();
  else if (!_State || _State->Lv != 0)
    _R_Active.SetData();
  else
    _R_Lv0.SetData();
}

void TeacherListItem_Locked::SetData() {
  if (DisplayChildSwitchTool* style = _Slot->_DiffStyle.Get()) style->Display(0);
  // Kept for OnClick, which passes the same number on to the pop. Without a config row, or if the
  // text is no number, it is 0.
  _UnlockValue = _Slot->_Config ? NodeExtensions::ToInt(_Slot->_Config->UnlockValue, 0) : 0;
  school::SetText(_UnlockHint.Get(), school::LangFormat("{0}关解锁", {std::to_string(_UnlockValue)}));
}

void TeacherListItem_Locked::OnClick() {
  // Copied so that the lambda holds the number itself and not this row, whose list is closed right
  // below.
  int value = _UnlockValue;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_GotoLvCheck,
                                          ExcuteOnPopCreate::Lambda([value](PopWindowBase* pop) {
                                            if (auto* check = dynamic_cast<Pop_GotoLvCheck*>(pop))
                                              check->SetUnlockValue(value);
                                          }));
  TeacherListItem::CloseList();
}

void TeacherListItem_Lv0::SetData() {
  if (DisplayChildSwitchTool* style = _Slot->_DiffStyle.Get()) style->Display(1);
  const TeacherCharacterConfig* row = _Slot->_Config;
  school::SetText(_TeacherName.Get(),
                  school::LangFormat("{0}老师", {row ? school::Lang(row->Name) : _Slot->_ConfigID}));
}

void TeacherListItem_Active::SetData() {
  if (DisplayChildSwitchTool* style = _Slot->_DiffStyle.Get()) style->Display(2);
  // Level 1 stands in for a missing record, which Refresh lets through only for "1001".
  int lv = _Slot->_State ? _Slot->_State->Lv : 1;
  school::SetText(_Slot->_Lv.Get(), "Lv." + std::to_string(lv));
  const TeacherCharacterConfig* row = _Slot->_Config;
  school::SetText(_Name.Get(),
                  school::LangFormat("{0}老师", {row ? school::Lang(row->Name) : _Slot->_ConfigID}));
  SyncProgress();
}

void TeacherListItem_Active::SyncProgress() {
  ProgressBarBetter* bar = _Progress.Get();
  if (!bar) return;
  std::string id = _Slot->_ConfigID;
  bool max = Teachers().IsMaxLevel(id);
  bar->GetNode()->SetActive(!max);
  // At the maximum the bar is hidden and none of the callbacks are bound.
  if (max) return;
  // The callbacks are stored in the bar and may be called later, so they check this reference
  // instead of trusting the raw pointer.
  Ref<ProgressBarBetter> held(bar);
  bar->InitSetter(
      [held](Text* text, float current) {
        ProgressBarBetter* b = held.Get();
        // Cut off rather than rounded up as on the information page: with 0.6 seconds left this
        // gives 0, so the "almost full" text shows during the last second.
        int64_t remain = b ? static_cast<int64_t>(b->_BarMax - current) : 0;
        school::SetText(text, remain <= 0 ? school::Lang("资历即将补满…") : Seconds(remain));
      },
      nullptr);
  bar->InitCompleteHandle([id] { return Teachers().CheckLvUpCdRemain(id) <= 0; },
                          [held] {
                            if (ProgressBarBetter* b = held.Get()) {
                              school::SetText(b->_BarText.Get(), school::Lang("资历充足"));
                              if (Image* fill = b->_BarFill.Get()) fill->SetFillAmount(1);
                            }
                          });
  // Bound last, as in TeacherInfo_Progress, where the bar's state is read straight after this
  // call. The setter and the completion handler must already be in place when the bar gets its
  // values.
  bar->InitGetter(
      [id] {
        int pass = 0;
        Teachers().GetPassTimeFromLevelUp(id, pass);
        return static_cast<float>(pass);
      },
      [id] { return static_cast<float>(Teachers().GetLevelUpCD(id)); });
}

void TeacherListItem::ShowTeacher() {
  Pop_TeacherInfo::Show(_ConfigID);
  CloseList();
}

void TeacherListItem::PopPrepare() {
  const TeacherCharacterConfig* config = _Config;
  TeacherCharacterData* data = &Teachers().FindState(_ConfigID);
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_PrepareLessons,
                                          ExcuteOnPopCreate::Lambda([config, data](PopWindowBase* pop) {
                                            if (auto* prepare = dynamic_cast<Pop_PrepareLessons*>(pop))
                                              prepare->SetData(config, data);
                                          }));
}

void TeacherListItem::CloseList() {
  PopWindowManager::Instance().CloseWindow(PopWindowName::Pop_TeacherList);
}

// ---- titles

void Pop_ProfessionalUp::SetData(int prePlv, int curPlv) {
  auto& titles = TeacherProfessionalCtrl::Instance();
  const TeacherProfConfig* from = titles.GetPfcByPLv(std::to_string(prePlv));
  const TeacherProfConfig* to = titles.GetPfcByPLv(std::to_string(curPlv));
  if (DisplayChildSwitchTool* s = _IconFrom.Get()) s->Display(prePlv);
  if (DisplayChildSwitchTool* s = _IconTo.Get()) s->Display(curPlv);
  if (from) {
    school::SetText(_ClassroomItemLv_From.Get(), "Lv." + from->PLimitItemLevel);
    school::SetText(_TeacherLvText_From.Get(), "Lv." + from->PLimitTeacherLevel);
  }
  if (to) {
    school::SetText(_ClassroomItemLv_To.Get(), "Lv." + to->PLimitItemLevel);
    school::SetText(_TeacherLvText_To.Get(), "Lv." + to->PLimitTeacherLevel);
  }
  _NewItems.clear();
  // Collects what the new title adds, compared by BonusID alone: with A and B before and A, B and
  // C now, only C is listed. Without the old row everything counts as new; without the new row the
  // list stays empty.
  if (to)
    for (const ExcavateBonusConfig& entry : to->ExcavatBonus) {
      bool known = false;
      if (from)
        for (const ExcavateBonusConfig& old : from->ExcavatBonus)
          known = known || old.BonusID == entry.BonusID;
      if (!known) _NewItems.push_back(entry.BonusID);
    }
  ShowNewUnlockItems();
}

void Pop_ProfessionalUp::ShowNewUnlockItems() {
  // All icons are hidden first, so a shorter list leaves none showing from the last time. Items
  // beyond the number of icons are dropped: five items on three icons show the first three.
  for (auto& icon : _NewUnlockItemsIcon) Show(icon, false);
  size_t shown = std::min(_NewUnlockItemsIcon.size(), _NewItems.size());
  for (size_t i = 0; i < shown; ++i)
    if (Image* icon = _NewUnlockItemsIcon[i].Get()) {
      icon->GetNode()->SetActive(true);
      const Sprite* sprite = ExcavateGameCtrl::Instance().GetResSprite(_NewItems[i]);
      // An ItemIcon is handed the sprite even when none was found. A plain image is changed only
      // by a real sprite and otherwise keeps its picture.
      if (auto* item = icon->GetNode()->GetComponent<ItemSystem::ItemIcon>())
        item->SetIcon(sprite, true);
      else if (sprite)
        icon->SetSprite(sprite);
    }
}

void Pop_OfficeHelp::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  Node* parent = _HelpParent.Get();
  const TeacherProfConfigs* configs = TeacherProfessionalCtrl::_Config();
  if (!parent || !configs) return;
  // Child i stands for title row i, so the order in the prefab must match the config. A child
  // beyond the last row still gets its icon index but keeps its level text.
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    Node* entry = parent->Child(i);
    if (Node* icon = entry->FindDeep("ProfessionalIcon"))
      if (auto* s = icon->GetComponent<DisplayChildSwitchTool>()) s->Display(static_cast<int>(i));
    if (Node* lv = entry->FindDeep("Lv"); lv && i < configs->teacherProfConfigs.size())
      school::SetText(lv->GetComponent<Text>(), "Lv." + configs->teacherProfConfigs[i].PLimitItemLevel);
  }
}

void ProfessionalPannel::OnEnable() {
  Show();
  EventCentre::AddListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &ProfessionalPannel::OnLevelUp));
}

void ProfessionalPannel::OnDisable() {
  EventCentre::RemoveListener<OnTeacherLevelUpArgs>(
      GameEventType::OnTeacherLevelUp, CallBack<OnTeacherLevelUpArgs>(this, &ProfessionalPannel::OnLevelUp));
}

void ProfessionalPannel::Show() {
  // The level total and the title both come from the loaded documents, so nothing is drawn before
  // they are ready.
  if (!school::DocumentsReady()) return;
  auto& titles = TeacherProfessionalCtrl::Instance();
  int total = Teachers().GetTotalLv();
  const TeacherProfConfig* row = titles.TpcGlobal();
  if (titles._PlvMaxFlag || !row) {
    school::SetText(_CurrentTeachersLv.Get(), school::Lang("已满级"));
    school::SetText(_NextTeachersLv.Get(), school::Lang("已满级"));
  } else {
    // The goal is the sum of all teachers' levels, not the level of one: with a goal of 20 and a
    // total of 14 the texts show "14/20" and 6 levels to go.
    int goal = NodeExtensions::ToInt(row->PUnlockNextCondition, 0);
    school::SetText(_CurrentTeachersLv.Get(),
                    FormatIndexed("{0}/{1}", {std::to_string(total), std::to_string(goal)}));
    school::SetText(_NextTeachersLv.Get(), school::LangFormat("还差{0}级", {std::to_string(goal - total)}));
  }
  // A negative title number falls back to the first icon, since it would be no valid child index.
  if (DisplayChildSwitchTool* icons = _ProfIcons.Get()) icons->Display(std::max(0, titles._PLv));
}

void ProfessionalIcon::Awake() {
  // Must come before WireButton, which skips an unset reference without a word and would leave the
  // icon dead.
  if (!_Button) _Button = GetNode()->GetComponent<UIButton>();
  WireButton(_Button, Event<>::Listener(this, &ProfessionalIcon::OnClick));
  // Applies a flag that was set before the button was known; SetInteractive stores it even when
  // there is no button yet.
  SetInteractive(_Interactive);
}

void ProfessionalIcon::SetInteractive(bool isInteractive) {
  _Interactive = isInteractive;
  if (UIButton* b = _Button.Get()) b->SetInteractable(isInteractive);
}

void ProfessionalIcon::OnClick() {
  if (_Interactive) PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_OfficeHelp, {});
}

}  // namespace chalk
