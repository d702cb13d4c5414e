#pragma once
// Values by key from the optional remote-configuration service. No provider is carried by this build, so
// no fetch ever completes and every value reads as the empty text.

#include <string>

namespace chalk::Lumora {

class RemoteConfig {
 public:
  static inline bool isFetchComplete = false;
  static inline bool isFirebaseInitSuc = false;
  static std::string GetString(const std::string& /*key*/) { return {}; }
};

}  // namespace chalk::Lumora
