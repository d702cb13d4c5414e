/*
 * Drives labels and fill images from numbers that callers push in or that getters supply. The
 * plain bar draws what it is handed, and the accelerated one advances its own clock in Step. The
 * two synchronised bars copy getter values into their fields and draw from those copies in
 * between: one re-reads on a named repeating timer while Update moves the value, the other
 * re-reads on the per-second event and glides there with a tween. InitGetter or Play has to supply
 * the getters before a sync can read anything.
 */
#include "ui/progress/ProgressBars.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/events/EventCentre.h"
#include "core/timers/TimerManager.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "ui/widgets/Tweens.h"

namespace chalk {

REGISTER_COMPONENT(UIProgressBar);
REGISTER_COMPONENT(ProgressBarAccel);
REGISTER_COMPONENT(ProgressBarBetter);
REGISTER_COMPONENT(ProgressBarSmooth);

namespace {
std::string FloatText(float value) { return fmt::format("{}", value); }
}  // namespace

void UIProgressBar::SetProgress(float cur, float max) {
  // The upper bound is raised to at least 0 because std::clamp needs low not above high; a
  // negative max gives cur 0 and an empty fill.
  cur = std::clamp(cur, 0.f, std::max(max, 0.f));
  _Cur = cur;
  _Max = max;
  // Without _SetText the casts drop fractions: 2.9 of 5 reads "2/5" while the fill gets 0.58.
  if (Text* text = _Text.Get())
    text->SetText(_SetText ? _SetText(cur, max)
                           : FormatWith("{0}/{1}", std::to_string(static_cast<int>(cur)),
                                        std::to_string(static_cast<int>(max))));
  if (Image* fill = _FillImage.Get()) fill->SetFillAmount(max > 0 ? cur / max : 0);
}

// ---- accelerated timer ----

void ProgressBarAccel::ProgressStart(float currentTime, float maxTime, float scaledMaxTime, TextHandle text,
                                     ImageHandle image) {
  _IsStart = true;
  // The clock counts in units of maxTime but lasts scaledMaxTime real seconds, so scaledMaxTime
  // must not be 0. With 60 and 20 the scale is 3: a currentTime of 5 starts the clock at 15, and
  // the other 45 pass in 15 real seconds.
  _TimeScale = maxTime / scaledMaxTime;
  _CDTimer = _TimeScale * currentTime;
  _MaxTime = maxTime;
  _SetTextHandle = text ? std::move(text) : [](Text* label, float timer) {
    if (label) label->SetText(ExtendMethod::ToMinSecond(static_cast<int64_t>(std::nearbyint(timer))));
  };
  _SetImageHandle = image ? std::move(image) : [this](Image* fill, float timer) {
    if (fill) fill->SetFillAmount(std::clamp(_MaxTime > 0 ? timer / _MaxTime : 0.f, 0.f, 1.f));
  };
  Draw();
}

void ProgressBarAccel::Draw() {
  if (_SetTextHandle) _SetTextHandle(_CDText.Get(), _CDTimer);
  if (_SetImageHandle) _SetImageHandle(_CDFill.Get(), _CDTimer);
}

float ProgressBarAccel::GetPercent() const {
  return std::clamp(_MaxTime > 0 ? _CDTimer / _MaxTime : 0.f, 0.f, 1.f);
}

void ProgressBarAccel::Update() {
  Scene* scene = Scene::Current();
  Step(scene ? scene->GetTime().unscaled_delta : 0);
}

void ProgressBarAccel::Step(float unscaledDelta) {
  if (!_IsStart) return;
  _CDTimer += unscaledDelta * _TimeScale;
  int rounded = static_cast<int>(std::nearbyint(_CDTimer));
  // Redrawing waits for a new rounded value, so the default fill moves in whole steps along with
  // the text.
  if (rounded != _CDTimer_Int) {
    _CDTimer_Int = rounded;
    Draw();
  }
  if (_CDTimer >= _MaxTime) {
    // Timer and flag are reset before the callback so that it can call ProgressStart for another
    // run. Nothing is redrawn here: the last picture stays up while GetPercent already returns 0.
    _CDTimer = 0;
    _IsStart = false;
    if (_OnComplete) _OnComplete();
  }
}

// ---- synchronised bar ----

std::string ProgressBarBetter::TimerName() const {
  return FormatWith("KEY_PROGRESSBAR_LOOPCHECK_{0}", std::to_string(GetNode()->Id()));
}

void ProgressBarBetter::InitGetter(std::function<float()> cur, std::function<float()> max) {
  _Getter_CurValue = std::move(cur);
  _Getter_MaxValue = std::move(max);
  // Clearing the state makes this a fresh start: if the condition already holds, Sync sees a
  // change into Complete and calls _OnComplete again.
  _BarTimer = 0;
  _State = ProgressBarState::Null;
  _BarMax = 0;
  Redraw();
  Sync();
}

void ProgressBarBetter::InitCompleteHandle(std::function<bool()> condition,
                                           std::function<void()> onComplete) {
  _CompleteCondition = condition ? std::move(condition) : [] { return false; };
  _OnComplete = std::move(onComplete);
}

void ProgressBarBetter::InitSetter(std::function<void(Text*, float)> text,
                                   std::function<void(Image*, float)> fill) {
  _Setter_Text = std::move(text);
  _Setter_Fill = std::move(fill);
}

void ProgressBarBetter::Sync() {
  if (!IsReady()) {
    _State = ProgressBarState::Null;
    return;
  }
  _BarMax = _Getter_MaxValue();
  _BarTimer = _Getter_CurValue();
  if (!_CompleteCondition || !_CompleteCondition()) {
    _State = ProgressBarState::Working;
  } else if (_State != ProgressBarState::Complete) {
    // Set before the callback and tested above, so _OnComplete runs once on entering Complete, not
    // at each sync. If the condition stops holding, the bar returns to Working and can complete
    // again.
    _State = ProgressBarState::Complete;
    if (_OnComplete) _OnComplete();
  }
}

void ProgressBarBetter::OnEnable() {
  Ref<ProgressBarBetter> self = this;
  TimerManager::Instance().AddTimerRepeat(TimerName(), SyncDelayTime, [self] {
    if (ProgressBarBetter* bar = self.Get()) bar->Sync();
  });
}

void ProgressBarBetter::OnDisable() {
  if (TimerManager* timers = TimerManager::Existing()) timers->BreakTimer(TimerName());
}

void ProgressBarBetter::Update() {
  if (_State != ProgressBarState::Working) return;
  float delta = Scene::Current()->GetTime().delta * _GrowthTimeScale;
  // Not clamped between syncs; the next Sync replaces it with the getter's value.
  _BarTimer += _IsLeftToRight ? delta : -delta;
  Redraw();
}

void ProgressBarBetter::Reset() {
  _BarTimer = 0;
  _State = ProgressBarState::Null;
  _BarMax = 0;
  Redraw();
}

void ProgressBarBetter::Redraw() {
  if (_Setter_Text)
    _Setter_Text(_BarText.Get(), _BarTimer);
  else if (Text* text = _BarText.Get())
    text->SetText(FloatText(_BarTimer));
  if (_Setter_Fill)
    _Setter_Fill(_BarFill.Get(), _BarTimer);
  else if (Image* fill = _BarFill.Get())
    fill->SetFillAmount(std::clamp(_BarMax > 0 ? _BarTimer / _BarMax : 0.f, 0.f, 1.f));
}

float ProgressBarBetter::GetTimerPercent(bool revert) const {
  // A max of 0 or less counts as 0, thus 1 when reverted. Timer 4 of 10 gives 0.4, or 0.6
  // reverted.
  float percent = std::clamp(_BarMax > 0 ? _BarTimer / _BarMax : 0.f, 0.f, 1.f);
  return revert ? 1 - percent : percent;
}

// ---- bar of whole seconds ----

void ProgressBarSmooth::Play(std::function<int()> cur, std::function<int()> max) {
  _BarCurrent_Getter = std::move(cur);
  _BarMax_Getter = std::move(max);
  _Inited = true;
  ForceSync();
}

void ProgressBarSmooth::ForceSync() {
  // OnEnable can come before Play, and then there is nothing to read yet.
  if (!_Inited || !_BarMax_Getter || !_BarCurrent_Getter) return;
  _SyncTime_BarMax = _BarMax_Getter();
  _SyncTime_BarCurrent = _BarCurrent_Getter();
  _SyncTime_BarCurrent_Last = _SyncTime_BarCurrent;
  DrawAt(static_cast<float>(_SyncTime_BarCurrent));
  // Comes after DrawAt because it overwrites the fill with a full one; the text keeps the value
  // just drawn unless _BarNoFillSetter changes it.
  Completed();
}

void ProgressBarSmooth::OnEnable() {
  ForceSync();
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &ProgressBarSmooth::PerSecond));
}

void ProgressBarSmooth::OnDisable() {
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs,
                              CallBack<>(this, &ProgressBarSmooth::PerSecond));
}

bool ProgressBarSmooth::Completed() {
  bool done = _BarCompleteCondition ? _BarCompleteCondition()
                                    : (_SyncTime_BarCurrent <= 0 || _SyncTime_BarCurrent >= _SyncTime_BarMax);
  if (!done) return false;
  if (Image* fill = _BarFill.Get()) fill->SetFillAmount(1);
  // With these values the next PerSecond slide after a finished bar starts from 0: a reading of 5
  // tweens from 0 to 5.
  _SyncTime_BarCurrent = 1;
  _SyncTime_BarCurrent_Last = 0;
  if (_BarNoFillSetter) _BarNoFillSetter();
  return true;
}

void ProgressBarSmooth::PerSecond() {
  if (!_Inited || !_BarMax_Getter || !_BarCurrent_Getter) return;
  _SyncTime_BarMax = _BarMax_Getter();
  _SyncTime_BarCurrent = _BarCurrent_Getter();
  spdlog::info("Try sync {}/{}", _SyncTime_BarCurrent, _SyncTime_BarMax);
  if (Completed()) return;
  _BarMove_Tween.Kill();
  Ref<ProgressBarSmooth> self = this;
  // Slides from the previous reading to this one over one second, so it arrives about when the
  // next is due. With max 60, going from 15 to 14 moves the default fill from 0.75 to about 0.77.
  int from = _SyncTime_BarCurrent_Last, to = _SyncTime_BarCurrent;
  // Shared by both delegates, which outlive this call; the setter writes each step back so that
  // the getter reports the current position.
  auto value = std::make_shared<float>(static_cast<float>(from));
  static const char tag = 0;
  _BarMove_Tween.Kill();
  _BarMove_Tween = tweens::To(Delegate<float()>::Owned(this, &tag, [value] { return *value; }),
                              Delegate<void(float)>::Owned(this, &tag,
                                                           [self, value](float now) {
                                                             *value = now;
                                                             if (ProgressBarSmooth* bar = self.Get())
                                                               bar->DrawAt(now);
                                                           }),
                              static_cast<float>(to), 1)
                       .SetEase(Ease::Linear)
                       .SetTarget(this);
  _SyncTime_BarCurrent_Last = _SyncTime_BarCurrent;
}

void ProgressBarSmooth::DrawAt(float v) {
  drawn_ = v;
  if (_BarTextSetter)
    _BarTextSetter(_BarText.Get(), v);
  else if (Text* text = _BarText.Get())
    text->SetText(ExtendMethod::Second2String_Ch2(static_cast<int64_t>(std::ceil(v))));
  // The value is drawn as time left, so the default fill is its complement: 15 left of 60 fills
  // 0.75.
  if (_BarFillSetter)
    _BarFillSetter(_BarFill.Get(), v);
  else if (Image* fill = _BarFill.Get())
    fill->SetFillAmount(1 - std::clamp(_SyncTime_BarMax > 0 ? v / _SyncTime_BarMax : 0.f, 0.f, 1.f));
}

void ProgressBarSmooth::TweenMove(float offset, const std::function<void()>& onComplete) {
  _BarMove_Tween.Kill();
  Ref<ProgressBarSmooth> self = this;
  // Starts from the last synced value and leaves it unchanged: with 20 synced and an offset of -5
  // the drawing slides to 15, while the stored reading stays 20.
  auto value = std::make_shared<float>(static_cast<float>(_SyncTime_BarCurrent));
  static const char tag = 0;
  _BarMove_Tween = tweens::To(Delegate<float()>::Owned(this, &tag, [value] { return *value; }),
                              Delegate<void(float)>::Owned(this, &tag,
                                                           [self, value](float now) {
                                                             *value = now;
                                                             if (ProgressBarSmooth* bar = self.Get())
                                                               bar->DrawAt(now);
                                                           }),
                              static_cast<float>(_SyncTime_BarCurrent) + offset, 1)
                       .SetEase(Ease::Linear)
                       .SetTarget(this)
                       .OnComplete([onComplete] {
                         if (onComplete) onComplete();
                       });
}

float ProgressBarSmooth::GetPercent(float value, bool revert) const {
  float percent = std::clamp(_SyncTime_BarMax > 0 ? value / _SyncTime_BarMax : 0.f, 0.f, 1.f);
  return revert ? 1 - percent : percent;
}

float ProgressBarSmooth::RevertTimeByMax(float value) const {
  // With max 60, 15 becomes 45 and anything past 60 gives 0. std::clamp needs max not to be
  // negative.
  return std::clamp(_SyncTime_BarMax - value, 0.f, static_cast<float>(_SyncTime_BarMax));
}

Tween UIEffectsUtility::ScrollNumber(Text* text, const std::string& from, const std::string& to) {
  if (!text) return Tween();
  int start = NodeExtensions::ToInt(from, 0), end = NodeExtensions::ToInt(to, 0);
  // Checked at each step, since the label may be destroyed while the number rolls.
  Ref<Text> label = text;
  return ui_tweens::IntTo(text, start, end, 1, [label](int value) {
    if (Text* t = label.Get()) t->SetText(std::to_string(value));
  });
}

}  // namespace chalk
