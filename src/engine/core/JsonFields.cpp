/*
 * Joins JSON text to the field visitors: parses and reads into a record, or visits a record and
 * dumps the result.
 */
#include "engine/core/JsonFields.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonVisitors.h"

namespace chalk {

std::string FormatFloat(float value) {
  // JSON has no infinity or NaN.
  if (!std::isfinite(value)) return "0";
  return fmt::format("{:.7g}", value);
}

std::string FormatDouble(double value) {
  if (!std::isfinite(value)) return "0";
  return fmt::format("{:.15g}", value);
}

bool ReadJsonFields(const std::string& json, const FieldedRef& record, std::string* error,
                    const JsonReadOptions& options) {
  // With exceptions off, bad text yields a discarded value instead of a throw.
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  JsonReader reader(parsed, options.unknown_keys_are_errors);
  reader.ReadRecord(record);
  if (!reader.Errors().empty()) {
    // Only the first error is reported, and fields read before or after it keep their new values.
    if (error) *error = reader.Errors().front();
    return false;
  }
  return true;
}

std::string WriteJsonFields(const FieldedRef& record, int indent) {
  JsonWriter writer;
  nlohmann::ordered_json out = writer.WriteRecord(record);
  return out.dump(indent);
}

}  // namespace chalk
