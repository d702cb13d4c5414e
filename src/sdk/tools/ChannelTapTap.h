#pragma once
// The TapTap store app: whether it is installed, and opening the game's page in it. The game's id in that
// store
// ("channels.taptap.appID") and the deep link's host ("channels.taptap.host") are settings.
#include <string>

#include "core/base/Singleton.h"

namespace chalk {

class ChannelTapTap : public Singleton<ChannelTapTap> {
 public:
  std::string appID;

  // The game's start-up calls it; there is nothing to prepare.
  void Init();
  // Asks the package manager for the store app; any failure means no.
  bool IsTapTapInstalled();
  // The store app's page of the game, when the app is there.
  bool Open();
  // The deep link Open follows.
  std::string DeepLink();
};

}  // namespace chalk
