#pragma once
// The game's older request class: a GET polled each frame with a 10-second time-out measured in frame time,
// whose answer is Base64 text of a JSON object read into a T (declared fields). On failure the callback may
// get a default T, and the request may start again at once. The newer HttpClient has replaced it; nothing in
// the game starts a request through it.
//
// A timed-out request is not cancelled: its late answer is ignored.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/JsonFields.h"

namespace chalk {

class HttpRequestManager : public Component {
 public:
  static constexpr float kTimeoutSeconds = 10;

  // Made at the first use, on the game's root object (or a node of its own when there is none).
  static HttpRequestManager& Instance();

  template <class T>
  void Request(const std::string& url, std::function<void(T)> FinishCallBack, bool FailedDefaultInit = false,
               bool FailedRequest = false) {
    Pending request;
    request.url = url;
    request.FailedDefaultInit = FailedDefaultInit;
    request.FailedRequest = FailedRequest;
    request.deliver = [FinishCallBack](const std::string& json) {
      T value{};
      std::string error;
      if (!FromJson(json, value, &error)) return error.empty() ? std::string("not a JSON object") : error;
      if (FinishCallBack) FinishCallBack(std::move(value));
      return std::string();
    };
    request.deliverDefault = [FinishCallBack] {
      if (FinishCallBack) FinishCallBack(T{});
    };
    Start(std::move(request));
  }

  void Update() override;
  std::size_t InFlight() const { return pending_.size(); }

 private:
  struct State;
  struct Pending {
    std::string url;
    bool FailedDefaultInit = false;
    bool FailedRequest = false;
    float elapsed = 0;
    // Reads the decoded answer into a T and calls back; an error text when it is not JSON for T.
    std::function<std::string(const std::string&)> deliver;
    std::function<void()> deliverDefault;
    std::shared_ptr<State> state;
  };
  void Start(Pending request);
  // One frame of a request; true once it has ended.
  bool Step(Pending& request);

  static inline Ref<HttpRequestManager> m_Instance;
  std::vector<Pending> pending_;
  std::vector<Pending> started_;  // retries started during a step join at the next frame's list
  bool stepping_ = false;
};

}  // namespace chalk
