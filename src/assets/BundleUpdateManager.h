#pragma once
// The hot update: fetches the update server's manifest, compares it with the one stored by the last run,
// downloads each changed bundle into "Catch" and moves the downloads into "Data". A name the server gives is
// used as a file name only when it is a plain name; the stored manifest is written after the move, and an
// entry whose download failed keeps its old version there, so the next run fetches it again.

#include <memory>
#include <string>
#include <vector>

#include "assets/WebRequest.h"
#include "core/base/MonoSingleton.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Enum.h"

namespace chalk::HotUpdate {

CHALK_ENUM(BundleUpdateProgress, CleanCatch = 0, UpdateManifest, Downloading, Complete);

struct GameBundleInfo {
  std::string abVersion, abName, md5, url;
};

struct GameBundleManifest {
  std::string abVersion;
  std::vector<GameBundleInfo> abList;
  // The manifest's text after its 3 leading bytes; none when it does not read as a manifest.
  static std::unique_ptr<GameBundleManifest> Parse(const std::string& bytes);
  std::string ToBytes() const;
};

// Riddle data a hot update could carry: the levels it replaces and the texts that go with them. The update
// run above moves bundles only; nothing reads this model yet.
struct HotUpdateRiddleDataConfig {
  int levelID = 0;
};

struct HotUpdateRiddleDataConfigs {
  LanguageData updateLanguageData;
  std::vector<HotUpdateRiddleDataConfig> configs;
};

class BundleUpdateProgressHelper {
 public:
  BundleUpdateProgress progress = BundleUpdateProgress::CleanCatch;
  std::string SetProgress(BundleUpdateProgress stage) {
    progress = stage;
    return Convert(stage);
  }
  static std::string Convert(BundleUpdateProgress stage);
};

class BundleUpdateManager : public MonoSingleton<BundleUpdateManager> {
 public:
  bool isComplete = false;
  BundleUpdateProgressHelper helper;
  std::vector<GameBundleInfo> update;

  ~BundleUpdateManager() override;
  void StartUpdate();
  bool CheckUpdate() const { return true; }
  // A name that can stand as a file name in "Catch" and "Data".
  static bool IsSafeName(const std::string& name);
  void Update() override;

 private:
  enum class Step { Idle, Manifest, Download, Done };
  void Begin();
  void ManifestArrived();
  void NextDownload();
  void Finish();
  Step step_ = Step::Idle;
  std::unique_ptr<WebRequest> request_;
  std::unique_ptr<GameBundleManifest> remote_, local_;
  std::string remoteBytes_;
  size_t next_ = 0;
  std::vector<std::string> failed_;
};

}  // namespace chalk::HotUpdate
