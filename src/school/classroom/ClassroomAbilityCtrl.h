#pragma once
// The classroom items' controller. Its feature fills it in; until then it takes its place in the start-up order and does nothing.

#include "core/base/BaseCtrl.h"

namespace chalk {

class ClassroomAbilityCtrl : public BaseCtrl<ClassroomAbilityCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
};

}  // namespace chalk
