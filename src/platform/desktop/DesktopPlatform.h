// Installs the desktop services into the Platform registry for a parsed command line: the data folder's lock
// first, so a second copy stops before it reads anything, then the settings, preferences and the rest.
#pragma once

#include <optional>
#include <string>

namespace chalk::platform {

struct Options;

// One line on failure (another copy running, a bad settings file); the caller prints it and exits 2.
std::optional<std::string> InstallDesktopPlatform(const Options& options);

}  // namespace chalk::platform
