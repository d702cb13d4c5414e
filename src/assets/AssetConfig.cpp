/*
 * Turns the md5 list into a map from bundle names to file names, and works out the folders that
 * bundle paths are built from. Parse fills the map and GetAbPath reads it through GetAbConfig,
 * which adds names it does not know.
 */
#include "assets/AssetConfig.h"

#include <chrono>

#include "app/GameApp.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace chalk {

void AssetConfig::Parse() {
  ABNameMap.clear();
  if (requestType == AssetRequestEnum::Builtin) return;
  if (abmd5Text.empty()) return;
  size_t start = 0;
  while (start <= abmd5Text.size()) {
    size_t comma = abmd5Text.find(',', start);
    std::string item = abmd5Text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Without another comma, start moves past the end and the loop stops; a trailing comma gives
    // one empty item, which is skipped.
    start = comma == std::string::npos ? abmd5Text.size() + 1 : comma + 1;
    if (item.empty()) continue;
    // The last underscore splits the item, so names may contain underscores: "ui_main_0a1b" gives
    // "ui_main" and "0a1b". A repeated name keeps its last entry.
    size_t underscore = item.rfind('_');
    if (underscore == std::string::npos) continue;
    ABConfig config;
    config.ABName = item.substr(0, underscore);
    config.Md5 = item.substr(underscore + 1, 32);
    config.RealName = item;
    ABNameMap[config.ABName] = config;
  }
}

// The reference points into the map and stays good until Parse clears it.
ABConfig& AssetConfig::GetAbConfig(const std::string& name) {
  auto found = ABNameMap.find(name);
  if (found == ABNameMap.end()) found = ABNameMap.emplace(name, ABConfig{name, "", name}).first;
  return found->second;
}

std::string AssetUtility::GetPlatformName() {
  try {
    return platform::Platform::GetDevice().PlatformName();
  } catch (...) {
    return "Android";
  }
}

std::string AssetUtility::StreamingAssetsPath() {
  return streamingOverride.empty() ? BundleFolder() : streamingOverride;
}

std::string AssetUtility::PersistentDataPath() {
  if (!persistentOverride.empty()) return persistentOverride;
  try {
    return platform::Platform::GetFileSystem().DataDir().string();
  } catch (...) {
    return ".";
  }
}

std::string AssetUtility::GetAbPath(const std::string& fileName) {
  // The bundle folder holds the platform's bundles directly, as NAME.zip.
  std::string path = StreamingAssetsPath();
  if (!fileName.empty()) path += "/" + AssetConfig::GetAbConfig(fileName).RealName;
  return path;
}

double AssetUtility::NowTime() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace chalk
