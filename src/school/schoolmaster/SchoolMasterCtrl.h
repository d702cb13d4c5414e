#pragma once
// The school master's controller. Its feature fills it in; until then it takes its place in the start-up order and does nothing.

#include "core/base/BaseCtrl.h"

namespace chalk {

class SchoolMasterCtrl : public BaseCtrl<SchoolMasterCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
};

}  // namespace chalk
