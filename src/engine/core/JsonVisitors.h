#pragma once
// The JSON visitors behind JsonFields and the template binder. Private to the engine's .cpp files: it is the
// one header that includes the JSON library.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace chalk {

using Json = nlohmann::ordered_json;

// Fills fields from a JSON object. Reference fields are handed to `on_reference` (templates resolve them
// after the tree is built); without one they are skipped.
class JsonReader final : public FieldVisitor {
 public:
  JsonReader(const Json& value, bool unknown_keys_are_errors);
  void ReadRecord(const FieldedRef& record);
  const std::vector<std::string>& Errors() const { return errors_; }
  std::function<void(RefBase&, const RefKind&, const std::string&)> on_reference;
  // Prefix for error messages ("Image.").
  std::string context;

  void Field(const char* name, bool& value) override;
  void Field(const char* name, int32_t& value) override;
  void Field(const char* name, int64_t& value) override;
  void Field(const char* name, float& value) override;
  void Field(const char* name, double& value) override;
  void Field(const char* name, std::string& value) override;
  void Field(const char* name, glm::vec2& value) override;
  void Field(const char* name, glm::vec3& value) override;
  void Field(const char* name, Color& value) override;
  void EnumField(const char* name, int& value, const EnumInfo& info) override;
  void Reference(const char* name, RefBase& ref, const RefKind& kind) override;
  void Record(const char* name, const FieldedRef& record) override;
  void List(const char* name, ListAccess& list) override;

 private:
  // The value for a field: a key of the current object, or the current value itself for list elements ("").
  const Json* Take(const char* name);
  void Fail(const char* name, const std::string& what);
  const Json* current_;
  bool strict_;
  std::vector<std::string> seen_;
  std::vector<std::string> errors_;
};

// Writes fields to a JSON object. References go through `on_reference` (to a path or id text); without one
// they are written as null.
class JsonWriter final : public FieldVisitor {
 public:
  Json WriteRecord(const FieldedRef& record);
  std::function<Json(const RefBase&, const RefKind&)> on_reference;

  void Field(const char* name, bool& value) override { Put(name, value); }
  void Field(const char* name, int32_t& value) override { Put(name, value); }
  void Field(const char* name, int64_t& value) override { Put(name, value); }
  void Field(const char* name, float& value) override;
  void Field(const char* name, double& value) override;
  void Field(const char* name, std::string& value) override { Put(name, value); }
  void Field(const char* name, glm::vec2& value) override;
  void Field(const char* name, glm::vec3& value) override;
  void Field(const char* name, Color& value) override { Put(name, value.ToHex()); }
  void EnumField(const char* name, int& value, const EnumInfo& info) override;
  void Reference(const char* name, RefBase& ref, const RefKind& kind) override;
  void Record(const char* name, const FieldedRef& record) override;
  void List(const char* name, ListAccess& list) override;

 private:
  void Put(const char* name, Json value);
  Json* current_ = nullptr;
};

}  // namespace chalk
