#pragma once
// The SDK's HTTP client for short requests to web endpoints: one scene object per request ("HttpClient"),
// which starts when it first runs (the next frame), retries once on failure and hands the caller one HttpRet
// through its callback, on the main thread. The transfer itself runs on the engine's job runner, never on the
// frame's path; TLS peers and host names are verified.
//
// Time-outs are whole seconds: 15 by default, 30 for every POST. Without caller headers, JSON headers are
// sent (see DefaultHeaders); with caller headers, exactly those are sent.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/threads/JobRunner.h"
#include "engine/threads/OwnerToken.h"

namespace chalk::LumoraCore {

CHALK_ENUM(ReqType, Get = 0, Post = 1, Put = 2, Head = 3);

using HttpHeaders = std::map<std::string, std::string>;

// Named fields of a form POST, sent URL-encoded in the order added.
class HttpForm {
 public:
  void AddField(std::string name, std::string value) {
    fields.emplace_back(std::move(name), std::move(value));
  }
  std::string Encode() const;
  std::vector<std::pair<std::string, std::string>> fields;
};

// A finished request: its status, error and response body. The body is released right after the callback.
struct HttpRequest {
  ReqType type = ReqType::Get;
  std::string url;
  long status = 0;
  std::string error;
  std::string body;
  bool released = false;
  void Release() {
    released = true;
    body.clear();
    body.shrink_to_fit();
  }
};

// What a request gives its caller. `text` reads the response buffer lazily, once; read it inside the
// callback, since the buffer is released when the callback returns.
class HttpRet {
 public:
  int code = 0;
  std::string msg;  // the error text of a failed request
  std::string url;
  std::shared_ptr<HttpRequest> request;

  HttpRet(std::string url, std::string responseBody);
  HttpRet(std::string url, int code, std::string msg, std::shared_ptr<HttpRequest> request);
  // The success form: `response` is the request whose body is the response buffer.
  HttpRet(std::string url, int code, std::shared_ptr<HttpRequest> response,
          std::shared_ptr<HttpRequest> request);

  bool isOk() const { return code >= 200 && code <= 299; }
  const std::string& text() const;

 private:
  mutable std::string text_;
  std::shared_ptr<HttpRequest> buffer_;  // none for a failed request
};

using HttpCallBack = std::function<void(const HttpRet&)>;

class HttpClient : public Component {
 public:
  static constexpr int kDefaultTimeout = 15;
  static constexpr int kPostTimeout = 30;

  // Each makes the request's object and returns at once; the callback may be empty.
  static HttpClient* Get(const std::string& url, HttpCallBack callBack,
                         std::optional<HttpHeaders> headers = std::nullopt);
  static HttpClient* Get(const std::string& url, int timeout, HttpCallBack callBack,
                         std::optional<HttpHeaders> headers = std::nullopt);
  static HttpClient* Post(const std::string& url, std::string postData, HttpCallBack callBack,
                          std::optional<HttpHeaders> headers = std::nullopt);
  static HttpClient* Post(const std::string& url, HttpForm form, HttpCallBack callBack,
                          std::optional<HttpHeaders> headers = std::nullopt);
  static HttpClient* Put(const std::string& url, std::string bodyData, HttpCallBack callBack,
                         std::optional<HttpHeaders> headers = std::nullopt);
  static HttpClient* Head(const std::string& url, HttpCallBack callBack,
                          std::optional<HttpHeaders> headers = std::nullopt);

  // The headers sent when the caller gives none.
  static HttpHeaders DefaultHeaders(ReqType type, bool form);

  std::string m_url;
  std::optional<HttpHeaders> m_headers;
  HttpCallBack m_callBack;
  ReqType m_reqType = ReqType::Get;
  std::optional<std::string> m_postData;
  std::optional<HttpForm> m_form;
  int _timeout = kDefaultTimeout;
  int reRequest = 0;  // failed attempts so far

  void Start() override { Run(); }
  // Stops the transfer in flight, if any, and starts this object's request.
  void Run();

 private:
  static HttpClient* Make(const std::string& url, ReqType type, HttpCallBack callBack,
                          std::optional<HttpHeaders> headers);
  void Finished(std::shared_ptr<HttpRequest> done);
  const char* RoutineName() const;

  JobRunner::Handle job_;
  std::unique_ptr<OwnerToken> attempt_;  // the transfer in flight; replaced by each Run
};

}  // namespace chalk::LumoraCore
