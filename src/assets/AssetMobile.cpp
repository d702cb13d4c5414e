/*
 * Loads each bundle once and keeps track of it from request to unload. AssetRequests lists the
 * unfinished requests; of these, abReqQueue holds the ones started and assetReqList the ones
 * waiting for a slot. AssetRequestDone frees the slot, starts the next request and moves a
 * delivered bundle into ABLoaded, wrapped in an ABObject that hands out its assets. The lists are
 * searched by exact name, so callers pass names already lower-cased, as Asset does.
 */
#include "assets/AssetMobile.h"

#include <spdlog/spdlog.h>

#include "assets/Asset.h"
#include "assets/AssetConfig.h"
#include "assets/AssetRequest.h"
#include "engine/assets/Assets.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/Prefab.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace chalk {

namespace {

Node* GroupNode(const char* name) {
  Scene* scene = Scene::Current();
  if (Node* found = scene ? scene->FindRoot(name) : nullptr) return found;
  return Node::Create(name);
}

int RandomNodeNumber() {
  try {
    // The remainder is at most 99989998, so the number lies between 10000 and 99999998. It only
    // names the request's node; requests are found by bundle name, so a repeat does no harm to the
    // search.
    return 10000 + static_cast<int>(platform::Platform::GetRandom().Next32() % (99999999u - 10000u));
  } catch (...) {
    static int next = 10000;
    return next++;
  }
}

}  // namespace

// ---- ABObject ----

ABObject* ABObject::Create(const std::string& abname, Bundle* abundle) {
  Node* node = Node::Create(abname, GroupNode("[ABGroup]"));
  auto* object = node->AddComponent<ABObject>();
  object->abName = abname;
  object->bundle = abundle;
  return object;
}

void ABObject::Unload(bool /*unloadAllLoadedObjects*/) {
  // Sprites and templates already handed out stay valid only while the bundle is mounted; the engine keeps
  // nothing of an unmounted bundle, so both unload modes are the same here.
  if (bundle) Assets::Instance().Unmount(abName);
  // From here on the object mounts nothing: a second Unload skips the unmounting, and sprite and
  // template loads answer null.
  bundle = nullptr;
  GetNode()->Destroy();
}

// The object owns the texts it hands out, so a pointer is good only while the object lives. Misses
// are not remembered and are searched again.
const TextAsset* ABObject::LoadText(const std::string& name) {
  if (auto cached = texts_.find(name); cached != texts_.end()) return cached->second.get();
  if (!bundle) return nullptr;
  // The exact name wins over the added extensions: "level" tries "level", "level.json",
  // "level.txt", then "level.cfg". An entry that exists but cannot be read ends the search.
  for (const std::string& entry : {name, name + ".json", name + ".txt", name + ".cfg"}) {
    if (!bundle->Has(entry)) continue;
    auto bytes = bundle->Read(entry);
    if (!bytes) return nullptr;
    auto asset = std::make_unique<TextAsset>(TextAsset{name, std::move(*bytes)});
    return texts_.emplace(name, std::move(asset)).first->second.get();
  }
  return nullptr;
}

const AudioClip* ABObject::LoadClip(const std::string& name) {
  if (auto cached = clips_.find(name); cached != clips_.end()) return cached->second.get();
  if (!bundle) return nullptr;
  // A sound effect hides music of the same name, and both hide a clip at the top of the bundle.
  for (const std::string& entry : {"sfx/" + name + ".ogg", "music/" + name + ".ogg", name + ".ogg"}) {
    if (!bundle->Has(entry)) continue;
    auto bytes = bundle->Read(entry);
    if (!bytes) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->data.assign(bytes->begin(), bytes->end());
    return clips_.emplace(name, std::move(clip)).first->second.get();
  }
  return nullptr;
}

const Sprite* ABObject::LoadSprite(const std::string& name) const {
  if (!bundle) return nullptr;
  return Assets::Instance().FindSpriteIn(name, abName);
}

const Prefab* ABObject::LoadPrefab(const std::string& name) const {
  // FindPrefab is given no bundle, so this check is what turns away a template name that this
  // bundle does not hold.
  if (!bundle || !bundle->Has(name + ".json")) return nullptr;
  return Assets::Instance().FindPrefab(name);
}

// ---- AssetMobile ----

void AssetMobile::LogLoaderError(const std::string& text) { spdlog::error("{}", text); }

void AssetMobile::Init() {
  if (AssetConfig::requestType == AssetRequestEnum::Builtin) maxReqCount = 200;
}

ABObject* AssetMobile::FindLoaded(const std::string& name) const {
  // An entry whose object is gone answers null, so LoadABAsync treats that bundle as not loaded
  // and requests it again.
  for (const auto& [key, object] : ABLoaded)
    if (key == name) return object.Get();
  return nullptr;
}

AssetRequestBase* AssetMobile::FindRequest(const std::string& name) const {
  for (const auto& [key, request] : AssetRequests)
    if (key == name) return request;
  return nullptr;
}

void AssetMobile::LoadABAsync(const std::string& sAbName, bool isShowLoad, Callback onComplete,
                              Callback onFiald) {
  if (FindLoaded(sAbName)) {
    // For a loaded bundle the callback runs before LoadABAsync returns, so callers must have their
    // state ready beforehand.
    if (onComplete) onComplete();
    return;
  }
  // A second request for the same name joins the first, whether that one is running or still
  // waiting for a slot.
  if (AssetRequestBase* running = FindRequest(sAbName)) {
    if (onComplete) running->onComplete.push_back(std::move(onComplete));
    if (onFiald) running->onFiald.push_back(std::move(onFiald));
    spdlog::info("=={} 正在加载中...", sAbName);
    return;
  }
  AssetRequestBase* request = GetAssetRequest(sAbName, isShowLoad, std::move(onComplete), std::move(onFiald));
  AssetRequests.emplace_back(sAbName, request);
  assetReqList.push_back(request);
  // With a limit of 2 and two requests started, a third stays in assetReqList until
  // AssetRequestDone picks it. The lists are updated before LoadAB so that a request finishing
  // inside that call is already where AssetRequestDone looks for it.
  if (static_cast<int>(abReqQueue.size()) < maxReqCount) {
    assetReqList.erase(std::find(assetReqList.begin(), assetReqList.end(), request));
    abReqQueue.push_back(request);
    request->LoadAB();
  }
}

AssetRequestBase* AssetMobile::GetAssetRequest(const std::string& name, bool isShowLoad, Callback onComplete,
                                               Callback onFiald) {
  Node* node = Node::Create(std::to_string(RandomNodeNumber()), GroupNode("[AssetRequest]"));
  AssetRequestBase* request = nullptr;
  switch (AssetConfig::requestType) {
    case AssetRequestEnum::Webgl:
    case AssetRequestEnum::Webgl_douyin:
    case AssetRequestEnum::Webgl_weixin:
      request = node->AddComponent<AssetRequest_WebGL>();
      break;
    case AssetRequestEnum::Remote:
      request = node->AddComponent<AssetRequest_AppRemote>();
      break;
    default:
      request = node->AddComponent<AssetRequest_Builtin>();
      break;
  }
  request->Create(name, isShowLoad, std::move(onComplete), std::move(onFiald));
  // The hook keeps a bare pointer to this loader, which must therefore outlive its requests.
  request->OnDone = [this](AssetRequestBase* done) { AssetRequestDone(done); };
  return request;
}

void AssetMobile::AssetRequestDone(AssetRequestBase* request) {
  std::erase(abReqQueue, request);
  std::string name = request->abName;
  // Leaving the list before the callbacks run means that IsLoading answers false in them and that
  // a new load of this name does not join a finished request.
  std::erase_if(AssetRequests, [&](const auto& entry) { return entry.second == request; });
  if (!assetReqList.empty() && static_cast<int>(abReqQueue.size()) < maxReqCount) {
    // Waiting requests start in the order they were made, and the next one starts even when this
    // one brought no bundle.
    AssetRequestBase* next = assetReqList.front();
    assetReqList.erase(assetReqList.begin());
    abReqQueue.push_back(next);
    next->LoadAB();
  }
  Bundle* bundle = request->GetBundle();
  if (!bundle) {
    spdlog::error("==AB[{}] 未能加载成功!", name);
    request->OnComplete();
    return;
  }
  ABObject* object = ABObject::Create(name, bundle);
  // A stale entry of the same name would be found first by FindLoaded and hide the new object, so
  // it goes before the new one is added.
  std::erase_if(ABLoaded, [&](const auto& entry) { return entry.first == name; });
  ABLoaded.emplace_back(name, Ref<ABObject>(object));
  // The bundle has to be in ABLoaded by now, because completion callbacks such as the one in
  // AssetAsync ask for their asset at once.
  request->OnComplete();
  if (AssetConfig::ShowLog) spdlog::info("AB[{}] 加载完成, 用时 {} ms", name, request->useTime);
}

void AssetMobile::Unload(const std::string& sAbName, bool unloadAllLoadedObjects) {
  auto found =
      std::find_if(ABLoaded.begin(), ABLoaded.end(), [&](const auto& e) { return e.first == sAbName; });
  // Only loaded bundles are listed here, so unloading a name that is still on its way does nothing
  // and its request carries on.
  if (found == ABLoaded.end()) return;
  if (ABObject* object = found->second.Get()) object->Unload(unloadAllLoadedObjects);
  ABLoaded.erase(found);
}

std::vector<std::string> AssetMobile::GetLoadedABNames() {
  std::vector<std::string> names;
  for (const auto& [name, request] : AssetRequests) names.push_back(name);
  return names;
}

// Lists a bundle the caller already has, without a request; later loads of the name then complete
// at once.
void AssetMobile::RegisterAB(const std::string& abName, Bundle* bundle) {
  std::erase_if(ABLoaded, [&](const auto& entry) { return entry.first == abName; });
  ABLoaded.emplace_back(abName, Ref<ABObject>(ABObject::Create(abName, bundle)));
}

Bundle* AssetMobile::GetBundle(const std::string& abName) {
  ABObject* object = FindLoaded(abName);
  return object ? object->bundle : nullptr;
}

}  // namespace chalk
