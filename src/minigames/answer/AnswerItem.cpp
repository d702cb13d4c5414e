/*
 * Keeps the quiz's entry up to date and opens the pop-up or the play that a tap calls for.
 * OnEnable refreshes everything and subscribes to events, which then rerun only the parts they
 * affect. These parts store the lock, the plays left and the cool-down in the item, and OnClick
 * decides from the stored values without computing them again. The pop-ups connect their buttons
 * in Init, and those with changing text fill it in at each Open.
 */
#include "minigames/answer/AnswerItem.h"

#include <fmt/format.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/core/ComponentRegistry.h"
#include "minigames/answer/AnswerGameCtrl.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::AnswerGameSystem {

REGISTER_COMPONENT(AnswerItem);
REGISTER_COMPONENT(Pop_AnswerUnlock);
REGISTER_COMPONENT(Pop_AnswerSupplementByStudent);
REGISTER_COMPONENT(Pop_AnswerSupplement);
REGISTER_COMPONENT(Pop_AnswerFuncUnlockHint);

namespace {
const GameConfig* Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}
std::string Text_(const std::string& id) { return LanguageManager::Instance().GetText(id); }
// The saved documents are there (not while a template is only looked at).
bool Ready() {
  auto* documents = LocalDataCtrl::Existing();
  return documents && documents->_PlayState && documents->_PlayerData;
}
int Students() {
  auto* documents = LocalDataCtrl::Existing();
  return documents && documents->_PlayerData ? static_cast<int>(documents->_PlayerData->studentTotal.size())
                                             : 0;
}
}  // namespace

// Falls back to 60 like GetColdTimeRemain, so both agree when there is no configuration.
int AnswerItem::CDMax() const {
  const GameConfig* config = Config();
  return config ? config->PerAnserCD : 60;
}

void AnswerItem::OnAwake() {
  if (UIButton* button = _Button.Get()) button->onClick.Add(Event<>::Listener(this, &AnswerItem::OnClick));
}

// The full refresh makes up for events that went by while the item was disabled and not listening.
void AnswerItem::OnEnable() {
  UpdateItem();
  EventCentre::AddListener(GameEventType::OnGetStudent_NoArgs, CallBack<>(this, &AnswerItem::OnGetStudent));
  EventCentre::AddListener(GameEventType::AnswerSupplement_NoArgs,
                           CallBack<>(this, &AnswerItem::RefreshAnswerLimitTimes));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &AnswerItem::UpdateCD));
  EventCentre::AddListener(GameEventType::OnGetAnswerBonus_NoArgs, CallBack<>(this, &AnswerItem::UpdateItem));
  EventCentre::AddListener(GameEventType::OnCharacterLevelUp,
                           CallBack<OnCharacterLevelUpArgs>(this, &AnswerItem::OnCharacterLevelUp));
}

// Mirrors OnEnable pair by pair. A listener added there needs its removal here, or it would still
// be registered while the item is disabled and be added again at the next enable.
void AnswerItem::OnDisable() {
  EventCentre::RemoveListener(GameEventType::OnGetStudent_NoArgs,
                              CallBack<>(this, &AnswerItem::OnGetStudent));
  EventCentre::RemoveListener(GameEventType::AnswerSupplement_NoArgs,
                              CallBack<>(this, &AnswerItem::RefreshAnswerLimitTimes));
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &AnswerItem::UpdateCD));
  EventCentre::RemoveListener(GameEventType::OnGetAnswerBonus_NoArgs,
                              CallBack<>(this, &AnswerItem::UpdateItem));
  EventCentre::RemoveListener(GameEventType::OnCharacterLevelUp,
                              CallBack<OnCharacterLevelUpArgs>(this, &AnswerItem::OnCharacterLevelUp));
}

// A character's level can change the bonus that GetTimesLimitTotal adds to the daily limit.
void AnswerItem::OnCharacterLevelUp(OnCharacterLevelUpArgs&) { RefreshAnswerLimitTimes(); }

// The order matters: UpdateCD reads remain, which RefreshAnswerLimitTimes has just set. The other
// way round, the countdown would be shown or hidden by an old value.
void AnswerItem::UpdateItem() {
  if (!Ready()) return;
  UpdateLockState();
  RefreshAnswerLimitTimes();
  UpdateCD();
}

void AnswerItem::UpdateLockState() {
  const GameConfig* config = Config();
  // With 30 students needed and 22 present, need is 8 and the item is locked. Zero or less unlocks
  // it, which is also the result when there is no configuration.
  int need = (config ? config->AnswerNeedStudent : 0) - Students();
  isLocked = need > 0;
  if (isLocked)
    if (Text* text = lockText.Get()) text->SetText(FormatWith(Text_("还需{0}人解锁"), std::to_string(need)));
  if (Node* node = lockShow.Get()) node->SetActive(isLocked);
  if (Node* node = unlockShow.Get()) node->SetActive(!isLocked);
}

void AnswerItem::RefreshAnswerLimitTimes() {
  if (!Ready()) return;
  auto& quiz = AnswerGameCtrl::Instance();
  // The limit is asked for before the plays used, because GetTimesLimitTotal runs CheckPlayTimes
  // on the saved state and GetTimesUsed only reads the counter.
  limit = quiz.GetTimesLimitTotal();
  const GameConfig* config = Config();
  size_t thresholds = config ? config->AnswerLimitPerday_OverStudentBonus.size() : 0;
  // True once every student threshold is reached, and also when none are configured. PopSupplement
  // uses it to choose between its two pop-ups.
  hasGetAllStudentLimitTimesBonus =
      quiz.GetTimesLimitBonusFromCollectStudent() == static_cast<int>(thresholds);
  // Not cut off at 0, unlike GetAnswerTimesRemain: 4 plays used of 3 reads "-1/3". Tests therefore
  // compare with <= 0.
  remain = limit - quiz.GetTimesUsed();
  if (Text* text = TimeLimit.Get())
    text->SetText(FormatWith("{0}/{1}", std::to_string(remain), std::to_string(limit)));
  if (DisplayChildSwitchTool* style = DifIconStyle.Get()) style->Display(remain <= 0 ? 1 : 0);
}

void AnswerItem::UpdateCD() {
  if (!Ready()) return;
  CD = AnswerGameCtrl::Instance().GetColdTimeRemain();
  // With no plays left the countdown stays hidden even while the cool-down runs, since its end
  // would not allow a play. The Shiny flag below looks at the cool-down alone.
  bool hidden = CD <= 0 || remain <= 0;
  if (Node* node = _CD_Node.Get()) node->SetActive(!hidden);
  if (!hidden)
    if (Text* text = _CD_Text.Get())
      text->SetText(FormatWith(Text_("正在收作业\n{0}"), ConvertStrSecond2Minu(CD)));
  if (Image* fill = _CD_Fill.Get()) fill->SetFillAmount(1);
  if (Animator* shiny = _ShinyAnim.Get()) shiny->SetBool("Shiny", CD <= 0);
}

// Minutes are not split into hours: 75 gives "01:15" and 3725 gives "62:05".
std::string AnswerItem::ConvertStrSecond2Minu(int second) {
  return fmt::format("{:02}:{:02}", second / 60, second % 60);
}

// The first obstacle wins, in the order lock, plays left, cool-down. A player with no plays left
// thus gets the supplement pop-up and not the message about waiting.
void AnswerItem::OnClick() {
  if (isLocked) {
    PopStudentUnlock();
    return;
  }
  if (remain <= 0) {
    PopSupplement();
    return;
  }
  if (CD > 0) {
    if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter("Answer.1001");
    return;
  }
  GameViewManager::Instance().CloseWindow(GameViewName::GameView_HangUp);
  AnswerGameCtrl::Instance().StartGame();
}

void AnswerItem::PopStudentUnlock() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_AnswerUnlock, {});
}

// While some threshold is still ahead, the pop-up that lists the thresholds and leads to getting
// students is opened; afterwards the plain one, whose button just closes it.
void AnswerItem::PopSupplement() {
  PopWindowManager::Instance().OpenWindow(hasGetAllStudentLimitTimesBonus
                                              ? PopWindowName::Pop_AnswerSupplement
                                              : PopWindowName::Pop_AnswerSupplementByStudent,
                                          {});
}

// ---- pop-ups ----

namespace {
// The pop-up is closed before the scene changes and is not touched after that.
void GoGetStudents(PopWindowBase* pop) {
  pop->CloseSelf();
  SceneUtility::GotoChooseLevel();
}
}  // namespace

void Pop_AnswerUnlock::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  // The listener keeps a Ref and tests it at the click, so it does not depend on a raw pointer to
  // the pop-up.
  Ref<Pop_AnswerUnlock> self = this;
  if (UIButton* button = _ButtonGetStudent.Get())
    button->onClick.Add(Event<>::Listener::Lambda([self] {
      if (self) GoGetStudents(self.Get());
    }));
}

// The number is read at each opening, so the text follows the configuration in force at that time.
void Pop_AnswerUnlock::Open() {
  PopWindowBase::Open();
  const GameConfig* config = Config();
  if (Text* text = _TextInfo.Get())
    text->SetText(FormatWith(Text_("Answer.1005"), std::to_string(config ? config->AnswerNeedStudent : 0)));
}

void Pop_AnswerSupplementByStudent::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  Ref<Pop_AnswerSupplementByStudent> self = this;
  if (UIButton* button = _ButtonGetStudent.Get())
    button->onClick.Add(Event<>::Listener::Lambda([self] {
      if (self) GoGetStudents(self.Get());
    }));
}

void Pop_AnswerSupplementByStudent::Open() {
  PopWindowBase::Open();
  const GameConfig* config = Config();
  std::string joined;
  // Thresholds of 10, 20 and 30 are joined as "10、20、30". Each goes through the same ToInt as in
  // GetTimesLimitBonusFromCollectStudent, so the numbers shown are those that are counted. Without
  // a configuration the list is empty.
  if (config)
    for (const std::string& entry : config->AnswerLimitPerday_OverStudentBonus) {
      if (!joined.empty()) joined += "、";
      joined += std::to_string(NodeExtensions::ToInt(entry, 0));
    }
  if (Text* text = _TextInfo.Get())
    text->SetText(
        FormatWith(Text_("当教室中的学生数量达到\n<color=red>{0}名</color>时均可增加一次"), joined));
}

void Pop_AnswerSupplement::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = _Button.Get()) {
    // A Ref to the base class is enough here, as the click needs nothing but CloseSelf.
    Ref<PopWindowBase> self = this;
    button->onClick.Add(Event<>::Listener::Lambda([self] {
      if (self) self->CloseSelf();
    }));
  }
}

void Pop_AnswerFuncUnlockHint::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &Pop_AnswerFuncUnlockHint::OnClickButton));
}

// Leaves the level choice for the hang-up view, inside a transition when there is a UI root and at
// once when there is none.
void Pop_AnswerFuncUnlockHint::OnClickButton() {
  UIRoot* root = UIRoot::Instance();
  Ref<Pop_AnswerFuncUnlockHint> self = this;
  // The pop-up may be gone by the time the transition calls this, so only closing it depends on
  // self; the windows are switched either way.
  auto go = [self] {
    if (self) self->CloseSelf();
    WindowManager::Instance().CloseWindow(WindowName::Window_ChooseLevel);
    GameViewManager::Instance().OpenWindow(GameViewName::GameView_HangUp);
  };
  if (root)
    root->ShowTransition(go);
  else
    go();
}

}  // namespace chalk::AnswerGameSystem
