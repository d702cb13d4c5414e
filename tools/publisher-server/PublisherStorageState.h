#pragma once
// The object store's state and its signature check, shared by the store's endpoints.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace publisher {

struct StorageState {
  std::mutex mutex;
  std::string credentialKey, prefix = "lumora:";
  struct Grant {
    std::string secret, token, path, action;
    int64_t expires = 0;
  };
  std::map<std::string, Grant> grants;         // by key id
  std::map<std::string, std::string> objects;  // "bucket/key"
  std::map<std::string, std::string> acls;     // by bucket: the canned access control last set
  int refusals = 0;
};

// The store's error document with that status.
void StoreFail(httplib::Response& response, int status, const std::string& code, const std::string& message);

// The grant whose keys signed the request (SigV4 over method, path, query, the signed headers and the body's
// hash, with the grant's session token), or null with a 403 answer and one more refusal counted. The caller
// holds the state's lock.
const StorageState::Grant* CheckSigned(StorageState& state, const httplib::Request& request,
                                       httplib::Response& response, int64_t now);

}  // namespace publisher
