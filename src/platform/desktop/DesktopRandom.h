// xoshiro256** seeded through splitmix64, so a seed gives the same numbers on every machine; seeded from the
// secure source unless told otherwise. The generator is for one thread (the main one); the secure fill, which
// reads getrandom(2), for any.
#pragma once

#include <array>

#include "platform/Random.h"

namespace chalk::platform {

class DesktopRandom final : public Random {
 public:
  DesktopRandom();  // seeded from the secure source
  explicit DesktopRandom(std::uint64_t seed) { Seed(seed); }

  void Seed(std::uint64_t seed) override;
  std::uint32_t Next32() override;
  std::uint64_t Next64() override;
  bool FillSecure(void* data, std::size_t size) override;

 private:
  std::array<std::uint64_t, 4> state_{};
};

}  // namespace chalk::platform
