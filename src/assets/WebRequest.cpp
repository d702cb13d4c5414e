#include "assets/WebRequest.h"

#include <mutex>
#include <thread>

#include <curl/curl.h>

namespace chalk {

struct WebRequest::Shared {
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  long code = 0;
  std::string error;
  std::string bytes;
};

namespace {

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* shared = static_cast<std::string*>(user);
  shared->append(data, size * count);
  return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

WebRequest::WebRequest(std::string url, int timeoutSeconds)
    : url_(std::move(url)), timeout_(timeoutSeconds), shared_(std::make_shared<Shared>()) {}

WebRequest::~WebRequest() { shared_->cancelled = true; }

void WebRequest::Send() {
  if (sent_) return;
  sent_ = true;
  static std::once_flag global;
  std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::thread([shared = shared_, url = url_, timeout = timeout_] {
    CURL* curl = curl_easy_init();
    if (!curl) {
      shared->error = "no HTTP client";
      shared->done = true;
      return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &shared->bytes);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &shared->cancelled);
    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
      shared->error = curl_easy_strerror(result);
    } else {
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &shared->code);
      if (shared->code >= 400) shared->error = "HTTP " + std::to_string(shared->code);
    }
    curl_easy_cleanup(curl);
    shared->done = true;
  }).detach();
}

bool WebRequest::IsDone() const { return sent_ && shared_->done.load(); }
bool WebRequest::IsError() const { return IsDone() && !shared_->error.empty(); }
long WebRequest::ResponseCode() const { return IsDone() ? shared_->code : 0; }
const std::string& WebRequest::Error() const {
  static const std::string none;
  return IsDone() ? shared_->error : none;
}
const std::string& WebRequest::Bytes() const {
  static const std::string none;
  return IsDone() ? shared_->bytes : none;
}

}  // namespace chalk
