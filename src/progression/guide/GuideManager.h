#pragma once
// The guides' manager. Its feature fills it in.

#include "core/base/MonoSingleton.h"

namespace chalk {

class GuideManager : public MonoSingleton<GuideManager> {
 public:
  void Init() {}
};

}  // namespace chalk
