#pragma once
// What self-promotion asks of three neighbours (the compliance flow, remote configuration and the analytics
// facade), through their own headers once those features have landed; until then the compliance flow counts
// the player as verified with the real-name check in force, no remote configuration ever completes a fetch,
// and analytics events go nowhere.

#include <string>

#if __has_include("account/Authentication.h")
#include "account/Authentication_Flow.h"
#define CHALK_SELFAD_COMPLIANCE 1
#endif
#if __has_include("devtools/remote/RemoteConfig.h")
#include "devtools/remote/RemoteConfig.h"
#define CHALK_SELFAD_REMOTE_CONFIG 1
#endif
#if __has_include("analytics/ConversionTrackers.h")
#include "analytics/AnalyticsGA.h"
#define CHALK_SELFAD_ANALYTICS 1
#endif

namespace chalk::selfad {

inline bool PlayerVerified() {
#ifdef CHALK_SELFAD_COMPLIANCE
  return Authentication_Flow::isAuth();
#else
  return true;
#endif
}

inline bool RealNameCheckOff() {
#ifdef CHALK_SELFAD_COMPLIANCE
  return Authentication_Flow::IsEn();
#else
  return false;
#endif
}

inline bool RemoteConfigFetched() {
#ifdef CHALK_SELFAD_REMOTE_CONFIG
  return Lumora::RemoteConfig::isFetchComplete;
#else
  return false;
#endif
}

inline std::string RemoteConfigText([[maybe_unused]] const std::string& key) {
#ifdef CHALK_SELFAD_REMOTE_CONFIG
  return Lumora::RemoteConfig::GetString(key);
#else
  return {};
#endif
}

inline void AnalyticsEvent([[maybe_unused]] const std::string& eventId,
                           [[maybe_unused]] const std::string& key,
                           [[maybe_unused]] const std::string& value) {
#ifdef CHALK_SELFAD_ANALYTICS
  AnalyticsGA::OnEvent(eventId, key, value);
#endif
}

}  // namespace chalk::selfad
