/*
 * Turns configuration values into text, booleans and numbers, with a JSON file as the desktop
 * source. Typed reads fetch the text through one guarded lookup and then convert it strictly, so
 * lookup failures become empty text while conversion failures throw. The desktop start schedules a
 * single load that installs a provider and then raises the flags the lookup depends on.
 */
#include "devtools/remote/RemoteConfig.h"

#include <cctype>
#include <charconv>
#include <regex>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"

namespace chalk::Lumora {
namespace {

const std::regex& TruePattern() {
  static const std::regex pattern("^(1|true|t|yes|y|on)$", std::regex::icase);
  return pattern;
}
const std::regex& FalsePattern() {
  // The empty last alternative makes empty text false, so a boolean read of an unavailable value
  // gives false instead of throwing.
  static const std::regex pattern("^(0|false|f|no|n|off|)$", std::regex::icase);
  return pattern;
}

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

[[noreturn]] void NotANumber(const std::string& text) {
  throw std::invalid_argument("Input string '" + text + "' was not in a correct format.");
}

// The stand-in's values: one JSON object, members read as their text (strings as they are).
class FileProvider final : public RemoteConfigProvider {
 public:
  FileProvider(int status, nlohmann::json values) : status_(status), values_(std::move(values)) {}
  int LastFetchStatus() const override { return status_; }
  std::optional<std::string> Value(const std::string& key) const override {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string();  // a key without a value reads as the empty text
    if (found->is_string()) return found->get<std::string>();
    // Non-string members become their JSON text: 12 reads as "12" and true as "true", which the
    // typed reads can convert.
    return found->dump();
  }

 private:
  int status_;
  nlohmann::json values_;
};

}  // namespace

std::string RemoteConfig::getValue(const std::string& key) {
  // Exceptions from the provider are logged and read as empty text; the conversions run outside
  // this guard, so theirs reach the caller.
  try {
    if (!isFetchComplete) {
      Log::i("RemoteConfig 还未完成拉取: " + key);
      return {};
    }
    RemoteConfigProvider* instance = DefaultInstance();
    if (!instance) return {};
    if (instance->LastFetchStatus() != 0) return {};
    return instance->Value(key).value_or(std::string());
  } catch (const std::exception& error) {
    Log::i(std::string("Exception msg:") + error.what());
    return {};
  }
}

bool RemoteConfig::ToBoolean(const std::string& text) {
  if (std::regex_match(text, TruePattern())) return true;
  if (std::regex_match(text, FalsePattern())) return false;
  throw std::invalid_argument(fmt::format("ConfigValue '{0}' is not a boolean value", text));
}

// Empty text is not a number here, so a numeric read of an unavailable value throws, unlike a
// boolean one.
int64_t RemoteConfig::ToLong(const std::string& text) {
  std::string trimmed = Trimmed(text);
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // std::from_chars accepts a minus but no leading plus, so the plus is skipped by hand.
  if (first != last && *first == '+') ++first;
  int64_t value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // The whole text must be consumed: "12a" stops at the "a" and throws, as does a value outside
  // the 64-bit range. The message quotes the text before trimming.
  if (first == last || error != std::errc() || end != last) NotANumber(text);
  return value;
}

double RemoteConfig::ToDouble(const std::string& text) {
  std::string trimmed = Trimmed(text);
  // Thousands separators of the invariant culture are allowed in the integer part.
  std::string plain;
  // Commas are dropped before parsing, so "1,234.5" is read as 1234.5.
  for (char c : trimmed)
    if (c != ',') plain += c;
  const char* first = plain.data();
  const char* last = first + plain.size();
  if (first != last && *first == '+') ++first;
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (first == last || error != std::errc() || end != last) NotANumber(text);
  return value;
}

bool RemoteConfig::GetBoolean(const std::string& key) { return ToBoolean(GetString(key)); }
int64_t RemoteConfig::LongValue(const std::string& key) { return ToLong(GetString(key)); }
double RemoteConfig::DoubleValue(const std::string& key) { return ToDouble(GetString(key)); }

void RemoteConfig::StartDesktopProvider() {
  std::string file = platform::Platform::GetSettings().GetText("remoteConfig.file");
  if (file.empty()) return;  // no service: every key reads empty
  // The path is captured by value because the function may have returned by the time this runs.
  auto fetch = [file] {
    auto read = platform::Platform::GetFileSystem().Read(file);
    // With exceptions turned off, malformed JSON gives a discarded value, which fails the object
    // test below just like an unreadable file.
    nlohmann::json values = read.Ok() ? nlohmann::json::parse(read.data, nullptr, false) : nlohmann::json();
    bool ok = values.is_object();
    if (!ok) Log::w("RemoteConfig", "the remote configuration " + file + " cannot be read");
    // A failed load still installs a provider, with status 1 and no values; the lookup sees the
    // nonzero status and returns empty text.
    SetProvider(std::make_shared<FileProvider>(ok ? 0 : 1, ok ? values : nlohmann::json::object()));
    isFirebaseInitSuc = true;
    // Raised only after the provider is in place, since the lookup tests this flag first.
    isFetchComplete = true;
  };
  // Without a scheduler the load runs at once, so the values are settled before this call returns.
  if (auto* scheduler = L_SDK::DelayCallAction::Instance())
    scheduler->NextFrame(fetch);
  else
    fetch();
}

}  // namespace chalk::Lumora
