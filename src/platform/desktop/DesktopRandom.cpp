/*
 * Expands one 64-bit seed into four state words and steps them with shifts, rotations and xors.
 * The 32-bit call takes the upper half of a 64-bit result, so both calls advance the same sequence
 * by one step. The secure fill leaves that state untouched.
 */
#include "platform/desktop/DesktopRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <spdlog/spdlog.h>

namespace chalk::platform {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// k must lie between 1 and 63, as 0 would shift by the full width, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

DesktopRandom::DesktopRandom() {
  std::uint64_t seed = 0;
  if (!FillSecure(&seed, sizeof seed)) {
    seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  Seed(seed);
}

void DesktopRandom::Seed(std::uint64_t seed) {
  // Each call also advances the local seed, so the four words differ and cannot all be zero, a
  // state the generator would never leave.
  for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t DesktopRandom::Next64() {
  auto& s = state_;
  // The result and t both need the old s[1], so they are taken before the xors; those build on
  // each other and must keep their order.
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

// The high bits are the generator's best.
std::uint32_t DesktopRandom::Next32() { return static_cast<std::uint32_t>(Next64() >> 32); }

bool DesktopRandom::FillSecure(void* data, std::size_t size) {
  auto* out = static_cast<unsigned char*>(data);
  while (size > 0) {
    // A call may deliver fewer bytes than asked: 10 of 16 moves the pointer by 10 and asks for the
    // other 6.
    const ssize_t got = getrandom(out, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      spdlog::error("secure random source failed: {}", std::strerror(errno));
      return false;
    }
    out += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace chalk::platform
