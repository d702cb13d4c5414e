/*
 * Shows a promotion pop-up whose picture comes from a cache file or, failing that, a download.
 * Once the player is verified, OpenSelfAD schedules Show and starts CacheImage at once, so the
 * delay gives the picture time to reach the disk. Show creates the node and fills it through
 * SetData, and Start then loads the picture from the address stored there. The waits are named
 * routines on the shared scheduler, checked again until they return true.
 */
#include "monetization/selfad/Pop_SelfAD.h"

#include <filesystem>

#include <spdlog/spdlog.h>

#include "account/Authentication_Flow.h"
#include "assets/WebRequest.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/template/Prefab.h"
#include "monetization/selfad/SelfADNeighbours.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/events/EventCenter.h"

namespace chalk {

REGISTER_COMPONENT(Pop_SelfAD);

namespace {

int routineCount = 0;  // NOLINT: names of the pop-ups' waits, unique within the run

// One counter serves all kinds of wait, giving names such as "Pop_SelfAD.Open1" and
// "Pop_SelfAD.Cache2". Unique names let OnDestroy remove its own download without touching another
// pop-up's.
std::string NextRoutine(const char* what) {
  return std::string("Pop_SelfAD.") + what + std::to_string(++routineCount);
}

// The bytes of a downloaded picture, or none (the failure is logged).
std::optional<std::string> Downloaded(const WebRequest& request) {
  // The status is checked as well as the error flag, because a server can answer with an error
  // page; only 200 to 299 counts as a picture.
  const long status = request.ResponseCode();
  if (request.IsError() || status < 200 || status > 299) {
    spdlog::error("self-promotion picture {}: {}", request.Url(),
                  request.Error().empty() ? "HTTP " + std::to_string(status) : request.Error());
    return std::nullopt;
  }
  return request.Bytes();
}

}  // namespace

// The hash is printed as a signed number, so a name may start with a minus: the empty address
// gives "-2128831035.png". Changing the calculation would orphan the pictures already cached.
std::string Pop_SelfAD::CacheName(const std::string& address) {
  // FNV-1a: stable for an address across runs.
  uint32_t hash = 2166136261u;
  for (unsigned char c : address) {
    hash ^= c;
    hash *= 16777619u;
  }
  return std::to_string(static_cast<int32_t>(hash)) + ".png";
}

void Pop_SelfAD::OpenSelfAD(const std::string& appName, const std::string& imageUrl,
                            const std::string& downUrl) {
  if (appName.empty() || imageUrl.empty() || downUrl.empty()) return;
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  // Waits, one check a frame, until the player has passed the compliance check.
  scheduler->AddCoroutine(NextRoutine("Open"), [appName, imageUrl, downUrl](float) {
    if (!selfad::PlayerVerified()) return false;
    if (auto* later = L_SDK::DelayCallAction::Instance())
      later->DelayStart(4, [appName, imageUrl, downUrl] { Show(appName, imageUrl, downUrl); });
    CacheImage(imageUrl);
    return true;
  });
}

void Pop_SelfAD::Show(const std::string& appName, const std::string& imageUrl, const std::string& downUrl) {
  const Prefab* prefab = Assets::Instance().FindPrefab(kTemplate);
  Node* host = Authentication_Flow::RootTransform();
  // Without the template or the host no pop-up appears, and nothing is reported as shown.
  if (!prefab || !host) return;
  Node* node = prefab->Instantiate(host);
  Authentication_Flow::AddChild(node, true);
  // The data must be in place before Start runs, because Start loads m_AdImageUrl.
  if (auto* pop = node->GetComponent<Pop_SelfAD>()) pop->SetData(appName, imageUrl, downUrl);
}

void Pop_SelfAD::SetData(const std::string& appName, const std::string& imageUrl,
                         const std::string& downUrl) {
  if (Text* name = m_AppName.Get()) name->SetText(appName);
  m_AdImageUrl = imageUrl;
  m_DownUrl = downUrl;
  selfad::AnalyticsEvent("onSelfAdShow", "参数", "1");
  L_SDK::EventCenter::SendEvent("onSelfAdShow");
}

void Pop_SelfAD::Awake() {
  if (UIButton* down = m_DownButton.Get())
    down->onClick.Add(Event<>::Listener(this, &Pop_SelfAD::Btn_DownApp));
  if (UIButton* close = m_CloseButton.Get())
    close->onClick.Add(Event<>::Listener(this, &Pop_SelfAD::Btn_Close));
}

void Pop_SelfAD::Start() { LoadTexture(m_AdImageUrl); }

void Pop_SelfAD::OnDestroy() {
  // routine_ holds a name only while this pop-up's own download is running.
  if (routine_.empty()) return;
  if (auto* scheduler = L_SDK::DelayCallAction::Instance()) scheduler->RemoveCoroutine(routine_);
}

void Pop_SelfAD::Btn_DownApp() {
  platform::Platform::GetUrlOpener().Open(m_DownUrl);
  // The click is reported under the picture's file name without its extension: an address ending
  // in "/bulb.png" gives "bulb".
  const std::string key = std::filesystem::path(m_AdImageUrl).stem().string();
  selfad::AnalyticsEvent("onSelfAdClick", key, "1");
  L_SDK::EventCenter::SendEvent("onSelfAdClick", key);
}

void Pop_SelfAD::Btn_Close() { Authentication_Flow::RemoveChild(GetNode()); }

void Pop_SelfAD::ShowPicture(const std::string& pngBytes, bool downloaded) {
  TexturePtr texture = Assets::DecodePng(pngBytes, m_AdImageUrl);  // a picture that does not decode is logged
  Image* image = m_AdImage.Get();
  // Returning here also keeps bytes that do not decode out of the cache, since the write comes
  // last.
  if (!texture || !image) return;
  Sprite sprite;
  sprite.name = m_AdImageUrl;
  // The source's function holds the texture pointer, which keeps the texture alive as long as the
  // source.
  sprite.source = std::make_shared<TextureSource>(
      m_AdImageUrl, [texture] { return texture; }, true);
  sprite.size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite.pivot = {0.5f, 0.5f};
  image->SetSprite(&sprite);
  image->SetColor(Color::White());
  hasPicture_ = true;
  // A picture read from the cache is not written back to it.
  if (!downloaded) return;
  auto written = platform::Platform::GetFileSystem().Write(CacheName(m_AdImageUrl), pngBytes);
  if (!written.Ok()) spdlog::error("self-promotion picture not cached: {}", written.error);
}

void Pop_SelfAD::LoadTexture(const std::string& address) {
  if (address.empty()) return;
  auto& files = platform::Platform::GetFileSystem();
  const std::string cache = CacheName(address);
  // An existing cache file is final: no download follows, even if it cannot be read or decoded.
  if (files.Exists(cache)) {
    auto read = files.Read(cache);
    if (read.Ok()) ShowPicture(read.data, false);
    return;
  }
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  // Shared with the routine below, so the request outlives this function and is released with the
  // routine.
  auto request = std::make_shared<WebRequest>(address, 15);
  request->Send();
  Ref<Pop_SelfAD> self(this);
  routine_ = NextRoutine("Load");
  scheduler->AddCoroutine(routine_, [self, request](float) {
    if (!request->IsDone()) return false;
    // The pop-up may be gone by the time the download ends, so the reference is checked before
    // use.
    if (!self) return true;
    // Cleared first, so that OnDestroy does not try to remove a routine that has finished.
    self->routine_.clear();
    if (auto bytes = Downloaded(*request)) self->ShowPicture(*bytes, true);
    return true;
  });
}

void Pop_SelfAD::CacheImage(const std::string& address) {
  auto& files = platform::Platform::GetFileSystem();
  const std::string cache = CacheName(address);
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  // If this download is still running when the pop-up starts, LoadTexture finds no file yet and
  // sends a request of its own.
  if (address.empty() || files.Exists(cache) || !scheduler) return;
  auto request = std::make_shared<WebRequest>(address, 15);
  request->Send();
  scheduler->AddCoroutine(NextRoutine("Cache"), [request, cache, address](float) {
    if (!request->IsDone()) return false;
    auto bytes = Downloaded(*request);
    if (!bytes) return true;
    // The check matters because LoadTexture prefers any existing file to a download, so a bad one
    // would keep the picture from appearing.
    if (!Assets::DecodePng(*bytes, address)) return true;  // not a picture: nothing is cached
    auto written = platform::Platform::GetFileSystem().Write(cache, *bytes);
    if (!written.Ok()) spdlog::error("self-promotion picture not cached: {}", written.error);
    return true;
  });
}

}  // namespace chalk
