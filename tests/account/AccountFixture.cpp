/*
 * Lays one JSON text over another by merge patch, so a null member removes its key.
 */
#include "account/AccountFixture.h"

#include <nlohmann/json.hpp>

namespace chalk::test {

std::string AccountFixture::Merge(const std::string& base, const std::string& extra) {
  auto merged = nlohmann::json::parse(base);
  merged.merge_patch(nlohmann::json::parse(extra));
  return merged.dump();
}

}  // namespace chalk::test
