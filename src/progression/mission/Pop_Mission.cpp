/*
 * Draws the mission and achievement rows, fills the two tabs that hold them and settles a claimed
 * mission's payout. Each page sorts pointers owned by its controller into `rows`, and the list's
 * row binder, set in Init, reads that vector by index, so Init comes before the first fill and
 * `rows` is filled before the list is refreshed. An enabled row listens for game events and
 * redraws itself in place. The doubling pop-up pays when it closes, reading the flag that the ad's
 * reward callback may have set by then.
 */
#include "progression/mission/Pop_Mission.h"

#include <algorithm>

#include "core/utils/NodeExtensions.h"
#include "engine/core/ComponentRegistry.h"
#include "monetization/ads/AdPlayManager.h"
#include "progression/achieve/AchieveCtrl.h"
#include "progression/redpoint/RedPointReceivers.h"
#include "school/common/School.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/text/EmojiMessage.h"

namespace chalk {

// The two page classes are plain field groups inside Pop_Mission, not components, so they have no
// entry here.
REGISTER_COMPONENT(MissionRectRender_Bonus_Single);
REGISTER_COMPONENT(MissionRectRender_Bonus);
REGISTER_COMPONENT(MissionRectRender);
REGISTER_COMPONENT(MissionRect);
REGISTER_COMPONENT(AchieveRect);
REGISTER_COMPONENT(Pop_Mission);
REGISTER_COMPONENT(Pop_MissionBonusDouble);
REGISTER_COMPONENT(OpenMissionsButton);

namespace {
// Rendering sets the message anew each time, because a row object may have been given another
// entry since; a row without a receiver is left alone.
void SetRowMessage(Node* row, const std::string& id) {
  if (!row) return;
  if (auto* receiver = row->GetComponentInChildren<RedPointReceiverSimple>(true)) receiver->SetMessage(id);
}
}  // namespace

// ---- the bonus of a mission row

void MissionRectRender_Bonus_Single::ToggleVisible(bool isVisible) {
  if (Node* node = _RenderNode.Get()) node->SetActive(isVisible);
}

void MissionRectRender_Bonus_Single::Set(const std::string& ID, const std::string& text) {
  if (Icon* icon = _Icon.Get()) icon->Display(ID);
  school::SetText(_Text.Get(), text);
}

// A null config counts as zero for both bonuses and hides both parts. The integer form only
// decides visibility, while the text shown is the config's own string. With BonusHP at 5 and
// BonusStar at 0, the heart part shows "5" and the star part is hidden.
void MissionRectRender_Bonus::SetBonus(const DailyMissionConfig* confg) {
  _Confg = confg;
  const int hp = confg ? confg->BonusHP_Int() : 0;
  const int star = confg ? confg->BonusStar_Int() : 0;
  if (auto* part = _HP.Get()) {
    part->ToggleVisible(hp > 0);
    // `confg` can't be null here, since a null config has already made `hp` zero.
    if (hp > 0) part->Set("HeartPoint", confg->BonusHP);
  }
  if (auto* part = _Star.Get()) {
    part->ToggleVisible(star > 0);
    if (star > 0) part->Set("StarPoint", confg->BonusStar);
  }
}

// ---- a mission row

void MissionRectRender::OnEnable() {
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &MissionRectRender::OnClickButton));
  EventCentre::AddListener<OnMissionCompleteArgs>(
      GameEventType::OnMissionComplete,
      CallBack<OnMissionCompleteArgs>(this, &MissionRectRender::OnMissionComplete));
  EventCentre::AddListener<OnMissionProgressUpdateArgs>(
      GameEventType::OnMissionProgressUpdate,
      CallBack<OnMissionProgressUpdateArgs>(this, &MissionRectRender::OnMissionProgressUpdate));
  // Events sent while the row was disabled were not heard, so it draws its current mission again
  // on enabling.
  Render();
}

// Removes exactly what OnEnable added, built from the same object and method, so that repeated
// enabling doesn't stack up listeners.
void MissionRectRender::OnDisable() {
  if (UIButton* button = _Button.Get())
    button->onClick.Remove(Event<>::Listener(this, &MissionRectRender::OnClickButton));
  EventCentre::RemoveListener<OnMissionCompleteArgs>(
      GameEventType::OnMissionComplete,
      CallBack<OnMissionCompleteArgs>(this, &MissionRectRender::OnMissionComplete));
  EventCentre::RemoveListener<OnMissionProgressUpdateArgs>(
      GameEventType::OnMissionProgressUpdate,
      CallBack<OnMissionProgressUpdateArgs>(this, &MissionRectRender::OnMissionProgressUpdate));
}

// Redraws whichever mission was completed, as another mission's claim can change this row too:
// 1001 depends on the others.
void MissionRectRender::OnMissionComplete(OnMissionCompleteArgs& /*args*/) { Render(); }

void MissionRectRender::OnMissionProgressUpdate(OnMissionProgressUpdateArgs& args) {
  // Compares object addresses, so a progress event redraws only the rows that show that very
  // mission.
  if (args._Info == _CurRenderInfo) Render();
}

void MissionRectRender::Render(BaseDailyMissionInfo* data) {
  _CurRenderInfo = data;
  Render();
}

// Does nothing until a mission has been set, which lets OnEnable call it on a fresh row.
void MissionRectRender::Render() {
  BaseDailyMissionInfo* mission = _CurRenderInfo;
  if (!mission) return;
  const std::string id = std::to_string(mission->GetMissionConfigID());
  const DailyMissionConfig* row = mission->_Config();
  if (Image* icon = _Icon.Get()) icon->SetSprite("Mission_" + id);
  const int need = mission->_NeedValue();
  // The inner max keeps the upper bound from dropping below 0, which std::clamp requires. With a
  // need of 5, a count of 7 is drawn as "5/5" with a full bar, and a count of 2 as "2/5" with the
  // bar at 0.4.
  const int p = std::clamp(mission->_MissionProgress().CurrentCount, 0, std::max(need, 0));
  // A need of zero or less draws a full bar and avoids dividing by zero; the cast to float keeps
  // the division from being cut down to 0 or 1.
  if (Image* fill = _FillProgress.Get()) fill->SetFillAmount(need <= 0 ? 1.0f : static_cast<float>(p) / need);
  school::SetText(_TextProgress.Get(), std::to_string(p) + "/" + std::to_string(need));
  school::SetText(_Name.Get(), row ? school::Lang(row->Name) : id);
  // The cover lies over the button while the mission's check fails. The style on the next step
  // depends on the claim alone: 0 before it, 1 after it.
  if (Image* disable = _Button_Disable.Get()) disable->GetNode()->SetActive(!mission->CheckMissionProgress());
  if (auto* style = _Button_StyleSwitch.Get()) style->Display(mission->_MissionProgress().IsComplete ? 1 : 0);
  if (auto* bonus = _BonusRender.Get()) bonus->SetBonus(row);
  SetRowMessage(GetNode(), id);
}

void MissionRectRender::OnClickButton() {
  if (!_CurRenderInfo || !_Button) return;
  _CurRenderInfo->SetComplete();
  // Redraws straight after the claim, so the button's new style doesn't depend on an event
  // arriving.
  Render();
}

void MissionRect::Show(BaseDailyMissionInfo* info) {
  _CurRenderInfo = info;
  if (MissionRectRender* render = _Render.Get()) render->Render(info);
}

// ---- an achievement row

void AchieveRect::OnEnable() {
  if (UIButton* button = _Butotn.Get())
    button->onClick.Add(Event<>::Listener(this, &AchieveRect::OnClickButton));
  EventCentre::AddListener<AchieveCompleteArgs>(
      GameEventType::AchieveComplete, CallBack<AchieveCompleteArgs>(this, &AchieveRect::OnComplete));
  EventCentre::AddListener<AchieveGetBonusArgs>(GameEventType::AchieveGetBonus,
                                                CallBack<AchieveGetBonusArgs>(this, &AchieveRect::OnBonus));
  EventCentre::AddListener<AchieveProgressUpdateArgs>(
      GameEventType::AchieveProgressUpdate,
      CallBack<AchieveProgressUpdateArgs>(this, &AchieveRect::OnProgress));
  // Catches up with progress made while the row was disabled and its three listeners were off.
  UpdateRender();
}

void AchieveRect::OnDisable() {
  if (UIButton* button = _Butotn.Get())
    button->onClick.Remove(Event<>::Listener(this, &AchieveRect::OnClickButton));
  EventCentre::RemoveListener<AchieveCompleteArgs>(
      GameEventType::AchieveComplete, CallBack<AchieveCompleteArgs>(this, &AchieveRect::OnComplete));
  EventCentre::RemoveListener<AchieveGetBonusArgs>(
      GameEventType::AchieveGetBonus, CallBack<AchieveGetBonusArgs>(this, &AchieveRect::OnBonus));
  EventCentre::RemoveListener<AchieveProgressUpdateArgs>(
      GameEventType::AchieveProgressUpdate,
      CallBack<AchieveProgressUpdateArgs>(this, &AchieveRect::OnProgress));
}

// All three achievement events end here. The arguments are not compared with the row's own
// achievement, so an event for any of them redraws every enabled row.
void AchieveRect::OnAchieveEvent(AchieveArgsBase& /*args*/) { UpdateRender(); }

void AchieveRect::Show(BaseAchieve* achieve) {
  _CurAchieve = achieve;
  UpdateRender();
}

void AchieveRect::UpdateRender() {
  BaseAchieve* achieve = _CurAchieve;
  if (!achieve) return;
  const AchieveConfig* row = achieve->_AchieveConfig();
  const AchieveData& record = achieve->_AchieveData();
  const std::string max = row ? row->MaxProgress : "0";
  // A finished achievement shows its maximum whatever the stored progress is: with a maximum of
  // "10" and a progress of "12" the text is "10/10". Both values stay strings for display and are
  // turned into integers only for the bar.
  const std::string shown = record.HasDone ? max : record.CurrentProgress;
  school::SetText(_ProgressText.Get(), shown + "/" + max);
  const int maxInt = NodeExtensions::ToInt(max, 0);
  // Progress "3" of "10" fills 0.3 of the bar. A maximum that isn't above zero leaves it empty,
  // the opposite of a mission row, where such a need fills it.
  if (Image* fill = _ProgressFill.Get())
    fill->SetFillAmount(
        maxInt > 0 ? std::clamp(static_cast<float>(NodeExtensions::ToInt(shown, 0)) / maxInt, 0.0f, 1.0f)
                   : 0.0f);
  if (Node* disable = _ButtonDisable.Get()) disable->SetActive(!record.HasDone);
  if (auto* style = _DiffButtonStyle.Get()) style->Display(record.HasGetBonus ? 1 : 0);
  const std::string name = row && !row->NameID.empty() ? school::Lang(row->NameID) : std::string();
  school::SetText(_Name.Get(), name);
  school::SetText(_NameShadow.Get(), name);
  school::SetText(_Introduce.Get(), row ? school::Lang(row->Introduce) : std::string());
  school::SetRichText(_BonusText.Get(), row ? AchieveCtrl::GetBonusEmojiString(*row) : std::string());
  SetRowMessage(GetNode(), achieve->ID);
}

void AchieveRect::OnClickButton() {
  // A click after the bonus was taken is ignored, so the same bonus isn't requested twice from
  // here.
  if (!_CurAchieve || _CurAchieve->_AchieveData().HasGetBonus) return;
  _CurAchieve->GetAchieveBonus();
}

// ---- the pages

void Mission_Page::Init() {
  // The binder captures the page itself and looks up `rows` when a row is bound, so it needs
  // setting only once, but the page must stay at its address as long as the list can call it.
  if (VirtualList* list = _MissionList.Get())
    list->bindRow = Delegate<void(Node*, int)>::Lambda([this](Node* row, int index) {
      // Guards against a row being bound for an index that the current, perhaps shorter, vector no
      // longer has.
      if (index < 0 || index >= static_cast<int>(rows.size())) return;
      if (auto* rect = row->GetComponent<MissionRect>()) rect->Show(rows[index]);
    });
  school::SetText(_Hint.Get(), school::Lang("Mission.1002"));
}

// Splits today's missions into three groups and joins them as claimable, running, claimed; within
// a group the controller's order stays. If A is claimed, B running and C claimable, the rows
// become C, B, A. The order is worked out only here: a claim redraws its row in place and moves it
// at the next fill.
void Mission_Page::OpenMissionPage() {
  std::vector<BaseDailyMissionInfo*> claimable, running, claimed;
  BaseDailyMissionInfo* all = nullptr;
  for (BaseDailyMissionInfo* mission : DailyMissionCtrl::Instance()._ExcutingDailyMissions()) {
    if (mission->GetMissionConfigID() == 1001) {
      all = mission;
      continue;
    }
    // The claim is tested first, since a claimed mission may still pass the progress check and
    // would otherwise land among the claimable ones.
    if (mission->_MissionProgress().IsComplete)
      claimed.push_back(mission);
    else if (mission->CheckMissionProgress())
      claimable.push_back(mission);
    else
      running.push_back(mission);
  }
  rows = claimable;
  rows.insert(rows.end(), running.begin(), running.end());
  rows.insert(rows.end(), claimed.begin(), claimed.end());
  if (VirtualList* list = _MissionList.Get()) {
    list->SetCount(static_cast<int>(rows.size()));
    list->Refresh();
  }
  // Without 1001 among today's missions the fixed row is not touched and keeps what it last
  // showed.
  if (all)
    if (MissionRectRender* fixed = _SpMissionItem.Get()) fixed->Render(all);
}

void Achieve_Page::Init() {
  if (VirtualList* list = _AchieveList.Get())
    list->bindRow = Delegate<void(Node*, int)>::Lambda([this](Node* row, int index) {
      if (index < 0 || index >= static_cast<int>(rows.size())) return;
      if (auto* rect = row->GetComponent<AchieveRect>()) rect->Show(rows[index]);
    });
}

// Groups achievements the same way as OpenMissionPage does missions, but leaves none out, as this
// tab has no fixed row.
void Achieve_Page::OpenAchievePage() {
  std::vector<BaseAchieve*> claimable, running, claimed;
  for (const auto& achieve : AchieveCtrl::Instance()._Achieves()) {
    const AchieveData& record = achieve->_AchieveData();
    // The taken bonus is tested before HasDone, because a finished achievement keeps that mark
    // after paying out and would be listed as claimable again.
    if (record.HasGetBonus)
      claimed.push_back(achieve.get());
    else if (record.HasDone)
      claimable.push_back(achieve.get());
    else
      running.push_back(achieve.get());
  }
  rows = claimable;
  rows.insert(rows.end(), running.begin(), running.end());
  rows.insert(rows.end(), claimed.begin(), claimed.end());
  if (VirtualList* list = _AchieveList.Get()) {
    list->SetCount(static_cast<int>(rows.size()));
    list->Refresh();
  }
}

// ---- the pop-ups

void Pop_Mission::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  // Sets the lists' binders, which have to be in place before Open fills the pages.
  _SubPageMission.Init();
  _SubPageAchieve.Init();
}

void Pop_Mission::Open() {
  PopWindowBase::Open();
  // Both pages are filled on each opening, whichever tab is picked, so switching tabs needs no
  // further work here.
  OpenMissionPage();
  OpenAchievePage();
}

void Pop_Mission::OpenMission() {
  if (UIToggle* toggle = _MissionToggleTag.Get()) toggle->ToggleWithGroup();
}

void Pop_Mission::OpenAchieve() {
  if (UIToggle* toggle = _AchieveToggleTag.Get()) toggle->ToggleWithGroup();
}

// The tab is chosen in the creation callback because the window may not exist yet when this
// returns; `achievements` is captured by value for the same reason.
void Pop_Mission::Show(bool achievements) {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Mission,
                                          ExcuteOnPopCreate::Lambda([achievements](PopWindowBase* pop) {
                                            if (auto* missions = dynamic_cast<Pop_Mission*>(pop)) {
                                              if (achievements)
                                                missions->OpenAchieve();
                                              else
                                                missions->OpenMission();
                                            }
                                          }));
}

void OpenMissionsButton::OnEnable() {
  if (auto* button = GetNode()->GetComponent<UIButton>())
    button->onClick.Add(Event<>::Listener(this, &OpenMissionsButton::OnClick));
}

void OpenMissionsButton::OnDisable() {
  if (auto* button = GetNode()->GetComponent<UIButton>())
    button->onClick.Remove(Event<>::Listener(this, &OpenMissionsButton::OnClick));
}

void Pop_MissionBonusDouble::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  school::SetText(_Topic.Get(), school::Lang("Mission.1001"));
}

// Call it once per opening, as each call adds another payout to the next close. `row` is kept by
// address, so it must outlive the pop-up's closing.
void Pop_MissionBonusDouble::Offer(const DailyMissionConfig& row) {
  _MessageAD_ID = row.AliasID;
  if (auto* bonus = _MissionRect.Get()) bonus->SetBonus(&row);
  const DailyMissionConfig* kept = &row;
  Ref<Pop_MissionBonusDouble> self(this);
  // The doubling flag is read when the listener runs, not now, so a reward earned in between
  // counts. If the pop-up is gone by then, the single bonus is paid.
  onCloseDoOnce.Add(
      Event<>::Listener::Lambda([self, kept] { DailyMissionCtrl::Payout(*kept, self && self->_IsDouble); }));
}

void Pop_MissionBonusDouble::Open() {
  // The object can be opened again, so a doubling from an earlier opening is cleared before this
  // one starts.
  _IsDouble = false;
  PopWindowBase::Open();
}

void Pop_MissionBonusDouble::OnEnable() {
  if (UIButton* button = _BtnDouble.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_MissionBonusDouble::OnClickDouble));
  if (UIButton* button = _BtnSingle.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_MissionBonusDouble::OnClickSingle));
}

void Pop_MissionBonusDouble::OnDisable() {
  if (UIButton* button = _BtnDouble.Get())
    button->onClick.Remove(Event<>::Listener(this, &Pop_MissionBonusDouble::OnClickDouble));
  if (UIButton* button = _BtnSingle.Get())
    button->onClick.Remove(Event<>::Listener(this, &Pop_MissionBonusDouble::OnClickSingle));
}

void Pop_MissionBonusDouble::OnClickDouble() {
  PlayRewardArgs args("{0}{1}");
  args._EventValueID_FormatValue = {"GA.1001.EventValue.1013", _MessageAD_ID};
  Ref<Pop_MissionBonusDouble> self(this);
  // The ad can finish after the pop-up is gone, hence the Ref test. The flag must be set before
  // Close, because closing triggers the payout that reads it. If the reward callback never runs,
  // the pop-up stays open with the single bonus still due.
  AdPlayManager::Instance().PlayReward(args, [self] {
    if (!self) return;
    self->_IsDouble = true;
    self->Close();
  });
}

void Pop_MissionBonusDouble::OnClose() {
  // Read before the base call, which may change it. A close of a pop-up that wasn't open stops
  // there and doesn't bring the missions window back.
  const bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Mission, {});
  _MessageAD_ID.clear();
}

}  // namespace chalk
