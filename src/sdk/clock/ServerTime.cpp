/*
 * Works out the current Unix time by asking several HTTP and NTP sources in parallel and trusting
 * a value once two of them nearly agree. DataStandardTime must run first: it seeds the base from
 * the device clock and clears the agreed flag, after which StartLookups gives each configured
 * source its own thread. Each thread asks, parses the reply through TimeAnswers and hands the
 * result to ServerTimeUtil::AddTime, which compares it with the other sources' answers. A match
 * goes to SetGetTime, which moves the base and raises the flag, and that flag also tells the
 * remaining threads to finish. StopLookups ends and joins them at quit.
 */
#include "sdk/clock/ServerTime.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/threads/MainThreadQueue.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TimeZone.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/tools/Tools.h"

namespace chalk {

// Zero until DataStandardTime seeds it; before that, "now" would be just the seconds since the
// start.
std::atomic<int64_t> GetServerTime::NTPServerTime{0};
std::atomic<bool> GetServerTime::IsGetServerTime{false};
std::atomic<int32_t> GetServerTime::UTC_Offset{0};
std::atomic<bool> GetServerTime::isInit{false};
// Guards timeDic, which every worker appends to through AddTime.
std::mutex ServerTimeUtil::mutex_;
std::vector<std::pair<std::string, int64_t>> ServerTimeUtil::timeDic;

namespace {

using Json = nlohmann::json;

// Truncated in the same way as in Tools::GetNowTimeStamp, so that subtracting it here and adding
// it there cancel out exactly.
int64_t WholeSecondsSinceStart() {
  return static_cast<int64_t>(std::trunc(platform::Platform::GetClock().RealSinceStart()));
}

// The workers. Each owns a shared stop source; quitting asks them to stop and joins them, and every wait
// inside them is sliced so that they notice within a tenth of a second.
struct Workers {
  std::mutex mutex;
  std::vector<std::thread> threads;
  std::stop_source stop;
  // Set by the first StartLookups and not cleared by StopLookups, so the look-ups run at most once
  // per process.
  bool started = false;
};
Workers& TheWorkers() {
  // Deliberately left allocated: destroying a std::thread that is still joinable terminates the
  // program, which a static object could cause at exit if StopLookups had not run.
  static Workers* workers = new Workers();
  return *workers;
}

// Returns false when the wait was cut short by a stop or by an agreed time, which callers take as
// the sign to leave. After a full wait only the stop is checked, so an agreement that arrives
// during the last slice shows up at the caller's next Finished check.
bool SleepFor(std::chrono::milliseconds duration, const std::stop_token& stop) {
  const auto until = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < until) {
    if (stop.stop_requested() || GetServerTime::IsGetServerTime.load()) return false;
    // Sleeps at most 50 ms at a time. The extra millisecond makes up for the cast rounding down,
    // as a remainder under 1 ms would otherwise become zero and the loop would spin.
    std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(
        std::chrono::milliseconds(50),
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now() +
                                                              std::chrono::milliseconds(1))));
  }
  return !stop.stop_requested();
}

int RandomDelayMs() {
  // One generator per thread, because std::mt19937 may not be shared between threads without a
  // lock. The bounds are inclusive and spread the requests of workers that start together.
  thread_local std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(100, 299)(generator);
}

bool Finished(const std::stop_token& stop) {
  return stop.stop_requested() || GetServerTime::IsGetServerTime.load();
}

// --- HTTP

// The HTTP time sources of this run, one request object a source.
namespace HttpTimeClient {
struct HttpServerTime {
  std::string _url;
  std::string answer;    // "xml", "shop", "publisher", "text"
  int requestCount = 0;  // failed attempts so far
};
}  // namespace HttpTimeClient
using HttpTimeClient::HttpServerTime;

size_t Collect(char* data, size_t size, size_t count, void* out) {
  // libcurl may deliver the body in several pieces, so each is appended. Returning anything but
  // the number of bytes received would make it abort the transfer.
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

int Progress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero result makes libcurl abort the transfer, so a slow server does not hold a worker
  // for the whole time-out after a stop or an agreement.
  return static_cast<std::stop_token*>(stop)->stop_requested() || GetServerTime::IsGetServerTime.load() ? 1
                                                                                                        : 0;
}

// Makes one blocking request. On failure it returns false with the reason in error; body may then
// still hold part of a reply or an error page, so callers look at it only after true.
bool HttpGet(const std::string& url, std::stop_token stop, std::string& body, std::string& error) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "no HTTP handle";
    return false;
  }
  body.clear();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 480L);
  // Without this libcurl may use signals for its time-outs, which does not work in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // The progress callback is off by default, and Progress is called only when this option is set
  // to 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    error = curl_easy_strerror(code);
    return false;
  }
  // libcurl reports success for any completed exchange, including a 404 or a 500, so error
  // statuses have to be turned into failures here.
  if (status >= 400) {
    error = fmt::format("HTTP status {}", status);
    return false;
  }
  return true;
}

// Asks one source until it gives a time, proves to have none, or the look-ups finish. The source
// is a copy, so the failure count belongs to this thread alone. From the parser, 1 or more is a
// time, 0 means give up and a negative value means try again.
void RunHttpSource(HttpServerTime source, std::stop_token stop) {
  int& requestCount = source.requestCount;
  while (!Finished(stop)) {
    if (!SleepFor(std::chrono::milliseconds(RandomDelayMs()), stop)) return;
    std::string body, error;
    int64_t time = -1;
    if (HttpGet(source._url, stop, body, error)) {
      time = TimeAnswers::Parse(source.answer + "|" + source._url, body);
      if (time < 0) error = "the answer holds no usable time";
    }
    if (time >= 1) {
      Log::i(fmt::format("HTTPTimeClient {} {}", source._url, time));
      ServerTimeUtil::AddTime(source._url, time);
      return;
    }
    if (time == 0) return;  // an answer without a time: not asked again
    if (Finished(stop)) return;
    ++requestCount;
    // The pause grows by a second with each failure: 1 s, then 2 s, then 3 s, each followed by the
    // random delay at the top of the loop.
    if (!SleepFor(std::chrono::seconds(requestCount), stop)) return;
    Log::i("HTTPTimeClient " + source._url + " GetDataAsync " + error);
  }
}

// --- NTP

// One request object an NTP host.
namespace NTPTimeClient {
struct RequestNtp {
  std::string ntpUrl;  // host name
  std::string port = "123";
};
}  // namespace NTPTimeClient
using NTPTimeClient::RequestNtp;

// Sends one request to one address and waits for one reply. The reason in error has meaning only
// when the result is false.
bool NtpAsk(const addrinfo& address, std::stop_token stop, int64_t& unixSeconds, std::string& error) {
  int fd = ::socket(address.ai_family, SOCK_DGRAM, 0);
  if (fd < 0) {
    error = "no socket";
    return false;
  }
  // The first byte is 00 011 011 in binary: no leap warning, protocol version 3, client mode. The
  // other 47 bytes are zero, which a simple client request allows.
  unsigned char packet[48] = {0x1B};
  bool ok = false;
  // Connecting a UDP socket sends nothing, but it makes the kernel pass on only datagrams from
  // this address and report an unreachable port as an error of recv.
  if (::connect(fd, address.ai_addr, address.ai_addrlen) != 0 || ::send(fd, packet, sizeof packet, 0) != 48) {
    error = "cannot send";
  } else {
    // The receive time-out is 4 s, waited for in slices so a stop is seen at once.
    error = "time-out";
    // Forty polls of 100 ms make up the 4 s. The error text is set beforehand, so running out of
    // slices leaves "time-out" in place.
    for (int waited = 0; waited < 4000 && !Finished(stop); waited += 100) {
      pollfd p{fd, POLLIN, 0};
      int ready = ::poll(&p, 1, 100);
      if (ready < 0) {
        error = "poll failed";
        break;
      }
      if (ready == 0) continue;
      unsigned char answer[64];
      ssize_t n = ::recv(fd, answer, sizeof answer, 0);
      if (n < 0) {
        error = "refused";
        break;
      }
      ok = TimeAnswers::FromNtp(answer, static_cast<std::size_t>(n), unixSeconds);
      if (!ok) error = fmt::format("short answer of {} bytes", n);
      break;
    }
  }
  ::close(fd);
  return ok;
}

// Resolves the host first, trying again every second, then asks its addresses in turn until one
// answers. The address list is owned here and must be freed on every path after the first loop.
void RunNtpSource(RequestNtp source, std::stop_token stop) {
  addrinfo* addresses = nullptr;
  while (!Finished(stop)) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_DGRAM;
    int code = ::getaddrinfo(source.ntpUrl.c_str(), source.port.c_str(), &hints, &addresses);
    if (code == 0 && addresses) break;
    Log::i("NTPTimeClient [" + source.ntpUrl + "] GetHostAddresses " + gai_strerror(code));
    // A failed look-up leaves no list to free, and the null pointer lets the check after the loop
    // recognise that nothing was resolved.
    addresses = nullptr;
    if (!SleepFor(std::chrono::milliseconds(1000), stop)) return;
  }
  if (!addresses) return;
  std::vector<addrinfo*> list;
  for (addrinfo* a = addresses; a; a = a->ai_next) list.push_back(a);
  std::size_t ipIndex = 0;
  while (!Finished(stop)) {
    if (!SleepFor(std::chrono::milliseconds(RandomDelayMs()), stop)) break;
    int64_t time = 0;
    std::string error;
    if (NtpAsk(*list[ipIndex], stop, time, error)) {
      Log::i(fmt::format("NTPTimeClient [{}] {}", source.ntpUrl, time));
      ServerTimeUtil::AddTime(source.ntpUrl, time);
      break;
    }
    if (Finished(stop)) break;
    std::chrono::milliseconds wait(1000);
    // With several addresses the next one is tried after 100 ms, wrapping round to the first; a
    // lone address is given a full second before it is asked again.
    if (list.size() > 1) {
      ipIndex = (ipIndex + 1) % list.size();
      wait = std::chrono::milliseconds(100);
    }
    if (!SleepFor(wait, stop)) break;
    Log::i("NTPTimeClient [" + source.ntpUrl + "] GetNetworkTime " + error);
  }
  ::freeaddrinfo(addresses);
}

// Builds the HTTP list from numbered settings such as "timeSources.http.0.url". Entries without an
// address are dropped, and a missing answer kind counts as "text". The Chinese list replaces the
// general one rather than adding to it.
std::vector<HttpServerTime> sortUrls() {
  auto& settings = platform::Platform::GetSettings();
  std::string list = L_SDK::Tools::IsChinese() && settings.Has("timeSources.http_cn") ? "timeSources.http_cn"
                                                                                      : "timeSources.http";
  std::vector<HttpServerTime> sources;
  for (std::size_t i = 0; i < settings.Count(list); ++i) {
    const std::string at = list + "." + std::to_string(i);
    HttpServerTime source{settings.GetText(at + ".url"), settings.GetText(at + ".answer", "text")};
    if (!source._url.empty()) sources.push_back(source);
  }
  return sources;
}

// The host lists are settings: "timeSources.ntp_cn" for Chinese players when set, else "timeSources.ntp".
std::vector<RequestNtp> NtpSources() {
  auto& settings = platform::Platform::GetSettings();
  const std::string ntpUrl_cn = "timeSources.ntp_cn", ntpUrl_en = "timeSources.ntp";
  std::string list = L_SDK::Tools::IsChinese() && settings.Has(ntpUrl_cn) ? ntpUrl_cn : ntpUrl_en;
  std::vector<RequestNtp> sources;
  for (std::size_t i = 0; i < settings.Count(list); ++i) {
    const std::string at = list + "." + std::to_string(i);
    RequestNtp source{settings.GetText(at + ".host"), std::to_string(settings.GetInt(at + ".port", 123))};
    if (!source.ntpUrl.empty()) sources.push_back(source);
  }
  return sources;
}

}  // namespace

// --- parsing

int64_t TimeAnswers::ParseFirstTen(const std::string& text) {
  if (text.size() < 10) return -1;
  const std::string ten = text.substr(0, 10);
  std::size_t start = (ten[0] == '-' || ten[0] == '+') ? 1 : 0;
  if (start == ten.size()) return 0;
  for (std::size_t i = start; i < ten.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(ten[i]))) return 0;
  long long value = std::stoll(ten);
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return value;
}

int64_t TimeAnswers::Parse(const std::string& kindAndUrl, const std::string& body) {
  // The text before the first '|' selects the parser; without a '|' the whole string is taken as
  // the kind.
  const std::string kind = kindAndUrl.substr(0, kindAndUrl.find('|'));
  if (kind == "text") return ParseFirstTen(body);
  if (kind == "xml") {
    pugi::xml_document document;
    if (!document.load_string(body.c_str())) return -1;
    pugi::xml_node t = document.child("root").child("t");
    // A document that parses but lacks this element gives 0, which ends the asking, whereas one
    // that does not parse gives -1 and is asked for again.
    if (!t) return 0;
    return ParseFirstTen(t.text().as_string());
  }
  if (kind == "shop" || kind == "publisher") {
    // Parsing without exceptions matters here, because an exception that escaped from a worker
    // thread would end the program.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return 0;  // not JSON at all: no time, not asked again
    if (kind == "publisher" && !parsed.is_object()) return -1;
    const char* key = kind == "shop" ? "currentTime" : "time";
    if (!parsed.is_object() || !parsed.contains(key)) return 0;
    const Json& value = parsed[key];
    // The time may arrive as a JSON string or as a number; dump turns a number into its digits, so
    // both go through ParseFirstTen.
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    if (kind == "publisher" && (text.empty() || value.is_null())) return -1;
    return ParseFirstTen(text);
  }
  return 0;  // no parser for this source
}

bool TimeAnswers::FromNtp(const unsigned char* packet, std::size_t size, int64_t& unixSeconds) {
  if (size < 48) return false;
  // NTP numbers are big-endian, so the bytes are joined by hand, whatever the byte order of the
  // machine.
  auto word = [&](int at) {
    return (static_cast<uint64_t>(packet[at]) << 24) | (static_cast<uint64_t>(packet[at + 1]) << 16) |
           (static_cast<uint64_t>(packet[at + 2]) << 8) | static_cast<uint64_t>(packet[at + 3]);
  };
  const uint64_t seconds = word(40), fraction = word(44);
  const int64_t ms1900 = static_cast<int64_t>(seconds * 1000 + (fraction * 1000) / 0x100000000ULL);
  // NTP counts from 1900 and Unix from 1970, 2208988800 seconds later: an NTP value of 3908988800
  // becomes 1700000000.
  const int64_t msUnix = ms1900 - 2208988800LL * 1000;
  // To the nearest second, a half going to the even neighbour.
  int64_t whole = msUnix >= 0 ? msUnix / 1000 : -((-msUnix + 999) / 1000);
  int64_t rest = msUnix - whole * 1000;
  // A rest of 500 ms moves only an odd second up: 1700000000.5 stays 1700000000, while
  // 1700000001.5 becomes 1700000002.
  if (rest > 500 || (rest == 500 && (whole % 2 != 0))) ++whole;
  unixSeconds = whole;
  return true;
}

// --- agreement

void ServerTimeUtil::AddTime(const std::string& timeUrl, int64_t l_time) {
  if (GetServerTime::IsGetServerTime.load()) return;
  std::vector<std::pair<std::string, int64_t>> snapshot;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [name, time] : timeDic)
      if (name == timeUrl) return;  // a source counts once, with its first answer
    timeDic.emplace_back(timeUrl, l_time);
    if (timeDic.size() < 2) return;
    snapshot = timeDic;
  }
  for (const auto& first : snapshot)
    for (const auto& second : snapshot) {
      if (first.first == second.first) continue;
      // With answers of 1000, 1250 and 1060 in that order, 1000 and 1060 differ by 60 and match,
      // and 1000 is adopted as the earlier arrival of the pair. The 1250 stays in the list and may
      // still match a later answer.
      if (std::llabs(first.second - second.second) <= 99) {
        GetServerTime::SetGetTime(first.second);
        return;
      }
    }
}

std::map<std::string, int64_t> ServerTimeUtil::Snapshot() {
  std::lock_guard lock(mutex_);
  return {timeDic.begin(), timeDic.end()};
}

// --- the clock

void GetServerTime::SetGetTime(int64_t serverTime) {
  Log::i(fmt::format("===服务器时间:== {}", serverTime));
  // Stored as the time of the app start: 1700000000 adopted 12.7 s into the run gives 1699999988.
  // The base must be written before the flag, so that a thread that sees the flag raised also
  // reads the new base.
  NTPServerTime.store(serverTime - WholeSecondsSinceStart());
  IsGetServerTime.store(true);
  // The install day writes a stored preference: done on the main thread.
  SdkMainQueue().Post([] { L_SDK::Tools::InstallDay(); });
}

bool GetServerTime::HaveNetWork() { return true; }

void GetServerTime::DataStandardTime() {
  // exchange lets exactly one caller through, even if two arrive together.
  if (isInit.exchange(true)) return;
  IsGetServerTime.store(false);
  auto& clock = platform::Platform::GetClock();
  NTPServerTime.store(clock.UnixSeconds() - WholeSecondsSinceStart());
  auto& prefs = platform::Platform::GetPreferences();
  int64_t offset = prefs.GetInt("utcOffset", 0);
  // A positive stored offset is kept as it is; zero, negative or missing values are taken from the
  // device again on each run.
  if (offset <= 0) {
    const int32_t device = platform::Platform::GetTimeZone().UtcOffsetSeconds(clock.UnixSeconds());
    // Reduced to whole hours, towards zero: 19800 (five and a half hours) becomes 18000.
    offset = static_cast<int64_t>(device / 3600) * 3600;
    prefs.SetInt("utcOffset", offset);
  }
  UTC_Offset.store(static_cast<int32_t>(offset));
  if (L_SDK::Tools::IsMiniGame()) return;
  Log::i(fmt::format("===本地时间:{} offset {}", clock.UnixSeconds(), offset));
  // The look-ups start from the facade's frame hook once a network is reachable.
}

void GetServerTime::StartLookups() {
  Workers& workers = TheWorkers();
  std::lock_guard lock(workers.mutex);
  if (workers.started) return;
  workers.started = true;
  // The static makes this run once, and it stands before the first thread is created because
  // libcurl's global set-up must be complete before workers use it.
  static bool curlReady = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
  (void)curlReady;
  for (const HttpServerTime& source : sortUrls())
    workers.threads.emplace_back(RunHttpSource, source, workers.stop.get_token());
  for (const RequestNtp& source : NtpSources())
    workers.threads.emplace_back(RunNtpSource, source, workers.stop.get_token());
}

void GetServerTime::StopLookups() {
  Workers& workers = TheWorkers();
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(workers.mutex);
    workers.stop.request_stop();
    // The threads are moved out under the lock and joined after it is released, so a second call
    // finds an empty list and returns. It must not be called from a worker, as a thread cannot
    // join itself.
    threads = std::move(workers.threads);
  }
  for (auto& thread : threads)
    if (thread.joinable()) thread.join();
}

}  // namespace chalk
