/*
 * Runs a loopback HTTP server and a small NTP responder that share one clock, so tests can steer
 * the time both report. Start registers every route, binds the ports and then starts one thread
 * for each protocol; Stop releases waiting requests, then ends and joins both. Handlers run on the
 * HTTP library's worker threads, so request counts and the hold flag are guarded by mutex_ and the
 * settings that change at run time are atomics. Start must succeed before the ports, the base URL
 * or the settings JSON mean anything.
 */
#include "PublisherServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace publisher {

namespace {
// Packs three bytes into 24 bits and emits four 6-bit digits. Missing bytes count as zero and
// their digits become '=': "M" (77) gives digits 19 and 16, so "TQ==". The unsigned casts keep
// bytes above 127 from spreading sign bits over the chunk.
std::string Base64(const std::string& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t chunk = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 2]);
    out += digits[(chunk >> 18) & 63];
    out += digits[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
  }
  return out;
}
}  // namespace

struct PublisherServer::Impl {
  httplib::Server http;
  std::thread httpThread;
  std::thread ntpThread;
  int ntpSocket = -1;
  // Set once by Stop and read by the NTP loop between polls.
  std::atomic<bool> stopping{false};
};

// The four values that may change while running are copied into atomics; the rest is read from
// options_.
PublisherServer::PublisherServer(const ServerOptions& options)
    : fixedTime(options.fixedTime),
      ntpOffset(options.ntpOffset),
      ntpShort(options.ntpShort),
      reviewVersionCode(options.reviewVersionCode),
      impl_(std::make_unique<Impl>()),
      options_(options) {}

// Stop has to join the threads before impl_ goes away, since destroying a joinable std::thread
// ends the program.
PublisherServer::~PublisherServer() { Stop(); }

int64_t PublisherServer::Now() const {
  // Loaded once, so a change to 0 between the test and the return cannot hand out 0 as the time.
  const int64_t fixed = fixedTime.load();
  if (fixed != 0) return fixed;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void PublisherServer::Count(const std::string& path) {
  std::lock_guard lock(mutex_);
  ++counts_[path];
}

int PublisherServer::Requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = counts_.find(path);
  // find is used instead of [] so that asking about a path never requested adds no entry.
  return found == counts_.end() ? 0 : found->second;
}

std::string PublisherServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(httpPort_); }

// Call after Start: before it the ports are 0 and the storage credential key is still empty.
std::string PublisherServer::SettingsJson() const {
  nlohmann::ordered_json settings;
  settings["hosts"]["publisher"] = BaseUrl();
  settings["timeSources"]["http"] = nlohmann::ordered_json::array({
      {{"url", BaseUrl() + "/play/log/timestamp"}, {"answer", "text"}},
      {{"url", BaseUrl() + "/"}, {"answer", "text"}},
      {{"url", BaseUrl() + "/time_json.php"}, {"answer", "publisher"}},
      {{"url", BaseUrl() + "/checktime"}, {"answer", "xml"}},
      {{"url", BaseUrl() + "/api/ct.do"}, {"answer", "shop"}},
  });
  settings["timeSources"]["ntp"] =
      nlohmann::ordered_json::array({{{"host", "127.0.0.1"}, {"port", ntpPort_}}});
  AddAccountSettings(settings);
  AddStorageSettings(settings);
  return settings.dump(2);
}

// False can also come after the HTTP thread has started, when the UDP socket fails, so Stop is
// still needed then.
bool PublisherServer::Start() {
  auto& http = impl_->http;
  // "/slow/x", "/garbled/x" and "/fail/x" answer x slowly, garbled or with 500.
  auto answer = [this](const httplib::Request& request, httplib::Response& response, const std::string& path,
                       const std::string& body, const char* type) {
    std::string mode;
    std::string raw = request.path;
    for (const char* prefix : {"/slow", "/garbled", "/fail"})
      if (raw.rfind(prefix, 0) == 0) mode = prefix;
    // Counted under the full path, so "/slow/checktime" and "/checktime" have separate counts.
    // This precedes the sleep, so a slow request is visible while it is still waiting.
    Count(raw);
    (void)path;
    if (mode == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(options_.slowMilliseconds));
    if (mode == "/fail") {
      response.status = 500;
      response.set_content("server error", "text/plain");
      return;
    }
    if (mode == "/garbled") {
      response.set_content("\x01\x02<<{{ not an answer", "text/plain");
      return;
    }
    response.set_content(body, type);
  };
  // Registers a path four times, once plain and once for each mode. Handlers capture by value
  // because they outlive this function's locals.
  auto route = [&](const std::string& path, auto makeBody, const char* type) {
    for (const char* prefix : {"", "/slow", "/garbled", "/fail"}) {
      const std::string full = std::string(prefix) + path;
      http.Get(full, [this, answer, path, makeBody, type](const httplib::Request& q, httplib::Response& r) {
        // makeBody runs for each request, so a changed fixedTime shows at once. It is evaluated
        // before answer sleeps, so a slow reply carries the time at which the request came in.
        answer(q, r, path, makeBody(), type);
      });
    }
  };
  // The digits "123" after the seconds give a millisecond value: 1700000000 is sent as
  // 1700000000123.
  route(
      "/checktime",
      [this] { return "<?xml version=\"1.0\"?><root><t>" + std::to_string(Now()) + "123</t></root>"; },
      "text/xml");
  route(
      "/api/ct.do",
      [this] {
        return nlohmann::json{{"currentTime", Now() * 1000}}.dump();
      },
      "application/json");
  route(
      "/time_json.php",
      [this] {
        return nlohmann::json{{"time", Now()}}.dump();
      },
      "application/json");
  route(
      "/play/log/timestamp", [this] { return std::to_string(Now() * 1000); }, "text/plain");
  // Plain seconds here, while "/play/log/timestamp" gives milliseconds: 1700000000 against
  // 1700000000000.
  route(
      "/", [this] { return std::to_string(Now()); }, "text/plain");
  route(
      "/api/teacher_review_setting.php",
      [this] {
        nlohmann::ordered_json reply = {{"channelName", options_.reviewChannel},
                                        {"packageName", "com.chalkdays.game"},
                                        {"isReview", options_.reviewOn ? 1 : 0},
                                        {"versionCode", reviewVersionCode.load()}};
        reply["taptap"] = reply;
        return reply.dump();
      },
      "application/json");
  // Echo of the request, for the HTTP client's tests.
  // "/b64?text=T": the Base64 of T, as the older request class expects; "&hold=first" keeps the first
  // request of the path waiting until ReleaseHeld (or a minute at most).
  http.Get("/b64", [this](const httplib::Request& request, httplib::Response& response) {
    Count(request.path);
    // Count has run already, so the first request sees 1 and is held, and later ones pass. Both
    // calls take mutex_ and let it go again, which must happen before the lock below because the
    // mutex is not recursive.
    if (request.get_param_value("hold") == "first" && Requests(request.path) == 1) {
      std::unique_lock lock(mutex_);
      // Waiting gives up mutex_, so other requests are still counted. The flag is never reset:
      // after one release nothing is held any more.
      heldChanged_.wait_for(lock, std::chrono::minutes(1), [this] { return heldReleased_; });
    }
    response.set_content(Base64(request.get_param_value("text")), "text/plain");
  });
  // "?status=N" answers N; "&then=M" answers M from the second request of the same path on. "/slow/echo"
  // answers slowly.
  auto echo = [this](const httplib::Request& request, httplib::Response& response) {
    const bool slow = request.path.rfind("/slow/echo", 0) == 0;
    Count(request.path);
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(options_.slowMilliseconds));
    nlohmann::ordered_json echo;
    echo["method"] = request.method;
    echo["body"] = request.body;
    echo["headers"] = nlohmann::ordered_json::object();
    // A header sent more than once ends up with a single value, as each assignment replaces the
    // one before.
    for (const auto& [name, value] : request.headers) echo["headers"][name] = value;
    std::string status = request.get_param_value("status");
    // "?status=503&then=200" answers 503 first and 200 afterwards. The count belongs to the path
    // without its query, so "/echo/a" and "/echo/b" advance separately.
    if (request.has_param("then") && Requests(request.path) > 1) status = request.get_param_value("then");
    response.status = status.empty() ? 200 : std::atoi(status.c_str());
    // A 204 answer must not carry a body.
    if (response.status != 204) response.set_content(echo.dump(), "application/json");
  };
  for (const char* pattern : {R"(/echo(/.*)?)", R"(/slow/echo(/.*)?)"}) {
    http.Get(pattern, echo);  // HEAD too
    http.Post(pattern, echo);
    http.Put(pattern, echo);
    http.Delete(pattern, echo);
  }

  RouteContent(http);
  RouteShop(http);
  RouteAccount(http);
  RouteStorage(http);
  RouteBucketAcl(http);
  RouteVersionInfos(http);

  // Binding here, not on the thread, makes the port known before Start returns. All routes are in
  // place by now, so no handler is added while requests are served.
  httpPort_ = http.bind_to_any_port("127.0.0.1");
  if (httpPort_ <= 0) return false;
  impl_->httpThread = std::thread([this] { impl_->http.listen_after_bind(); });

  impl_->ntpSocket = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (impl_->ntpSocket < 0 ||
      ::bind(impl_->ntpSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    return false;
  // The socket was bound to port 0, so the port the system picked has to be read back.
  socklen_t length = sizeof address;
  ::getsockname(impl_->ntpSocket, reinterpret_cast<sockaddr*>(&address), &length);
  ntpPort_ = ntohs(address.sin_port);
  impl_->ntpThread = std::thread([this] {
    while (!impl_->stopping.load()) {
      pollfd p{impl_->ntpSocket, POLLIN, 0};
      // The 100 ms limit lets the loop notice stopping without a packet; a timeout or an error
      // just goes round again.
      if (::poll(&p, 1, 100) <= 0) continue;
      unsigned char packet[48];
      sockaddr_in from{};
      socklen_t fromLength = sizeof from;
      ssize_t n = ::recvfrom(impl_->ntpSocket, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from),
                             &fromLength);
      if (n <= 0) continue;
      ++ntpRequests_;
      unsigned char answer[48] = {0x1C};
      // NTP counts seconds from 1900 and Unix from 1970; the constant is the difference.
      const uint64_t seconds = static_cast<uint64_t>(Now() + ntpOffset.load() + 2208988800LL);
      // Writes the seconds of the transmit timestamp, high byte first, into bytes 40 to 43. A
      // 20-byte short answer ends before them and so carries no time.
      for (int i = 0; i < 4; ++i) answer[40 + i] = static_cast<unsigned char>(seconds >> (24 - 8 * i));
      ::sendto(impl_->ntpSocket, answer, ntpShort.load() ? 20 : 48, 0, reinterpret_cast<sockaddr*>(&from),
               fromLength);
    }
  });
  return true;
}

void PublisherServer::ReleaseHeld() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a handler between testing the flag and going to sleep cannot
    // miss the wake-up.
    heldReleased_ = true;
  }
  heldChanged_.notify_all();
}

// The exchange makes a second call, such as the destructor's after an explicit Stop, return at
// once. Held requests are let go first, or joining the HTTP thread could wait up to a minute for
// them. The socket is closed only after the NTP thread has ended, so the loop never polls a closed
// descriptor.
void PublisherServer::Stop() {
  if (impl_->stopping.exchange(true)) return;
  ReleaseHeld();
  impl_->http.stop();
  if (impl_->httpThread.joinable()) impl_->httpThread.join();
  if (impl_->ntpThread.joinable()) impl_->ntpThread.join();
  if (impl_->ntpSocket >= 0) ::close(impl_->ntpSocket);
}

}  // namespace publisher
