/*
 * Keeps a list of requests and steps each one once per frame until it ends by answer, failure or
 * time-out. A worker performs the transfer and publishes its outcome through a shared State;
 * decoding, callbacks and retries happen in Step. Requests started while the list is being walked
 * wait in a second list that Update merges afterwards.
 */
#include "sdk/net/HttpRequestManager.h"

#include <atomic>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/threads/JobRunner.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/net/HttpTransfer.h"

namespace chalk {

Node* GameRootNode();

// Shared by the worker and the pending entry, so a worker that finishes after its request timed
// out still writes to live memory.
struct HttpRequestManager::State {
  std::atomic<bool> finished{false};
  LumoraCore::HttpOutcome outcome;  // written before `finished`, read after it
};

HttpRequestManager& HttpRequestManager::Instance() {
  if (!m_Instance) {
    Node* home = GameRootNode();
    if (!home) home = Node::Create("HttpRequestManager");
    m_Instance = home->AddComponent<HttpRequestManager>();
  }
  return *m_Instance.Get();
}

void HttpRequestManager::Start(Pending request) {
  request.state = std::make_shared<State>();
  LumoraCore::HttpTransfer transfer;
  transfer.url = request.url;
  // The frame-time limit decides; the transport's own limit only bounds a worker left behind.
  transfer.timeoutSeconds = 60;
  SdkJobs().Submit([transfer = std::move(transfer), state = request.state](std::stop_token stop) {
    state->outcome = LumoraCore::PerformHttp(transfer, stop);
    // The release store pairs with the acquire load in Step, which makes the complete outcome
    // visible once the flag reads true.
    state->finished.store(true, std::memory_order_release);
  });
  // The first check happens in the frame of the call.
  if (stepping_ || !Step(request)) (stepping_ ? started_ : pending_).push_back(std::move(request));
}

void HttpRequestManager::Update() {
  // A retry or a callback may call Start during this loop. Adding to `pending_` then could
  // reallocate the vector under the loop, so Start uses `started_` while this is set.
  stepping_ = true;
  std::vector<Pending> still;
  for (Pending& request : pending_)
    if (!Step(request)) still.push_back(std::move(request));
  stepping_ = false;
  pending_ = std::move(still);
  for (Pending& request : started_) pending_.push_back(std::move(request));
  started_.clear();
}

bool HttpRequestManager::Step(Pending& request) {
  Scene* scene = Scene::Current();
  // Without a current scene no time is added, so the time-out stands still.
  request.elapsed += scene ? scene->GetTime().delta : 0.0f;
  const bool finished = request.state->finished.load(std::memory_order_acquire);
  std::string error;
  if (!finished) {
    // Exactly 10 seconds still waits; only a larger sum times out.
    if (request.elapsed <= kTimeoutSeconds) return false;
    error = "OverTime!";
  } else if (request.state->outcome.Failed()) {
    error = request.state->outcome.error;
  }
  if (error.empty()) {
    auto decoded = crypto::Base64Decode(request.state->outcome.body);
    if (!decoded) {
      // An answer that cannot be decoded ends the request here, with neither the default value nor
      // a retry.
      Log::e("HttpRequestManager", "the answer of " + request.url + " is not Base64");
      return true;
    }
    Log::i("Receive:" + *decoded);
    std::string problem = request.deliver(*decoded);
    if (!problem.empty()) Log::e("HttpRequestManager", "the answer of " + request.url + ": " + problem);
    return true;
  }
  Log::e("Request Server Failled : " + error);
  if (request.FailedDefaultInit) request.deliverDefault();
  if (request.FailedRequest) {
    // The retry is a fresh entry with zero elapsed time and its own State. It keeps
    // `FailedRequest`, so attempts go on until a transfer succeeds.
    Pending again;
    again.url = request.url;
    again.FailedDefaultInit = request.FailedDefaultInit;
    again.FailedRequest = true;
    again.deliver = request.deliver;
    again.deliverDefault = request.deliverDefault;
    Start(std::move(again));
  }
  return true;
}

}  // namespace chalk
