/*
 * Brings the loader up and loads the start-up bundles, and supplies the folders and server address
 * of the hot update. StartUp runs the steps in order across frames, then waits on the shared
 * IsAllBundleLoaded flag, which the completion callback of LoadAllBundles sets.
 */
#include "assets/BundleManager.h"

#include <filesystem>
#include <memory>

#include "assets/AssetConfig.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

namespace chalk {

void BundleManager::Init() { AssetConfig::ShowLog = true; }

std::vector<std::string> BundleManager::StartUpNames() {
  std::vector<std::string> names;
  // The cast relies on the enum's values running from 0 without gaps.
  for (int i = 0; i < EnumCount<ABNames>(); ++i) names.emplace_back(EnumName(static_cast<ABNames>(i)));
  // Beside them the SDK's font, which its pop-ups wait for.
  names.emplace_back("font");
  return names;
}

void BundleManager::LoadAllBundles(const std::function<void()>& done) {
  Asset::LoadABAsync(
      StartUpNames(),
      [done] {
        IsAllBundleLoaded = true;
        if (done) done();
      },
      nullptr);
}

StepRoutine BundleManager::StartUp() {
  // The loader's own start (as Asset::Init): the pack, a frame, the md5 map and the loader, a frame.
  Asset::Instance();
  // The pack comes before CreateLoader.
  if (AssetConfig::requestType == AssetRequestEnum::Builtin) {
    Asset::LoadGoogleAppBundlePack();
    co_await WaitFrames{1};
  }
  Asset::CreateLoader();
  co_await WaitFrames{1};
  Init();
  LoadAllBundles(nullptr);
  co_await WaitUntil{[] { return IsAllBundleLoaded; }};
}

std::string BundleCommon::PATH() { return AssetUtility::PersistentDataPath(); }
std::string BundleCommon::STREAMING() { return AssetUtility::StreamingAssetsPath(); }

void BundleCommon::CreateDirectory() {
  // Folders that already exist are no error, and other failures are ignored.
  std::error_code error;
  std::filesystem::create_directories(CATCH(), error);
  std::filesystem::create_directories(LOCAL(), error);
}

std::string BundleCommon::GetPlatformName() { return AssetUtility::GetPlatformName(); }

std::string BundleCommon::GetUpdateUrl() {
  // The override wins; a settings look-up that throws gives an empty address.
  if (!updateUrlOverride.empty()) return updateUrlOverride;
  try {
    return platform::Platform::GetSettings().GetText("hosts.bundles");
  } catch (...) {
    return {};
  }
}

}  // namespace chalk
