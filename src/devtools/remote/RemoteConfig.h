#pragma once
// Reads values by key from the optional remote-configuration service. Before a fetch has completed, when
// the last fetch failed, or without a provider, every value reads as the empty text. On the desktop the
// provider is a stand-in that reads a JSON file (the setting "remoteConfig.file") on a later frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace chalk::Lumora {

// The service's client as the reads use it.
class RemoteConfigProvider {
 public:
  virtual ~RemoteConfigProvider() = default;
  // The status of the last fetch; 0 is success.
  virtual int LastFetchStatus() const = 0;
  // The value's text form; none when the provider cannot give one.
  virtual std::optional<std::string> Value(const std::string& key) const = 0;
};

class RemoteConfig {
 public:
  static std::string GetString(const std::string& key) { return getValue(key); }
  static std::string GetVersion() { return GetString("Version"); }
  // "1", "true", "t", "yes", "y", "on" (any case) are true; "0", "false", "f", "no", "n", "off" and the empty
  // text are false; anything else throws std::invalid_argument "ConfigValue '{0}' is not a boolean value".
  static bool GetBoolean(const std::string& key);
  // Invariant-culture numbers with an optional sign and surrounding white space; else std::invalid_argument.
  static int64_t LongValue(const std::string& key);
  static double DoubleValue(const std::string& key);
  static std::string getValue(const std::string& key);

  // Text conversions of the typed reads.
  static bool ToBoolean(const std::string& text);
  static int64_t ToLong(const std::string& text);
  static double ToDouble(const std::string& text);

  // The provider's client library and its default instance; none when the build carries none.
  static void SetProvider(std::shared_ptr<RemoteConfigProvider> provider) { provider_ = std::move(provider); }
  static RemoteConfigProvider* DefaultInstance() { return provider_.get(); }
  // Starts the desktop provider: it reads its file on the next frame and then sets both flags.
  static void StartDesktopProvider();

  static inline bool isFetchComplete = false;
  static inline bool isFirebaseInitSuc = false;

 private:
  static inline std::shared_ptr<RemoteConfigProvider> provider_;
};

}  // namespace chalk::Lumora
