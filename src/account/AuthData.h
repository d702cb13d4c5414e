#pragma once
// The compliance state kept in the stored preferences so that it survives restarts: consent, the verified
// name and identity number, the verification flag, the player identity the verification service gave, and
// whether the real-name check applies to this build at all. Name and number are stored enciphered with the
// profile key; a value stored in the clear by an older build still reads.

#include <string>

namespace chalk {

class AuthData {
 public:
  // The placeholder identity stored where the game does not verify the player itself.
  static constexpr const char* kPlaceholderName = "TapTap实名";
  // An invented adult's number with a valid check character (setting "account.placeholderIdNumber").
  static std::string PlaceholderIdNumber();

  static void SaveAgreement(const std::string& status);
  static bool IsAgreement();
  static std::string Agreement();

  static void SaveAuthentication(const std::string& name, const std::string& idNumber);
  static void SaveAuthentication();  // the placeholder identity
  static void SaveAuthenticationSuc();
  static bool HasAuthenticationSuc();
  static void SavePi(const std::string& pi);
  static std::string GetName();
  static std::string GetIDNumber();
  static std::string GetPi();
  static void SaveNonage(int age);

  static int CalculateAge();
  static int64_t GetServerTime();
  static bool IsGetCosUser();
  static void SaveGetCosUserState();
  // Whether the real-name check applies: false with the overseas ad SDK and on the store channels that
  // verify players themselves.
  static bool IsUseAuthUser();
  // Whether the overseas ad SDK's code is in this build; it is not.
  static bool HasOverseasAdSdk() { return false; }

  // The stored text as written (the cipher text for name and number), for tests and migrations.
  static std::string RawValue(const std::string& key);
  static std::string Seal(const std::string& plain);
  static std::string Unseal(const std::string& stored);
};

}  // namespace chalk
