/*
 * Finds or fetches one bundle per request and mounts it through Assets. Create fills in the name,
 * callbacks and md5, LoadAB starts a local open or a download, and Update then calls WaitStep each
 * frame until the work ends. WaitStep stops the wait and hands the request to OnDone, or sends the
 * download again while a retry is allowed. The download kinds share Retry, and differ in where the
 * bytes are stored and when they are mounted.
 */
#include "assets/AssetRequest.h"

#include <filesystem>
#include <fstream>

#include <spdlog/spdlog.h>

#include "assets/Asset.h"
#include "assets/AssetConfig.h"
#include "assets/WebRequest.h"
#include "engine/assets/Assets.h"
#include "engine/core/Node.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"

namespace chalk {

namespace fs = std::filesystem;

namespace {

// A bundle file is NAME or NAME.zip.
std::string ExistingBundleFile(const std::string& path) {
  // The error_code overloads return false for a missing or unreadable path instead of throwing.
  std::error_code ignored;
  if (fs::is_regular_file(path, ignored)) return path;
  if (fs::is_regular_file(path + ".zip", ignored)) return path + ".zip";
  return {};
}

// Trailing slashes of the base are dropped, so "cdn//" and "a" give "cdn/a". A leading slash of
// the part is kept.
std::string JoinUrl(std::string base, const std::string& part) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + part;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the result. The
  // folder must already exist.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

// Runs at most once: done is set before the look-up, so a missing file ends the open with a null
// bundle instead of being tried again each frame.
void BundleOpen::Poll() {
  if (done) return;
  done = true;
  std::string file = ExistingBundleFile(path);
  if (file.empty()) return;
  bundle = Assets::Instance().Mount(file, name);
}

void AssetRequestBase::Create(const std::string& sbName, bool isShowLoadUI, Callback complete,
                              Callback fiald) {
  abName = sbName;
  GetNode()->SetName(sbName);
  isShowLoad = isShowLoadUI;
  if (complete) onComplete.push_back(std::move(complete));
  if (fiald) onFiald.push_back(std::move(fiald));
  const ABConfig& config = AssetConfig::GetAbConfig(sbName);
  realName = config.RealName;
  // An entry without an md5 leaves the field empty, which later means that no version check is
  // made.
  if (!config.Md5.empty()) md5 = config.Md5;
}

void AssetRequestBase::Update() {
  if (waiting_) WaitStep();
}

void AssetRequestBase::OnComplete() {
  // The node is destroyed and the loading display told before any callback runs. The chain is
  // moved to a local first, so a callback that adds to onComplete does not disturb the loop.
  Destroy();
  if (Asset::OnHideResLoad) Asset::OnHideResLoad(isShowLoad);
  auto chain = std::move(onComplete);
  onComplete.clear();
  for (auto& call : chain)
    if (call) call();
}

void AssetRequestBase::OnFiald() {
  Destroy();
  if (Asset::OnHideResLoad) Asset::OnHideResLoad(isShowLoad);
  auto chain = std::move(onFiald);
  onFiald.clear();
  for (auto& call : chain) {
    // Caught per callback, so one that throws is logged and the rest of the chain still runs.
    try {
      if (call) call();
    } catch (const std::exception& e) {
      spdlog::error("{}", e.what());
    }
  }
}

void AssetRequestBase::Destroy() {
  waiting_ = false;
  if (GetNode()) GetNode()->Destroy();
}

void AssetRequestBase::SetUseTime() { useTime = AssetUtility::NowTime() - startTime; }

void AssetRequestBase::Log(const std::string& text) const {
  if (AssetConfig::ShowLog) spdlog::info("{}", text);
}

// ---- Builtin ----

void AssetRequest_Builtin::LoadAB() {
  Log("AssetRequest_Builtin->开始加载AB:" + realName);
  bool appBundle = Asset::IsAppBundle();
  if (appBundle && !packRetrieved) {
    // No pack: nothing opens, and the request still ends without a bundle.
    startTime = AssetUtility::NowTime();
    abRequest = std::make_unique<BundleOpen>();
    // Already done, so Poll returns at once and the next WaitStep reports a null bundle. The end
    // thus still arrives through OnDone on a later update, not inside LoadAB.
    abRequest->done = true;
    abRequest->name = abName;
    StartWait();
    return;
  }
  // Must be set before the wait: WaitStep gives up without calling OnDone while startTime is zero.
  startTime = AssetUtility::NowTime();
  abRequest = std::make_unique<BundleOpen>();
  abRequest->path = appBundle ? packRequest + "/" + realName : AssetUtility::GetAbPath(realName);
  abRequest->name = abName;
  StartWait();
}

// True only with an opened bundle. WaitStep goes by abRequest->done instead, so it also ends an
// open that found nothing.
bool AssetRequest_Builtin::isDone() {
  if (!abRequest || !abRequest->done || !abRequest->bundle) return false;
  if (useTime <= 0) SetUseTime();
  return true;
}

void AssetRequest_Builtin::WaitStep() {
  if (!abRequest || startTime <= 0) {
    waiting_ = false;
    return;
  }
  abRequest->Poll();
  if (!abRequest->done) return;
  // Cleared before OnDone, so a wait started from inside the handler is not switched off
  // afterwards.
  waiting_ = false;
  bundle_ = abRequest->bundle;
  SetUseTime();
  if (OnDone) OnDone(this);
}

// ---- download cache ----

void AssetRequest_AppRemote::Create(const std::string& sbName, bool isShowLoadUI, Callback complete,
                                    Callback fiald) {
  // The base must run first, because the address is built from the realName it sets.
  AssetRequestBase::Create(sbName, isShowLoadUI, std::move(complete), std::move(fiald));
  MakeWebRequest();
}

std::string AssetRequest_AppRemote::RemoteUrl() const {
  return JoinUrl(
      JoinUrl(JoinUrl(AssetConfig::cdnUrl_AppRemote, "StreamingAssets"), AssetUtility::GetPlatformName()),
      realName);
}

// Named by abName without a version, so a newer download replaces the older file. Which version it
// holds is known only from the "md5_" preference.
std::string AssetRequest_AppRemote::CacheFile() const {
  return AssetUtility::PersistentDataPath() + "/abRes/" + abName;
}

void AssetRequest_AppRemote::MakeWebRequest() { webRequest = std::make_unique<WebRequest>(RemoteUrl(), 30); }

void AssetRequest_AppRemote::LoadAB() {
  auto& preferences = platform::Platform::GetPreferences();
  std::string recorded = preferences.GetText("md5_" + abName);
  // With "b2" configured and "a1" recorded, both the cached and the packaged copy are passed over
  // and the download is used. With no configured md5, whichever local copy exists is accepted.
  bool stale = !md5.empty() && md5 != recorded;
  std::string cache = CacheFile();
  std::string package = AssetUtility::GetAbPath(abName);
  std::error_code ignored;
  if (fs::is_regular_file(cache, ignored) && !stale) {
    webRequest.reset();
    Log("AssetRequest_AppRemote->开始加载缓存AB:" + cache);
    abRequest = std::make_unique<BundleOpen>(BundleOpen{cache, abName});
  } else if (!ExistingBundleFile(package).empty() && !stale) {
    Log("AssetRequest_AppRemote->开始加载内部AB:" + package);
    abRequest = std::make_unique<BundleOpen>(BundleOpen{package, abName});
  } else if (webRequest && state == -1) {
    Log("AssetRequest_AppRemote->开始加载远端AB:" + realName);
    webRequest->Send();
    if (Asset::OnShowResLoad) Asset::OnShowResLoad(isShowLoad);
  } else {
    return;
  }
  startTime = AssetUtility::NowTime();
  StartWait();
}

// Polling happens here, so the first call after a local open has begun is what mounts the file.
bool AssetRequest_AppRemote::isDone() {
  if (abRequest) {
    abRequest->Poll();
    return abRequest->done;
  }
  if (!webRequest) return false;
  // A failed download ends the wait too; isError then tells the loader.
  return webRequest->IsDone();
}

// A local open never counts as an error and so never leads to a retry; if it fails, GetBundle
// returns null.
bool AssetRequest_AppRemote::isError() {
  if (abRequest) return false;
  if (!webRequest) return true;
  return webRequest->IsError();
}

Bundle* AssetRequest_AppRemote::GetBundle() {
  // The result is taken once. Later calls return the same pointer, null included, without writing
  // or mounting again.
  if (taken_) return bundle_;
  if (abRequest && abRequest->done) {
    taken_ = true;
    bundle_ = abRequest->bundle;
  } else if (webRequest && webRequest->IsDone() && !webRequest->IsError()) {
    taken_ = true;
    // The download goes to a temporary file first; only a file that opens replaces the cache and has its
    // md5 recorded, so a broken download is never taken for a good one.
    std::string folder = AssetUtility::PersistentDataPath() + "/abRes";
    std::error_code error;
    fs::create_directories(folder, error);
    std::string cache = CacheFile();
    std::string temporary = cache + ".download";
    if (WriteBytes(temporary, webRequest->Bytes())) {
      Bundle* opened = Assets::Instance().Mount(temporary, abName);
      if (opened) {
        // The trial mount is released before the file moves, and the bundle is then mounted again
        // from its final path.
        Assets::Instance().Unmount(abName);
        fs::rename(temporary, cache, error);
        if (!error) {
          spdlog::info("资源保存成功!{}", cache);
          auto& preferences = platform::Platform::GetPreferences();
          // Recorded only after the rename succeeded, so the stored md5 never runs ahead of the
          // cached file.
          preferences.SetText("md5_" + abName, md5);
          preferences.Save();
          bundle_ = Assets::Instance().Mount(cache, abName);
        }
      }
    }
    // After a successful rename nothing is left under this name and the call does nothing;
    // otherwise it clears the leftover.
    fs::remove(temporary, error);
  }
  useTime = AssetUtility::NowTime() - startTime;
  return bundle_;
}

void AssetRequest_AppRemote::WaitStep() {
  if (!isDone()) return;
  waiting_ = false;
  if (isError() && isCanReLoad) {
    state = -1;
    ReLoad();
    return;
  }
  useTime = AssetUtility::NowTime() - startTime;
  if (OnDone) OnDone(this);
}

// From 3 tries the count goes 2, 1, 0, and isCanReLoad turns false with the last send, so that
// send's failure goes to OnDone. startTime is left alone, so useTime covers all the tries
// together.
bool AssetRequestDownload::Retry() {
  if (!webRequest || reLoadCount <= 0) return false;
  --reLoadCount;
  isCanReLoad = reLoadCount > 0;
  MakeWebRequest();
  webRequest->Send();
  StartWait();
  return true;
}

void AssetRequest_AppRemote::ReLoad() { Retry(); }

// ---- browser builds ----

void AssetRequest_WebGL::Create(const std::string& sbName, bool isShowLoadUI, Callback complete,
                                Callback fiald) {
  AssetRequestBase::Create(sbName, isShowLoadUI, std::move(complete), std::move(fiald));
  if (AssetConfig::requestType == AssetRequestEnum::Webgl_weixin) {
    requestUrl = AssetUtility::GetAbPath(realName);
  } else if (AssetConfig::cdnUrl_AppRemote.empty()) {
    requestUrl = "file:///" + AssetUtility::StreamingAssetsPath() + "/WebGL/" + realName;
  } else {
    requestUrl = JoinUrl(
        JoinUrl(JoinUrl(AssetConfig::cdnUrl_AppRemote, "StreamingAssets"), AssetUtility::GetPlatformName()),
        realName);
    versioned = true;
    // Without an md5 the realName serves as the version, so the cache file name still has a
    // suffix.
    versionHash = md5.empty() ? realName : md5;
  }
  MakeWebRequest();
}

void AssetRequest_WebGL::MakeWebRequest() {
  std::string url = requestUrl;
  // file:/// followed by an absolute path has one slash too many for the client.
  if (url.rfind("file:////", 0) == 0) url = "file:///" + url.substr(9);
  webRequest = std::make_unique<WebRequest>(url, 30);
}

void AssetRequest_WebGL::LoadAB() {
  if (!webRequest || state != -1) return;
  Log("AssetRequest_WebGL->开始加载AB->:" + abName);
  webRequest->Send();
  startTime = AssetUtility::NowTime();
  StartWait();
  if (Asset::OnShowResLoad) Asset::OnShowResLoad(isShowLoad);
}

bool AssetRequest_WebGL::isDone() {
  if (!webRequest) return false;
  if (!webRequest->IsDone()) return false;
  // Time is taken at the first poll that sees the end, so repeated calls do not stretch it.
  if (!timed_) {
    timed_ = true;
    SetUseTime();
  }
  return true;
}

bool AssetRequest_WebGL::isError() { return !webRequest || webRequest->IsError(); }

void AssetRequest_WebGL::WaitStep() {
  if (!isDone()) return;
  waiting_ = false;
  if (isError() && isCanReLoad) {
    ReLoad();
    return;
  }
  if (!isError()) {
    // The platform's bundle cache: a file per version of the bundle.
    std::string folder = AssetUtility::PersistentDataPath() + "/webgl";
    std::error_code error;
    fs::create_directories(folder, error);
    // Bundle "sounds" with hash "a1" is stored as "sounds_a1"; unversioned it is plain "sounds"
    // and is overwritten by each download.
    std::string file = folder + "/" + abName + (versioned ? "_" + versionHash : std::string());
    if (WriteBytes(file, webRequest->Bytes())) bundle_ = Assets::Instance().Mount(file, abName);
  }
  useTime = AssetUtility::NowTime() - startTime;
  if (OnDone) OnDone(this);
}

void AssetRequest_WebGL::ReLoad() {
  // The loading display is raised again only if a new download was really sent.
  if (Retry() && Asset::OnShowResLoad) Asset::OnShowResLoad(isShowLoad);
}

}  // namespace chalk
