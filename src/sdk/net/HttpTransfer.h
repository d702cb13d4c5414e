#pragma once
// One blocking HTTP transfer over libcurl, for the SDK's request classes to run on a worker. TLS peers and
// host names are verified; only http and https are followed. The transport adds no Accept, Content-Type or
// Expect header of its own: exactly `headers` are sent.

#include <map>
#include <stop_token>
#include <string>

namespace chalk::LumoraCore {

struct HttpTransfer {
  std::string method = "GET";  // GET, POST, PUT or HEAD
  std::string url;
  std::string body;
  bool hasBody = false;
  std::map<std::string, std::string> headers;
  long timeoutSeconds = 15;
};

struct HttpOutcome {
  long status = 0;    // 0 when no answer came
  std::string error;  // a transport error, or "HTTP/1.1 <status>" for a status of 400 and above
  std::string body;
  bool Failed() const { return !error.empty(); }
};

// Returns early, with an error, once `stop` is requested.
HttpOutcome PerformHttp(const HttpTransfer& transfer, std::stop_token stop);
// Percent-encoding of one form field name or value.
std::string UrlEncode(const std::string& text);

}  // namespace chalk::LumoraCore
