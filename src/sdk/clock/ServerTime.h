#pragma once
// The one source of "now" for the whole program: Unix seconds that start as the device clock and switch to
// network time once two different time sources agree within 99 s. One worker per HTTP time source and per NTP
// host asks; the first agreeing pair wins and the clock never re-synchronises during the run.
//
// Now = base + whole real seconds since start. The base and the agreed flag are atomics: the workers write
// them from their threads while the main thread reads.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace chalk {

class GetServerTime {
 public:
  static std::atomic<int64_t> NTPServerTime;  // Unix time of the app start, as far as the clock knows
  static std::atomic<bool> IsGetServerTime;   // network time agreed
  static std::atomic<int32_t> UTC_Offset;     // seconds, for the day-boundary functions
  static std::atomic<bool> isInit;

  // Seeds the clock from the device and starts the look-ups once a network is reachable (once per process).
  static void DataStandardTime();
  // Adopts an agreed time (from a worker thread).
  static void SetGetTime(int64_t serverTime);
  // The engine reports some network reachable. The desktop always counts as connected: a source it cannot
  // reach fails and is asked again.
  static bool HaveNetWork();
  // Starts every look-up worker now (the look-up routine calls it once the network is there).
  static void StartLookups();
  // Stops the workers (quit, tests). Safe to call more than once.
  static void StopLookups();
};

// One source's answer per name; the first pair within 99 s decides.
class ServerTimeUtil {
 public:
  static void AddTime(const std::string& timeUrl, int64_t l_time);
  static std::map<std::string, int64_t> Snapshot();

 private:
  static std::mutex mutex_;
  static std::vector<std::pair<std::string, int64_t>> timeDic;  // in order of arrival
};

// Parsers of the time answers, chosen by the host the address contains. 0: no usable time (not retried);
// -1: a failed request (retried).
namespace TimeAnswers {
int64_t Parse(const std::string& url, const std::string& body);
int64_t ParseFirstTen(const std::string& text);  // -1 when shorter than ten characters
// Unix seconds from a 48-byte NTP answer (transmit stamp at bytes 40-47), rounded half to even; nullopt when
// short.
bool FromNtp(const unsigned char* packet, std::size_t size, int64_t& unixSeconds);
}  // namespace TimeAnswers

}  // namespace chalk
