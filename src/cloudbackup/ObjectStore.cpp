/*
 * Sends one signed S3 request through libcurl and blocks until the store has answered, the
 * transfer has failed or the stop token has ended it. Perform takes the address from Url, adds the
 * headers and sets up the body or the target file. Received bytes pass through ToString or ToFile,
 * while Progress carries the stop token into libcurl. Failures come back in the answer: local and
 * transport ones as clientError, a refusal by the store as its status with the texts found by
 * ReadError.
 */
#include <cstdio>
#include <filesystem>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>
#include <pugixml.hpp>

#include "cloudbackup/CosTransfers.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/Crypto.h"

namespace chalk {
namespace {

namespace fs = std::filesystem;

size_t ToString(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// fwrite counts whole items, so the product is in bytes. On a full disk it falls short of what
// libcurl handed over, and libcurl then ends the transfer with a write error.
size_t ToFile(char* data, size_t size, size_t count, void* out) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(out)) * size;
}

// A non-zero result makes libcurl abort, so a stop reaches the caller of Perform as a client error
// carrying libcurl's code.
int Progress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern cannot
// loop for ever.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The store's error document: <Error><Code>..</Code><Message>..</Message></Error>.
void ReadError(const std::string& body, ObjectAnswer& answer) {
  pugi::xml_document document;
  // A body that is not XML, or the empty one of a HEAD, leaves both texts empty; a missing element
  // also reads as empty text.
  if (!document.load_buffer(body.data(), body.size())) return;
  pugi::xml_node error = document.child("Error");
  answer.errorCode = error.child_value("Code");
  answer.message = error.child_value("Message");
}

}  // namespace

std::string ObjectStore::Endpoint() { return platform::Platform::GetSettings().GetText("cos.endpoint"); }

std::string ObjectStore::Url(const std::string& endpoint, const std::string& bucket,
                             const std::string& region, const std::string& key) {
  std::string base = endpoint;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Has to be asked before the placeholder is filled in, since no trace of it is left afterwards.
  const bool virtualHosted = base.find("{bucket}") != std::string::npos;
  ReplaceAll(base, "{bucket}", bucket);
  ReplaceAll(base, "{region}", region);
  std::string path;
  for (char c : key) {
    // Other bytes are percent-encoded one by one while slashes stay, so "a b/c" becomes "a%20b/c".
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
                       c == '~' || c == '/';
    path += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return virtualHosted ? base + "/" + path : base + "/" + bucket + "/" + path;
}

ObjectAnswer ObjectStore::Perform(const ObjectRequest& request, std::stop_token stop) {
  static std::once_flag once;
  // Several workers can arrive here together; call_once makes the later ones wait until libcurl's
  // global set-up is done.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  ObjectAnswer answer;
  if (request.endpoint.empty()) {
    answer.clientError = true;
    answer.clientCode = -1;
    answer.clientMessage = "no object store is set (cos.endpoint)";
    return answer;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    answer.clientError = true;
    answer.clientCode = -1;
    answer.clientMessage = "no HTTP handle";
    return answer;
  }
  std::string url = Url(request.endpoint, request.bucket, request.region, request.key);
  if (!request.subresource.empty()) url += "?" + request.subresource + "=";
  const std::string sigv4 = "aws:amz:" + request.region + ":s3";
  const std::string user = request.secretId + ":" + request.secretKey;
  std::string body;
  std::FILE* file = nullptr;
  const std::string partPath = request.downloadPath + ".part";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which would not suit worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_AWS_SIGV4, sigv4.c_str());
  curl_easy_setopt(curl, CURLOPT_USERPWD, user.c_str());
  // libcurl calls Progress only while this is 0. The token it reads is this call's own parameter,
  // which outlives the blocking transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ToString);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // libcurl keeps only a pointer to the POSTFIELDS data, so this copy must live until the transfer
  // ends. For HEAD and GET it is empty, and the hash sent is that of zero bytes.
  const std::string payload = request.method == "PUT" ? request.body : std::string();
  curl_slist* headers = nullptr;
  headers = curl_slist_append(
      headers, ("x-amz-content-sha256: " + crypto::HexEncode(crypto::Sha256Raw(payload))).c_str());
  if (!request.token.empty())
    headers = curl_slist_append(headers, ("x-amz-security-token: " + request.token).c_str());
  // A header without a value is removed, so libcurl does not hold a larger body back to wait for a
  // 100 answer.
  headers = curl_slist_append(headers, "Expect:");
  bool ownType = false;
  for (const std::string& header : request.headers) {
    headers = curl_slist_append(headers, header.c_str());
    ownType = ownType || header.rfind("Content-Type:", 0) == 0;
  }
  if (request.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (request.method == "PUT") {
    // POSTFIELDS on its own would send a POST; this changes the method name and keeps the body.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
    if (!ownType) headers = curl_slist_append(headers, "Content-Type: application/zip");
  } else if (!request.downloadPath.empty()) {
    std::error_code ec;
    fs::create_directories(fs::path(request.downloadPath).parent_path(), ec);
    file = std::fopen(partPath.c_str(), "wb");
    if (!file) {
      curl_slist_free_all(headers);
      curl_easy_cleanup(curl);
      answer.clientError = true;
      answer.clientCode = -1;
      answer.clientMessage = "cannot write " + partPath;
      return answer;
    }
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // The object's bytes go to the temporary file only when the store says yes; an error document stays text.
  struct Sink {
    std::FILE* file;
    std::string* text;
    long status = 0;
    CURL* curl;
  } sink{file, &body, 0, curl};
  if (file) {
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) -> size_t {
          auto* s = static_cast<Sink*>(out);
          // The status is known before the first body byte arrives, so it is asked for once and
          // then kept for the later chunks.
          if (s->status == 0) curl_easy_getinfo(s->curl, CURLINFO_RESPONSE_CODE, &s->status);
          if (s->status >= 200 && s->status <= 299) return ToFile(data, size, count, s->file);
          return ToString(data, size, count, s->text);
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  }
  const CURLcode code = curl_easy_perform(curl);
  // Must come before the cleanup, which frees the handle.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  bool fileOk = true;
  // Closing writes out the last buffered bytes, so its failure counts as a failed download. It
  // also has to precede the rename.
  if (file) fileOk = std::fclose(file) == 0;
  // Checked ahead of the status, because a transfer can still break off after a 200 has come in.
  if (code != CURLE_OK || !fileOk) {
    answer.clientError = true;
    answer.clientCode = code != CURLE_OK ? static_cast<int>(code) : -1;
    answer.clientMessage = code != CURLE_OK ? curl_easy_strerror(code) : "cannot write " + partPath;
    if (file) std::remove(partPath.c_str());
    return answer;
  }
  answer.httpMessage =
      answer.status >= 200 && answer.status <= 299 ? "OK" : "HTTP " + std::to_string(answer.status);
  if (answer.status >= 400) ReadError(body, answer);
  if (file) {
    std::error_code ec;
    if (answer.Success()) {
      fs::rename(partPath, request.downloadPath, ec);
      if (ec) {
        answer.clientError = true;
        answer.clientCode = -1;
        answer.clientMessage = "cannot move the download into place: " + ec.message();
        fs::remove(partPath, ec);
      }
    } else {
      // After a 404, for example, only the temporary file goes; an earlier file at the target path
      // stays as it was.
      fs::remove(partPath, ec);
    }
  }
  return answer;
}

}  // namespace chalk
