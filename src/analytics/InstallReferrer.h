#pragma once
// The Google Play install referrer: one second after the first scene the plugin is asked for it (with the
// Facebook app id); its answer comes through the message receiver. The campaign part ("utm_content") is
// AES-GCM-enciphered JSON; deciphered with the key of a settings asset, its fields go to the SDK bus and to
// Firebase Analytics when a build carries it. On the desktop the plugin answers with the setting
// "standins.installReferrer" on a later frame, and nothing when it is empty.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace chalk {

using ReferrerFields = std::vector<std::pair<std::string, std::string>>;

// The optional Firebase Analytics operations; none in this build unless installed (tests install one).
class FirebaseAnalytics {
 public:
  virtual ~FirebaseAnalytics() = default;
  virtual void LogEvent(const std::string& name, const ReferrerFields& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  static inline std::shared_ptr<FirebaseAnalytics> installed;
};

class GooglePlayInstallReferrer {
 public:
  static void OnAfterSceneLoadRuntimeMethod() { Init(); }
  // Asks for the referrer once more than a second of frames has passed.
  static void Init();
  static void GetInstallReferrer();
  static void Parse(const std::string& referrer);
  // Two hexadecimal digits a byte; throws std::invalid_argument on an odd length or another character.
  static std::string HexStringToBytes(const std::string& hex);
  // The plaintext, or empty when the tag does not verify.
  static std::string Decrypt(const std::string& ciphertext, const std::string& nonce, const std::string& key);
  // The Facebook app id of the settings asset "FacebookSettings" ({"appIds": [...]}), or empty.
  static std::string FacebookAppId();

  static inline std::string _referrer;
  static inline ReferrerFields dicProperty;
};

class InstallReferrerSend {
 public:
  static void SetInstallReferrerInfo(const ReferrerFields& dic);
  static void SendUserProperty();
  static void OnEvent(const std::string& actionId, const ReferrerFields& parameters);
  static void SetUserProperty(const std::string& key, const std::string& paramStr);
  // One event parameter from a name and a text value (the only value form the campaign fields take).
  static std::pair<std::string, std::string> CreateParameterInstance(const std::string& parameterType,
                                                                     const std::string& key,
                                                                     const std::string& value);
  // "at_" + key, cut to 24 characters; the value cut to 36.
  static std::pair<std::string, std::string> UserProperty(const std::string& key, const std::string& value);

  static inline ReferrerFields dic;
};

}  // namespace chalk
