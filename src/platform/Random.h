// Random numbers: a seedable generator for game rolls (equal seeds give equal runs) and the operating
// system's secure source for identifiers and keys.
#pragma once

#include <cstddef>
#include <cstdint>

namespace chalk::platform {

class Random {
 public:
  virtual ~Random() = default;
  virtual void Seed(std::uint64_t seed) = 0;
  virtual std::uint32_t Next32() = 0;
  virtual std::uint64_t Next64() = 0;
  // Fills with cryptographically secure bytes, independent of the seed. False if the source failed.
  virtual bool FillSecure(void* data, std::size_t size) = 0;
};

}  // namespace chalk::platform
