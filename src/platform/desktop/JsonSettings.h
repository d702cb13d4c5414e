// Settings read from the JSON file given with --settings; without one, every value is absent.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Settings.h"

namespace chalk::platform {

class JsonSettings final : public Settings {
 public:
  JsonSettings();  // empty
  ~JsonSettings() override;

  // Null, with one line in `error`, if the file cannot be read, is not JSON, or is not an object.
  static std::unique_ptr<JsonSettings> Load(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<JsonSettings> FromText(std::string_view text, std::string& error);

  bool Has(std::string_view path) const override;
  std::string GetText(std::string_view path, std::string_view fallback) const override;
  std::int64_t GetInt(std::string_view path, std::int64_t fallback) const override;
  double GetNumber(std::string_view path, double fallback) const override;
  bool GetBool(std::string_view path, bool fallback) const override;
  std::vector<std::string> GetTextList(std::string_view path) const override;
  std::vector<std::string> Keys(std::string_view path) const override;
  std::size_t Count(std::string_view path) const override;

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

}  // namespace chalk::platform
