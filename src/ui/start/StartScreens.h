#pragma once
// The start screen (intro, stand-by, tap to go to the level map), the settings pop-up, the rating pop-up and
// the server-time retry.

#include "engine/animation/Animator.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {

class Window_Start : public WindowBase {
 public:
  Ref<Animator> _intro;
  Ref<Node> _standby;
  Ref<Text> clickToStart;
  Ref<UIButton> clickStartRange;
  Ref<Text> verTxt;
  Ref<UIButton> ageTip;  // the age-rating badge
  FIELDS_WITH_BASE(WindowBase, _intro, _standby, clickToStart, clickStartRange, verTxt, ageTip)

  bool isStandby = false;
  bool checkedLoadError = false;

  void Init(WindowName name) override;
  void Open() override;
  void ShowStandby();
  void OnClick();
  void StartGame();
  void Btn_AgeTip();

 private:
  Tween blink_;
};

class Pop_Setting : public PopWindowBase {
 public:
  Ref<UIButton> BtnRateUs, BtnBackMap, BtnMoreGame, BtnToggleAudio;
  Ref<Node> _backToMap;
  // Two buttons that show nothing: one counts a tap towards the log viewer, the other opens it after ten.
  Ref<UIButton> reporterTrigger, reporterOpen;
  FIELDS_WITH_BASE(PopWindowBase, BtnRateUs, BtnBackMap, BtnMoreGame, BtnToggleAudio, _backToMap,
                   reporterTrigger, reporterOpen)
  int _ClickTimes = 0;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnEnable() override;
  void OnDisable() override;
  void ToggleAudio();
  void TriggerReporter() { ++_ClickTimes; }
  void BackToMap();
  void RateUs();
  void MoreGame();
  void TryOpenReporter() { CheckReporter(); }
  void UpdateSoundIcon();

 private:
  void CheckReporter();
  static void SaveSettings();
};

class Pop_RateUs : public PopWindowBase {
 public:
  Ref<DisplayChildSwitchTool> _DiffPage;
  Ref<UIButton> _Complain, _ComplainSubmit, _Rate, _Close;
  FIELDS_WITH_BASE(PopWindowBase, _DiffPage, _Complain, _ComplainSubmit, _Rate, _Close)

  void Init(PopWindowName name) override;
  void Open() override;
  void OnComplain();
  void OnSubmit();
  void OnRate();
  void OnCloseButton();
};

class Pop_SyncServerTime : public PopWindowBase {
 public:
  Ref<UIButton> ReLink;
  FIELDS_WITH_BASE(PopWindowBase, ReLink)
  void Init(PopWindowName name) override;
  void Open() override;
  void SyncServerTime();
};

}  // namespace chalk
