#pragma once
// Where the save layer tells the game that a save failed its check: the game's start-up connects this to the
// game event bus (SaveError with SaveErrorArgs), which opens the save-error pop-up.

#include <functional>

namespace chalk {

class SaveEvents {
 public:
  static std::function<void()> onSaveError;
  static void RaiseSaveError() {
    if (onSaveError) onSaveError();
  }
};

}  // namespace chalk
