/*
 * Loads the stored JSON object into memory once, answers reads from that copy and lets the setters
 * change only memory; Save then writes the whole object back if something changed. One mutex
 * guards the object and the dirty flag together in every call after construction. Changes that are
 * not followed by a successful Save are gone when the object is destroyed.
 */
#include "platform/desktop/DesktopPreferences.h"

#include <cmath>
#include <cstdint>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"

namespace chalk::platform {

// Defined here so that the header needs no JSON library. The ordered object keeps its keys in
// insertion order, so the file's order is stable between saves.
struct DesktopPreferences::Values {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();

  // The pointer leads into the object and a change can invalidate it, so callers keep the mutex
  // while they use it.
  const nlohmann::ordered_json* Find(std::string_view key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
};

DesktopPreferences::DesktopPreferences(FileSystem& files)
    : files_(files), values_(std::make_unique<Values>()) {
  // A missing file is an ordinary first run and is not logged. After an unreadable or damaged one
  // the flag stays clear, so the file is left as it is until a change is saved.
  const ReadResult read = files_.Read(kFile);
  if (read.status == ReadResult::Status::Missing) return;
  if (!read.Ok()) {
    spdlog::error("preferences: {}; starting empty", read.error);
    return;
  }
  // The last argument turns exceptions off; a syntax error gives a discarded value, which the next
  // line tests.
  auto parsed = nlohmann::ordered_json::parse(read.data, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    spdlog::error("preferences: '{}' is damaged; starting empty", files_.Resolve(kFile).string());
    return;
  }
  // Values of a type no setter writes are dropped, so every key reads back as one of the three types.
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    const auto& value = it.value();
    if (value.is_number() || value.is_string()) values_->object[it.key()] = value;
  }
}

// Values is complete only in this file, and unique_ptr needs the complete type to delete it.
DesktopPreferences::~DesktopPreferences() = default;

bool DesktopPreferences::Has(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_->Find(key) != nullptr;
}

std::int64_t DesktopPreferences::GetInt(std::string_view key, std::int64_t fallback) const {
  std::lock_guard lock(mutex_);
  const auto* value = values_->Find(key);
  // Nothing is converted between types: a key holding 2.5 or the text "2" gives the fallback.
  if (!value || !value->is_number_integer()) return fallback;
  // An unsigned value beyond int64 would wrap: treat it as not an int.
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX) return fallback;
  return value->get<std::int64_t>();
}

float DesktopPreferences::GetFloat(std::string_view key, float fallback) const {
  std::lock_guard lock(mutex_);
  const auto* value = values_->Find(key);
  // An integer is refused too. SetFloat with 3 is written as 3.0 and loads as a float again, but a
  // bare 3 in the file gives the fallback.
  if (!value || !value->is_number_float()) return fallback;
  return static_cast<float>(value->get<double>());
}

std::string DesktopPreferences::GetText(std::string_view key, std::string_view fallback) const {
  std::lock_guard lock(mutex_);
  const auto* value = values_->Find(key);
  if (!value || !value->is_string()) return std::string(fallback);
  return value->get<std::string>();
}

void DesktopPreferences::SetInt(std::string_view key, std::int64_t value) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier value of any type, so the last setter decides the key's type.
  values_->object[std::string(key)] = value;
  dirty_ = true;
}

void DesktopPreferences::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  // Stored as a double with a fraction; it converts back to the same float. NaN and infinities have no JSON
  // form, so they are not stored.
  if (!std::isfinite(value)) {
    spdlog::warn("preferences: '{}' is not a finite number; not stored", key);
    return;
  }
  values_->object[std::string(key)] = static_cast<double>(value);
  dirty_ = true;
}

void DesktopPreferences::SetText(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_->object[std::string(key)] = std::string(value);
  dirty_ = true;
}

void DesktopPreferences::Delete(std::string_view key) {
  std::lock_guard lock(mutex_);
  // Deleting an absent key leaves the flag alone and causes no write.
  if (values_->object.erase(std::string(key)) > 0) dirty_ = true;
}

void DesktopPreferences::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_->object = nlohmann::ordered_json::object();
  dirty_ = true;
}

bool DesktopPreferences::Save() {
  // Held through the file write, so a setter on another thread waits; otherwise its change could
  // be missed when the flag is cleared below.
  std::lock_guard lock(mutex_);
  if (!dirty_) return true;
  // Invalid UTF-8 in a text is replaced rather than thrown on.
  const std::string text =
      values_->object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  const WriteResult written = files_.Write(kFile, text + "\n");
  if (!written.Ok()) {
    spdlog::error("preferences not saved: {}", written.error);
    // The flag is still set here, so the next Save tries again.
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace chalk::platform
