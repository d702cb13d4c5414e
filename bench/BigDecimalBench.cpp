// Multiplying two 60-digit decimal texts: BigDecimal against a bare GMP parse, multiply and print. The text
// rules around the product (checks, point placement) should cost at most as much again as GMP itself.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <string>

#include "core/numbers/BigDecimal.h"

namespace {
const std::string kA = "123456789012345678901234567890123456789012345678901234567890";
const std::string kB = "987654321098765432109876543210987654321098765432109876543210";

void BareGmp(benchmark::State& state) {
  for (auto _ : state) {
    mpz_t a, b;
    mpz_init(a);
    mpz_init(b);
    mpz_set_str(a, kA.c_str(), 10);
    mpz_set_str(b, kB.c_str(), 10);
    mpz_mul(a, a, b);
    std::string out(mpz_sizeinbase(a, 10) + 2, '\0');
    mpz_get_str(out.data(), 10, a);
    benchmark::DoNotOptimize(out);
    mpz_clear(a);
    mpz_clear(b);
  }
}
BENCHMARK(BareGmp);

void BigDecimalMul(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(chalk::BigDecimal::Mul(kA, kB));
}
BENCHMARK(BigDecimalMul);

void BigDecimalMulFractions(benchmark::State& state) {
  const std::string a = kA.substr(0, 30) + "." + kA.substr(30);
  const std::string b = kB.substr(0, 30) + "." + kB.substr(30);
  for (auto _ : state) benchmark::DoNotOptimize(chalk::BigDecimal::Mul(a, b));
}
BENCHMARK(BigDecimalMulFractions);
}  // namespace

// The program's main is the classroom benchmark's.
