/*
 * A toggle changes through Set, which asks its group for leave to turn off and has the group turn
 * the others off when it turns on. A toggle counts in a group only while registered, which
 * SetGroup does for enabled toggles and OnDisable undoes.
 */
#include "engine/canvas/widgets/Toggle.h"

#include <algorithm>

#include "engine/canvas/Graphic.h"
#include "engine/core/Node.h"

namespace chalk {

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

void Toggle::OnFieldsLoaded() {
  Selectable::OnFieldsLoaded();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  SetGroup(group.Get());
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (registered_) registered_->Unregister(this);
  registered_ = nullptr;
}

void Toggle::SetGroup(ToggleGroup* value) {
  // While the toggle is disabled only the reference is stored; OnEnable passes it in again to
  // register.
  group = value;
  if (registered_ == value) return;
  if (registered_) registered_->Unregister(this);
  registered_ = nullptr;
  if (value && IsActiveAndEnabled()) {
    // The toggle that was on first stays on: one joining on, next to it, turns off.
    Toggle* on_before = value->ActiveToggle();
    registered_ = value;
    value->Register(this);
    // The joining toggle turns off without raising onValueChanged.
    if (isOn && on_before && on_before != this) {
      isOn = false;
      ShowGraphic();
    }
  }
}

void Toggle::OnPointerClick(PointerEvent&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn) return;
  ToggleGroup* in = registered_;
  if (!on && in && in->IsActiveAndEnabled() && !in->allowSwitchOff && in->ActiveToggle() == this) return;
  // Set before the group is told, so listeners of the toggles being turned off already see this
  // one on. Its own event comes last.
  isOn = on;
  if (on && in) in->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* shown = graphic.Get()) shown->SetEnabled(isOn);
}

// --- ToggleGroup

void ToggleGroup::Register(Toggle* toggle) {
  for (const auto& ref : toggles_)
    if (ref.Get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  // References whose toggle is gone are dropped in the same pass.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& ref) { return !ref || ref.Get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> all;
  for (const auto& ref : toggles_)
    if (Toggle* toggle = ref.Get()) all.push_back(toggle);
  return all;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* toggle : Toggles())
    if (toggle->isOn) return toggle;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Toggles() returns a copy, so a listener that joins or leaves the group does not alter the list
  // being walked.
  for (Toggle* toggle : Toggles())
    if (toggle != on && toggle->isOn) {
      toggle->isOn = false;
      toggle->ShowGraphic();
      if (notify) toggle->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::EnsureValidState() {
  auto all = Toggles();
  // Runs before the clean-up below, so the toggle turned on here is the one kept.
  if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) all.front()->SetIsOn(true);
  if (Toggle* first = ActiveToggle()) NotifyToggleOn(first, true);
}

}  // namespace chalk
