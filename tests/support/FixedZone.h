#pragma once
// A time zone a fixed number of seconds east of UTC, all year round.

#include <cstdint>

#include "platform/TimeZone.h"

namespace chalk::test {

class FixedZone final : public platform::TimeZone {
 public:
  explicit FixedZone(int32_t offset) : offset_(offset) {}
  int32_t UtcOffsetSeconds(int64_t) const override { return offset_; }

 private:
  int32_t offset_;
};

}  // namespace chalk::test
