#pragma once
// The game's side of the bundle loader: the bundles loaded at start-up, the bundles game code asks for
// assets, and the folders of the hot update. An asset is looked up in the named bundle first and then in
// every loaded bundle, so game code may ask for the icons of any start-up bundle under "textures".

#include <functional>
#include <string>
#include <vector>

#include "assets/Asset.h"
#include "core/routines/StepRoutine.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(ABNames, characterheadicon = 0, drinkitems, excavateitems, gamedatas, missionicon, others, prefabs,
           recallheadicon, riddlecover, riddleimage, sounds, teacherheadicon, teacheritem, textures);
CHALK_ENUM(BundleNames, gamedatas = 0, textures, sounds, others, prefabs);

class BundleManager {
 public:
  // Set once every start-up bundle has reported (a failed one counts as reported).
  static inline bool IsAllBundleLoaded = false;

  // Turns on the loader's informational logs.
  static void Init();
  // The start-up load: every ABNames member in member order; `done` runs once all have reported.
  static void LoadAllBundles(const std::function<void()>& done);
  // The whole start-up wait: the loader's start, Init and the load of every start-up bundle.
  static StepRoutine StartUp();

  template <class T>
  static const T* LoadAsset(BundleNames assetBundleName, const std::string& AssetName) {
    return Asset::LoadAsset<T>(EnumName(assetBundleName), AssetName);
  }
  template <class T>
  static const T* LoadAsset(const std::string& assetBundleName, const std::string& AssetName) {
    return Asset::LoadAsset<T>(assetBundleName, AssetName);
  }
  template <class T>
  static void LoadAssetAsync(BundleNames assetBundleName, const std::string& AssetName,
                             std::function<void(const T*)> callbanc) {
    Asset::LoadAssetAsync<T>(EnumName(assetBundleName), AssetName, std::move(callbanc));
  }
  static StepRoutine LoadBundleAsync(const std::string& assetBundleName) {
    return Asset::LoadAb(assetBundleName, false);
  }
  static std::vector<std::string> StartUpNames();
};

class BundleCommon {
 public:
  static std::string PATH();
  static std::string CATCH() { return PATH() + "/Catch"; }
  static std::string LOCAL() { return PATH() + "/Data"; }
  static std::string STREAMING();
  static inline const std::string ConfigName = "manifest.cfg";
  static void CreateDirectory();
  static std::string GetPlatformName();
  // The hot-update server's base URL: the setting "hosts.bundles" (empty: no server).
  static std::string GetUpdateUrl();
  static inline std::string updateUrlOverride;  // tests and tools
};

// Legacy load operations, usable as polled waits; nothing in the game starts them.
class LoadOperationBase {
 public:
  virtual ~LoadOperationBase() = default;
  float Current() { return GetPrograss(); }
  void Reset() {}
  virtual bool IsDown() = 0;
  virtual float GetPrograss() = 0;
};

class LoadAssetOperationBase : public LoadOperationBase {
 public:
  template <class T>
  const T* GetAsset() {
    return static_cast<const T*>(RawAsset());
  }

 protected:
  virtual const void* RawAsset() = 0;
};

// One asset arriving through the loader; its callback gets the asset once the load is done.
template <class T>
class LoadAssetOperation : public LoadAssetOperationBase {
 public:
  using LoadFinishCallBack = std::function<void(const T*)>;
  LoadAssetOperation(const std::string& bundle, const std::string& asset, LoadFinishCallBack callBack = {})
      : m_CallBack(std::move(callBack)), m_Request(std::make_shared<State>()) {
    auto state = m_Request;
    Asset::LoadAssetAsync<T>(bundle, asset, [state](const T* found) {
      state->asset = found;
      state->done = true;
    });
  }
  bool IsDown() override {
    if (!m_Request->done) return false;
    if (m_CallBack) {
      auto call = std::move(m_CallBack);
      m_CallBack = nullptr;
      call(m_Request->asset);
    }
    return true;
  }
  float GetPrograss() override { return m_Request->done ? 1.f : 0.f; }

 protected:
  const void* RawAsset() override { return m_Request->asset; }

 private:
  struct State {
    bool done = false;
    const T* asset = nullptr;
  };
  LoadFinishCallBack m_CallBack;
  std::shared_ptr<State> m_Request;  // the asynchronous load of the asset
};

class LoadedBundle {
 public:
  explicit LoadedBundle(Bundle* bundle) : m_Bundle(bundle) {}
  Bundle* m_Bundle;
};

}  // namespace chalk
