#include "sdk/corelib/Log.h"

#include <spdlog/spdlog.h>

#include "sdk/tools/Tools.h"

namespace chalk {

bool Log::_ForceOpenLog = false;

void Log::w(const std::string& message) { spdlog::warn("{}", message); }
void Log::w(const std::string& tag, const std::string& message) { spdlog::warn("{}", Tagged(tag, message)); }
void Log::e(const std::string& message) { spdlog::error("{}", message); }
void Log::e(const std::string& tag, const std::string& message) { spdlog::error("{}", Tagged(tag, message)); }
void Log::report(const std::string& message) {
  if (L_SDK::Platform::IsDebug()) e(message);
}

}  // namespace chalk
