#include "assets/BundleUpdateManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "assets/BundleManager.h"
#include "assets/WebRequest.h"

namespace chalk::HotUpdate {

namespace fs = std::filesystem;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  fs::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  return !error;
}

std::string JoinUrl(std::string base, const std::string& name) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + name;
}

}  // namespace

std::unique_ptr<GameBundleManifest> GameBundleManifest::Parse(const std::string& bytes) {
  if (bytes.size() <= 3) return nullptr;
  auto json = nlohmann::json::parse(bytes.substr(3), nullptr, false);
  if (!json.is_object()) return nullptr;
  auto manifest = std::make_unique<GameBundleManifest>();
  auto text = [](const nlohmann::json& o, const char* key) {
    return o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
  };
  manifest->abVersion = text(json, "abVersion");
  if (json.contains("abList") && json["abList"].is_array())
    for (const auto& entry : json["abList"])
      if (entry.is_object())
        manifest->abList.push_back(
            {text(entry, "abVersion"), text(entry, "abName"), text(entry, "md5"), text(entry, "url")});
  return manifest;
}

std::string GameBundleManifest::ToBytes() const {
  nlohmann::ordered_json json;
  json["abVersion"] = abVersion;
  json["abList"] = nlohmann::ordered_json::array();
  for (const auto& entry : abList)
    json["abList"].push_back(
        {{"abVersion", entry.abVersion}, {"abName", entry.abName}, {"md5", entry.md5}, {"url", entry.url}});
  return kBom + json.dump();
}

std::string BundleUpdateProgressHelper::Convert(BundleUpdateProgress stage) {
  switch (stage) {
    case BundleUpdateProgress::CleanCatch:
      return "清空缓存";
    case BundleUpdateProgress::UpdateManifest:
      return "检查资源";
    case BundleUpdateProgress::Downloading:
      return "下载资源";
    case BundleUpdateProgress::Complete:
      return "完成";
  }
  return {};
}

BundleUpdateManager::~BundleUpdateManager() = default;

bool BundleUpdateManager::IsSafeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

void BundleUpdateManager::StartUpdate() {
  isComplete = false;
  Begin();
}

void BundleUpdateManager::Begin() {
  helper.SetProgress(BundleUpdateProgress::CleanCatch);
  std::error_code error;
  if (fs::is_directory(BundleCommon::CATCH(), error))
    for (const auto& entry : fs::directory_iterator(BundleCommon::CATCH(), error))
      if (entry.is_regular_file(error)) fs::remove(entry.path(), error);
  BundleCommon::CreateDirectory();
  helper.SetProgress(BundleUpdateProgress::UpdateManifest);
  update.clear();
  failed_.clear();
  remote_.reset();
  fs::path localPath = fs::path(BundleCommon::LOCAL()) / BundleCommon::ConfigName;
  local_ = fs::is_regular_file(localPath, error) ? GameBundleManifest::Parse(ReadFile(localPath)) : nullptr;
  std::string base = BundleCommon::GetUpdateUrl();
  if (base.empty()) {
    // No update server: nothing is fetched and the run ends.
    Finish();
    return;
  }
  request_ = std::make_unique<WebRequest>(JoinUrl(base, BundleCommon::ConfigName), 30);
  request_->Send();
  step_ = Step::Manifest;
}

void BundleUpdateManager::ManifestArrived() {
  auto request = std::move(request_);
  if (request->IsError()) {
    spdlog::warn("the update manifest could not be fetched: {}", request->Error());
    Finish();
    return;
  }
  remoteBytes_ = request->Bytes();
  remote_ = GameBundleManifest::Parse(remoteBytes_);
  if (!remote_) {
    spdlog::warn("the update manifest does not read as a manifest");
    Finish();
    return;
  }
  for (const auto& entry : remote_->abList) {
    if (!IsSafeName(entry.abName)) {
      spdlog::warn("the update manifest names a bundle that is no plain file name: \"{}\"", entry.abName);
      continue;
    }
    if (!local_) {
      update.push_back(entry);
      continue;
    }
    for (const auto& known : local_->abList)
      if (known.abName == entry.abName && known.abVersion != entry.abVersion) {
        update.push_back(entry);
        break;
      }
  }
  if (!CheckUpdate() || update.empty()) {
    NextDownload();
    return;
  }
  helper.SetProgress(BundleUpdateProgress::Downloading);
  next_ = 0;
  NextDownload();
}

void BundleUpdateManager::NextDownload() {
  if (next_ >= update.size()) {
    Finish();
    return;
  }
  const GameBundleInfo& entry = update[next_];
  Print("Load catch start " + entry.url);
  request_ = std::make_unique<WebRequest>(entry.url, 30);
  request_->Send();
  step_ = Step::Download;
}

void BundleUpdateManager::Finish() {
  std::error_code error;
  // Everything downloaded moves from "Catch" into "Data", replacing the old files.
  if (fs::is_directory(BundleCommon::CATCH(), error))
    for (const auto& entry : fs::directory_iterator(BundleCommon::CATCH(), error)) {
      fs::path target = fs::path(BundleCommon::LOCAL()) / entry.path().filename();
      fs::rename(entry.path(), target, error);
    }
  if (remote_) {
    // The stored manifest records what is really in "Data": a failed entry keeps its old version, or none.
    GameBundleManifest stored = *remote_;
    for (auto& entry : stored.abList) {
      if (std::find(failed_.begin(), failed_.end(), entry.abName) == failed_.end()) continue;
      std::string old;
      if (local_)
        for (const auto& known : local_->abList)
          if (known.abName == entry.abName) old = known.abVersion;
      entry.abVersion = old;
    }
    WriteFile(fs::path(BundleCommon::LOCAL()) / BundleCommon::ConfigName,
              failed_.empty() ? remoteBytes_ : stored.ToBytes());
  }
  helper.SetProgress(BundleUpdateProgress::Complete);
  isComplete = true;
  step_ = Step::Done;
}

void BundleUpdateManager::Update() {
  if (!request_ || !request_->IsDone()) return;
  if (step_ == Step::Manifest) {
    ManifestArrived();
    return;
  }
  if (step_ != Step::Download) return;
  auto request = std::move(request_);
  const GameBundleInfo& entry = update[next_];
  fs::path file = fs::path(BundleCommon::CATCH()) / entry.abName;
  if (request->IsError() || !WriteFile(file, request->Bytes())) {
    spdlog::warn("the bundle {} could not be downloaded: {}", entry.abName, request->Error());
    failed_.push_back(entry.abName);
  } else {
    Print("Load catch end " + file.string());
  }
  ++next_;
  NextDownload();
}

}  // namespace chalk::HotUpdate
