// The object store's bucket access control: PUT /s3/<bucket>?acl with a canned access control in the header
// "x-amz-acl" and no body, signed like every store request. Changing it takes upload keys. "/fail/s3/..."
// answers 500 with an error document.

#include <httplib.h>

#include "PublisherServer.h"
#include "PublisherStorageState.h"

namespace publisher {

std::optional<std::string> PublisherServer::BucketAcl(const std::string& bucket) const {
  std::lock_guard lock(storage_->mutex);
  auto found = storage_->acls.find(bucket);
  if (found == storage_->acls.end()) return std::nullopt;
  return found->second;
}

void PublisherServer::RouteBucketAcl(httplib::Server& http) {
  auto state = storage_;
  http.Put(R"((/fail)?/s3/([^/]+)/?)", [this, state](const httplib::Request& request,
                                                     httplib::Response& response) {
    Count(request.path);
    if (!request.has_param("acl"))
      return StoreFail(response, 400, "InvalidRequest", "Only the bucket's access control can be set here.");
    if (request.matches[1] == "/fail") return StoreFail(response, 500, "InternalError", "try again later");
    std::lock_guard lock(state->mutex);
    const StorageState::Grant* grant = CheckSigned(*state, request, response, Now());
    if (!grant) return;
    if (grant->action != "put") {
      ++state->refusals;
      return StoreFail(response, 403, "AccessDenied", "the keys are read-only");
    }
    const std::string acl = request.get_header_value("x-amz-acl");
    if (acl != "private" && acl != "public-read" && acl != "public-read-write")
      return StoreFail(response, 400, "InvalidArgument", "unknown canned access control");
    state->acls[request.matches[2]] = acl;
  });
}

}  // namespace publisher
