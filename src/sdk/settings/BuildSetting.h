#pragma once
// The few values the build writes into the app ("BuildSet"): debug build, asset pack, store channel, privacy
// and terms addresses. Read once on first use. On the desktop the text comes from the built-in default with
// the command line's channel and --dev (db 500) laid over it.

#include <string>

namespace chalk {

struct BuildSettingData;

class BuildSetting {
 public:
  static bool IsAppBundle();
  static bool IsDB();
  static std::string CustomArgs();
  static std::string PrivacyUrl();
  static std::string TermsUrl();
  static std::string ChannelName();
  static void ReLoad();
  // The resource text; null resource (never set) gives the built-in default.
  static void SetResourceText(const std::string& json);
  static std::string ResourceText();
  static std::string DefaultResourceText();
  static std::string Save();  // the compact JSON the build tool writes
};

// AES-GCM text cipher with hexadecimal keys (12-byte nonce first, 16-byte tag last, Base64 of the whole).
class AesGcm {
 public:
  static constexpr int NONCE_LENGTH = 12, KEY_SIZE = 16, TAG_LENGTH = 16;
  static std::string Encrypt(const std::string& plainText, const std::string& secretKey);
  // Throws std::runtime_error when the text was altered, the key is wrong or the text is short.
  static std::string Decrypt(const std::string& cipherText, const std::string& secretKey);
};

struct AdInfo {
  std::string ad_platform, ad_source, ad_unit_name, ad_format, currency;
  double ecpm = 0, revenue = 0;
};

struct GoogleAPPBundle {
  static inline std::string ksPath, ksPass, alias, aliasPass;
};

}  // namespace chalk
