// An owner of queued and background work: whatever is posted or started under its token is dropped or asked
// to stop once the owner cancels it or is destroyed. A component keeps one as a member so that nothing it
// queued outlives it.
#pragma once

#include <stop_token>

namespace chalk {

class OwnerToken {
 public:
  OwnerToken() = default;
  ~OwnerToken() { source_.request_stop(); }
  OwnerToken(const OwnerToken&) = delete;
  OwnerToken& operator=(const OwnerToken&) = delete;

  std::stop_token Token() const { return source_.get_token(); }
  void Cancel() { source_.request_stop(); }
  bool Cancelled() const { return source_.stop_requested(); }

 private:
  std::stop_source source_;
};

}  // namespace chalk
