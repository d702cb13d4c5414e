/*
 * Passes bundle and asset requests on to one AssetMobile loader and gives that loader its frame
 * tick through a component on a scene node. CreateLoader has to run before a request can go
 * anywhere. A single name goes straight to the loader, while a list goes through MultipleAbLoad,
 * which issues one load per name and counts the answers; the LoadAb routines wait on that count
 * through AssetAsyncYieid. Typed loads whose bundle is still on its way leave a step with Poll,
 * and Update runs it again each frame.
 */
#include "assets/Asset.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <spdlog/spdlog.h>

#include "assets/AssetConfig.h"
#include "assets/AssetRequest.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Image.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"

namespace chalk {

namespace {
Ref<Asset> theAsset;
}  // namespace

// The pointer only picks the overload. LoadAsset passes a null one, so none of these may read it.
const char* AssetTypeName(const TextAsset*) { return "TextAsset"; }
const char* AssetTypeName(const AudioClip*) { return "AudioClip"; }
const char* AssetTypeName(const Sprite*) { return "Sprite"; }
const char* AssetTypeName(const Prefab*) { return "GameObject"; }

// An empty Ref sends the call back to the scene, and a new node is made only when no component is
// found there.
Asset& Asset::Instance() {
  if (!theAsset) {
    Scene* scene = Scene::Current();
    Asset* found = scene ? scene->FindComponent<Asset>(true) : nullptr;
    if (!found) found = Node::Create("[Asset]")->AddComponent<Asset>();
    theAsset = found;
  }
  return *theAsset.Get();
}

// The cast is unchecked. It holds because CreateLoader puts an AssetMobile in `current`; storing
// another IAssetInterface there would break it.
AssetMobile* Asset::Loader() { return static_cast<AssetMobile*>(current.get()); }

std::string Asset::Lower(std::string name) {
  // Taking the character as unsigned matters for UTF-8 names: std::tolower is undefined for the
  // negative values a plain char can give.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

void Asset::LoadGoogleAppBundlePack() {
  if (!IsAppBundle()) {
    spdlog::info("====is not aab");
    return;
  }
  // The install-time pack is the folder "pack" beside the bundles on the desktop.
  std::string pack = AssetUtility::StreamingAssetsPath() + "/pack";
  // With an error code, a missing or unreadable folder answers false instead of throwing, and the
  // pack fields keep their values.
  std::error_code error;
  if (!std::filesystem::is_directory(pack, error)) {
    spdlog::error("==Couldn't load google bundle {} : {}", "pack", "PackUnavailable");
    return;
  }
  spdlog::warn("====Pack 资源加载成功");
  AssetRequest_Builtin::packRequest = pack;
  AssetRequest_Builtin::packRetrieved = true;
}

StepRoutine Asset::Init() {
  // The node has to exist for Update to be called, so it comes before the loader.
  Instance();
  if (AssetConfig::requestType == AssetRequestEnum::Builtin) {
    LoadGoogleAppBundlePack();
    co_await WaitFrames{1};
  }
  CreateLoader();
  // The HTTP client here keeps no per-host connection cap, so there is no limit to raise.
  co_await WaitFrames{1};
}

void Asset::InitNow() {
  Instance();
  if (AssetConfig::requestType == AssetRequestEnum::Builtin) LoadGoogleAppBundlePack();
  CreateLoader();
}

void Asset::CompleteBuiltinNow() {
  if (AssetConfig::requestType != AssetRequestEnum::Builtin) return;
  // A finished request is erased from AssetRequests by AssetRequestDone, so each round walks a
  // copy. The limit of 16 rounds keeps a request that never ends from hanging the start-up.
  for (int round = 0; round < 16 && Loader() && Loader()->IsAnyLoading(); ++round) {
    auto requests = Loader()->AssetRequests;
    for (auto& [name, request] : requests) request->Update();
  }
}

void Asset::CreateLoader() {
  // Parsing comes first so that the name map is ready before the new loader takes requests. The
  // new loader replaces the old one along with its lists of requests and loaded bundles.
  AssetConfig::Parse();
  current = std::make_unique<AssetMobile>();
  current->Init();
}

void Asset::LoadABAsync(std::vector<std::string> abNames, Callback callback, Callback onFiald) {
  LoadABAsync(std::move(abNames), false, std::move(callback), std::move(onFiald));
}

void Asset::LoadABAsync(std::vector<std::string> abNames, bool isShowLoad, Callback callback,
                        Callback onFiald) {
  if (!Loader()) return;
  auto load = std::make_shared<MultipleAbLoad>();
  for (auto& name : abNames) name = Lower(name);
  load->abNames = std::move(abNames);
  load->onComplete = std::move(callback);
  load->onFiald = std::move(onFiald);
  load->isShowLoad = isShowLoad;
  load->Load();
}

void MultipleAbLoad::Load() {
  if (abNames.empty()) {
    if (onComplete) onComplete();
    return;
  }
  // Blank names are skipped, so only the names issued count towards the completion.
  int issued =
      static_cast<int>(std::count_if(abNames.begin(), abNames.end(), [](auto& n) { return !n.empty(); }));
  // A list of blanks alone would issue no load and so never count up; it completes here, before
  // Load returns.
  if (issued == 0) {
    if (onComplete) onComplete();
    return;
  }
  // The callbacks can run long after the caller has dropped its object, so they share this copy,
  // which lives as long as one of them does.
  auto self = std::make_shared<MultipleAbLoad>(*this);
  for (const std::string& name : abNames) {
    if (name.empty()) continue;
    Asset::LoadABAsync(
        name, isShowLoad,
        [self, issued] {
          ++self->loadCout;
          // The total is fixed before the first load because a loaded bundle answers inside the
          // loop. For {"a", "", "b"} issued is 2, and the second answer completes the list. A name
          // given twice counts twice, as each load reports for itself.
          if (self->loadCout == issued && self->onComplete) {
            auto done = std::move(self->onComplete);
            self->onComplete = nullptr;
            done();
          }
        },
        [self] {
          if (self->onFiald) {
            // Moving the callback out and clearing it lets several failing names report only one
            // failure.
            auto failed = std::move(self->onFiald);
            self->onFiald = nullptr;
            failed();
          }
        });
  }
}

void Asset::LoadABAsync(const std::string& sAbName, Callback callback, Callback onFiald) {
  LoadABAsync(sAbName, false, std::move(callback), std::move(onFiald));
}

void Asset::LoadABAsync(const std::string& sAbName, bool isShowLoad, Callback callback, Callback onFiald) {
  if (AssetMobile* loader = Loader())
    loader->LoadABAsync(Lower(sAbName), isShowLoad, std::move(callback), std::move(onFiald));
}

std::shared_ptr<AssetAsyncYieid> AssetAsyncYieid::Start(std::vector<std::string> abNames) {
  auto wait = std::make_shared<AssetAsyncYieid>();
  wait->abNames = std::move(abNames);
  // The lambda shares ownership of the wait, so a late answer still has a flag to set. An empty
  // list sets it before Start returns.
  Asset::LoadABAsync(
      wait->abNames, [wait] { wait->isLoadOk = true; }, nullptr);
  return wait;
}

StepRoutine Asset::LoadAb(std::string abName, bool /*isShowLoad*/) {
  WaitUntil loaded = AssetAsyncYieid::Until(AssetAsyncYieid::Start({Lower(abName)}));
  co_await std::move(loaded);
}

StepRoutine Asset::LoadAb(std::vector<std::string>& abNames, bool /*isShowLoad*/) {
  // The caller's own list is lower-cased in place. Being a reference, it must stay alive until the
  // routine has copied it into the wait.
  for (auto& name : abNames) name = Lower(name);
  WaitUntil loaded = AssetAsyncYieid::Until(AssetAsyncYieid::Start(abNames));
  co_await std::move(loaded);
}

const Sprite* Asset::FallbackSprite(const std::string& file, const std::string& bundle) {
  spdlog::warn("===未找到资源[{}] int ABName[{}] 默认使用透明图片代替", file, bundle);
  return Assets::Instance().FindSprite("LumoraMask_a");
}

void Asset::LoadAssetAsync(const std::string& abName, const std::string& assetName, Image* img) {
  AssetAsync<Sprite>::LoadRes(abName, assetName, img);
}

// The image is kept as a Ref because it may be gone before the sprite arrives; SetImageSprite then
// finds no target and does nothing.
template <>
void AssetAsync<Sprite>::LoadRes(const std::string& abName, const std::string& fileName, Image* image) {
  auto load = Make(abName, fileName, false, nullptr);
  load->img = Ref<Image>(image);
  load->Start();
}

void Asset::SetImageSprite(const Ref<Image>& image, const Sprite* sprite) {
  if (Image* target = image.Get()) target->SetSprite(sprite);
}

void Asset::LogTypedFailure(const char* type, const std::string& asset, const std::string& bundle) {
  if (AssetConfig::ShowLog) spdlog::error("Load {} [{}]  in AB  [{}]  失败", type, asset, bundle);
}

bool Asset::HasAb(const std::string& abName) { return Loader() && Loader()->HasAb(Lower(abName)); }
bool Asset::IsLoading(const std::string& sAbName) { return Loader() && Loader()->IsLoading(Lower(sAbName)); }
bool Asset::IsAnyLoading() { return Loader() && Loader()->IsAnyLoading(); }
Bundle* Asset::GetBundle(const std::string& abName) {
  return Loader() ? Loader()->GetBundle(Lower(abName)) : nullptr;
}
std::vector<std::string> Asset::GetLoadedABNames() {
  return Loader() ? Loader()->GetLoadedABNames() : std::vector<std::string>{};
}
void Asset::RegisterAB(const std::string& abName, Bundle* bundle) {
  if (Loader()) Loader()->RegisterAB(Lower(abName), bundle);
}
void Asset::Unload(const std::string& abName, bool unloadAllLoadedObjects) {
  if (Loader()) Loader()->Unload(Lower(abName), unloadAllLoadedObjects);
}

void Asset::DeleteCacheAB(const std::string& abName, bool UnloadAb) {
  if (!Loader()) return;
  std::string file = AssetUtility::PersistentDataPath() + "/abRes/" + abName;
  std::error_code error;
  // Removing a file that does not exist is not an error here, so only a real failure is logged.
  // The file and the preference key use the name as given, without lower-casing.
  std::filesystem::remove(file, error);
  if (error) spdlog::warn("{}", error.message());
  try {
    auto& preferences = platform::Platform::GetPreferences();
    preferences.Delete("md5_" + abName);
    preferences.Save();
  } catch (const std::exception& e) {
    // Failing preferences are only logged, so the unload below still happens.
    spdlog::warn("{}", e.what());
  }
  if (UnloadAb) Unload(abName, false);
}

void Asset::Poll(std::function<bool()> step) { Instance().polls_.push_back(std::move(step)); }

void Asset::Update() {
  if (current) current->Update();
  // A step may call Poll itself, for instance when a delivered asset starts another load. Taking
  // the list out first keeps that from disturbing the loop; a step added meanwhile first runs next
  // frame, and unfinished ones are put back.
  auto polls = std::move(polls_);
  polls_.clear();
  for (auto& step : polls)
    if (!step()) polls_.push_back(std::move(step));
}

}  // namespace chalk
