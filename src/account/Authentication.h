#pragma once
// The client of the publisher's real-name verification service: the identity check, the query of a pending
// result and the login/logout behaviour report. Every request carries signed headers, and its body is
// enciphered with AES-GCM under the game's secret key. The credentials come from the settings asset
// "AuthenticationAsset" (the secret key is a deployment setting) and are replaced by the entry the
// publisher's settings endpoint returns, fetched once after the first scene has loaded.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace chalk {

struct AuthenticationAsset {
  // Selects the settings answer's entry: 99 the general one ("universal"), 1 to 4 four other products.
  int32_t netCfg = 99;
  std::string appID, secretKey, bizId;
  bool isTest = false;
  std::string appID_test, secretKey_test, bizId_test;
  FIELDS(netCfg, appID, secretKey, bizId, isTest, appID_test, secretKey_test, bizId_test)

  // Loaded once and kept; a missing asset logs and is looked up again at the next call.
  static const AuthenticationAsset* GetConfig();
  // The settings fetch; runs once after the first scene has loaded.
  static void OnAfterSceneLoadRuntimeMethod();
  // Reads a settings answer: the entry `netCfg` selects replaces the credentials; false when unreadable.
  static bool ApplySettings(const std::string& text);
  static std::string EntryName(int netCfg);
};

namespace Authentication {

struct ResponseData {
  int32_t errcode = -1;
  int32_t status = -1;
  std::string pi;
  std::string errmsg;
};
using CallAction = std::function<void(const ResponseData&)>;

struct Credentials {
  std::string secretKey, appID, bizId;
  bool isTest = false;
};
Credentials& Current();

void GetIdCard(const std::string& name, const std::string& cardID, const std::string& ai,
               CallAction callAction, const std::string& testCode);
void QueryIdCard(const std::string& ai, CallAction callAction, const std::string& testCode);
void Loginout(const std::string& ai, const std::string& pi, int bt, const std::string& testCode);
bool InitConfig();
ResponseData GetResult(const std::string& responseStr);
// Lower-case hexadecimal SHA-256 of the text's UTF-8 bytes.
std::string Sha256Hex(const std::string& str);
int64_t GetTimeStamp();
void Logs(const std::string& message);

// The signature over the signed parameters (in order, "sign" and "Content-Type" skipped) and the body.
std::string Sign(const std::string& secretKey, const std::vector<std::pair<std::string, std::string>>& params,
                 const std::string& body);
// The request headers, in their order, for a timestamp value and a body.
std::vector<std::pair<std::string, std::string>> Headers(const std::string& timestamps,
                                                         const std::string& sign);
// {"data": AES-GCM cipher text of the JSON} for the secret key.
std::string SealBody(const std::string& json, const std::string& secretKey);
// A secret shown in a log: its first and last two characters.
std::string Masked(const std::string& secret);

}  // namespace Authentication
}  // namespace chalk
