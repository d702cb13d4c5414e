/*
 * Drives the player from launch to the level map and handles the pop-ups for settings, rating and
 * server time. Each screen binds its buttons in Init and resets what it shows in Open; scene
 * references may be unset, so they are tested before use. The start screen moves from intro to
 * stand-by and then, through OnClick, to StartGame, which opens the map before closing itself. The
 * settings pop-up changes the sound at once but saves on closing, and shares one tap counter
 * between its hidden log trigger and its sound button.
 */
#include "ui/start/StartScreens.h"

#include <spdlog/spdlog.h>

#include "account/Authentication_Flow.h"
#include "assets/BundleManager.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/LocalDataManager.h"
#include "core/time/TimeHelp.h"
#include "core/timers/TimerManager.h"
#include "engine/core/ComponentRegistry.h"
#include "sdk/tools/Tools.h"
#include "ui/links/Links.h"
#include "ui/logs/LogViewer.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/sound/SoundManager.h"
#include "ui/widgets/Tweens.h"

namespace chalk {

REGISTER_COMPONENT(Window_Start);
REGISTER_COMPONENT(Pop_Setting);
REGISTER_COMPONENT(Pop_RateUs);
REGISTER_COMPONENT(Pop_SyncServerTime);

// ---- start screen ----

void Window_Start::Init(WindowName name) {
  WindowBase::Init(name);
  if (UIButton* range = clickStartRange.Get()) {
    range->onClick.Add(Event<>::Listener(this, &Window_Start::OnClick));
    // Taps are refused until Open enables the range again.
    range->SetEnabled(false);
  }
  if (UIButton* badge = ageTip.Get()) badge->onClick.Add(Event<>::Listener(this, &Window_Start::Btn_AgeTip));
}

void Window_Start::Open() {
  WindowBase::Open();
  if (UIButton* range = clickStartRange.Get()) range->SetEnabled(true);
  if (Text* tap = clickToStart.Get()) tap->SetEnabled(true);
  float introLength = 0;
  if (Animator* intro = _intro.Get()) introLength = intro->Length();
  // The timer may fire after the screen is gone, so it holds a Ref and tests it instead of using
  // this.
  Ref<Window_Start> self = this;
  // Stand-by follows the intro by 0.3: an intro of length 2 switches at 2.3, and with no animator
  // the switch comes at 0.3.
  TimerManager::Instance().AddTimer("anim toggle", introLength + 0.3f, [self] {
    if (Window_Start* start = self.Get()) start->ShowStandby();
  });
  SoundManager::Instance().PlayBGM(SoundName::bgm_start);
  Authentication_Flow::Init([] { L_SDK::Tools::GetIdfa(); });
  if (Text* version = verTxt.Get()) {
    version->localize = false;
    version->SetText(L_SDK::Tools::GetAppVersion() + "_v" + L_SDK::Tools::GetAppVersionCode());
  }
}

// Can run twice, first from a tap that skips the intro and then from the timer set in Open, so
// every step here has to bear repeating.
void Window_Start::ShowStandby() {
  isStandby = true;
  if (Animator* intro = _intro.Get()) intro->GetNode()->SetActive(false);
  if (Node* standby = _standby.Get()) standby->SetActive(true);
  if (Text* tap = clickToStart.Get()) {
    // Ends the blink of an earlier call; otherwise two endless tweens would write the same colour.
    blink_.Kill();
    // The tween reads its start value from the label, so the alpha is set to 0 first and the text
    // fades in from nothing.
    tap->SetColor(Color{1, 1, 1, 0});
    blink_ = ui_tweens::ColorTo(tap, Color{1, 1, 1, 1}, 1.5f)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo);
  }
}

// One tap does one thing: it skips the intro, shows the load error, or starts the game. A player
// with a load error therefore needs a further tap after closing the pop-up.
void Window_Start::OnClick() {
  if (!isStandby) {
    ShowStandby();
    return;
  }
  if (LocalDataManager::_LoadError && !checkedLoadError) {
    if (auto* pop = PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_LoadError)) {
      Ref<Window_Start> self = this;
      // The error counts as seen only when the pop-up closes, not when it opens.
      pop->onCloseDoOnce.Add(Event<>::Listener::Lambda([self] {
        if (Window_Start* start = self.Get()) start->checkedLoadError = true;
      }));
    } else {
      // If the pop-up could not be opened, the error is marked as seen here, or each later tap
      // would end at this same check.
      checkedLoadError = true;
    }
    return;
  }
  // A tap before the bundles are loaded is ignored and has to be repeated.
  if (!BundleManager::IsAllBundleLoaded) return;
  StartGame();
}

void Window_Start::StartGame() {
  Ref<Window_Start> self = this;
  // Passed to the transition as a callback, so it may run later; the map is opened in any case,
  // and this screen is closed only if it still exists.
  auto swap = [self] {
    WindowManager::Instance().OpenWindow(WindowName::Window_ChooseLevel);
    if (Window_Start* start = self.Get()) start->Close();
    if (LogViewer* viewer = LogViewer::Find()) viewer->numOfCircleToShow = 99999;
  };
  // Without a UI root there is no transition to wait for, and the screens are swapped directly.
  if (UIRoot* root = UIRoot::Instance())
    root->ShowTransition(swap);
  else
    swap();
}

void Window_Start::Btn_AgeTip() { Authentication_Flow::OpenAgeTip(""); }

// ---- settings ----

void Pop_Setting::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* sound = BtnToggleAudio.Get())
    sound->onClick.Add(Event<>::Listener(this, &Pop_Setting::ToggleAudio));
  if (UIButton* back = BtnBackMap.Get()) back->onClick.Add(Event<>::Listener(this, &Pop_Setting::BackToMap));
  if (UIButton* trigger = reporterTrigger.Get())
    trigger->onClick.Add(Event<>::Listener(this, &Pop_Setting::TriggerReporter));
  if (UIButton* open = reporterOpen.Get())
    open->onClick.Add(Event<>::Listener(this, &Pop_Setting::TryOpenReporter));
}

// These two buttons are bound on each enable and unbound in OnDisable, unlike those bound once in
// Init. The two methods must name the same listeners, or a reopened pop-up would run a handler
// more than once per tap.
void Pop_Setting::OnEnable() {
  if (UIButton* rate = BtnRateUs.Get()) rate->onClick.Add(Event<>::Listener(this, &Pop_Setting::RateUs));
  if (UIButton* more = BtnMoreGame.Get()) {
    more->onClick.Add(Event<>::Listener(this, &Pop_Setting::MoreGame));
    if (ChannelString::GetChannelID() == 7) more->GetNode()->SetActive(false);
  }
}

void Pop_Setting::OnDisable() {
  if (UIButton* rate = BtnRateUs.Get()) rate->onClick.Remove(Event<>::Listener(this, &Pop_Setting::RateUs));
  if (UIButton* more = BtnMoreGame.Get())
    more->onClick.Remove(Event<>::Listener(this, &Pop_Setting::MoreGame));
}

// Static, so the close event needs no live pop-up to call it; with no settings document there is
// nothing to write.
void Pop_Setting::SaveSettings() {
  auto& documents = LocalDataCtrl::Instance();
  if (documents._GameSettings) documents.SaveSettings();
}

void Pop_Setting::Open() {
  PopWindowBase::Open();
  WindowBase* map = WindowManager::Instance().FindWindow(WindowName::Window_ChooseLevel);
  // The way back to the map is hidden when the map is the open screen already.
  if (Node* back = _backToMap.Get()) back->SetActive(!(map && map->IsOpen));
  // The event is a one-time list, so the save is added again at each opening.
  onCloseDoOnce.Add(Event<>::Listener(&Pop_Setting::SaveSettings));
  UpdateSoundIcon();
  _ClickTimes = 0;
}

void Pop_Setting::UpdateSoundIcon() {
  UIButton* sound = BtnToggleAudio.Get();
  auto* tool = sound ? sound->GetNode()->GetComponentInChildren<DisplayChildSwitchTool>(true) : nullptr;
  if (!tool) {
    spdlog::error("Not find sound icon in setting pop");
    return;
  }
  // Child 1 is the icon for sound on, child 0 the one for sound off.
  tool->Display(SoundManager::IsOpenSound() ? 1 : 0);
}

void Pop_Setting::ToggleAudio() {
  // Sound taps count towards the log viewer too: four of them and six on the trigger also make
  // ten.
  ++_ClickTimes;
  SoundManager::SetOpenSound(!SoundManager::IsOpenSound());
  UpdateSoundIcon();
}

// With the map already open, closing the pop-up is enough; from elsewhere the scene has to change.
void Pop_Setting::BackToMap() {
  WindowBase* map = WindowManager::Instance().FindWindow(WindowName::Window_ChooseLevel);
  if (map && map->IsOpen) {
    CloseImmediate();
    return;
  }
  SceneUtility::GotoChooseLevel();
}

void Pop_Setting::CheckReporter() {
  // The count must be exactly ten when this runs. At eleven nothing opens, and reopening the
  // pop-up starts again from zero.
  if (_ClickTimes != 10) return;
  _ClickTimes = 0;
  if (LogViewer* viewer = LogViewer::Find())
    viewer->Show();
  else
    spdlog::error("Can not find reporter");
}

void Pop_Setting::RateUs() {
  CheckReporter();
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_RateUs);
  CloseSelf();
}

void Pop_Setting::MoreGame() {
  CheckReporter();
  UrlHelper::OpenURL(LinkType::MoreGame);
  CloseSelf();
}

// ---- rating ----

void Pop_RateUs::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  // Takes the Ref and the member function together, so an unset button is skipped without stopping
  // the others from being bound.
  auto bind = [this](Ref<UIButton>& button, void (Pop_RateUs::*method)()) {
    if (UIButton* b = button.Get()) b->onClick.Add(Event<>::Listener(this, method));
  };
  bind(_Complain, &Pop_RateUs::OnComplain);
  bind(_ComplainSubmit, &Pop_RateUs::OnSubmit);
  bind(_Rate, &Pop_RateUs::OnRate);
  bind(_Close, &Pop_RateUs::OnCloseButton);
}

void Pop_RateUs::Open() {
  PopWindowBase::Open();
  // Page 0 holds the first choice and page 1 the complaint form, so a reopened pop-up does not
  // start on the form.
  if (DisplayChildSwitchTool* pages = _DiffPage.Get()) pages->Display(0);
}

// Reports the choice as soon as the form is shown, whether or not it is submitted later.
void Pop_RateUs::OnComplain() {
  if (DisplayChildSwitchTool* pages = _DiffPage.Get()) pages->Display(1);
  EventCentre::Broadcast(GameEventType::OnChooseRateUsButton,
                         OnChooseRateUsButtonArgs(OnChooseRateUsButtonType::Complain));
}

void Pop_RateUs::OnSubmit() {
  CloseSelf();
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter("反馈已收到，感谢您!");
}

void Pop_RateUs::OnRate() {
  CloseSelf();
  UrlHelper::OpenURL(LinkType::Channel_RateUs);
  EventCentre::Broadcast(GameEventType::OnChooseRateUsButton,
                         OnChooseRateUsButtonArgs(OnChooseRateUsButtonType::Rate));
}

void Pop_RateUs::OnCloseButton() {
  CloseSelf();
  EventCentre::Broadcast(GameEventType::OnChooseRateUsButton,
                         OnChooseRateUsButtonArgs(OnChooseRateUsButtonType::Close));
}

// ---- server time ----

void Pop_SyncServerTime::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* relink = ReLink.Get())
    relink->onClick.Add(Event<>::Listener(this, &Pop_SyncServerTime::SyncServerTime));
}

void Pop_SyncServerTime::Open() {
  PopWindowBase::Open();
  GetNode()->SetLocalScale(1.0f);
}

// Closes only on a tap that finds the time already synced. Otherwise it starts another attempt and
// stays open, so after a successful sync one more tap is needed.
void Pop_SyncServerTime::SyncServerTime() {
  if (TimeHelp::Instance().IsServerTimeSynced()) {
    CloseSelf();
    return;
  }
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter("连接服务器失败，请稍后重试");
  TimeHelp::Instance().SyncServerTime();
}

}  // namespace chalk
