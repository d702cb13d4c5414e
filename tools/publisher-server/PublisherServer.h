#pragma once
// The publisher's endpoints on loopback: the time answers in their three forms, NTP over UDP and the review
// setting. Any path can be asked slowly ("/slow/..."), garbled ("/garbled/...") or failing ("/fail/...");
// the server counts the requests of each path. Ports are chosen by the system. It also serves bundle files
// and the version document (PublisherContent.cpp).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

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
};

class PublisherServer {
 public:
  explicit PublisherServer(ServerOptions options = {});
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
  int NtpRequests() const { return ntpRequests_.load(); }

  // Bundle files: GET "/StreamingAssets/" + path answers the bytes set for path, 404 when none;
  // "/fail/StreamingAssets/..." answers 500. Changeable while running.
  void SetFile(const std::string& path, std::string bytes);
  // The answer of both version endpoints ("/api/teacher_getversion_*_new.php"); 404 while empty.
  void SetVersionDocument(std::string json);
  // The per-channel version information of "/api/versioninfos.json" (PublisherVersionInfos.cpp).
  void SetVersionInfos(std::string json);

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
  std::map<std::string, std::string> files_;
  std::string versionDocument_;
  std::string versionInfos_;
  void Count(const std::string& path);
  void RouteContent(httplib::Server& http);
  void RouteVersionInfos(httplib::Server& http);
  int64_t Now() const;
};

}  // namespace publisher
