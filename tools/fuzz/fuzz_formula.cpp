// Formula texts (the tables' level formulas, a placeholder already filled): parsed and computed. A formula
// that cannot be computed throws std::runtime_error, as documented; anything else is a fault.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <spdlog/spdlog.h>

#include "core/numbers/RPN.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 512) return 0;  // the tables' formulas are short; long ones only make the exact powers slow
  const std::string text(reinterpret_cast<const char*>(data), size);
  chalk::RPN rpn;
  if (!rpn.Parse(text)) return 0;
  (void)rpn.RPNExpression();
  try {
    if (auto value = rpn.Evaluate()) (void)value->Text();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
