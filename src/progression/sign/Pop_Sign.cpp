/*
 * Draws the sign-in calendar and carries a button press through to a paid reward. Refresh asks
 * SignCtrl for the next cell and hands every SignRect its table row; the cell draws itself and
 * then notifies its observer, the button that can open the character card. Both sign buttons end
 * in Attempt, which records the sign-in first and then starts SignRoutine to pay, unlock, wait,
 * save and close. The routine works from its own arguments, so the reward does not depend on the
 * window still being there.
 */
#include "progression/sign/Pop_Sign.h"

#include <charconv>

#include "core/events/EventCentre.h"
#include "core/routines/CoroutineManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "engine/core/ComponentRegistry.h"
#include "monetization/ads/AdPlayManager.h"
#include "progression/sign/SignCtrl.h"
#include "school/characters/CharacterCtrl.h"
#include "school/common/School.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(SignCharacterTag);
REGISTER_COMPONENT(SignRectContent);
REGISTER_COMPONENT(SignRect);
REGISTER_COMPONENT(SignRectButton);
REGISTER_COMPONENT(Pop_Sign);

// ---- the character card

void SignCharacterTag::OnEnable() {
  if (UIButton* mask = _Mask.Get())
    mask->onClick.Add(Event<>::Listener(this, &SignCharacterTag::OnCloseClick));
  if (UIButton* close = _CloseButton.Get())
    close->onClick.Add(Event<>::Listener(this, &SignCharacterTag::OnCloseClick));
}

// Removes the same object-and-method pairs that OnEnable added, so a card that is shown again does
// not collect a second set of listeners.
void SignCharacterTag::OnDisable() {
  if (UIButton* mask = _Mask.Get())
    mask->onClick.Remove(Event<>::Listener(this, &SignCharacterTag::OnCloseClick));
  if (UIButton* close = _CloseButton.Get())
    close->onClick.Remove(Event<>::Listener(this, &SignCharacterTag::OnCloseClick));
}

void SignCharacterTag::SetStyle(const std::string& characterID) {
  const CharacterConfig* row = CharacterCtrl::Instance().FindConfig(characterID);
  const Sprite* icon = CharacterCtrl::LoadCharIconSprite(characterID);
  if (!row) {
    spdlog::error("Can not find char config {}", characterID);
    return;
  }
  // The card changes only when both the row and the icon were found; otherwise it keeps its
  // earlier picture and texts.
  if (!icon) return;
  if (Image* head = _HeadIcon.Get()) {
    head->SetSprite(icon);
    head->SetNativeSize();
  }
  school::SetText(_Name.Get(), school::Lang(row->NameID));
  school::SetText(_Introduce_1.Get(), school::Lang(row->Introduce_1));
  school::SetText(_Introduce_2.Get(), school::Lang(row->Introduce_2));
}

// ---- a cell

void SignRect::SetStyle(const SignBonusConfig* config, bool focus, bool hasGot) {
  if (Node* node = Focus.Get()) node->SetActive(focus);
  if (Node* node = HasGot.Get()) node->SetActive(hasGot);
  // Cleared on every call, because the observer and OnClick take a non-empty ID to mean that this
  // cell offers a locked character.
  ShownCharacterID.clear();
  SignRectContent* content = ContentNormal.Get();
  bool lockedCharacter = false;
  if (config && config->HasCharacter()) {
    OwnCharacterData& character =
        CharacterCtrl::_PlayerCharacterData().GetCharacter(config->BonusCharacterID);
    SignRectContent* withCharacter = ContentCharacter.Get();
    // Once the character is owned the cell falls back to the normal content, and the picture is
    // hidden in case an earlier call had shown it.
    if (character.IsUnlock) {
      if (withCharacter && withCharacter->CharacterImage)
        withCharacter->CharacterImage->GetNode()->SetActive(false);
    } else {
      lockedCharacter = true;
      ShownCharacterID = config->BonusCharacterID;
      content = withCharacter ? withCharacter : content;
      if (withCharacter && withCharacter->CharacterImage) {
        withCharacter->CharacterImage->GetNode()->SetActive(true);
        if (const Sprite* icon = CharacterCtrl::LoadCharIconSprite(config->BonusCharacterID))
          withCharacter->CharacterImage->SetSprite(icon);
      }
    }
  }
  if (config) {
    const int day = NodeExtensions::ToInt(config->Day, 0);
    school::SetText(_DayLabel.Get(), school::LangFormat("第{0}天", {config->Day}));
    // The same condition as in GetSignBonus, so the cell shows the reward that would be paid now,
    // before any doubling by the ad.
    const bool first = SignCtrl::Instance().HasFirstWeekBonus(day);
    const std::string& type = first ? config->FirstWeekBonusType : config->BonusType;
    const std::string& amount = first ? config->FirstWeekBonusValue : config->BonusValue;
    // The type goes in brackets as an inline icon name: type Key with amount 2 gives "[Key] +2".
    if (content) school::SetRichText(content->_BonusValue.Get(), "[" + type + "] +" + amount);
  } else if (content) {
    // A missing row: an empty cell rather than a stale reward.
    school::SetText(content->_BonusValue.Get(), "");
  }
  if (DisplayChildSwitchTool* style = _DiffStyle.Get()) style->Display(lockedCharacter ? 1 : 0);
  // Must stay last: the observer reads ShownCharacterID, which is final only here.
  if (observer) observer->OnCompleteSetStyle();
}

void SignRectButton::Awake() {
  rect_ = GetNode()->GetComponent<SignRect>();
  button_ = GetNode()->GetComponent<UIButton>();
  if (SignRect* rect = rect_.Get()) rect->observer = this;
}

void SignRectButton::OnEnable() {
  if (UIButton* button = button_.Get())
    button->onClick.Add(Event<>::Listener(this, &SignRectButton::OnClick));
}

void SignRectButton::OnDisable() {
  if (UIButton* button = button_.Get())
    button->onClick.Remove(Event<>::Listener(this, &SignRectButton::OnClick));
}

void SignRectButton::OnCompleteSetStyle() {
  SignRect* rect = rect_.Get();
  int id = 0;
  bool shown = false;
  if (rect && !rect->ShownCharacterID.empty()) {
    const std::string& text = rect->ShownCharacterID;
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text has to be a number: "1003" enables the button, while "1003a" stops the parse
    // before the end and leaves it disabled, as does an empty ID.
    shown = error == std::errc() && at == text.data() + text.size();
  }
  if (UIButton* button = button_.Get()) button->SetInteractable(shown);
}

void SignRectButton::OnClick() {
  SignRect* rect = rect_.Get();
  SignCharacterTag* tag = _TagView.Get();
  if (!rect || rect->ShownCharacterID.empty() || !tag) return;
  tag->Open();
  tag->SetStyle(rect->ShownCharacterID);
}

// ---- the pop-up

void Pop_Sign::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = btnSign.Get()) button->onClick.Add(Event<>::Listener(this, &Pop_Sign::NormalSign));
  if (UIButton* button = btnDoubleSign.Get()) button->onClick.Add(Event<>::Listener(this, &Pop_Sign::AdSign));
  _HasSignText = school::Lang("Sign.1001");
  school::SetText(_HasSignTextView.Get(), _HasSignText);
}

void Pop_Sign::Open() {
  PopWindowBase::Open();
  if (DisplayChildSwitchTool* styles = _Styles.Get()) styles->Display(SignCtrl::Instance().HasSign() ? 1 : 0);
  // A doubled sign-in leaves this set, so it is reset in case the same window is opened again.
  isDouble = false;
  Refresh();
}

void Pop_Sign::Refresh() {
  auto& sign = SignCtrl::Instance();
  const int cur = sign.GetCurSignWeek();
  const SignBonusConfigs* table = sign.signBonusConfig();
  if (!_SignRects.empty()) _Today = _SignRects.front();
  // Cells count from 0 and table rows from 1. After three sign-ins cur is 3: cells 0 to 2 are
  // ticked and cell 3 is in focus with the row of day 4.
  for (int i = 0; i < static_cast<int>(_SignRects.size()); ++i) {
    SignRect* cell = _SignRects[i].Get();
    if (!cell) continue;
    const SignBonusConfig* row = table ? table->GetConfigByWeek(i + 1) : nullptr;
    cell->SetStyle(row, i == cur, i < cur);
    if (i == cur) {
      _Today = cell;
      _TodayBonusConfig = row;
    }
  }
}

// A refused attempt (a second press before the pop-up closed) signs nothing, so it reports nothing either.
void Pop_Sign::NormalSign() {
  // The cell number is read after the sign-in was added, so the event carries the next cell: the
  // third sign-in reports 3 and the seventh reports 0.
  if (Attempt())
    EventCentre::Broadcast(GameEventType::OnSignSuc,
                           OnSignSucArgs(SignCtrl::Instance().GetCurSignWeek(), false));
}

void Pop_Sign::AdSign() {
  // The ad may finish after the window is gone, so the callback holds a Ref and tests it instead
  // of capturing this.
  Ref<Pop_Sign> self(this);
  AdPlayManager::Instance().PlayReward(PlayRewardArgs("GA.1001.EventValue.1012"), [self] {
    Pop_Sign* pop = self.Get();
    if (!pop) return;
    // Has to be set before Attempt, which passes the flag on to the routine by value.
    pop->isDouble = true;
    if (pop->Attempt())
      EventCentre::Broadcast(GameEventType::OnSignSuc,
                             OnSignSucArgs(SignCtrl::Instance().GetCurSignWeek(), true));
  });
}

bool Pop_Sign::Attempt() {
  if (!SignCtrl::Instance().TrySign()) {
    CloseImmediate();
    return false;
  }
  // The cell is changed directly rather than through Refresh, because the count has already
  // advanced and Refresh would move the focus to the next cell.
  if (SignRect* today = _Today.Get()) {
    if (Node* node = today->HasGot.Get()) node->SetActive(true);
    if (Node* node = today->Focus.Get()) node->SetActive(false);
  }
  CoroutineManager::Instance().AddCoroutine("Pop_Sign",
                                            SignRoutine(Ref<Pop_Sign>(this), isDouble, _TodayBonusConfig));
  return true;
}

StepRoutine Pop_Sign::SignRoutine(Ref<Pop_Sign> self, bool doubled, const SignBonusConfig* row) {
  if (row) SignCtrl::Instance().GetSignBonus(doubled, NodeExtensions::ToInt(row->Day, 0));
  bool unlockedNow = false;
  // False for a character that is already owned, so the message below appears only for a new one.
  // Its own message is switched off here to let it come after the wait.
  if (row && row->HasCharacter())
    unlockedNow = CharacterCtrl::Instance().UnlockCharacter(row->BonusCharacterID, false);
  co_await WaitSeconds{1};
  if (unlockedNow) CharacterCtrl::Instance().UnlockCharacterMessage(row->BonusCharacterID);
  // GetFirstWeekAward changes the record in memory only, so a first-time reward paid above still
  // needs this save.
  LocalDataCtrl::Instance().SaveSign();
  // The window may have gone during the wait; payment and save are done either way.
  if (Pop_Sign* pop = self.Get()) pop->Close();
}

void Pop_Sign::OnClose() {
  PopWindowBase::OnClose();
  _Today = nullptr;
}

}  // namespace chalk
