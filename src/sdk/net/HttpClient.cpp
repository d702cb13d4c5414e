/*
 * Turns each request into a component on its own node: a static factory fills the fields, Start
 * calls Run, and Run copies them into a transfer for a worker. The outcome is posted back to the
 * main thread, where Finished either runs the request again or destroys the node and calls the
 * caller. The component is touched on the main thread alone; the worker gets copies and a
 * reference that it only passes along. An owner token, renewed by each Run, ties a posted answer
 * to its attempt.
 */
#include "sdk/net/HttpClient.h"

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/net/HttpTransfer.h"

namespace chalk::LumoraCore {

// --- form

std::string HttpForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty name and value add "=", so `out` is empty only before the first field. Fields
    // a=1 and b="x y" give "a=1&b=x%20y".
    if (!out.empty()) out += '&';
    out += UrlEncode(name) + "=" + UrlEncode(value);
  }
  return out;
}

// --- result

HttpRet::HttpRet(std::string url_, std::string responseBody) : code(200), url(std::move(url_)) {
  text_ = std::move(responseBody);
}

// Leaves `buffer_` null, so text() is empty for a failure; an error page sent by the server can
// still be read from request->body during the callback.
HttpRet::HttpRet(std::string url_, int code_, std::string msg_, std::shared_ptr<HttpRequest> request_)
    : code(code_), msg(std::move(msg_)), url(std::move(url_)), request(std::move(request_)) {}

HttpRet::HttpRet(std::string url_, int code_, std::shared_ptr<HttpRequest> response,
                 std::shared_ptr<HttpRequest> request_)
    : code(code_), url(std::move(url_)), request(std::move(request_)), buffer_(std::move(response)) {}

const std::string& HttpRet::text() const {
  // Copies the body at the first call, after which the copy outlives the buffer. A first call made
  // after the release finds nothing and returns an empty string.
  if (text_.empty() && buffer_ && !buffer_->released) text_ = buffer_->body;
  return text_;
}

// --- client

HttpHeaders HttpClient::DefaultHeaders(ReqType type, bool form) {
  // `form` matters for POST alone; GET, PUT and HEAD share the second set.
  if (type == ReqType::Post)
    return {{"Content-Type", form ? "application/x-www-form-urlencoded" : "application/json"}};
  return {{"Content-Type", "application/json;charset=utf-8"}, {"Accept", "application/json"}};
}

// Common part of the factories. They set the time-out or body after this returns, which works
// because Run reads the fields only when the component starts.
HttpClient* HttpClient::Make(const std::string& url, ReqType type, HttpCallBack callBack,
                             std::optional<HttpHeaders> headers) {
  Node* node = Node::Create("HttpClient");
  auto* client = node->AddComponent<HttpClient>();
  client->m_url = url;
  client->m_reqType = type;
  client->m_callBack = std::move(callBack);
  client->m_headers = std::move(headers);
  return client;
}

HttpClient* HttpClient::Get(const std::string& url, HttpCallBack callBack,
                            std::optional<HttpHeaders> headers) {
  return Make(url, ReqType::Get, std::move(callBack), std::move(headers));
}

HttpClient* HttpClient::Get(const std::string& url, int timeout, HttpCallBack callBack,
                            std::optional<HttpHeaders> headers) {
  HttpClient* client = Make(url, ReqType::Get, std::move(callBack), std::move(headers));
  // Run uses this value for GET, PUT and HEAD; a POST has its own constant.
  client->_timeout = timeout;
  return client;
}

HttpClient* HttpClient::Post(const std::string& url, std::string postData, HttpCallBack callBack,
                             std::optional<HttpHeaders> headers) {
  HttpClient* client = Make(url, ReqType::Post, std::move(callBack), std::move(headers));
  client->m_postData = std::move(postData);
  return client;
}

HttpClient* HttpClient::Post(const std::string& url, HttpForm form, HttpCallBack callBack,
                             std::optional<HttpHeaders> headers) {
  HttpClient* client = Make(url, ReqType::Post, std::move(callBack), std::move(headers));
  // A form takes precedence over `m_postData` when Run builds the body.
  client->m_form = std::move(form);
  return client;
}

HttpClient* HttpClient::Put(const std::string& url, std::string bodyData, HttpCallBack callBack,
                            std::optional<HttpHeaders> headers) {
  HttpClient* client = Make(url, ReqType::Put, std::move(callBack), std::move(headers));
  client->m_postData = std::move(bodyData);
  return client;
}

HttpClient* HttpClient::Head(const std::string& url, HttpCallBack callBack,
                             std::optional<HttpHeaders> headers) {
  return Make(url, ReqType::Head, std::move(callBack), std::move(headers));
}

const char* HttpClient::RoutineName() const {
  switch (m_reqType) {
    case ReqType::Post:
      return "IPost";
    case ReqType::Put:
      return "IPut";
    case ReqType::Head:
      return "IHead";
    default:
      return "IGet";
  }
}

void HttpClient::Run() {
  job_.Cancel();
  // Cancelling may come too late for an outcome already posted to the main queue, so the old token
  // has to go as well.
  attempt_ = std::make_unique<OwnerToken>();  // a late answer of the previous attempt is dropped
  HttpTransfer transfer;
  transfer.method = m_reqType == ReqType::Post   ? "POST"
                    : m_reqType == ReqType::Put  ? "PUT"
                    : m_reqType == ReqType::Head ? "HEAD"
                                                 : "GET";
  transfer.url = m_url;
  transfer.timeoutSeconds = m_reqType == ReqType::Post ? kPostTimeout : _timeout;
  const bool form = m_reqType == ReqType::Post && m_form.has_value();
  // Caller headers replace the defaults as a whole; the two sets are not merged.
  transfer.headers = m_headers ? *m_headers : DefaultHeaders(m_reqType, form);
  if (form) {
    transfer.body = m_form->Encode();
    transfer.hasBody = true;
  } else if (m_reqType == ReqType::Post || m_reqType == ReqType::Put) {
    // Missing data becomes an empty body with `hasBody` still set, so the transfer states a length
    // of zero instead of leaving the body undefined.
    transfer.body = m_postData.value_or(std::string());
    transfer.hasBody = true;
  }
  MainThreadQueue* queue = &SdkMainQueue();
  std::stop_token owner = attempt_->Token();
  // The object may be destroyed while the worker runs, so the closure holds this reference rather
  // than `this`, and it is resolved only on the main thread.
  Ref<HttpClient> self(this);
  const ReqType type = m_reqType;
  job_ = SdkJobs().Submit(
      [transfer = std::move(transfer), queue, owner, self, type](std::stop_token stop) {
        HttpOutcome outcome = PerformHttp(transfer, stop);
        // A cancelled transfer (quit, a new attempt, the object gone) reports nothing.
        if (stop.stop_requested()) return;
        auto done = std::make_shared<HttpRequest>();
        done->type = type;
        done->url = transfer.url;
        done->status = outcome.status;
        done->error = std::move(outcome.error);
        done->body = std::move(outcome.body);
        queue->Post(owner, [self, done] {
          if (HttpClient* client = self.Get()) client->Finished(done);
        });
      },
      owner);
}

void HttpClient::Finished(std::shared_ptr<HttpRequest> done) {
  job_ = {};
  // Other statuses count as success here, so a 304 reaches the caller without an error text
  // although isOk() is false for it.
  const bool failed = !done->error.empty() || done->status >= 400;
  const int status = static_cast<int>(done->status);
  if (failed) {
    ++reRequest;
    // The first failure makes the count 1 and runs the request again; the second makes it 2 and
    // falls through to the report. The caller hears nothing of the first. This holds for POST and
    // PUT too, so a server may receive the same body twice.
    if (reRequest < 2) {
      Run();
      return;
    }
    // Each pattern closes the bracket opened by the prefix below, giving for example
    // "===[HttpClient.IPost]=[url] errorCode:500 error:HTTP/1.1 500". It is picked at run time,
    // hence fmt::runtime.
    const char* form = m_reqType == ReqType::Post   ? "]=[{}] errorCode:{} error:{}"
                       : m_reqType == ReqType::Put  ? "]==[{}] errorCode:{} error:{}"
                       : m_reqType == ReqType::Head ? "]==[{}] errorCode:{}  msg:{}"
                                                    : "]==[{}] errorCode:{} error:{}";
    Log::w(fmt::format("===[HttpClient.{}", RoutineName()) +
           fmt::format(fmt::runtime(form), m_url, status, done->error));
  }
  // Members are still read after this call, so it relies on Destroy leaving the object alive until
  // this function returns.
  if (Node* node = GetNode()) node->Destroy();
  HttpCallBack callBack = std::move(m_callBack);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  m_callBack = nullptr;
  // Frees the body on every way out below, including the early return and an exception from the
  // callback. Code that keeps the HttpRet must have called text() before then.
  struct Release {
    std::shared_ptr<HttpRequest> request;
    ~Release() { request->Release(); }
  } release{done};
  if (!callBack) return;
  if (failed)
    callBack(HttpRet(m_url, status, done->error, done));
  else
    callBack(HttpRet(m_url, status, done, done));
}

}  // namespace chalk::LumoraCore
