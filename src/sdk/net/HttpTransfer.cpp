/*
 * Runs one libcurl easy transfer from setup to cleanup on the calling thread, and reports failures
 * as text in the outcome. Two callbacks link libcurl to the caller: one gathers the body, the
 * other polls the stop token.
 */
#include "sdk/net/HttpTransfer.h"

#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

namespace chalk::LumoraCore {
namespace {

void GlobalInit() {
  static std::once_flag once;
  // Workers may get here at the same time, and the global setup must happen once, before the first
  // handle.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  // Returning any other count makes libcurl fail the transfer with a write error.
  return size * count;
}

int Progress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero result aborts the transfer, which then ends with an error code.
  return static_cast<std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

}  // namespace

HttpOutcome PerformHttp(const HttpTransfer& transfer, std::stop_token stop) {
  GlobalInit();
  HttpOutcome outcome;
  CURL* curl = curl_easy_init();
  if (!curl) {
    outcome.error = "no HTTP handle";
    return outcome;
  }
  curl_easy_setopt(curl, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for time-outs, which does not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, transfer.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &outcome.body);
  // The progress callback runs only with this switched off; without it a stop request would go
  // unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
  if (transfer.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (transfer.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
  } else if (transfer.method != "GET") {
    // Changes only the verb; for a PUT the body comes from the POSTFIELDS options below.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
  }
  if (transfer.hasBody) {
    // An explicit size lets a body contain zero bytes. libcurl does not copy the data, so
    // `transfer` must outlive the perform call.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, transfer.body.data());
  }
  curl_slist* list = nullptr;
  // A name followed by a bare colon, such as "Accept:", tells libcurl to leave out the header it
  // would add itself.
  for (const char* name : {"Accept", "Content-Type", "Expect"})
    if (!transfer.headers.count(name)) list = curl_slist_append(list, (std::string(name) + ":").c_str());
  for (const auto& [name, value] : transfer.headers) {
    // "Name;" is how an empty value is sent rather than the header removed.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  const CURLcode code = curl_easy_perform(curl);
  // The status must be read before the cleanup, which frees the handle.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(list);
  if (code != CURLE_OK) {
    outcome.error = curl_easy_strerror(code);
    // A broken transfer may have left part of a body, which is dropped; for a status of 400 or
    // more the body is kept.
    outcome.body.clear();
  } else if (outcome.status >= 400) {
    outcome.error = fmt::format("HTTP/1.1 {}", outcome.status);
  }
  return outcome;
}

std::string UrlEncode(const std::string& text) {
  // For length 0 libcurl measures the string itself, so an empty text still gives an empty result.
  // The returned buffer belongs to libcurl and needs curl_free.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

}  // namespace chalk::LumoraCore
