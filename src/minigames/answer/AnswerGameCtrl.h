#pragma once
// The answer quiz's controller. Its feature fills it in; until then it holds the least the level map asks:
// whether the quiz is open.

#include "core/base/BaseCtrl.h"

namespace chalk {

class AnswerGameCtrl : public BaseCtrl<AnswerGameCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  bool _GameUnlocked = false;
};

}  // namespace chalk
