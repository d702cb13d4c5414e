/*
 * Parses the build's JSON text into one cached record on first use and answers the getters from
 * it. Replacing the text or calling ReLoad drops the record, so the next getter parses again. The
 * AES-GCM cipher below shares no state with it: it takes its key with each call and reports
 * failure by throwing.
 */
#include "sdk/settings/BuildSetting.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/JsonFields.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/JsonUtil.h"
#include "sdk/corelib/Log.h"

namespace chalk {

struct BuildSettingData {
  int32_t db = 0;
  bool isAppBundle = false;
  std::string customArgs;
  std::string privacyUrl;
  std::string termsUrl;
  std::string channelName;
  FIELDS(db, isAppBundle, customArgs, privacyUrl, termsUrl, channelName)
};

namespace {
// Empty means never set, which selects the default text. A set but empty string counts as set: the
// record then keeps its member defaults, so the channel name is "" and not "GooglePlay".
std::optional<std::string> g_resource;
std::unique_ptr<BuildSettingData> g_cached;

// The reference dies when the cache is reset, so the string getters return copies.
const BuildSettingData& Data() {
  if (!g_cached) {
    g_cached = std::make_unique<BuildSettingData>();
    const std::string text = BuildSetting::ResourceText();
    // A failed read may have filled some fields already, so the whole record goes back to its
    // defaults.
    if (!text.empty() && !LumoraCore::JsonUtil::FromJson(text, FieldedRef(*g_cached), "BuildSet"))
      *g_cached = BuildSettingData{};
  }
  return *g_cached;
}
}  // namespace

std::string BuildSetting::DefaultResourceText() {
  return R"({"db":0,"isAppBundle":false,"customArgs":"","privacyUrl":"","termsUrl":"","channelName":"GooglePlay"})";
}
void BuildSetting::SetResourceText(const std::string& json) {
  g_resource = json;
  g_cached.reset();
}
std::string BuildSetting::ResourceText() { return g_resource.value_or(DefaultResourceText()); }

bool BuildSetting::IsAppBundle() { return Data().isAppBundle; }
bool BuildSetting::IsDB() { return Data().db == 500; }
std::string BuildSetting::CustomArgs() { return Data().customArgs; }
std::string BuildSetting::PrivacyUrl() { return Data().privacyUrl; }
std::string BuildSetting::TermsUrl() { return Data().termsUrl; }
std::string BuildSetting::ChannelName() { return Data().channelName; }
// Keeps the text that was set; only the parsed record goes.
void BuildSetting::ReLoad() { g_cached.reset(); }

// Returns and logs the JSON; writing it anywhere is up to the caller.
std::string BuildSetting::Save() {
  BuildSettingData copy = Data();
  std::string json = ToJson(copy);
  Log::i("BuildSetting=> " + json);
  return json;
}

std::string AesGcm::Encrypt(const std::string& plainText, const std::string& secretKey) {
  auto key = crypto::HexDecode(secretKey);
  if (!key) throw std::runtime_error("the key is not hexadecimal");
  // A new random nonce for each call, since GCM must not repeat one under the same key. It also
  // makes equal texts encrypt differently.
  std::string nonce(NONCE_LENGTH, '\0');
  if (!platform::Platform::GetRandom().FillSecure(nonce.data(), nonce.size()))
    throw std::runtime_error("no secure random source");
  auto sealed = crypto::AesGcmEncrypt(plainText, *key, nonce);
  if (!sealed) throw std::runtime_error("AES-GCM encryption failed");
  // The nonce travels in front because Decrypt needs it. Five bytes of text give 12 + 5 + 16 = 33
  // bytes, or 44 Base64 characters.
  return crypto::Base64Encode(nonce + *sealed);
}

std::string AesGcm::Decrypt(const std::string& cipherText, const std::string& secretKey) {
  auto key = crypto::HexDecode(secretKey);
  if (!key) throw std::runtime_error("the key is not hexadecimal");
  auto bytes = crypto::Base64Decode(cipherText);
  if (!bytes) throw std::runtime_error("not Base64 text");
  // Without this check, substr would throw std::out_of_range on fewer than 12 bytes.
  if (bytes->size() < NONCE_LENGTH) throw std::runtime_error("the text is too short");
  auto plain = crypto::AesGcmDecrypt(bytes->substr(NONCE_LENGTH), *key, bytes->substr(0, NONCE_LENGTH));
  if (!plain) throw std::runtime_error("the tag check failed");
  return *plain;
}

}  // namespace chalk
