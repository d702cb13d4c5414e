#pragma once
// The settings the app carries in its own resources (bundle "resources"), by name without ".json".

#include <optional>
#include <string>

#include "engine/assets/Assets.h"

namespace chalk {

// The text of a resource; none, without a log line, when the app does not carry it.
inline std::optional<std::string> ReadResource(const std::string& name) {
  Bundle* bundle = Assets::Instance().Find("resources");
  const std::string entry = name + ".json";
  if (!bundle || !bundle->Has(entry)) return std::nullopt;
  return bundle->Read(entry);
}

}  // namespace chalk
