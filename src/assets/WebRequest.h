#pragma once
// One asynchronous GET over HTTP(S) or file://, polled from the main thread: Send() starts it on a worker,
// IsDone() turns true once it has ended. A request that is dropped before it ends is cancelled; quitting
// never waits for it.

#include <atomic>
#include <memory>
#include <string>

namespace chalk {

class WebRequest {
 public:
  explicit WebRequest(std::string url, int timeoutSeconds = 30);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return url_; }
  void Send();
  bool IsDone() const;
  // A network failure or an HTTP status of 400 and above (only meaningful once done).
  bool IsError() const;
  long ResponseCode() const;
  const std::string& Error() const;
  const std::string& Bytes() const;

 private:
  struct Shared;
  std::string url_;
  int timeout_;
  bool sent_ = false;
  std::shared_ptr<Shared> shared_;
};

}  // namespace chalk
