/*
 * Draws the list of exceptional students and the pop-ups around it, and passes taps on to
 * CharacterCtrl, which holds the records and carries out the level-up. Opening the list collects
 * pointers to the records in display order, and the virtual list binds its rows to them by index.
 * Each card picks one of three styles from the record's lock flag and level, and hands that style
 * the configuration row. Enabled cards listen for OnCharacterLevelUp and draw themselves again.
 * Cards and styles keep plain pointers to records and rows, so both must stay in place while the
 * cards use them.
 */
#include "school/characters/CharacterScreens.h"

#include "progression/guide/BaseGuidePoint.h"
#include "progression/guide/GuideManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "minigames/riddle/Window_ChooseLevel.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "school/common/School.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "ui/hud/DataPannel.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(OpenCharacterListButton);
REGISTER_COMPONENT(ExceptionalStudentInfoRect_Common);
REGISTER_COMPONENT(ExceptionalStudentInfoRect_Locked);
REGISTER_COMPONENT(ExceptionalStudentInfoRect_Unlocked);
REGISTER_COMPONENT(ExceptionalStudentInfoRect_LevelUp);
REGISTER_COMPONENT(ExceptionalStudentInfoRect);
REGISTER_COMPONENT(Pop_ExceptionalStudent);
REGISTER_COMPONENT(Pop_NewExStudentUnlock);
REGISTER_COMPONENT(NewCharacterPopListener);

void OpenCharacterListButton::Awake() {
  // A button already set on the component wins; the one on the same node is only the fallback.
  if (!_Button) _Button = GetNode()->GetComponent<UIButton>();
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener::Lambda([] { CharacterCtrl::Instance().PopCharacterList(); }));
}

// ---- the card styles ----

namespace {

const Color kPriceOk = Color::White();
const Color kPriceShort{1, 0, 0, 1};

void SetPrice(Text* text, const std::string& price, bool affordable) {
  if (!text) return;
  school::SetText(text, price);
  text->SetColor(affordable ? kPriceOk : kPriceShort);
}

// Touches the node only when its state differs, so drawing a card again does not switch nodes
// needlessly.
void SetShown(Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

// A whole number in decimal digits, optionally signed.
bool ParseLevel(const std::string& text, int& value) {
  size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  // At most nine digits pass, so the value fits an int and still does after GoToLevel adds 1000.
  // Empty text and a lone "-" have no digits after start and fail here too.
  if (text.size() <= start || text.size() - start > 9) return false;
  for (size_t i = start; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  // The caller's value is written only on success.
  value = NodeExtensions::ToInt(text, 0);
  return true;
}

// Fills the level's Bonus into the Introduce_3 text. A missing level row puts empty text there
// instead of failing.
std::string Skill(const CharacterConfig& config, const CharacterLevelData* level) {
  return FormatIndexed(school::Lang(config.Introduce_3), {level ? level->Bonus : std::string()});
}

}  // namespace

// The shared part of the three styles, which an override calls first: LevelUp writes its own text
// over Introduction_2 afterwards, and the other order would lose it. The configuration is kept by
// address for the click handlers, not copied.
void ExceptionalStudentInfoRect_Common::SetStyle(const CharacterConfig& config) {
  _CharacterConfig = &config;
  school::SetText(Name.Get(), school::Lang(config.NameID));
  school::SetText(Introduction.Get(), school::Lang(config.Introduce_1));
  school::SetText(Introduction_2.Get(), school::Lang(config.Introduce_2));
  if (Image* icon = HeadIcon.Get()) {
    icon->SetSprite(CharacterCtrl::CharIconName(config.ID));
    // The native size comes from the sprite, so the sprite has to be set first.
    icon->SetNativeSize();
  }
}

void ExceptionalStudentInfoRect_Common::SetButtonShown(bool shown) {
  if (UIButton* button = Button.Get()) SetShown(button->GetNode(), shown);
}

void ExceptionalStudentInfoRect_Common::SetHeadAlpha(float alpha) {
  if (Image* icon = HeadIcon.Get()) icon->SetAlpha(alpha);
}

void ExceptionalStudentInfoRect_Locked::SetStyle(const CharacterConfig& config) {
  ExceptionalStudentInfoRect_Common::SetStyle(config);
  SetHeadAlpha(0.5f);
  // The same card is styled again whenever its row is bound or a level-up redraws it. Without
  // this, listeners would pile up and one tap would run GoToLevel several times.
  if (UIButton* button = Button.Get()) button->onClick.RemoveAll();
  std::string condition;
  bool toLevel = false;
  switch (static_cast<CharacterUnlockType>(config._UnlockType)) {
    case CharacterUnlockType::Sign:
      condition =
          school::LangFormat("UI_PopCharacter_ItemRender_UnlockCondition_Sign_Format1", {config.UnlockValue});
      break;
    case CharacterUnlockType::Level:
      condition = school::LangFormat("UI_PopCharacter_ItemRender_UnlockCondition_Level_Format1",
                                     {config.UnlockValue});
      toLevel = true;
      break;
    case CharacterUnlockType::Fragment:
      condition = school::LangFormat("UI_PopCharacter_ItemRender_UnlockCondition_Fragment", {});
      break;
    // _UnlockType is cast from a plain value, so numbers that match no case land here as well.
    default:
      condition =
          school::LangFormat("UI_PopCharacter_ItemRender_UnlockCondition_Ohter", {config.UnlockValue});
      break;
  }
  school::SetText(Introduction_3.Get(), condition);
  // Only a level condition has somewhere to go. The other cases must hide the button explicitly,
  // since this card may have shown a level condition before.
  SetButtonShown(toLevel);
  if (UIButton* button = Button.Get(); button && toLevel)
    button->onClick.Add(Event<>::Listener(this, &ExceptionalStudentInfoRect_Locked::GoToLevel));
}

void ExceptionalStudentInfoRect_Locked::GoToLevel() {
  if (!_CharacterConfig) return;
  int level = 0;
  // UnlockValue is text from the table. Something like "a5" is logged and the tap has no further
  // effect.
  if (!ParseLevel(_CharacterConfig->UnlockValue, level)) {
    spdlog::error("Convert levelindex fail {}", _CharacterConfig->UnlockValue);
    return;
  }
  // An UnlockValue of "25" asks for 1025. The list is closed from the callback, so it stays open
  // until JumpToPage runs that.
  Window_ChooseLevel::JumpToPage(
      level + 1000, [] { PopWindowManager::Instance().CloseWindow(PopWindowName::Pop_ExceptionalStudent); });
}

void ExceptionalStudentInfoRect_Unlocked::SetStyle(const CharacterConfig& config) {
  ExceptionalStudentInfoRect_Common::SetStyle(config);
  SetHeadAlpha(1);
  school::SetText(Introduction_3.Get(), school::Lang("ExStudent.1003"));
  // The price of a step stands in the row of the level it starts from: taking a character in shows
  // the Consume of level 0, just as the LevelUp style shows that of the current level.
  const CharacterLevelData* first = config.FindLevel(0);
  SetPrice(UnlockPayValue.Get(), first ? first->Consume : std::string(),
           CharacterCtrl::Instance().CheckCharacterLevelUpConsume(config));
  if (UIButton* button = Button.Get()) {
    button->onClick.RemoveAll();
    button->onClick.Add(Event<>::Listener(this, &ExceptionalStudentInfoRect_Unlocked::TakeIntoClass));
  }
  SetButtonShown(true);
}

void ExceptionalStudentInfoRect_Unlocked::TakeIntoClass() {
  if (_CharacterConfig) CharacterCtrl::Instance().CharacterLevelUp(*_CharacterConfig);
}

void ExceptionalStudentInfoRect_LevelUp::SetStyle(const CharacterConfig& config) {
  ExceptionalStudentInfoRect_Common::SetStyle(config);
  SetHeadAlpha(1);
  auto& characters = CharacterCtrl::Instance();
  OwnCharacterData_ = &characters.FindOwnCharacterData(config.ID);
  const CharacterLevelData* now = config.FindLevel(OwnCharacterData_->Level);
  const CharacterLevelData* next = config.FindLevel(OwnCharacterData_->Level + 1);
  std::string current = Skill(config, now);
  // The table itself sets the highest level: if its last row is level 5, level 4 still finds a
  // next row, while level 5 finds none and is shown as complete.
  if (next) {
    school::SetText(Introduction_2.Get(), school::LangFormat("ExStudent.1004", {current}));
    school::SetText(Introduction_3.Get(), school::LangFormat("ExStudent.1005", {Skill(config, next)}));
    school::SetText(Level.Get(),
                    school::LangFormat("ExStudent.1006", {std::to_string(OwnCharacterData_->Level)}));
    SetButtonShown(true);
    // The limit text shows only while remain is above 0. The button stays up either way, and
    // CharacterLevelUp decides whether a tap goes through.
    int remain = characters.GetLevelUpRemainClearLv(config);
    SetShown(Limit.Get(), remain > 0);
    if (remain > 0)
      school::SetText(LimitText.Get(), school::LangFormat("ExStudent.1007", {std::to_string(remain)}));
    SetPrice(LevelUpPayValue.Get(), now ? now->Consume : std::string(),
             characters.CheckCharacterLevelUpConsume(config));
  } else {
    // This branch resets what the other one sets, because the card may last have shown a level
    // that still had a next one.
    school::SetText(Introduction_2.Get(), current);
    school::SetText(Introduction_3.Get(), "");
    school::SetText(Level.Get(), school::Lang("ExStudent.1008"));
    SetButtonShown(false);
    SetShown(Limit.Get(), false);
    // Passing true keeps the price from turning red when there is no further level to buy.
    SetPrice(LevelUpPayValue.Get(), now ? now->Consume : std::string(), true);
  }
  SetShown(Pay.Get(), next != nullptr);
  if (UIButton* button = Button.Get()) {
    button->onClick.RemoveAll();
    button->onClick.Add(Event<>::Listener(this, &ExceptionalStudentInfoRect_LevelUp::LevelUpClick));
  }
}

void ExceptionalStudentInfoRect_LevelUp::LevelUpClick() {
  // A level-up that CharacterLevelUp refuses ends here, without the effect.
  if (!_CharacterConfig || !CharacterCtrl::Instance().CharacterLevelUp(*_CharacterConfig)) return;
  if (Particles* effect = LevelUpEffect.Get()) {
    effect->GetNode()->SetActive(true);
    effect->Play();
  }
  if (Animator* anim = LevelUpEffect_Anim.Get()) anim->Play("Play");
}

// ---- one card ----

void ExceptionalStudentInfoRect::ShowWithData(OwnCharacterData* record) {
  _OwnCharacterData = record;
  _CharacterConfig = record ? CharacterCtrl::Instance().FindConfig(record->ID) : nullptr;
  // The badge of a new student: seen once the card has been shown and hidden.
  if (RedPointReceiverMeet* dot = _RedPoint.Get(); dot && record) {
    dot->_NoticeType = RedPointType::NewCharacter;
    dot->SetMessage(record->ID);
  }
  // A null record or an ID without a configuration row leaves the style as it was last drawn, and
  // OnLevelUp then skips this card.
  if (!_CharacterConfig) return;
  // The lock is tested before the level, so a locked record gets the locked style whatever its
  // level. Unlocked at level 0 gives style 1, and level 3 gives style 2. Only the style on show is
  // filled in.
  if (!record->IsUnlock) {
    if (SwitchStyle) SwitchStyle->Display(0);
    if (auto* style = LockedState.Get()) style->SetStyle(*_CharacterConfig);
  } else if (record->Level < 1) {
    if (SwitchStyle) SwitchStyle->Display(1);
    if (auto* style = UnlockedState.Get()) style->SetStyle(*_CharacterConfig);
  } else {
    if (SwitchStyle) SwitchStyle->Display(2);
    if (auto* style = LevelUpState.Get()) style->SetStyle(*_CharacterConfig);
  }
}

void ExceptionalStudentInfoRect::OnEnable() {
  EventCentre::AddListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &ExceptionalStudentInfoRect::OnLevelUp));
}

// Takes off exactly what OnEnable added, so a card switched off and on again still reacts once per
// event.
void ExceptionalStudentInfoRect::OnDisable() {
  EventCentre::RemoveListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &ExceptionalStudentInfoRect::OnLevelUp));
}

void ExceptionalStudentInfoRect::OnLevelUp(OnCharacterLevelUpArgs&) {
  // The arguments are not read: each enabled card redraws, not just the one that levelled, since a
  // payment can change which other prices are affordable.
  if (_CharacterConfig) ShowWithData(_OwnCharacterData);
}

// ---- the list ----

std::vector<OwnCharacterData*> Pop_ExceptionalStudent::ListOrder() {
  // With A, B, C, D, E in table order at levels 0, 2, 0, 5, 2, fresh is A, C and others sorts to
  // D, B, E, so the list reads A, C, D, B, E.
  std::vector<OwnCharacterData*> fresh, others;
  const CharacterConfigs* configs = CharacterCtrl::Configs();
  if (!configs) return fresh;
  for (const std::string& id : configs->CharacterOrder) {
    OwnCharacterData& record = CharacterCtrl::Instance().FindOwnCharacterData(id);
    (record.Level == 0 ? fresh : others).push_back(&record);
  }
  // The stable sort keeps characters of equal level in table order.
  std::stable_sort(others.begin(), others.end(),
                   [](const OwnCharacterData* a, const OwnCharacterData* b) { return a->Level > b->Level; });
  fresh.insert(fresh.end(), others.begin(), others.end());
  return fresh;
}

void Pop_ExceptionalStudent::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  // The list keeps this delegate, so it holds a Ref and tests it in case a row is bound after the
  // window is gone.
  if (VirtualList* list = _List.Get())
    list->bindRow =
        Delegate<void(Node*, int)>::Lambda([self = Ref<Pop_ExceptionalStudent>(this)](Node* row, int index) {
          if (self) self->BindRow(row, index);
        });
}

void Pop_ExceptionalStudent::Open() {
  PopWindowBase::Open();
  if (Node* point = _GuidePoint.Get())
    if (auto* step = point->GetComponent<BaseGuidePoint>()) GuideManager::Instance().StartGuide(step);
  // The order is worked out once per opening. A character levelled up meanwhile is redrawn in its
  // old place and moves only when the list is opened again.
  _Datas = ListOrder();
  if (VirtualList* list = _List.Get()) {
    list->SetCount(static_cast<int>(_Datas.size()));
    list->Refresh();
  }
  // Lifts the star display above the pop-up while prices are on show; OnClose puts it back.
  if (StarPannel* panel = StarPannel::Instance())
    if (auto* floating = panel->GetNode()->GetComponent<UILayerFloat>()) floating->FloatToTop(true);
  school::SetText(_TextHint.Get(), school::Lang("Exstudent.1011"));
}

void Pop_ExceptionalStudent::OnClose() {
  // Read before the base call, which may change IsOpen. Closing a window that was not open must
  // leave the star display alone.
  bool wasOpen = IsOpen;
  PopWindowBase::OnClose();
  if (!wasOpen) return;
  if (StarPannel* panel = StarPannel::Instance())
    if (auto* floating = panel->GetNode()->GetComponent<UILayerFloat>()) floating->FloatToTop(false);
}

void Pop_ExceptionalStudent::BindRow(Node* row, int index) {
  auto* card = row->GetComponent<ExceptionalStudentInfoRect>();
  if (!card || index < 0 || index >= static_cast<int>(_Datas.size())) return;
  card->ShowWithData(_Datas[static_cast<size_t>(index)]);
}

void Pop_NewExStudentUnlock::SetStyle(const std::string& characterID) {
  if (Image* icon = _HeadIcon.Get()) {
    icon->SetSprite(CharacterCtrl::CharIconName(characterID));
    icon->SetNativeSize();
  }
  // An unknown ID empties both texts, so those of an earlier announcement do not linger.
  const CharacterConfig* row = CharacterCtrl::Instance().FindConfig(characterID);
  school::SetText(_Introduce.Get(), row ? school::Lang(row->Introduce_1) : std::string());
  school::SetText(_Name.Get(), row ? school::Lang(row->NameID) : std::string());
}

void Pop_NewExStudentUnlock::OnEnable() {
  if (UIButton* button = _Button.Get()) {
    button->onClick.Add(Event<>::Listener(this, &Pop_NewExStudentUnlock::GoClassroom));
    ShowButtonUsable(button, HangUpGame_Classroom_Ctrl::Instance().IsFuncUnlocked());
  }
}

void Pop_NewExStudentUnlock::OnDisable() {
  if (UIButton* button = _Button.Get())
    button->onClick.Remove(Event<>::Listener(this, &Pop_NewExStudentUnlock::GoClassroom));
}

void Pop_NewExStudentUnlock::GoClassroom() {
  // Nothing after CloseSelf touches a member, so whatever closing does to this window cannot
  // disturb the scene change.
  CloseSelf();
  SceneUtility::GotoHangUpGameClassroom();
}

void NewCharacterPopListener::Update() {
  // Both controllers are asked on each update, so these calls have to stay cheap when there is
  // nothing to announce.
  CharacterCtrl::Instance().CheckUnmakesurePop();
  TeacherCharacterCtrl::Instance().CheckUnmakesurePop();
}

}  // namespace chalk
