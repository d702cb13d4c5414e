#pragma once
// The stamina counter of the riddle screens' top bars: the heart points on a pill, kept up to date. The
// stamina's recovery over time belongs to the stamina feature, which runs while such a panel is shown.

#include "ui/hud/DataPannel.h"

namespace chalk {

class HpPanel : public DataPannel<HpPanel> {
 public:
  Ref<Text> _HpNumber;
  FIELDS(_HpNumber)
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();
};

}  // namespace chalk
