#pragma once
// Records and components to and from JSON text through their declared fields. Keys are the field names; a
// missing key leaves the field as constructed. Floats are written with 7 significant digits, doubles with 15.

#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace chalk {

struct JsonReadOptions {
  // Report keys that no field takes (templates: yes; saves and tables from older versions: no).
  bool unknown_keys_are_errors = false;
};

// Reads `json` into the record; false with a message in `error` when the text is not a JSON object or a value
// has the wrong type. References are left alone.
bool ReadJsonFields(const std::string& json, const FieldedRef& record, std::string* error = nullptr,
                    const JsonReadOptions& options = {});
std::string WriteJsonFields(const FieldedRef& record, int indent = -1);

template <class T>
bool FromJson(const std::string& json, T& record, std::string* error = nullptr) {
  return ReadJsonFields(json, FieldedRef(record), error);
}
template <class T>
std::string ToJson(T& record, int indent = -1) {
  return WriteJsonFields(FieldedRef(record), indent);
}

// Number text free of locale: 7 significant digits for floats, 15 for doubles.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace chalk
