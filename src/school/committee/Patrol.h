#pragma once
// The process-wide flag of a running patrol: while it is set every student hurries and nobody sleeps.

namespace chalk {

struct ClassCommitteePatrol {
  static inline bool IsClassCommitteePatroling = false;
};

}  // namespace chalk
