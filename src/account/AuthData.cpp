#include "account/AuthData.h"

#include "account/NonageTip.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

constexpr const char* kAgreement = "IsAgreement";
constexpr const char* kName = "AuthenticationName";
constexpr const char* kIdNumber = "AuthenticationIdNumber";
constexpr const char* kSuc = "AuthenticationSuc";
constexpr const char* kPi = "AuthenticationPi";
constexpr const char* kNonage = "AuthenticationNonage";
constexpr const char* kCosUser = "AuthCosGetUser";
// Marks a value enciphered with the profile key; Base64 never holds it, so a plain value cannot look sealed
// unless it starts with these very characters and also deciphers.
constexpr std::string_view kSealed = "sealed:";

platform::Preferences& Prefs() { return platform::Platform::GetPreferences(); }

void Store(const char* key, const std::string& value) {
  Prefs().SetText(key, value);
  Prefs().Save();
}

}  // namespace

std::string AuthData::PlaceholderIdNumber() {
  return platform::Platform::GetSettings().GetText("account.placeholderIdNumber", "110105198001010032");
}

std::string AuthData::Seal(const std::string& plain) {
  if (plain.empty()) return {};
  auto cipher = crypto::AesEncrypt(plain, UserData::Key(), crypto::AesMode::ECB);
  return cipher ? std::string(kSealed) + crypto::Base64Encode(*cipher) : std::string();
}

std::string AuthData::Unseal(const std::string& stored) {
  if (stored.rfind(kSealed, 0) != 0) return stored;  // written in the clear by an older build
  auto bytes = crypto::Base64Decode(stored.substr(kSealed.size()));
  if (!bytes) return stored;
  auto plain = crypto::AesDecrypt(*bytes, UserData::Key(), crypto::AesMode::ECB);
  return plain ? *plain : stored;
}

std::string AuthData::RawValue(const std::string& key) { return Prefs().GetText(key); }

void AuthData::SaveAgreement(const std::string& status) { Store(kAgreement, status); }
std::string AuthData::Agreement() { return Prefs().GetText(kAgreement, "0"); }
bool AuthData::IsAgreement() { return L_SDK::Tools::Str2Int(Agreement()) > 0; }

void AuthData::SaveAuthentication(const std::string& name, const std::string& idNumber) {
  Prefs().SetText(kName, Seal(name));
  Prefs().SetText(kIdNumber, Seal(idNumber));
  Prefs().SetText(kAgreement, "1");
  SaveAuthenticationSuc();
  // The analytics service starts with the verification once its facade is in; a start-up that ran before
  // the player was verified then begins reporting from here.
}

void AuthData::SaveAuthentication() { SaveAuthentication(kPlaceholderName, PlaceholderIdNumber()); }
void AuthData::SaveAuthenticationSuc() { Store(kSuc, "1"); }
bool AuthData::HasAuthenticationSuc() { return Prefs().Has(kSuc); }
void AuthData::SavePi(const std::string& pi) { Store(kPi, pi); }
std::string AuthData::GetName() { return Unseal(Prefs().GetText(kName)); }
std::string AuthData::GetIDNumber() { return Unseal(Prefs().GetText(kIdNumber)); }
std::string AuthData::GetPi() { return Prefs().GetText(kPi); }
void AuthData::SaveNonage(int age) {
  Prefs().SetInt(kNonage, age);
  Prefs().Save();
}

int AuthData::CalculateAge() { return Pop_NonageTip::CalculateAge(GetIDNumber()); }
int64_t AuthData::GetServerTime() { return L_SDK::Tools::GetNowTimeStamp(); }

bool AuthData::IsGetCosUser() { return !IsUseAuthUser() || Prefs().GetInt(kCosUser, 0) > 0; }
void AuthData::SaveGetCosUserState() {
  Prefs().SetInt(kCosUser, 1);
  Prefs().Save();
}

bool AuthData::IsUseAuthUser() {
  if (HasOverseasAdSdk()) return false;
  switch (L_SDK::Tools::Channel()) {
    case ChannelID::Oppo:
    case ChannelID::Vivo:
    case ChannelID::HuaWei:
    case ChannelID::Xiaomi:
    case ChannelID::M233:
    case ChannelID::IOS_EN:
    case ChannelID::GooglePlay:
    case ChannelID::Honor:
      return false;
    default:
      return true;
  }
}

}  // namespace chalk
