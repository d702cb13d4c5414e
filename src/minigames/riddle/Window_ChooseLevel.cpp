/*
 * Builds and drives the level map. Init cuts the level table into DataProvider once; the list then
 * hands each row to BindPage, whose page component resets and fills its tiles from RiddleCtrl and
 * the managers that own the bonuses. Buttons, drags and outside jumps end in ScrollToPage, which
 * moves the content and renders the target page again. Open must size the pages before it selects
 * one, and a keyed timer started there runs the guide and pop-up checks unless Close breaks it
 * first.
 */
#include "minigames/riddle/Window_ChooseLevel.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "assets/BundleManager.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/timers/TimerManager.h"
#include "core/utils/TextFormat.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "minigames/answer/AnswerGameCtrl.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "minigames/riddle/RiddleShared.h"
#include "monetization/ads/AdPlayManager.h"
#include "progression/guide/BaseGuidePoint.h"
#include "progression/guide/GuideManager.h"
#include "progression/sign/SignCtrl.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "school/office/TeacherOfficeCtrl.h"
#include "school/students/StudentCtrl.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "sdk/tools/Tools.h"
#include "ui/links/Links.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/sound/SoundManager.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

REGISTER_COMPONENT(Window_ChooseLevel);
REGISTER_COMPONENT(ChooseLevel_PageItemRender);
REGISTER_COMPONENT(LevelRenderNode);
REGISTER_COMPONENT(ChooseLvCommingSoonPage);

namespace {

// Zero-based page of a level: ids start at 1001, so 1006 gives ceil(6 / 6) - 1 = 0 and 1007 gives
// ceil(1.17) - 1 = 1. An id of 1000 gives -1, which SelectPage reads as the page of the last
// unlocked level.
int PageOfLevel(int32_t levelID) { return static_cast<int>(std::ceil((levelID - 1000) / 6.0)) - 1; }

}  // namespace

// ---- tile ----

void LevelRenderNode::Reset() {
  // Tiles are filled again on every render, so old click listeners have to go first; otherwise one
  // tap would fire once for each earlier render.
  if (UIButton* b = button.Get()) {
    b->onClick.RemoveAll();
    b->SetEnabled(true);
  }
  if (Image* cover = image.Get()) {
    // Fully transparent until UpdateLevelData sets it back to white, so a tile without data shows
    // no old cover.
    cover->SetColor(Color{0, 0, 0, 0});
    cover->SetGrey(false);
  }
  if (DisplayChildSwitchTool* bonus = _SwitchBonus.Get()) bonus->Display(0);
  ToggleGift(false);
  if (Text* info = textInfo.Get()) info->SetText("");
  if (Text* lv = _LvText.Get()) lv->SetText("");
  BindDataID.clear();
  SetLock(false);
  // Comes last because SetLock(false) removes the grey and shows the label but leaves the state as
  // it was.
  SetState(PerLevelIcon_State::NONE);
}

// An id with no config row still gets its number, with an empty title and a null sprite. The label
// drops the 1000 base, so 1007 reads "Lv:7"; a dev build also appends the row's Lv, which is the
// number the cover is loaded by and can differ from the shown one.
void LevelRenderNode::UpdateLevelData(int32_t levelID) {
  BindDataID = std::to_string(levelID);
  RiddleLevelConfigsItem* row = RiddleCtrl::Instance().FindLevelConfig(BindDataID);
  if (Image* cover = image.Get()) {
    cover->SetColor(Color{1, 1, 1, 1});
    const Sprite* sprite = row ? BundleManager::LoadAsset<Sprite>(BundleNames::textures,
                                                                  "Level_Cover_" + std::to_string(row->Lv))
                               : nullptr;
    cover->SetSprite(sprite);
    cover->GetNode()->SetAnchoredPosition({0, 0});
  }
  if (Text* lv = _LvText.Get()) {
    std::string title = row ? riddle::TextOf(row->TitleID) : "";
    std::string number = std::to_string(levelID - 1000);
    if (L_SDK::Tools::IsDev() && row)
      lv->SetText(FormatWith("Lv:{0}\n{1} {2}", number, title, std::to_string(row->Lv)));
    else
      lv->SetText(FormatWith("Lv:{0}\n{1}", number, title));
  }
}

// Locking also sets the Locked state, while unlocking leaves the state alone. A caller that wants
// another state on a locked tile, such as AdButton, must therefore set it after this call; the
// cover then stays grey and the label hidden.
void LevelRenderNode::SetLock(bool locked) {
  if (Image* cover = image.Get()) cover->SetGrey(locked);
  if (Text* lv = _LvText.Get()) lv->GetNode()->SetActive(!locked);
  if (locked) SetState(PerLevelIcon_State::Locked);
}

void LevelRenderNode::SetState(PerLevelIcon_State state) {
  state_ = state;
  // The enum value is used directly as the child index, so the children of lvState must keep the
  // order of PerLevelIcon_State: AdButton is child 1, Locked 3, PlayNotice 5.
  if (DisplayChildSwitchTool* states = lvState.Get()) states->Display(static_cast<int>(state));
  if (state == PerLevelIcon_State::PlayNotice)
    if (Node* hand = handTip.Get()) {
      // The old pulse is stopped and the scale put back to 1 before the new tween starts;
      // otherwise a repeat call would begin from wherever the last pulse stood, say 1.06, and
      // swing over a smaller range.
      pulse_.Kill();
      hand->SetLocalScale(1.0f);
      pulse_ = tweens::ScaleTo(hand, 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetTarget(hand);
    }
}

// _SwitchBonus picks what the bonus area holds: child 0 nothing, 1 an icon, 2 the text. Within the
// icon, _IconDiff tells a character (1) from a teacher (2). The icon image is shared, so a later
// ChangeTeacherIcon replaces the character.
void LevelRenderNode::ChangeCharacterIcon(const std::string& characterID) {
  if (DisplayChildSwitchTool* diff = _IconDiff.Get()) diff->Display(1);
  if (DisplayChildSwitchTool* bonus = _SwitchBonus.Get()) bonus->Display(1);
  if (const Sprite* sprite = CharacterCtrl::LoadCharIconSprite(characterID))
    if (Image* icon = _CharIcon.Get()) icon->SetSprite(sprite);
}

void LevelRenderNode::ChangeTeacherIcon(const std::string& teacherID) {
  if (DisplayChildSwitchTool* diff = _IconDiff.Get()) diff->Display(2);
  if (DisplayChildSwitchTool* bonus = _SwitchBonus.Get()) bonus->Display(1);
  if (Image* icon = _CharIcon.Get()) icon->SetSprite(TeacherCharacterCtrl::Instance().GetHeadIcon(teacherID));
}

// Uses the same switch as the icons, so showing the text hides an icon, and passing false clears
// the whole bonus area, not just the text.
void LevelRenderNode::ToggleTextVisible(bool visible) {
  if (DisplayChildSwitchTool* bonus = _SwitchBonus.Get()) bonus->Display(visible ? 2 : 0);
}

void LevelRenderNode::ChangeText(const std::string& text) {
  if (Text* info = textInfo.Get()) info->SetText(text);
}

void LevelRenderNode::ToggleGift(bool visible) {
  if (Node* gift = _GiftIcon.Get()) gift->SetActive(visible);
}

void LevelRenderNode::ToggleCharacterNodeVisible(bool visible) {
  if (DisplayChildSwitchTool* bonus = _SwitchBonus.Get()) bonus->Display(visible ? 1 : 0);
}

// ---- page ----

void ChooseLevel_PageItemRender::OnRenderer(const std::vector<int32_t>& ids) {
  // An empty list, or one whose first id is 0, stands for the coming-soon page. Its tiles are left
  // untouched and curLevelsRenders keeps the tiles of the page rendered before.
  bool soon = ids.empty() || ids.front() == 0;
  if (DisplayChildSwitchTool* tool = _Switch.Get()) tool->Display(soon ? 1 : 0);
  if (!soon) UpdateLevelPage(ids);
}

// Searches only the page rendered last, since the tile list is static and shared by all page
// components. A level on another page gives null even if its row exists.
LevelRenderNode* ChooseLevel_PageItemRender::FindItem(const std::string& levelID) {
  for (const Ref<LevelRenderNode>& tile : curLevelsRenders)
    if (tile && tile->BindDataID == levelID) return tile.Get();
  return nullptr;
}

void ChooseLevel_PageItemRender::UpdateLevelPage(const std::vector<int32_t>& ids) {
  // The ids are kept so that the overload without arguments can draw the same page again after an
  // ad unlock.
  RenderedData = ids;
  curLevelsRenders.clear();
  // Inactive tiles are included, because a tile switched off by an earlier render for lack of data
  // must be found again to be switched back on.
  for (LevelRenderNode* tile : GetNode()->GetComponentsInChildren<LevelRenderNode>(true))
    curLevelsRenders.push_back(tile);
  RiddleCtrl& riddles = RiddleCtrl::Instance();
  const int32_t last = riddles.GetLastUnlockLevelID();
  auto& guides = GuideManager::Instance();
  Ref<ChooseLevel_PageItemRender> self = this;
  for (size_t b = 0; b < curLevelsRenders.size(); ++b) {
    LevelRenderNode* tile = curLevelsRenders[b].Get();
    if (!tile) continue;
    tile->Reset();
    // Tiles are matched to ids by their order in the hierarchy, with the index wrapped at six.
    // With four ids, tiles 0 to 3 are filled and tiles 4 and 5 are renamed and hidden.
    size_t slot = b % Window_ChooseLevel::LEVEL_PER_PAGE;
    if (slot >= ids.size()) {
      tile->GetNode()->SetName("NoData");
      tile->GetNode()->SetActive(false);
      continue;
    }
    tile->GetNode()->SetActive(true);
    const int32_t id = ids[slot];
    const std::string idText = std::to_string(id);
    tile->GetNode()->SetName("Level" + std::to_string(id - 1000));
    bool unlocked = riddles.IsLevelUnlock(id);
    RiddleLevelState* state = riddles.FindRiddlePlayState(idText);
    int clears = state ? state->ClearCount : 0;
    tile->UpdateLevelData(id);
    // From here the order of the steps decides the look: each later SetState or bonus call
    // overrides the earlier one, so Locked goes first and the special cases follow.
    if (!unlocked) tile->SetLock(true);
    // The pulsing hand marks the newest open level, but is held back while the EnterRiddle guide
    // can still run.
    if (id == last && !guides.CheckCanGuide(GuideGroupID::EnterRiddle))
      tile->SetState(PerLevelIcon_State::PlayNotice);
    if (const CharacterConfig* character = CharacterCtrl::Instance().CheckLevel(idText))
      tile->ChangeCharacterIcon(character->ID);
    std::string teacher;
    // Runs after the character check, so on a level that brings both, the teacher's icon is the
    // one shown.
    if (TeacherCharacterCtrl::Instance().CheckLevelCanUnlock(idText, teacher))
      tile->ChangeTeacherIcon(teacher);
    // A level that opens the classroom shows the unlock text in its bonus area until the classroom
    // is open. The office level below works the same way.
    if (id == HangUpGame_Classroom_Ctrl::Instance().UnlockFuntion_NeedClearLvID()) {
      bool open = HangUpGame_Classroom_Ctrl::Instance().IsFuncUnlocked();
      tile->ToggleTextVisible(!open);
      if (!open)
        tile->ChangeText(
            LanguageManager::Instance().GetText("UI_ChooseLv_PageRect_BonusText_UnlockClassroom"));
    }
    if (id == TeacherOfficeCtrl::UnlockOfficeNeedClearLvID) {
      bool open = TeacherOfficeCtrl::Instance().IsFuncUnlocked();
      tile->ToggleTextVisible(!open);
      if (!open)
        tile->ChangeText(LanguageManager::Instance().GetText("UI_ChooseLv_PageRect_BonusText_UnlockOffice"));
    }
    tile->ToggleGift(riddles.HasGift(idText));
    UIButton* button = tile->button.Get();
    if (unlocked) {
      if (button)
        button->onClick.Add(Event<>::Listener::Lambda([self, id] {
          if (self && self->onSelect) self->onSelect(self.Get(), id);
        }));
      // The hand wins over the done mark, so the newest open level keeps PlayNotice even after it
      // has been cleared.
      if (clears > 0 && tile->State() != PerLevelIcon_State::PlayNotice)
        tile->SetState(PerLevelIcon_State::Done);
    } else if (id == last + 1) {
      tile->SetState(PerLevelIcon_State::AdButton);
      Ref<LevelRenderNode> tileRef = tile;
      if (button)
        button->onClick.Add(Event<>::Listener::Lambda([self, tileRef, id] {
          AdPlayManager::Instance().PlayReward(
              PlayRewardArgs("GA.1001.EventValue.1001"), [self, tileRef, id] {
                // Runs when the ad reports its reward, which can be long after the tap, so the
                // tile and page are checked again before use. The unlock comes first because the
                // redraw at the end reads the unlock state from RiddleCtrl.
                RiddleCtrl::Instance().UnlockLevel(id);
                riddle::Toast("解锁关卡");
                if (LevelRenderNode* done = tileRef.Get()) done->SetState(PerLevelIcon_State::NONE);
                EventCentre::Broadcast(GameEventType::AD_UnlockLevel, AD_UnlockLevel(std::to_string(id)));
                if (self) self->UpdateLevelPage();
              });
        }));
    } else if (button) {
      button->onClick.Add(Event<>::Listener::Lambda([] { riddle::Toast("完成上一关后解锁"); }));
    }
  }
}

// ---- coming-soon page ----

void ChooseLvCommingSoonPage::Awake() {
  DisplayChildSwitchTool* tool = _DifChannelBtn.Get();
  if (!tool) return;
  int channel = ChannelString::GetChannelID();
  // On any other channel the switch is not touched and keeps the child it already shows.
  if (channel == 7) tool->Display(1);
  if (channel == 1) tool->Display(0);
}

// ---- window ----

void Window_ChooseLevel::Init(WindowName name) {
  WindowBase::Init(name);
  InitDataProvider();
  AddListener();
}

void Window_ChooseLevel::InitDataProvider() {
  DataProvider.clear();
  auto* configs = LocalConfigsCtrl::Existing();
  RiddleLevelConfigs* table = configs ? configs->_RiddleLevelConfigs.get() : nullptr;
  size_t maps =
      configs && configs->_RiddleTriggerConfigs ? configs->_RiddleTriggerConfigs->DataDic.Count() : 0;
  size_t rows = table ? table->useList.size() : 0;
  // The shorter of the two tables sets the limit, and whole-number division drops an unfinished
  // page: with 20 trigger rows and 15 levels, min is 15 and 15 / 6 gives 2 pages, so the last 3
  // levels are not listed. It also keeps every index below within useList, and a missing table
  // gives no level pages.
  size_t pages = std::min(maps, rows) / LEVEL_PER_PAGE;
  for (size_t i = 0; i < pages; ++i) {
    std::vector<int32_t> ids;
    for (size_t at = i * LEVEL_PER_PAGE; at < (i + 1) * LEVEL_PER_PAGE; ++at)
      ids.push_back(static_cast<int32_t>(table->useList[at]->ID));
    DataProvider.push_back(std::move(ids));
  }
  // An empty id list is what OnRenderer takes for coming soon. It also means DataProvider is never
  // empty after Init.
  DataProvider.emplace_back();  // the coming-soon page
  if (VirtualList* list = _DyncListRender.Get()) {
    list->bindRow =
        Delegate<void(Node*, int)>::Lambda([self = Ref<Window_ChooseLevel>(this)](Node* row, int index) {
          if (self) self->BindPage(row, index);
        });
  }
}

void Window_ChooseLevel::BindPage(Node* row, int index) {
  auto* item = row->GetComponent<ChooseLevel_PageItemRender>();
  if (!item || index < 0 || index >= static_cast<int>(DataProvider.size())) return;
  Ref<Window_ChooseLevel> self = this;
  // Assigned rather than added, so binding the same row to another page replaces the handler
  // instead of stacking a second one.
  item->onSelect = [self](ChooseLevel_PageItemRender* page, int32_t id) {
    if (self) self->OnSelectRiddleLevelHandler(page, id);
  };
  item->OnRenderer(DataProvider[static_cast<size_t>(index)]);
}

// Called once, from Init; the button, drag and event listeners are added without a check for
// earlier ones, so a second call would make each tap act twice.
void Window_ChooseLevel::AddListener() {
  if (UIButton* office = _Office.Get())
    office->onClick.Add(Event<>::Listener::Lambda([] { SceneUtility::GotoTeacherOffice(); }));
  if (UIButton* classroom = _Classroom.Get())
    classroom->onClick.Add(Event<>::Listener::Lambda([] { SceneUtility::GotoHangUpGameClassroom(); }));
  if (UIButton* l = left.Get())
    l->onClick.Add(Event<>::Listener(this, &Window_ChooseLevel::OnSelectLeftHandler));
  if (UIButton* r = right.Get())
    r->onClick.Add(Event<>::Listener(this, &Window_ChooseLevel::OnSelectRightHandler));
  if (UIDrag* drag = handlerLsn.Get())
    drag->onEndDrag.Add(Event<PointerEvent&>::Listener(this, &Window_ChooseLevel::DragMap));
  // Completing a riddle sets the index back to -1, so the next Open goes to the page of the last
  // unlocked level instead of the page left behind.
  EventCentre::AddListener(GameEventType::OnCompleteRiddleGame_NoArgs,
                           CallBack<>(this, &Window_ChooseLevel::OnRiddleComplete));
}

void Window_ChooseLevel::OnEnable() {
  // The per-second refresh runs only while the window is enabled; OnDisable removes it with the
  // same object and method.
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs,
                           CallBack<>(this, &Window_ChooseLevel::UpdateNotice));
}

void Window_ChooseLevel::OnDisable() {
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs,
                              CallBack<>(this, &Window_ChooseLevel::UpdateNotice));
}

void Window_ChooseLevel::FitPages() {
  VirtualList* list = _DyncListRender.Get();
  if (!list || !list->scrollView) return;
  float width = list->scrollView->Viewport()->Size().x;
  // A width of 0 means the viewport has no size yet, so nothing is stored and a later call tries
  // again. An unchanged width is skipped, which makes this cheap to call before each scroll.
  if (width <= 0 || width == pageWidth_) return;
  pageWidth_ = width;
  list->cellSize = {width, 0};
  list->SetCount(static_cast<int>(DataProvider.size()));
}

// The count is set and the list refreshed even when the width is unchanged, so rows left from an
// earlier opening pick up new unlocks and clears. SelectPage needs the page width from FitPages to
// work out its offset.
void Window_ChooseLevel::Open() {
  WindowBase::Open();
  FitPages();
  if (VirtualList* list = _DyncListRender.Get()) {
    list->SetCount(static_cast<int>(DataProvider.size()));
    list->Refresh();
  }
  SelectPage(_CurrentSelectIndex, 0);
  UpdatePage();
  UpdateNotice();
  ShowButtonUsable(_Office.Get(), TeacherOfficeCtrl::Instance().IsFuncUnlocked());
  ShowButtonUsable(_Classroom.Get(), HangUpGame_Classroom_Ctrl::Instance().IsFuncUnlocked());
  SoundManager::Instance().PlayBGM(SoundName::bgm_start);
  Ref<Window_ChooseLevel> self = this;
  // The delay can outlast the window, hence the IsOpen check in addition to the BreakTimer in
  // Close, which uses the same key.
  TimerManager::Instance().AddTimer(TIMER_KEY_CHECK, 0.5f, [self] {
    if (self && self->IsOpen) self->CheckState();
  });
}

void Window_ChooseLevel::Close() {
  WindowBase::Close();
  AdPlayManager::Instance().HideBannerAd();
  TimerManager::Instance().BreakTimer(TIMER_KEY_CHECK);
}

// At most one guide starts per check, and the first to start ends it. The sign-in and other
// pop-ups of OnNormalOpen therefore never come on top of a guide started here.
void Window_ChooseLevel::CheckState() {
  auto& guides = GuideManager::Instance();
  if (OpenTimes <= 1) {
    // The guide needs the live tile of level 1001 as its target, and that is found only if the
    // first page was the last one rendered; ScrollToPage renders the selected page again for this
    // reason.
    if (LevelRenderNode* first = ChooseLevel_PageItemRender::FindItem("1001")) {
      GuidePoint::SetGuide(GuideGroupID::EnterRiddle, 0, first->button.Get(), first->GetNode());
      if (guides.StartGuide(GuideGroupID::EnterRiddle)) return;
    }
  }
  // The classroom guide waits until the Riddle guide can no longer run, so the two do not compete.
  if (HangUpGame_Classroom_Ctrl::Instance().NeedGuide() && !guides.CheckCanGuide(GuideGroupID::Riddle) &&
      guides.CheckCanGuide(GuideGroupID::HangUpGame) && guides.StartGuide(GuideGroupID::HangUpGame))
    return;
  if (TeacherOfficeCtrl::Instance().IsFuncUnlocked() && guides.StartGuide(GuideGroupID::TeacherOffice))
    return;
  OnNormalOpen();
}

void Window_ChooseLevel::OnNormalOpen() {
  SignCheck();
  VersionUpdateManager::Instance().CheckVersionUpdate();
  CharacterCtrl::Instance().CharacterSupply();
  TeacherCharacterCtrl::Instance().CharacterSupply();
  CheckAnswerGameUnlockPop();
  AdPlayManager::Instance().ShowBannerAd();
}

void Window_ChooseLevel::SignCheck() {
  if (SignCtrl::Instance().CanSign()) PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Sign, {});
}

void Window_ChooseLevel::CheckAnswerGameUnlockPop() {
  auto& documents = LocalDataCtrl::Instance();
  GameSettings* settings = documents._GameSettings.get();
  // Any non-empty value means the notice has been handled. While the quiz game is still locked
  // nothing is written, so the check repeats on later openings.
  if (!settings || !settings->Get("AnswerGameUnlock").empty() || !AnswerGameCtrl::Instance()._GameUnlocked())
    return;
  // When HasGuide is true the pop-up is skipped, yet the flag below is still set, so it will not
  // appear later either.
  if (!GuideManager::Instance().HasGuide(GuideGroupID::AnswerGame))
    PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_AnswerFuncUnlockHint, {});
  settings->Set("AnswerGameUnlock", "True");
  // Saved at once, so the notice is handled once per save even when the game ends before the next save.
  documents.SaveSettings();
}

void Window_ChooseLevel::UpdateNotice() {
  if (!IsOpen) return;
  auto& students = StudentCtrl::Instance();
  int last = students._StudentNumberLastCheck;
  auto* player = LocalDataCtrl::Instance()._PlayerData.get();
  int now = player ? static_cast<int>(player->studentTotal.size()) : 0;
  // A negative last count means there is nothing to compare with, so the badge stays hidden. With
  // 10 at the last check and 12 now, it shows "+2".
  bool changed = last >= 0 && last != now;
  if (Node* notice = _RpStudent.Get()) notice->SetActive(changed);
  if (Text* number = _RpStudent_Number.Get()) {
    number->GetNode()->SetActive(changed);
    number->SetText("+" + std::to_string(now - last));
  }
  if (Node* book = _RpBook.Get()) book->SetActive(false);
  if (Node* light = bulb.Get())
    light->SetActive(TeacherCharacterCtrl::Instance().HasAnyUncheckStorePrepareBonus());
}

int Window_ChooseLevel::lastPageIndex() const {
  // Never below 0, which keeps the range given to std::clamp valid even for an empty DataProvider.
  return std::max(0, static_cast<int>(DataProvider.size()) - 1);
}

int Window_ChooseLevel::GetLocationPageIndex() const {
  return PageOfLevel(RiddleCtrl::Instance().GetLastUnlockLevelID());
}

void Window_ChooseLevel::SelectPage(int index, float seconds) {
  // -1 asks for the page of the last unlocked level: 1013 gives ceil(13 / 6) - 1 = 2, the third
  // page. Other values are clamped, so an id beyond the listed levels ends on the coming-soon
  // page.
  if (index == -1) index = GetLocationPageIndex();
  index = std::clamp(index, 0, lastPageIndex());
  _CurrentSelectIndex = index;
  ScrollToPage(index, seconds);
  UpdatePage();
}

void Window_ChooseLevel::ScrollToPage(int index, float seconds) {
  VirtualList* list = _DyncListRender.Get();
  Node* content = list && list->scrollView ? list->scrollView->content.Get() : nullptr;
  if (!content) return;
  FitPages();
  // Stops a scroll still under way, so that two tweens do not pull the content to different pages.
  scroll_.Kill();
  // Pages lie side by side to the right, so the content moves left: page 2 at a width of 1080 puts
  // it at -2160.
  float x = -pageWidth_ * static_cast<float>(index);
  if (seconds <= 0) {
    content->SetAnchoredPosition({x, content->AnchoredPosition().y});
    list->ScrollTo(index);
  } else {
    scroll_ = tweens::AnchorXTo(content, x, seconds).SetEase(Ease::OutCubic).SetTarget(content);
  }
  // The page shown is the one rendered last, so the map's first guide finds its tile.
  Ref<Window_ChooseLevel> self = this;
  // DataProvider is indexed without a check here, so the index must be in range; the callers clamp
  // it first. A page with no row at the moment is skipped.
  auto rerender = [self, index] {
    if (!self || !self->_DyncListRender) return;
    if (Node* row = self->_DyncListRender->RowFor(index))
      if (auto* item = row->GetComponent<ChooseLevel_PageItemRender>())
        item->OnRenderer(self->DataProvider[index]);
  };
  // For an animated move the render waits for the end of the scroll, when the target page is in
  // place.
  if (seconds <= 0)
    rerender();
  else
    scroll_.OnComplete(rerender);
}

void Window_ChooseLevel::UpdatePage() {
  int count = static_cast<int>(DataProvider.size());
  // Counts from 1 and includes the coming-soon page, so three level pages read "1/4" at the start.
  if (Text* counter = page.Get())
    counter->SetText(std::to_string(_CurrentSelectIndex + 1) + "/" + std::to_string(count));
  auto arrowOf = [](UIButton* button) -> Image* {
    Node* arrow = button ? button->GetNode()->Find("Arrow") : nullptr;
    return arrow ? arrow->GetComponent<Image>() : nullptr;
  };
  SetGreyStyle(arrowOf(left.Get()), _CurrentSelectIndex <= 0);
  // The arrows are only greyed at the ends; the buttons still react, and the clamp in their
  // handlers keeps the page where it is.
  SetGreyStyle(arrowOf(right.Get()), _CurrentSelectIndex >= lastPageIndex());
}

void Window_ChooseLevel::SetGreyStyle(Image* image, bool grey) {
  if (image) image->SetGrey(grey);
}

void Window_ChooseLevel::OnSelectRightHandler() {
  // At the last page the clamp leaves the index unchanged, and the scroll then simply brings the
  // content back to that page.
  _CurrentSelectIndex = std::clamp(_CurrentSelectIndex + 1, 0, lastPageIndex());
  ScrollToPage(_CurrentSelectIndex, 0.5f);
  UpdatePage();
}

void Window_ChooseLevel::OnSelectLeftHandler() {
  _CurrentSelectIndex = std::clamp(_CurrentSelectIndex - 1, 0, lastPageIndex());
  ScrollToPage(_CurrentSelectIndex, 0.5f);
  UpdatePage();
}

void Window_ChooseLevel::DragMap(PointerEvent& event) {
  Canvas* canvas = Canvas::Current();
  // Turns window pixels into canvas units, so the drag threshold does not depend on the window
  // size: with a canvas 1080 wide in a 540 window the scale is 2, and a 30 pixel drag counts as
  // 60.
  float scale = canvas && canvas->WindowSize().x > 0
                    ? canvas->Size().x / static_cast<float>(canvas->WindowSize().x)
                    : 1;
  DragBy((event.press_position.x - event.position.x) * scale);
}

void Window_ChooseLevel::DragBy(float d) {
  // Swipes are ignored while a guide is active, because a page change would move the tile it
  // points at.
  if (GuideManager::Instance().currentGuideID != GuideGroupID::Null) return;
  // The distance is press minus release, so a finger moving left gives a positive value and the
  // next page. Moves of up to 2 units either way do nothing.
  if (d > 2)
    OnSelectRightHandler();
  else if (d < -2)
    OnSelectLeftHandler();
}

void Window_ChooseLevel::OrderPageByLevel(int32_t levelID) { SelectPage(PageOfLevel(levelID), 0); }

void Window_ChooseLevel::OnSelectRiddleLevelHandler(ChooseLevel_PageItemRender* /*item*/, int32_t levelID) {
  EnterLevel(levelID);
}

void Window_ChooseLevel::EnterLevel(int32_t levelID) { RiddleCtrl::Instance().EnterLevel(levelID); }

void Window_ChooseLevel::JumpToPage(int32_t levelID, const std::function<void()>& onOpen) {
  SceneUtility::GotoChooseLevel([levelID, onOpen] {
    // The caller's callback runs before the page is chosen, so the page of levelID wins over any
    // page the callback selects at once. If the window does not exist by then, only the callback
    // takes effect.
    if (onOpen) onOpen();
    if (auto* window =
            WindowManager::Instance().GetExistingWindow<Window_ChooseLevel>(WindowName::Window_ChooseLevel))
      window->OrderPageByLevel(levelID);
  });
}

}  // namespace chalk
