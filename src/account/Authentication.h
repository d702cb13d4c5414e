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

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace chalk {

// The publisher's products that share the settings endpoint; this game is the general one.
CHALK_ENUM(GameTag, partner1 = 1, partner2 = 2, partner3 = 3, partner4 = 4, Universal = 99);

// The settings endpoint's answer.
namespace AuthenticationCfg {
struct DataItem {
  std::string name, appID, secretKey, bizId;
  FIELDS(name, appID, secretKey, bizId)
};
struct RootName {
  std::vector<DataItem> data;
  bool selfAntiAddiction = false;
  FIELDS(data, selfAntiAddiction)
  const DataItem* GetByName(const std::string& name) const {
    for (const DataItem& item : data)
      if (item.name == name) return &item;
    return nullptr;
  }
};
}  // namespace AuthenticationCfg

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
  static inline const AuthenticationAsset* m_config = nullptr;
  static inline bool isGet = false;
};

// The developer's drivers: eight cases against the test endpoints with a test code, and one identity
// through the live endpoints. Their answers are logged and shown as toasts.
struct AuthenticationTest {
  static void Run(const std::string& testCode);
};
struct AuthenticationTest2 {
  static void Run();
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
               const CallAction& callAction, const std::string& testCode);
void QueryIdCard(const std::string& ai, const CallAction& callAction, const std::string& testCode);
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
// The name the service's documents use; it clashes with OpenSSL's function of that name elsewhere.
inline std::string SHA256(const std::string& str) { return Sha256Hex(str); }

}  // namespace Authentication
}  // namespace chalk
