/*
 * Converts records with declared fields to JSON text and back. FromJson deciphers the text if
 * needed, parses it, walks the record to learn its declared names, respells the keys to match and
 * only then lets ReadJsonFields fill the record. StringUtil joins strings and lends out one shared
 * buffer.
 */
#include "sdk/corelib/JsonUtil.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/Log.h"

namespace chalk::LumoraCore {

namespace {

using Json = nlohmann::ordered_json;

// The lambda takes an unsigned char because tolower is undefined for negative values, which bytes
// of non-ASCII text can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Collects every field name of a record type, nested records and list elements included.
class NameCollector final : public FieldVisitor {
 public:
  // One flat map serves all nesting levels, and emplace keeps the first spelling met for a
  // lower-case name.
  std::map<std::string, std::string> names;  // lower case -> declared
  void Note(const char* name) {
    if (name[0]) names.emplace(Lower(name), name);
  }
  void Field(const char* n, bool&) override { Note(n); }
  void Field(const char* n, int32_t&) override { Note(n); }
  void Field(const char* n, int64_t&) override { Note(n); }
  void Field(const char* n, float&) override { Note(n); }
  void Field(const char* n, double&) override { Note(n); }
  void Field(const char* n, std::string&) override { Note(n); }
  void Field(const char* n, glm::vec2&) override { Note(n); }
  void Field(const char* n, glm::vec3&) override { Note(n); }
  void Field(const char* n, Color&) override { Note(n); }
  void EnumField(const char* n, int&, const EnumInfo&) override { Note(n); }
  void Reference(const char* n, RefBase&, const RefKind&) override { Note(n); }
  void Record(const char* n, const FieldedRef& record) override {
    Note(n);
    // Because empty lists are grown, a type that holds a list of itself would be walked forever.
    // The limit stops that: a record met at depth 16 is still entered, one at 17 is only noted.
    if (depth_ > 16) return;
    ++depth_;
    record.VisitFields(*this);
    --depth_;
  }
  void List(const char* n, ListAccess& list) override {
    Note(n);
    if (depth_ > 16) return;
    ++depth_;
    // An empty list has no element whose fields could be visited, so it gets one. This changes the
    // record being walked, which FromJson has to undo.
    if (list.Size() == 0) list.Resize(1);
    list.VisitElement(0, *this);
    --depth_;
  }

 private:
  int depth_ = 0;
};

// Respells object keys at every depth and leaves plain values alone. Objects are rebuilt because a
// key cannot be changed in place.
void Rename(Json& value, const std::map<std::string, std::string>& names) {
  if (value.is_array()) {
    for (auto& each : value) Rename(each, names);
    return;
  }
  if (!value.is_object()) return;
  Json renamed = Json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    auto found = names.find(Lower(it.key()));
    // A key that matches no declared name keeps its own spelling.
    const std::string key = found != names.end() ? found->second : it.key();
    Json inner = it.value();
    Rename(inner, names);
    // Keys that differ only in case fall together and the first wins: with "Id" declared,
    // {"ID":1,"id":2} becomes {"Id":1}.
    if (!renamed.contains(key)) renamed[key] = std::move(inner);
  }
  value = std::move(renamed);
}

}  // namespace

std::string JsonUtil::ToJson(const FieldedRef* obj, bool prettyPrint, const std::string& fileName,
                             bool isforceFormatNone) {
  if (!obj) {
    Log::w("--------JsonUtil.ToJson object is NULL--------");
    return {};
  }
  try {
    // isforceFormatNone overrides prettyPrint, so both set gives -1, the same as no pretty
    // printing.
    return WriteJsonFields(*obj, prettyPrint && !isforceFormatNone ? 4 : -1);
  } catch (const std::exception& failure) {
    throw std::runtime_error("[" + fileName + "]--对象转成json字符串 异常--" + failure.what());
  }
}

// Undoes Base64 first, then AES. Only empty text gives nullopt; a key that is not 16, 24 or 32
// bytes long throws like any other failed decryption.
std::optional<std::string> JsonUtil::AesDecrypt_ECB(const std::string& str, const std::string& key) {
  if (str.empty()) return std::nullopt;
  auto bytes = crypto::Base64Decode(str);
  if (!bytes) throw std::runtime_error("not Base64 text");
  auto plain = crypto::AesDecrypt(*bytes, key, crypto::AesMode::ECB);
  if (!plain) throw std::runtime_error("cannot decipher the text");
  return plain;
}

bool JsonUtil::FromJson(const std::string& json, const FieldedRef& record, const std::string& fileName,
                        const std::string& key) {
  if (json.empty()) {
    Log::w("--------JsonUtil.FormJson json string is NULL--------");
    return false;
  }
  std::string text = json;
  try {
    // Only the very first character is tested. Text starting with "{" is taken as plain even when
    // a key is given; with a key, anything else is deciphered, including JSON with leading spaces.
    if (!key.empty() && text.rfind('{', 0) != 0) text = AesDecrypt_ECB(text, key).value_or("");
    Json parsed = Json::parse(text);
    if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
    // Learn the declared names from a scratch walk (lists are grown to one element there, so walk a copy).
    NameCollector collector;
    // The walk below runs on the caller's record itself, so its values must be saved before it and
    // restored before the parsed text is read in.
    const std::string original = WriteJsonFields(record);
    record.VisitFields(collector);
    ReadJsonFields(original, record);  // undoes the collector's grown lists
    Rename(parsed, collector.names);
    std::string error;
    if (!ReadJsonFields(parsed.dump(), record, &error)) throw std::runtime_error(error);
    return true;
  } catch (const std::exception& failure) {
    // Errors from deciphering, parsing and reading all end here, so the caller sees only false and
    // the cause is in the log.
    Log::e(fileName + "-----json字符串序列化为对象 异常-----" + failure.what());
    return false;
  }
}

std::string& StringUtil::GetShareStringBuilder() {
  // Each call returns the same string, so a reference kept from an earlier call sees its text
  // vanish here.
  SharedStringBuilder.clear();
  return SharedStringBuilder;
}

std::string StringUtil::Concat(const std::string& s1, const std::string& s2, const std::string& s3) {
  return s1 + s2 + s3;
}
std::string StringUtil::Concat(const std::string& s1, const std::string& s2, const std::string& s3,
                               const std::string& s4) {
  return s1 + s2 + s3 + s4;
}

}  // namespace chalk::LumoraCore
