#pragma once
// The publisher's endpoints on loopback: the time answers in their three forms, NTP over UDP and the review
// setting. Any path can be asked slowly ("/slow/..."), garbled ("/garbled/...") or failing ("/fail/...");
// the server counts the requests of each path. Ports are chosen by the system. It also serves bundle files
// and the version document (PublisherContent.cpp).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace httplib {
class Server;
}

namespace publisher {

struct ServerOptions {
  int64_t fixedTime = 0;  // the Unix time every answer gives; 0: the real clock
  int64_t ntpOffset = 0;  // added to the NTP answer (disagreement tests)
  int slowMilliseconds = 2000;
  bool ntpShort = false;  // answer NTP with 20 bytes
  // The review setting: whether the named channel's build of that version is in review.
  bool reviewOn = false;
  std::string reviewChannel = "HXR";
  int reviewVersionCode = 0;
  // The real-name service (PublisherAccount.cpp): queries answered "pending" before "verified".
  int realNamePending = 0;
  bool selfAntiAddiction = false;
  // The temporary-key service's credential key (PublisherStorage.cpp); empty: a fresh one, written into
  // the settings file as "cos.credentialKey".
  std::string credentialKey;
};

struct AccountState;
struct StorageState;

class PublisherServer {
 public:
  explicit PublisherServer(const ServerOptions& options = {});
  ~PublisherServer();
  PublisherServer(const PublisherServer&) = delete;
  PublisherServer& operator=(const PublisherServer&) = delete;

  // Binds both ports on 127.0.0.1 and serves on threads of its own; false when a port cannot be bound.
  bool Start();
  void Stop();
  int HttpPort() const { return httpPort_; }
  int NtpPort() const { return ntpPort_; }
  std::string BaseUrl() const;
  // A settings file's JSON that points every service and time source at this server.
  std::string SettingsJson() const;
  int Requests(const std::string& path) const;
  // Lets go the requests kept waiting by "hold=first" (Stop lets them go as well).
  void ReleaseHeld();
  int NtpRequests() const { return ntpRequests_.load(); }

  // Bundle files: GET "/StreamingAssets/" + path answers the bytes set for path, 404 when none;
  // "/fail/StreamingAssets/..." answers 500. Changeable while running.
  void SetFile(const std::string& path, std::string bytes);
  // The answer of both version endpoints ("/api/teacher_getversion_*_new.php"); 404 while empty.
  void SetVersionDocument(std::string json);
  // The per-channel version information of "/api/versioninfos.json" (PublisherVersionInfos.cpp).
  void SetVersionInfos(std::string json);

  // Gift codes, self-promotion and its picture (PublisherShop.cpp). Changeable while running.
  // The answer to a gift code, as JSON before its Base64 encoding; the built-in codes are listed there.
  void SetGiftAnswer(const std::string& code, std::string json);
  // The self-promotion answer; the built-in one names this game and the picture "/selfad/banner.png".
  void SetSelfAdDocument(std::string json);
  // The picture bytes served at "/selfad/" + name; "banner.png" is a picture drawn by the server.
  void SetPicture(const std::string& name, std::string bytes);

  // --- the real-name service, the holiday calendar and the verification settings (PublisherAccount.cpp)
  // The credentials of the settings answer's "universal" entry.
  std::string AuthAppId() const;
  std::string AuthSecretKey() const;
  std::string AuthBizId() const;
  // The holiday answer ({"holiday": [...], "notrestday": [...]}); 404 while empty.
  void SetHolidays(std::string json);
  // Requests refused for a wrong signature or an unreadable body; behaviour reports received.
  int RealNameRefusals() const;
  int BehaviourReports() const;
  void SetRealNamePending(int queries);

  // --- temporary keys and the object store (PublisherStorage.cpp)
  std::string CredentialKey() const;
  // The stored object, or none.
  std::optional<std::string> StoredObject(const std::string& bucket, const std::string& key) const;
  void StoreObject(const std::string& bucket, const std::string& key, std::string bytes);
  // Store requests refused for their signature, token or rights.
  int StoreRefusals() const;
  // The canned access control last set on the bucket (PublisherBucketAcl.cpp), or none.
  std::optional<std::string> BucketAcl(const std::string& bucket) const;

  // Changeable while running.
  std::atomic<int64_t> fixedTime;
  std::atomic<int64_t> ntpOffset;
  std::atomic<bool> ntpShort;
  std::atomic<int> reviewVersionCode;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  ServerOptions options_;
  int httpPort_ = 0;
  int ntpPort_ = 0;
  std::atomic<int> ntpRequests_{0};
  mutable std::mutex mutex_;
  std::map<std::string, int> counts_;
  std::condition_variable heldChanged_;
  bool heldReleased_ = false;
  std::map<std::string, std::string> files_;
  std::string versionDocument_;
  std::string versionInfos_;
  void Count(const std::string& path);
  void RouteContent(httplib::Server& http);
  void RouteVersionInfos(httplib::Server& http);
  void RouteShop(httplib::Server& http);
  std::map<std::string, std::string> giftAnswers_, pictures_;
  std::string selfAdDocument_;
  void RouteAccount(httplib::Server& http);
  void RouteStorage(httplib::Server& http);
  void RouteBucketAcl(httplib::Server& http);
  void AddAccountSettings(nlohmann::ordered_json& settings) const;
  void AddStorageSettings(nlohmann::ordered_json& settings) const;
  std::shared_ptr<AccountState> account_;
  std::shared_ptr<StorageState> storage_;
  int64_t Now() const;
};

}  // namespace publisher
