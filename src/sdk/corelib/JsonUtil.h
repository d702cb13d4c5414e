#pragma once
// The SDK core's JSON wrapper, through declared fields. Unlike the save documents, keys are matched without
// regard to letter case. A text that does not start with "{" may first be deciphered (AES-ECB, Base64).

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Fields.h"

namespace chalk::LumoraCore {

class JsonUtil {
 public:
  // Empty text (with a warning) for no object; throws std::runtime_error when writing fails.
  static std::string ToJson(const FieldedRef* obj, bool prettyPrint = false, const std::string& fileName = {},
                            bool isforceFormatNone = false);
  template <class T>
  static std::string ToJson(T& obj, bool prettyPrint = false) {
    FieldedRef ref(obj);
    return ToJson(&ref, prettyPrint);
  }
  // False (and logged) when the text is empty, cannot be deciphered or does not parse.
  static bool FromJson(const std::string& json, const FieldedRef& record, const std::string& fileName = {},
                       const std::string& key = {});
  template <class T>
  static std::unique_ptr<T> FromJson(const std::string& json, const std::string& fileName = {},
                                     const std::string& key = {}) {
    auto made = std::make_unique<T>();
    if (!FromJson(json, FieldedRef(*made), fileName, key)) return nullptr;
    return made;
  }
  // Throws std::runtime_error on malformed input.
  static std::optional<std::string> AesDecrypt_ECB(const std::string& str, const std::string& key);
};

// Main thread only: the shared builder holds one text at a time.
class StringUtil {
 public:
  static inline std::string SharedStringBuilder;
  // Empties the shared builder and hands it out; the caller fills and reads it before anyone else asks.
  static std::string& GetShareStringBuilder();
  static std::string Concat(const std::string& s1, const std::string& s2, const std::string& s3);
  static std::string Concat(const std::string& s1, const std::string& s2, const std::string& s3,
                            const std::string& s4);
};

}  // namespace chalk::LumoraCore
