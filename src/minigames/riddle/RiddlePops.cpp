/*
 * Runs the pages that follow a riddle answer: success, failure, the hint shop and the final page
 * of a cleared level. The failure page leads to the hint pop-up, which sells a text hint for
 * stamina and a marker on the answer for a key or an ad. On the final page a routine locks the
 * buttons, shows the closing text, plays a due gift and then has RiddleCtrl record the clear. All
 * of them read the level and step from RiddleCtrl's current data, so the closing text and gift
 * must be read before the clear resets them.
 */
#include "minigames/riddle/RiddlePops.h"

#include <algorithm>

#include "core/configs/GameConfig.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/routines/CoroutineManager.h"
#include "core/saves/PlayState.h"
#include "core/utils/TextFormat.h"
#include "engine/core/ComponentRegistry.h"
#include "minigames/riddle/GameView_Riddle.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "minigames/riddle/RiddleShared.h"
#include "monetization/ads/AdPlayManager.h"
#include "school/stamina/Stamina.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(Pop_Riddle_Suc);
REGISTER_COMPONENT(Pop_Riddle_Fail);
REGISTER_COMPONENT(Pop_Riddle_Hint);
REGISTER_COMPONENT(Pop_Riddle_AllRight);
REGISTER_COMPONENT(Pop_Riddle_AllRight_MainPage);

namespace {

std::string Lang(const std::string& id) { return LanguageManager::Instance().GetText(id); }

// May be null when no level is loaded or the play state is missing, so callers test it.
RiddleLevelState* CurrentState() { return RiddleCtrl::Instance().GetCurRiddleLevelState(); }

std::string CurrentLevelText() {
  RiddleGameData* data = RiddleCtrl::Instance()._CurrentRiddleData.get();
  return data ? std::to_string(data->ID) : std::string();
}

// The step is an index from 0, and 0 also stands in when there is no state.
int CurrentProgress() {
  RiddleLevelState* state = CurrentState();
  return state ? state->PlayProgress : 0;
}

}  // namespace

// ---- success page ----

void Pop_Riddle_Suc::SetAnswer(const std::string& text) {
  if (Text* label = popSucText.Get()) label->SetText(text);
}

// ---- failure page ----

std::string Pop_Riddle_Fail::ContentID(int failuresInARow) {
  // Failures 1 to 4 have their own text and everything else shares the fifth: 3 gives the ending
  // _3, while 7 and 0 both give _5.
  int at = failuresInARow >= 1 && failuresInARow <= 4 ? failuresInARow : 5;
  return "UI_PopRiddleFail_Content_ContinueFail_" + std::to_string(at);
}

void Pop_Riddle_Fail::Open() {
  PopWindowBase::Open();
  RiddleCtrl& riddles = RiddleCtrl::Instance();
  int cost = riddles.GetExposeHp();
  // Style 1 is for a level where a wrong answer costs nothing, style 0 for one that takes hearts.
  if (DisplayChildSwitchTool* style = difStyleText.Get()) style->Display(cost == 0 ? 1 : 0);
  if (Text* value = _ReleaseValue.Get()) value->SetText("-" + std::to_string(cost));
  std::string content = Lang(ContentID(riddles._RiddleExposeFail_ContinuesTimes));
  // Both labels get the text, so it is right whichever style is displayed.
  if (Text* normal = _Content_NormalStyle.Get()) normal->SetText(content);
  if (Text* free = _Content_FreeStyle.Get()) free->SetText(content);
}

void Pop_Riddle_Fail::OnEnable() {
  if (UIButton* button = hint.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_Riddle_Fail::ClickHint));
}

void Pop_Riddle_Fail::OnDisable() {
  // Removal has to name the same object and method as OnEnable did, or the listener stays and a
  // later enable adds a second one.
  if (UIButton* button = hint.Get())
    button->onClick.Remove(Event<>::Listener(this, &Pop_Riddle_Fail::ClickHint));
}

void Pop_Riddle_Fail::ClickHint() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Riddle_Hint, {});
  Close();
}

// ---- hint pop-up ----

void Pop_Riddle_Hint::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  // These two are registered in Init and not in OnEnable, so that a new level or a finished step
  // reaches the pop-up while it is hidden too.
  EventCentre::AddListener<OnEnterRiddleGameArgs>(
      GameEventType::OnEnterRiddleGame,
      CallBack<OnEnterRiddleGameArgs>(this, &Pop_Riddle_Hint::OnEnterRiddleGame));
  EventCentre::AddListener(GameEventType::OnRiddleStepComplete_NoArgs,
                           CallBack<>(this, &Pop_Riddle_Hint::ResetWatchAdFlag));
}

void Pop_Riddle_Hint::OnEnable() {
  if (UIButton* normal = _NormalHintBtn.Get())
    normal->onClick.Add(Event<>::Listener(this, &Pop_Riddle_Hint::OnClickNormalHint));
  if (UIButton* ad = _AdHintBtn.Get())
    ad->onClick.Add(Event<>::Listener(this, &Pop_Riddle_Hint::OnClickAdHint));
  // Key changes matter just while the pop-up is enabled; UpdateKeyCount in Open reads the count
  // afresh for anything missed meanwhile.
  EventCentre::AddListener<OnKeyCountChangedArgs>(
      GameEventType::OnKeyCountChanged,
      CallBack<OnKeyCountChangedArgs>(this, &Pop_Riddle_Hint::OnKeyCountChanged));
}

void Pop_Riddle_Hint::OnDisable() {
  if (UIButton* normal = _NormalHintBtn.Get())
    normal->onClick.Remove(Event<>::Listener(this, &Pop_Riddle_Hint::OnClickNormalHint));
  if (UIButton* ad = _AdHintBtn.Get())
    ad->onClick.Remove(Event<>::Listener(this, &Pop_Riddle_Hint::OnClickAdHint));
  EventCentre::RemoveListener<OnKeyCountChangedArgs>(
      GameEventType::OnKeyCountChanged,
      CallBack<OnKeyCountChangedArgs>(this, &Pop_Riddle_Hint::OnKeyCountChanged));
}

void Pop_Riddle_Hint::ShowStyle(ADButtonStyle style) {
  if (DisplayObjectGroup* group = _AdButtonStyle.Get()) group->Display(style);
}

void Pop_Riddle_Hint::Open() {
  PopWindowBase::Open();
  // A marker already paid for stays free to show again, so the key count is not consulted and the
  // button does not ask for payment.
  if (_AlreadyPayAdsHint)
    ShowStyle(ADButtonStyle::Free);
  else
    UpdateKeyCount();
  // The order matters: UpdateNormalHint covers the text again, then ReEnterCheck uncovers it if
  // this step's hint was bought. Swapped, a bought hint would be hidden.
  UpdateNormalHint();
  ReEnterCheck();
  // The key and stamina counters are floated while the pop-up is open; OnClose has to undo both.
  DataPannel<KeyPannel>::FloatStarPannel(true);
  DataPannel<HpPanel>::FloatStarPannel(true);
}

void Pop_Riddle_Hint::OnClose() {
  PopWindowBase::OnClose();
  DataPannel<KeyPannel>::FloatStarPannel(false);
  DataPannel<HpPanel>::FloatStarPannel(false);
}

void Pop_Riddle_Hint::UpdateKeyCount() {
  // A negative count is treated as 0, which leads to the ad button. With 2 keys the label reads
  // "[Key] -1", the price of one hint, not the number owned.
  _CurKeyCount = std::max(0, PlayerDataCtrl::Instance().GetKeyCount());
  if (EmojiMessage* count = _CurKeyCountText.Get()) count->GetNode()->SetActive(_CurKeyCount > 0);
  if (_CurKeyCount == 0) {
    ShowStyle(ADButtonStyle::AD);
    return;
  }
  if (EmojiMessage* count = _CurKeyCountText.Get()) {
    count->text = FormatWith("[{0}] -1", std::string("Key"));
    count->SetMessage(count->text);
  }
  ShowStyle(ADButtonStyle::Key);
}

// Prepares the text unseen and shows its cover and price. A step without data gives an empty text,
// and a missing config a price of 0.
void Pop_Riddle_Hint::UpdateNormalHint() {
  if (Text* text = _NormalHintText.Get()) text->GetNode()->SetActive(false);
  RiddleGameData* data = RiddleCtrl::Instance()._CurrentRiddleData.get();
  std::string hintText =
      data ? riddle::TextOf(data->GetTextSafe(CurrentProgress()).HintTextID) : std::string();
  if (Text* text = _NormalHintText.Get()) text->SetText(hintText);
  if (Node* origin = _NormalHintShowOrigin.Get()) origin->SetActive(true);
  const GameConfig* config = riddle::Config();
  if (Text* price = _HpNeedValue.Get()) price->SetText("-" + std::to_string(config ? config->Pay_Hint : 0));
}

void Pop_Riddle_Hint::ReEnterCheck() {
  RiddleLevelState* state = CurrentState();
  // The purchase is remembered per step in the saved state, so it survives closing the pop-up and
  // returning to the level.
  _AlreadyGetTextHint = state && state->CurStep().HasPayHint;
  if (_AlreadyGetTextHint) ShowHint();
}

void Pop_Riddle_Hint::ShowHint() {
  if (Node* origin = _NormalHintShowOrigin.Get()) origin->SetActive(false);
  if (Text* text = _NormalHintText.Get()) text->GetNode()->SetActive(true);
  _AlreadyGetTextHint = true;
}

void Pop_Riddle_Hint::OnClickNormalHint() {
  // A second tap after the text is uncovered must not charge again.
  if (_AlreadyGetTextHint) return;
  const GameConfig* config = riddle::Config();
  int price = config ? config->Pay_Hint : 0;
  // The payment is a negative addition of hearts, and its result decides: true uncovers the hint,
  // false means the price could not be paid.
  if (PlayerDataCtrl::Instance().AppendHp(-price, true)) {
    ShowHint();
    // The level and step go out as text with the event, so listeners know which hint was bought.
    EventCentre::Broadcast(GameEventType::PayHint,
                           PayHintArgs(CurrentLevelText(), std::to_string(CurrentProgress())));
    return;
  }
  // The pop-up closes before the shop is opened with the price as the hearts needed.
  Close();
  riddle::Toast("体力不足 无法看提示");
  riddle::OpenStaminaShop("解密提示", price);
}

// Tries the cheapest route first: a marker already paid for, then one key, then an ad. A failed
// key payment is what leads to the ad, so the shown button style does not decide.
void Pop_Riddle_Hint::OnClickAdHint() {
  if (_AlreadyPayAdsHint) {
    Close();
    ShowMarker();
    return;
  }
  if (PlayerDataCtrl::Instance().ReleaseKey(1, true)) {
    EventCentre::Broadcast(GameEventType::OnUseKeyForHint,
                           OnUseKeyForHintArgs(CurrentLevelText(), std::to_string(CurrentProgress())));
    // From here on the marker can be shown again at no cost, until the flag is reset.
    _AlreadyPayAdsHint = true;
    ShowMarker();
    Close();
    return;
  }
  GetHintViaAds();
}

void Pop_Riddle_Hint::GetHintViaAds() {
  // The ad may end after the pop-up has been destroyed, so the callback holds a Ref and tests it
  // before touching any member.
  Ref<Pop_Riddle_Hint> self = this;
  AdPlayManager::Instance().PlayReward(PlayRewardArgs("GA.1001.EventValue.1010"), [self] {
    if (!self) return;
    // The flag is set inside the reward callback, so starting an ad without earning its reward
    // unlocks nothing.
    self->_AlreadyPayAdsHint = true;
    self->Close();
    self->ShowMarker();
    RiddleGameData* data = RiddleCtrl::Instance()._CurrentRiddleData.get();
    EventCentre::Broadcast(GameEventType::OnGetADHint,
                           OnGetADHintArgs(data ? data->ID : 0, CurrentProgress()));
  });
}

void Pop_Riddle_Hint::ShowMarker() {
  // Without an open riddle view there is no picture to mark, and the call does nothing.
  if (auto* view = GameViewManager::Instance().GetWindow<GameView_Riddle>(GameViewName::GameView_Riddle))
    view->ShowMarkerRight();
}

// ---- all-right page ----

std::string Pop_Riddle_AllRight::RoutineKey() const {
  // The object's address makes the key differ between pages alive at the same time, so one page's
  // routine does not take another's name.
  return std::to_string(reinterpret_cast<uintptr_t>(this)) + "MainSchedule";
}

void Pop_Riddle_AllRight::Open() {
  PopWindowBase::Open();
  CoroutineManager::Instance().AddCoroutine(RoutineKey(), MainSchedule());
  if (Pop_Riddle_AllRight_MainPage* page = _MainPage.Get()) page->Open();
}

void Pop_Riddle_AllRight::OnClose() {
  PopWindowBase::OnClose();
  // Hides the feed ad that MainSchedule shows on a level without a gift.
  AdPlayManager::Instance().HideExpressFeedAd();
}

// Plays the page in a fixed order: lock the buttons, show the text, settle the gift, record the
// clear, unlock. The Ref to itself is tested after each wait, since the page may be gone by then.
StepRoutine Pop_Riddle_AllRight::MainSchedule() {
  Ref<Pop_Riddle_AllRight> self = this;
  RiddleCtrl& riddles = RiddleCtrl::Instance();
  Pop_Riddle_AllRight_MainPage* page = _MainPage.Get();
  // Both buttons ignore taps until the clear is recorded, so the player cannot leave with the
  // level still unfinished.
  if (page) page->_Interactive = false;
  RiddleGameData* data = riddles._CurrentRiddleData.get();
  if (page && page->_Txt_Show && data) {
    int rows = data->_RiddleTextConfigs ? static_cast<int>(data->_RiddleTextConfigs->size()) : 0;
    // Progress may have passed the last row, so it is held within the table: with 3 rows a
    // progress of 3 gives 2, and with no rows the index is 0.
    int at = std::clamp(CurrentProgress(), 0, std::max(0, rows - 1));
    page->_Txt_Show->SetText(riddle::IsReviewMode() ? "" : riddle::TextOf(data->GetTextSafe(at).TureTextID));
  }
  std::string level = CurrentLevelText();
  // Has to be asked before OnClearLevel, whose raised ClearCount would make the answer false.
  if (riddles.HasGift(level)) {
    if (page && page->_Progress) page->_Progress->GetNode()->SetActive(false);
    // Counting the showing uses up the offer, even if the player turns the reward down.
    if (RiddleLevelState* state = CurrentState()) state->SucShowGiftTimes += 1;
    // Clears the result of an earlier run, which would otherwise end the wait below at once.
    giftResult_.reset();
    if (UIGiftBox* box = _GiftBox.Get()) {
      std::vector<const IAwardConfig*> awards;
      if (data && data->riddleLevelConfigsItem)
        for (const AwardsItem& award : data->riddleLevelConfigsItem->Awards) awards.push_back(&award);
      // Once only: the first completion counts; the routine takes the handler away when it goes on.
      box->onComplete = [self](bool rewarded) {
        if (self && !self->giftResult_) self->giftResult_ = rewarded;
      };
      box->Play(awards);
    } else {
      // Without a gift box nothing would ever report a result, so the gift counts as not taken and
      // the wait ends straight away.
      giftResult_ = false;
    }
    co_await WaitUntil{[this] { return giftResult_.has_value(); }};
    if (!self) co_return;
    if (UIGiftBox* box = _GiftBox.Get()) box->onComplete = nullptr;
    bool rewarded = *giftResult_;
    // The awards are paid here, after the box reports success, and not by the box's own handler.
    if (rewarded) riddles.GetGift(level);
    EventCentre::Broadcast(GameEventType::OnGetRiddleGift, OnGetRiddleGiftArgs(rewarded, level));
    PlayerDataCtrl::Instance().SavePlayerData();
    // The short pause comes after the save, so leaving during it does not lose the reward.
    if (rewarded) co_await WaitSeconds{0.5f};
    if (!self) co_return;
  } else {
    if (page && page->_Progress) page->_Progress->GetNode()->SetActive(true);
    if (UIGiftBox* box = _GiftBox.Get()) box->Close();
    AdPlayManager::Instance().ShowExpressFeedAd();
  }
  // Reached with or without a gift. It also saves the play state, including the gift flag and the
  // showing counted above.
  riddles.OnClearLevel();
  // The page is fetched again because it may have gone during the waits.
  if ((page = _MainPage.Get())) page->_Interactive = true;
}

void Pop_Riddle_AllRight_MainPage::OnAwake() {
  Ref<Pop_Riddle_AllRight_MainPage> self = this;
  if (UIProgressBar* bar = _Progress.Get())
    bar->_SetText = [self](float, float) {
      int left = self ? self->_ProgressMaxValue - self->_ProgressCurValue : 0;
      return FormatWith(LanguageManager::Instance().GetText("再过{0}关可领取"), std::to_string(left));
    };
}

void Pop_Riddle_AllRight_MainPage::OnEnable() {
  if (UIButton* next = nextLevel.Get())
    next->onClick.Add(Event<>::Listener(this, &Pop_Riddle_AllRight_MainPage::ClickNextLv));
  if (UIButton* button = educate.Get()) {
    button->onClick.Add(Event<>::Listener(this, &Pop_Riddle_AllRight_MainPage::ClickEducate));
    // Review mode removes the lesson button, which leaves the next button as the way on.
    if (riddle::IsReviewMode()) button->GetNode()->SetActive(false);
  }
}

void Pop_Riddle_AllRight_MainPage::OnDisable() {
  if (UIButton* next = nextLevel.Get())
    next->onClick.Remove(Event<>::Listener(this, &Pop_Riddle_AllRight_MainPage::ClickNextLv));
  if (UIButton* button = educate.Get())
    button->onClick.Remove(Event<>::Listener(this, &Pop_Riddle_AllRight_MainPage::ClickEducate));
}

void Pop_Riddle_AllRight_MainPage::Open() {
  RiddleLevelState* state = CurrentState();
  // The free bonus is due until HasGetFreeHP is set, which happens on the way back to the map.
  bool bonusDue = state && !state->HasGetFreeHP;
  const GameConfig* config = riddle::Config();
  int pass = config ? config->PassLvBonus : 0;
  int educateBonus = config ? config->Bonus_Educate_Ad : 0;
  if (Node* badge = nextLevel_hp.Get()) badge->SetActive(bonusDue);
  if (Text* normal = _Txt_NormalBonus.Get()) normal->SetText("+" + std::to_string(pass));
  if (Text* educateText = _Txt_EducateBonus.Get())
    educateText->SetText("+" + std::to_string(educateBonus + (bonusDue ? pass : 0)));
  // The lesson pays the level's free bonus (the same as the next button's) and, after a catch, the ad's.
  if (Text* note = _Txt_EducateNote.Get())
    note->SetText(bonusDue && pass > 0 ? FormatWith(Lang("免费+{0}，看视频共+{1}"), std::to_string(pass),
                                                    std::to_string(educateBonus + pass))
                                       : FormatWith(Lang("看视频+{0}"), std::to_string(educateBonus)));
  std::pair<int32_t, int32_t> progress;
  UIProgressBar* bar = _Progress.Get();
  // The values are stored before SetProgress, because the bar's text is built from the two fields.
  if (RiddleCtrl::Instance().GetGiftProgress(CurrentLevelText(), progress)) {
    _ProgressCurValue = progress.first;
    _ProgressMaxValue = progress.second;
    // The bar's values only: whether it shows is the page's routine's (a level with a gift hides it).
    if (bar) bar->SetProgress(static_cast<float>(_ProgressCurValue), static_cast<float>(_ProgressMaxValue));
  } else if (bar) {
    // With no gift on this level or further on there is nothing to count towards, so the bar is
    // hidden.
    bar->GetNode()->SetActive(false);
  }
}

void Pop_Riddle_AllRight_MainPage::ClickNextLv() {
  if (!_Interactive) return;
  // Dropping the flag first makes a second tap, or a tap on the other button, do nothing while the
  // screen changes.
  _Interactive = false;
  EventCentre::Broadcast(GameEventType::OnAllRightSelect, OnAllRightSelectArgs(true));
  // The bonus itself is paid in the transition's callback, which works on RiddleCtrl's data and so
  // does not need this page to stay open.
  RiddleCtrl::Instance().BackMapAndGetRiddleClearBonus();
  PopWindowManager::Instance().CloseWindow(PopWindowName::Pop_Riddle_AllRight);
}

void Pop_Riddle_AllRight_MainPage::ClickEducate() {
  if (!_Interactive) return;
  _Interactive = false;
  EventCentre::Broadcast(GameEventType::OnAllRightSelect, OnAllRightSelectArgs(false));
  // Nothing is paid here: this path just changes the scene, and HasGetFreeHP is left as it was.
  SceneUtility::GotoEducate();
  PopWindowManager::Instance().CloseWindow(PopWindowName::Pop_Riddle_AllRight);
}

}  // namespace chalk
