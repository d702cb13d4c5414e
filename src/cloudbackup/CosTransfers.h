#pragma once
// The archive transfers of the cloud backup: packing the SDK's data folder into one zip archive of at most
// 1,024,000 bytes, unpacking a downloaded archive and restoring it, and the three object-store requests
// (existence check, download, upload). Requests run on worker threads; every answer is moved to the main
// thread before the caller hears of it. Downloads go to a temporary file that replaces the target only once
// the whole object has arrived.

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "cloudbackup/CosMgr.h"

namespace chalk {

// One S3 request, signed with SigV4 and the session token.
struct ObjectRequest {
  std::string method;  // HEAD, GET or PUT
  std::string endpoint, bucket, key, region;
  std::string secretId, secretKey, token;
  std::string body;          // PUT
  std::string downloadPath;  // GET: the file the object ends in
  long timeoutSeconds = 60;
  // A sub-resource of the object or, with an empty key, of the bucket ("acl"), asked as "?acl=".
  std::string subresource;
  // More headers, signed with the rest ("x-amz-acl: private"); a PUT without its own Content-Type sends
  // "application/zip".
  std::vector<std::string> headers;
};

struct ObjectAnswer {
  bool clientError = false;  // no answer from the store (or a local failure)
  int clientCode = 0;
  std::string clientMessage;
  long status = 0;
  std::string errorCode, message;  // from the store's error document
  std::string httpMessage;
  bool Success() const { return !clientError && status >= 200 && status <= 299; }
  bool ServerError() const { return !clientError && status >= 400; }
};

class ObjectStore {
 public:
  // The object's address: "cos.endpoint" with "{bucket}" and "{region}" filled in, else path style
  // (endpoint/bucket/key).
  static std::string Url(const std::string& endpoint, const std::string& bucket, const std::string& region,
                         const std::string& key);
  static std::string Endpoint();
  // Blocking; for a worker thread.
  static ObjectAnswer Perform(const ObjectRequest& request, std::stop_token stop);
};

constexpr int64_t kMaxArchiveBytes = 1024000;

class CosZipUtil {
 public:
  static void ZipData(const std::function<void(bool)>& onUnZipCallBack, bool isLog);
  static void TestZipFile(const std::string& zipPath, const std::function<void(bool)>& callBack);
  static void UnZipData(const std::function<void(bool, const std::string&)>& onUnZipCallBack, bool moveData);
  static std::string StagingFolder(bool isLog);
};

class CosHeadData {
 public:
  static void Head(std::shared_ptr<CosArgs> args, const CosHeadCall& headAction);
};

class CosGetData {
 public:
  static void GetData(std::shared_ptr<CosArgs> args, const CosRetCall& getAction);
  // The download's code: the store's error code read as an integer (a text with exactly one "." by its
  // part before it) when that is not -1, else the HTTP status.
  static int32_t ErrorCodeOf(const std::string& errorCode, long status);
};

class CosPutData {
 public:
  static void PutObject(std::shared_ptr<CosArgs> args, const CosRetCall& putAction);
};

// The bucket's access control, kept private: upload keys for the record, then one PUT of the bucket's "acl"
// sub-resource with the canned value "private" and no body.
class CosPutBucketACL {
 public:
  static void PutBucketACL(std::shared_ptr<CosArgs> args, const CosRetCall& aclAction);
};

}  // namespace chalk
