#pragma once
// The red-dot notices' manager. Its feature fills it in.

#include "core/base/Singleton.h"

namespace chalk {

class RedPointManager : public Singleton<RedPointManager> {
 public:
  void Init() {}
};

}  // namespace chalk
