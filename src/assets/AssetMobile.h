#pragma once
// The bundle loader: bundles by name, each loaded once and kept, with the requests still under way and the
// ones waiting for a free slot. Completion callbacks run inside the request's end, after the next waiting
// request has been started; a bundle that failed to load still completes (after an error line).

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace chalk {

class Bundle;
class AssetRequestBase;
struct Sprite;
class Prefab;

// A text entry of a bundle (config and language tables).
struct TextAsset {
  std::string name;
  std::string text;
};
// A sound clip of a bundle, as its encoded bytes.
struct AudioClip {
  std::string name;
  std::vector<uint8_t> data;
};

// One loaded bundle, on a node named after it under "[ABGroup]".
class ABObject : public Component {
 public:
  std::string abName;
  Bundle* bundle = nullptr;

  static ABObject* Create(const std::string& abname, Bundle* abundle);
  void Unload(bool unloadAllLoadedObjects);
  // Any asset of that name (a sprite, a template, a sound or a text), or null.
  template <class T>
  const T* LoadAsset(const std::string& name);

 private:
  std::map<std::string, std::unique_ptr<TextAsset>> texts_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  const TextAsset* LoadText(const std::string& name);
  const AudioClip* LoadClip(const std::string& name);
  const Sprite* LoadSprite(const std::string& name) const;
  const Prefab* LoadPrefab(const std::string& name) const;
};

template <>
inline const TextAsset* ABObject::LoadAsset<TextAsset>(const std::string& name) {
  return LoadText(name);
}
template <>
inline const AudioClip* ABObject::LoadAsset<AudioClip>(const std::string& name) {
  return LoadClip(name);
}
template <>
inline const Sprite* ABObject::LoadAsset<Sprite>(const std::string& name) {
  return LoadSprite(name);
}
template <>
inline const Prefab* ABObject::LoadAsset<Prefab>(const std::string& name) {
  return LoadPrefab(name);
}

class IAssetInterface {
 public:
  using Callback = std::function<void()>;
  virtual ~IAssetInterface() = default;
  virtual void Init() = 0;
  virtual bool IsAnyLoading() = 0;
  virtual bool IsLoading(const std::string& sAbName) = 0;
  virtual bool HasAb(const std::string& abName) = 0;
  virtual void LoadABAsync(const std::string& sAbName, Callback onComplete, Callback onFiald) = 0;
  virtual void LoadABAsync(const std::string& sAbName, bool isShowLoad, Callback onComplete,
                           Callback onFiald) = 0;
  virtual void LoadAB(const std::string& sAbName, Callback onComplete, Callback onFiald) = 0;
  virtual void Unload(const std::string& sAbName, bool unloadAllLoadedObjects) = 0;
  virtual void Update() = 0;
  virtual std::vector<std::string> GetLoadedABNames() = 0;
  virtual void RegisterAB(const std::string& abName, Bundle* bundle) = 0;
  virtual Bundle* GetBundle(const std::string& abName) = 0;
};

class AssetMobile : public IAssetInterface {
 public:
  // Insertion order matters: look-ups walk the loaded bundles in the order they arrived.
  std::vector<std::pair<std::string, AssetRequestBase*>> AssetRequests;
  std::vector<std::pair<std::string, Ref<ABObject>>> ABLoaded;
  static inline std::vector<AssetRequestBase*> abReqQueue;
  static inline std::vector<AssetRequestBase*> assetReqList;
  static inline int maxReqCount = 3;

  void Init() override;
  bool IsAnyLoading() override { return !AssetRequests.empty(); }
  bool IsLoading(const std::string& sAbName) override { return FindRequest(sAbName) != nullptr; }
  bool HasAb(const std::string& abName) override { return FindLoaded(abName) != nullptr; }
  void LoadABAsync(const std::string& sAbName, Callback onComplete, Callback onFiald) override {
    LoadABAsync(sAbName, false, std::move(onComplete), std::move(onFiald));
  }
  void LoadABAsync(const std::string& sAbName, bool isShowLoad, Callback onComplete,
                   Callback onFiald) override;
  void LoadAB(const std::string& sAbName, Callback onComplete, Callback onFiald) override {
    LoadABAsync(sAbName, false, std::move(onComplete), std::move(onFiald));
  }
  template <class T>
  const T* LoadAsset(const std::string& sAbName, const std::string& assetName);
  void Unload(const std::string& sAbName, bool unloadAllLoadedObjects) override;
  void Update() override {}
  std::vector<std::string> GetLoadedABNames() override;
  void RegisterAB(const std::string& abName, Bundle* bundle) override;
  Bundle* GetBundle(const std::string& abName) override;

  ABObject* FindLoaded(const std::string& name) const;
  AssetRequestBase* FindRequest(const std::string& name) const;
  void AssetRequestDone(AssetRequestBase* request);

 private:
  AssetRequestBase* GetAssetRequest(const std::string& name, bool isShowLoad, Callback onComplete,
                                    Callback onFiald);
  static void LogLoaderError(const std::string& text);
};

template <class T>
const T* AssetMobile::LoadAsset(const std::string& sAbName, const std::string& assetName) {
  if (assetName.empty()) {
    LogLoaderError("==加载的资源名称为[空]");
    return nullptr;
  }
  try {
    auto named =
        std::find_if(ABLoaded.begin(), ABLoaded.end(), [&](const auto& e) { return e.first == sAbName; });
    if (named != ABLoaded.end()) {
      ABObject* object = named->second.Get();
      if (!object) {
        LogLoaderError("==AB[" + sAbName + "]未加载");
        return nullptr;
      }
      if (const T* found = object->LoadAsset<T>(assetName)) return found;
    }
    auto loaded = ABLoaded;
    for (auto& [name, ref] : loaded)
      if (ABObject* object = ref.Get())
        if (const T* found = object->LoadAsset<T>(assetName)) return found;
    if (named == ABLoaded.end()) LogLoaderError("==AB 资源[" + sAbName + "]还未加载!");
  } catch (const std::exception& e) {
    LogLoaderError("==LoadAsset ABName:[" + sAbName + "] AssetName:[" + assetName + "]  Error:" + e.what());
  }
  return nullptr;
}

}  // namespace chalk
