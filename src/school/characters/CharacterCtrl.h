#pragma once
// The exceptional students' controller. Its feature fills it in; until then it takes its place in the start-up order and does nothing.

#include "core/base/BaseCtrl.h"

namespace chalk {

class CharacterCtrl : public BaseCtrl<CharacterCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
};

}  // namespace chalk
