// Bundle files for the download cache and the version document.

#include <httplib.h>

#include "PublisherServer.h"

namespace publisher {

void PublisherServer::SetFile(const std::string& path, std::string bytes) {
  std::lock_guard lock(mutex_);
  files_[path] = std::move(bytes);
}

void PublisherServer::SetVersionDocument(std::string json) {
  std::lock_guard lock(mutex_);
  versionDocument_ = std::move(json);
}

void PublisherServer::RouteContent(httplib::Server& http) {
  http.Get(R"((/fail)?/StreamingAssets/(.+))",
           [this](const httplib::Request& request, httplib::Response& response) {
             Count(request.path);
             if (request.matches[1].length() > 0) {
               response.status = 500;
               response.set_content("server error", "text/plain");
               return;
             }
             std::lock_guard lock(mutex_);
             auto found = files_.find(request.matches[2].str());
             if (found == files_.end()) {
               response.status = 404;
               return;
             }
             response.set_content(found->second, "application/octet-stream");
           });
  http.Get(R"(/api/teacher_getversion_(taptap|ylh)_new\.php)",
           [this](const httplib::Request& request, httplib::Response& response) {
             Count(request.path);
             std::lock_guard lock(mutex_);
             if (versionDocument_.empty()) {
               response.status = 404;
               return;
             }
             response.set_content(versionDocument_, "application/json");
           });
}

}  // namespace publisher
