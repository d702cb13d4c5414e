/*
 * Parses a JSON text into a tree once and answers each getter by walking a dotted path through it.
 * Loading reads the file and leaves the parsing to FromText; both return null with a one-line
 * reason on failure and leave the error text alone on success. The tree does not change
 * afterwards, so the getters take no lock.
 */
#include "platform/desktop/JsonSettings.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace chalk::platform {

namespace {
using Json = nlohmann::ordered_json;
}

struct JsonSettings::Document {
  Json root = Json::object();

  // Follows a dotted path; a segment of digits indexes an array.
  const Json* Find(std::string_view path) const {
    // An empty path skips the loop and gives the root, so Keys("") lists the top-level members.
    // "timeSources.0.host" takes a member, then element 0, then that element's member.
    const Json* node = &root;
    while (!path.empty()) {
      const std::size_t dot = path.find('.');
      const std::string_view segment = path.substr(0, dot);
      // After the last segment the path is empty and the loop ends. A trailing dot does the same,
      // so "a." finds what "a" finds.
      path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
      if (node->is_object()) {
        // In an object digits are an ordinary name. A member whose own name contains a dot cannot
        // be reached, since the path is split there.
        auto it = node->find(segment);
        if (it == node->end()) return nullptr;
        node = &*it;
      } else if (node->is_array()) {
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
        // The whole segment must be a number below the array's size: "1x", "-1" and an empty
        // segment fail, and so does "2" with two elements.
        if (error != std::errc{} || end != segment.data() + segment.size() || index >= node->size())
          return nullptr;
        node = &(*node)[index];
      } else {
        return nullptr;
      }
    }
    return node;
  }
};

JsonSettings::JsonSettings() : document_(std::make_unique<Document>()) {}

// Document is complete only in this file, and unique_ptr needs the complete type to delete it.
JsonSettings::~JsonSettings() = default;

std::unique_ptr<JsonSettings> JsonSettings::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("settings file '{}' cannot be read", file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string problem;
  auto settings = FromText(text.str(), problem);
  // The parser's reason gets the file name in front, which FromText does not know.
  if (!settings) error = fmt::format("settings file '{}': {}", file.string(), problem);
  return settings;
}

std::unique_ptr<JsonSettings> JsonSettings::FromText(std::string_view text, std::string& error) {
  Json parsed;
  try {
    parsed = Json::parse(text);
  } catch (const Json::exception& e) {
    // A syntax error or a number out of range. The library's message starts with its own tag
    // ("[json.exception.parse_error.101] "); keep what follows.
    std::string message = e.what();
    const std::size_t tag = message.find("] ");
    // Skips the bracket and the space as well; a message without a tag is kept whole.
    error = tag == std::string::npos ? message : message.substr(tag + 2);
    return nullptr;
  }
  // Valid JSON such as [1, 2] or 5 is refused here, because paths start from member names.
  if (!parsed.is_object()) {
    error = "the top level must be a JSON object";
    return nullptr;
  }
  auto settings = std::make_unique<JsonSettings>();
  settings->document_->root = std::move(parsed);
  return settings;
}

bool JsonSettings::Has(std::string_view path) const { return document_->Find(path) != nullptr; }

std::string JsonSettings::GetText(std::string_view path, std::string_view fallback) const {
  const Json* value = document_->Find(path);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

std::int64_t JsonSettings::GetInt(std::string_view path, std::int64_t fallback) const {
  const Json* value = document_->Find(path);
  // A number with a fraction part, even 2.0, is not an integer and gives the fallback.
  if (!value || !value->is_number_integer()) return fallback;
  // 9223372036854775808 is one past the int64 maximum and would turn negative, so it gives the
  // fallback.
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX) return fallback;
  return value->get<std::int64_t>();
}

double JsonSettings::GetNumber(std::string_view path, double fallback) const {
  const Json* value = document_->Find(path);
  // Integers count as well: 5 reads as 5.0.
  return value && value->is_number() ? value->get<double>() : fallback;
}

bool JsonSettings::GetBool(std::string_view path, bool fallback) const {
  const Json* value = document_->Find(path);
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::vector<std::string> JsonSettings::GetTextList(std::string_view path) const {
  std::vector<std::string> texts;
  const Json* value = document_->Find(path);
  if (!value || !value->is_array()) return texts;
  for (const auto& element : *value) {
    // Skipped elements leave no gap: ["a", 1, "b"] gives two texts while Count says 3, so
    // positions here may differ from path indexes.
    if (element.is_string()) texts.push_back(element.get<std::string>());
  }
  return texts;
}

std::vector<std::string> JsonSettings::Keys(std::string_view path) const {
  std::vector<std::string> keys;
  const Json* value = document_->Find(path);
  if (!value || !value->is_object()) return keys;
  for (auto it = value->begin(); it != value->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::size_t JsonSettings::Count(std::string_view path) const {
  const Json* value = document_->Find(path);
  // An object gives 0 however many members it has; Keys serves for those.
  return value && value->is_array() ? value->size() : 0;
}

}  // namespace chalk::platform
