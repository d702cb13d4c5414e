// Number texts as saves and tables hold them (learn points, prices): checked, added, subtracted, multiplied,
// compared and shown. Bad texts must not throw or crash: each operation has its fallback. Two texts per
// case, split at the first new line.

#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "core/numbers/BigDecimal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 400) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t cut = text.find('\n');
  const std::string a = text.substr(0, cut), b = cut == std::string::npos ? "1" : text.substr(cut + 1);
  using chalk::BigDecimal;
  (void)BigDecimal::IsNumberRegex(a);
  (void)BigDecimal::CheckNumber(b);
  (void)BigDecimal::Add(a, b);
  (void)BigDecimal::Sub(a, b, true);
  (void)BigDecimal::Mul(a, b);
  (void)BigDecimal::IsBiggerOrEqualThan(a, b);
  (void)BigDecimal::ToScientific(a);
  if (!a.empty()) (void)BigDecimal::ToScientific_E(a);
  (void)BigDecimal::ToScientific_AA(a, 0);
  (void)BigDecimal::SubFloat(a, 2, true);
  return 0;
}
