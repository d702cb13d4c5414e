// The per-channel version information: {"data": [one entry per channel]}, for the SDK's version check on the
// channels that read it from an address.

#include <httplib.h>

#include "PublisherServer.h"

namespace publisher {

namespace {
const char* kVersionInfos = R"({"data": [
  {"name": "TapTap", "update": true, "version": 10100, "forced": false, "title": "新版本", "content": "修复了一些问题",
   "url": "https://www.chalkdays.example/download", "splash": 100, "expirationTime": 0, "showReview": false,
   "excludeReviewVersion": 0},
  {"name": "HXR", "update": false, "version": 10000, "forced": false, "title": "", "content": "", "url": "",
   "splash": 0, "expirationTime": 0, "showReview": false, "excludeReviewVersion": 0}
]})";
}  // namespace

void PublisherServer::SetVersionInfos(std::string json) {
  std::lock_guard lock(mutex_);
  versionInfos_ = std::move(json);
}

void PublisherServer::RouteVersionInfos(httplib::Server& http) {
  {
    std::lock_guard lock(mutex_);
    if (versionInfos_.empty()) versionInfos_ = kVersionInfos;
  }
  http.Get("/api/versioninfos.json", [this](const httplib::Request& request, httplib::Response& response) {
    Count(request.path);
    std::lock_guard lock(mutex_);
    response.set_content(versionInfos_, "application/json");
  });
}

}  // namespace publisher
