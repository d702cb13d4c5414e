#pragma once
// The save pop-ups. Pop_SaveError: a save document could not be written; once it opens the game writes no
// file for the rest of the run, and its one button quits. Pop_LoadError only informs (plain PopWindowBase).

#include "ui/screens/ScreenBases.h"

namespace chalk {

class Pop_SaveError : public PopWindowBase {
 public:
  Ref<UIButton> exitButton;
  FIELDS_WITH_BASE(PopWindowBase, exitButton)
  void Init(PopWindowName name) override;
  void Open() override;
  void _ExitGame();
};

}  // namespace chalk
