/*
 * Declares components that keep a small copy of some progress and draw it through Ref fields,
 * which may be empty. Behaviour is adjusted by assigning std::function fields: a setter replaces
 * the default drawing, a condition decides when a bar is done, a callback reports it. The
 * components own these functions, so whatever they capture must stay valid for as long as the bar
 * may call them.
 */
#pragma once
// Progress displays placed on screen templates: a plain bar with "cur/max", a timer bar that can run faster
// than real time, a bar synchronised from value getters that grows in between, a bar of whole seconds
// synchronised once per second; and the rolling number.

#include <functional>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace chalk {

class UIProgressBar : public Component {
 public:
  Ref<Text> _Text;
  Ref<Image> _FillImage;
  FIELDS(_Text, _FillImage)
  float _Cur = 0, _Max = 0;
  // Replaces the whole label text when set; receives the clamped cur and max.
  std::function<std::string(float, float)> _SetText;
  void SetProgress(float cur, float max);
};

class ProgressBarAccel : public Component {
 public:
  Ref<Text> _CDText;
  Ref<Image> _CDFill;
  FIELDS(_CDText, _CDFill)
  using TextHandle = std::function<void(Text*, float)>;
  using ImageHandle = std::function<void(Image*, float)>;
  TextHandle _SetTextHandle;
  ImageHandle _SetImageHandle;
  std::function<void()> _OnComplete;
  bool _IsStart = false;
  // _CDTimer counts in units of _MaxTime and gains _TimeScale per real second.
  float _CDTimer = 0, _TimeScale = 1, _MaxTime = 0;
  // Rounded timer value that Step last drew.
  int _CDTimer_Int = 0;

  void ProgressStart(float currentTime, float maxTime, float scaledMaxTime, TextHandle text = nullptr,
                     ImageHandle image = nullptr);
  // Freezes the clock where it is, without calling _OnComplete.
  void ProgressStop() { _IsStart = false; }
  float GetPercent() const;
  // Runs the callback by hand; the clock and _IsStart stay as they are.
  void OnFinishProgress() {
    if (_OnComplete) _OnComplete();
  }
  void Update() override;
  // One frame of `unscaledDelta` real seconds (Update uses the scene's).
  void Step(float unscaledDelta);

 private:
  void Draw();
};

CHALK_ENUM(ProgressBarState, Null = 0, Working, Complete);

class ProgressBarBetter : public Component {
 public:
  Ref<Image> _BarFill;
  Ref<Text> _BarText;
  bool _IsLeftToRight = true;
  FIELDS(_BarFill, _BarText, _IsLeftToRight)
  std::function<float()> _Getter_CurValue, _Getter_MaxValue;
  std::function<bool()> _CompleteCondition;
  std::function<void()> _OnComplete;
  std::function<void(Text*, float)> _Setter_Text;
  std::function<void(Image*, float)> _Setter_Fill;
  ProgressBarState _State = ProgressBarState::Null;
  // Overwritten from the getters by Sync; Update moves _BarTimer in between.
  float _BarMax = 0, _BarTimer = 0;
  static constexpr float SyncDelayTime = 3;
  float _GrowthTimeScale = 1;

  virtual void InitGetter(std::function<float()> cur, std::function<float()> max);
  virtual void InitCompleteHandle(std::function<bool()> condition, std::function<void()> onComplete);
  virtual void InitSetter(std::function<void(Text*, float)> text, std::function<void(Image*, float)> fill);
  virtual void Sync();
  // Sync drops the state to Null while this is false, which also stops Update.
  virtual bool IsReady() const { return _Getter_CurValue && _Getter_MaxValue; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Reset();
  void Redraw();
  // Unlike GetTimerPercent this is not clamped: timer 12 of 10 reverted gives -2.
  float GetTimer(bool revert) const { return revert ? _BarMax - _BarTimer : _BarTimer; }
  float GetTimerPercent(bool revert) const;
  std::string TimerName() const;
};

class ProgressBarSmooth : public Component {
 public:
  Ref<Image> _BarFill;
  Ref<Text> _BarText;
  FIELDS(_BarFill, _BarText)
  std::function<int()> _BarMax_Getter, _BarCurrent_Getter;
  std::function<void(Text*, float)> _BarTextSetter;
  std::function<void(Image*, float)> _BarFillSetter;
  std::function<bool()> _BarCompleteCondition;
  // Called at each sync that finds the bar done, so it must tolerate repeats.
  std::function<void()> _BarNoFillSetter;
  bool _Inited = false;
  float _Timer = 0;
  // The last reading is kept as the starting point of the next slide.
  int _SyncTime_BarMax = 0, _SyncTime_BarCurrent = 0, _SyncTime_BarCurrent_Last = 0;
  Tween _BarMove_Tween;

  void Play(std::function<int()> cur, std::function<int()> max);
  void ForceSync();
  void OnEnable() override;
  void OnDisable() override;
  void PerSecond();
  void TweenMove(float offset, const std::function<void()>& onComplete);
  // Judges the value passed in, not the drawn one; 15 of 60 reverted gives 0.75.
  float GetPercent(float value, bool revert) const;
  float RevertTimeByMax(float value) const;
  // Value given to the latest DrawAt; the full fill of a finished bar does not show in it.
  float Drawn() const { return drawn_; }

 private:
  bool Completed();
  void DrawAt(float value);
  float drawn_ = 0;
};

class UIEffectsUtility {
 public:
  static Tween ScrollNumber(Text* text, const std::string& from, const std::string& to);
};

}  // namespace chalk
