#pragma once
// The rewarded-ad manager of the game. Its feature fills it in; until then no ad ever plays.

#include "core/base/Singleton.h"

namespace chalk {

class AdPlayManager : public Singleton<AdPlayManager> {
 public:
  void Init() {}
  bool IsPlayingAD = false;
};

}  // namespace chalk
