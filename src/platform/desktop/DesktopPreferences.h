// Preferences kept as one JSON object in DATA/.platform/preferences.json, written atomically through the file
// system. Integers are stored as JSON integers, floats as JSON numbers with a fraction and texts as strings,
// which is how a key keeps its type. A damaged file is logged and the preferences start empty.
#pragma once

#include <memory>
#include <mutex>

#include "platform/Preferences.h"

namespace chalk::platform {

class FileSystem;

class DesktopPreferences final : public Preferences {
 public:
  static constexpr const char* kFile = ".platform/preferences.json";

  // Loads at once. The file system must outlive this object.
  explicit DesktopPreferences(FileSystem& files);
  ~DesktopPreferences() override;

  bool Has(std::string_view key) const override;
  std::int64_t GetInt(std::string_view key, std::int64_t fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  std::string GetText(std::string_view key, std::string_view fallback) const override;
  void SetInt(std::string_view key, std::int64_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetText(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;

 private:
  struct Values;
  FileSystem& files_;
  mutable std::mutex mutex_;
  std::unique_ptr<Values> values_;
  bool dirty_ = false;
};

}  // namespace chalk::platform
