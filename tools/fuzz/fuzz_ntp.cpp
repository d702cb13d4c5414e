// Answers of a time server over NTP, whatever their length.

#include <cstddef>
#include <cstdint>

#include "sdk/clock/ServerTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int64_t seconds = 0;
  (void)chalk::TimeAnswers::FromNtp(data, size, seconds);
  return 0;
}
