#pragma once
// The version information of the current store channel: whether an update exists, how pressing it is and
// what the prompt says. The international channels read it from remote configuration (key "Version"), the
// others from an address the caller gives; the hard-core channels get none. One check at a time; every
// failure ends in one callback with none.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace chalk::Lumora {

struct VersionInfo {
  std::string name;
  bool update = false;
  float version = 0;
  bool forced = false;
  std::string title, content, url;
  int32_t splash = 0;
  int64_t expirationTime = 0;
  bool showReview = false;
  float excludeReviewVersion = 0;
  FIELDS(name, update, version, forced, title, content, url, splash, expirationTime, showReview,
         excludeReviewVersion)
};

struct VersionInfos {
  std::vector<VersionInfo> data;
  FIELDS(data)
  // The current channel's entry (names compared exactly), or none.
  std::optional<VersionInfo> GetVersionInfo() const;
};

class CheckVersion : public Component {
 public:
  using Callback = std::function<void(std::optional<VersionInfo>)>;
  static CheckVersion* Instance();

  void StartCheck(Callback callback, const std::string& url);
  void RemoteFetchCallBack();
  static std::optional<VersionInfo> GetCurVersionInfo(const std::string& text);
  void Update() override;
  // The wait for remote configuration, one step a frame: at most 30 seconds of game time.
  void IWaitRemoteConfigFetchComplete();

  Callback action;

 private:
  void CallBack(std::optional<VersionInfo> info);
  // The wait for remote configuration: counts 30 seconds of game time down.
  bool waiting_ = false;
  int counter_ = 0;
  float second_ = 0;
};

}  // namespace chalk::Lumora
