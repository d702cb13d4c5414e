#pragma once
// A switch that is on or off, showing its check graphic while on, and a group in which at most one toggle
// is on (exactly one unless the group allows switching all off).

#include <vector>

#include "engine/canvas/widgets/Selectable.h"
#include "engine/core/Node.h"

namespace chalk {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = true;
  Ref<Graphic> graphic;  // shown while on
  Ref<ToggleGroup> group;
  FIELDS_WITH_BASE(Selectable, isOn, graphic, group)

  Event<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  // Sets the state and tells the listeners when it changed. In a group that must keep one toggle on, turning
  // the one that is on off is refused.
  void SetIsOn(bool on) { Set(on, true); }
  void SetGroup(ToggleGroup* value);

  void OnPointerClick(PointerEvent& event) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFieldsLoaded() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  ToggleGroup* registered_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  FIELDS(allowSwitchOff)

  bool AnyTogglesOn() const;
  // The first toggle that is on, or null.
  Toggle* ActiveToggle() const;
  std::vector<Toggle*> Toggles() const;
  // One toggle on when switching off is not allowed (the first), and never more than one.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace chalk
