#pragma once
// The bundle loader's facade: every bundle name is lower-cased before it reaches the loader, and every call
// does nothing (or answers false or none) while no loader exists. Start-up runs Init, then asks for its
// bundles with LoadABAsync and waits for the list's completion.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "assets/AssetMobile.h"
#include "core/routines/StepRoutine.h"
#include "engine/core/Component.h"

namespace chalk {

class Image;

// A wait for a list of bundles: counts completions and calls back once when every name has reported.
class MultipleAbLoad {
 public:
  std::vector<std::string> abNames;
  std::function<void()> onComplete;
  std::function<void()> onFiald;
  bool isShowLoad = false;
  int loadCout = 0;
  void Load();
};

class Asset : public Component {
 public:
  // Hooks for a loading indicator (empty in this program).
  static inline std::function<void(bool)> OnShowResLoad;
  static inline std::function<void(bool)> OnHideResLoad;
  static inline std::unique_ptr<IAssetInterface> current;
  // Whether the app ships as an app bundle whose bundles come from an install-time asset pack.
  static inline bool isAppBundle = false;
  static bool IsAppBundle() { return isAppBundle; }

  // The facade's node, made on first use and kept for the run.
  static Asset& Instance();
  static AssetMobile* Loader();

  // Start-up: the asset pack (app bundles only), the md5 map, the loader. The caller waits for it.
  static StepRoutine Init();
  // The same without waiting frames (tools and tests).
  static void InitNow();
  // The steps of Init: the asset pack (app bundles only), then the md5 map and the loader.
  static void LoadGoogleAppBundlePack();
  static void CreateLoader();
  // Runs the package's requests to their end now (start-up of the desktop build, where opening is quick).
  static void CompleteBuiltinNow();

  using Callback = std::function<void()>;
  static void LoadABAsync(std::vector<std::string> abNames, Callback callback, Callback onFiald);
  static void LoadABAsync(std::vector<std::string> abNames, bool isShowLoad, Callback callback,
                          Callback onFiald);
  static void LoadABAsync(const std::string& sAbName, Callback callback, Callback onFiald);
  static void LoadABAsync(const std::string& sAbName, bool isShowLoad, Callback callback, Callback onFiald);
  static StepRoutine LoadAb(std::string abName, bool isShowLoad);
  static StepRoutine LoadAb(std::vector<std::string>& abNames, bool isShowLoad);

  template <class T>
  static const T* LoadAsset(const std::string& abName, const std::string& assetName);
  template <class T>
  static void LoadAssetAsync(const std::string& abName, const std::string& assetName,
                             std::function<void(const T*)> callbanc) {
    LoadAssetAsync<T>(abName, assetName, false, std::move(callbanc));
  }
  template <class T>
  static void LoadAssetAsync(const std::string& abName, const std::string& assetName, bool isShowLoad,
                             std::function<void(const T*)> callbanc);
  // Sets the image's sprite once the sprite has arrived.
  static void LoadAssetAsync(const std::string& abName, const std::string& assetName, Image* img);

  static bool HasAb(const std::string& abName);
  static bool IsLoading(const std::string& sAbName);
  static bool IsAnyLoading();
  static Bundle* GetBundle(const std::string& abName);
  static std::vector<std::string> GetLoadedABNames();
  static void RegisterAB(const std::string& abName, Bundle* bundle);
  static void Unload(const std::string& abName, bool unloadAllLoadedObjects);
  static void DeleteCacheAB(const std::string& abName, bool UnloadAb);
  static void EditorReLoadShader(Bundle*) {}

  static std::string Lower(std::string name);
  // Runs `step` each frame until it answers true (the asynchronous asset loads wait this way).
  static void Poll(std::function<bool()> step);

  void Update() override;

 private:
  template <class T>
  friend class AssetAsync;
  static const Sprite* FallbackSprite(const std::string& file, const std::string& bundle);
  static void SetImageSprite(const Ref<Image>& image, const Sprite* sprite);
  static void LogTypedFailure(const char* type, const std::string& asset, const std::string& bundle);
  std::vector<std::function<bool()>> polls_;
};

const char* AssetTypeName(const TextAsset*);
const char* AssetTypeName(const AudioClip*);
const char* AssetTypeName(const Sprite*);
const char* AssetTypeName(const Prefab*);

template <class T>
const T* Asset::LoadAsset(const std::string& abName, const std::string& assetName) {
  AssetMobile* loader = Loader();
  if (!loader) return nullptr;
  std::string bundle = Lower(abName);
  const T* found = loader->LoadAsset<T>(bundle, assetName);
  if (!found) LogTypedFailure(AssetTypeName(static_cast<const T*>(nullptr)), assetName, bundle);
  return found;
}

// One asynchronous asset load. It keeps itself alive until it has delivered: the asset (none possible), or
// for a sprite the transparent stand-in when the sprite or its bundle is missing.
template <class T>
class AssetAsync : public std::enable_shared_from_this<AssetAsync<T>> {
 public:
  std::function<void(const T*)> callBack;
  std::string abName;
  std::string fileName;
  bool isShowLoad = false;
  // A UI image that takes the sprite as it arrives (sprites only).
  Ref<Image> img;

  static void LoadRes(const std::string& abName, const std::string& fileName, bool isShowLoad,
                      std::function<void(const T*)> callbanc) {
    Make(abName, fileName, isShowLoad, std::move(callbanc))->Start();
  }
  static void LoadRes(const std::string& abName, const std::string& fileName,
                      std::function<void(const T*)> callbanc) {
    LoadRes(abName, fileName, false, std::move(callbanc));
  }
  // Sets the image's sprite once it has arrived (sprites only).
  static void LoadRes(const std::string& abName, const std::string& fileName, Image* image);
  // The same as LoadRes, answering the load.
  static std::shared_ptr<AssetAsync> ILoadRes(const std::string& abName, const std::string& fileName,
                                              std::function<void(const T*)> callbanc) {
    auto load = Make(abName, fileName, false, std::move(callbanc));
    load->Start();
    return load;
  }

  // Whether the load has delivered (or never started, with no loader).
  bool Delivered() const { return !self_; }

 private:
  static std::shared_ptr<AssetAsync> Make(const std::string& abName, const std::string& fileName,
                                          bool isShowLoad, std::function<void(const T*)> callbanc) {
    auto load = std::make_shared<AssetAsync>();
    load->abName = Asset::Lower(abName);
    load->fileName = fileName;
    load->isShowLoad = isShowLoad;
    load->callBack = std::move(callbanc);
    return load;
  }

  void Start() {
    if (!Asset::Loader()) return;
    self_ = this->shared_from_this();
    if (Asset::IsLoading(abName)) {
      // A request that ends without a bundle ends this wait too: the load then delivers none.
      std::weak_ptr<AssetAsync> weak = self_;
      Asset::Poll([weak] {
        auto load = weak.lock();
        if (!load) return true;
        if (Asset::IsLoading(load->abName)) return false;
        load->Request();
        return true;
      });
    } else {
      Request();
    }
  }

  void Request() {
    std::shared_ptr<AssetAsync> load = self_;
    Asset::LoadABAsync(
        abName, isShowLoad,
        [load] {
          const T* asset = Asset::LoadAsset<T>(load->abName, load->fileName);
          if constexpr (std::is_same_v<T, Sprite>)
            if (!asset) asset = Asset::FallbackSprite(load->fileName, load->abName);
          load->Deliver(asset);
        },
        [load] {
          const T* asset = nullptr;
          if constexpr (std::is_same_v<T, Sprite>)
            asset = Asset::FallbackSprite(load->fileName, load->abName);
          load->Deliver(asset);
        });
  }

  void Deliver(const T* asset) {
    if (!self_) return;  // delivered already
    auto keep = std::move(self_);
    if constexpr (std::is_same_v<T, Sprite>) Asset::SetImageSprite(img, asset);
    if (callBack) callBack(asset);
  }

  std::shared_ptr<AssetAsync> self_;
};

template <>
void AssetAsync<Sprite>::LoadRes(const std::string& abName, const std::string& fileName, Image* image);

template <class T>
void Asset::LoadAssetAsync(const std::string& abName, const std::string& assetName, bool isShowLoad,
                           std::function<void(const T*)> callbanc) {
  AssetAsync<T>::LoadRes(abName, assetName, isShowLoad, std::move(callbanc));
}

// A step routine's wait for a list of bundles: it asks for them when made and holds the routine while
// isLoadOk is false.
struct AssetAsyncYieid {
  std::vector<std::string> abNames;
  std::string fileName;
  std::string tType;
  bool isLoadOk = false;

  static std::shared_ptr<AssetAsyncYieid> Start(std::vector<std::string> abNames);
  static WaitUntil Until(const std::shared_ptr<AssetAsyncYieid>& wait) {
    return WaitUntil{[wait] { return wait->isLoadOk; }};
  }
};

}  // namespace chalk
