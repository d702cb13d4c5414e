#include "account/Authentication.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "account/AuthData.h"
#include "account/Authentication_Flow.h"
#include "engine/text/Utf8.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/net/HttpClient.h"
#include "sdk/overlay/LMLoading.h"
#include "sdk/settings/BuildSetting.h"
#include "sdk/settings/SettingsAssets.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

using json = nlohmann::json;
using LumoraCore::HttpClient;
using LumoraCore::HttpHeaders;
using LumoraCore::HttpRet;

std::unique_ptr<AuthenticationAsset>& Loaded() {
  static std::unique_ptr<AuthenticationAsset> asset;
  return asset;
}

std::string Host(const char* name) { return platform::Platform::GetSettings().GetText(name); }

std::string TimestampValue() { return std::to_string(L_SDK::Tools::GetNowTimeStamp()) + "123"; }

HttpHeaders ToMap(const std::vector<std::pair<std::string, std::string>>& headers) {
  return HttpHeaders(headers.begin(), headers.end());
}

Authentication::ResponseData HttpFailure() {
  Authentication::ResponseData data;
  data.errcode = -1;
  data.errmsg = "实名认证接口 请求错误";
  return data;
}

// The answer of the check and the query: the parsed text, or the request error.
void Answer(const HttpRet& ret, const Authentication::CallAction& callAction, const char* failureLog) {
  Authentication::ResponseData data;
  if (ret.isOk()) {
    data = Authentication::GetResult(ret.text());
    Authentication::Logs(ret.text());
  } else {
    Authentication::Logs(failureLog);
    data = HttpFailure();
  }
  if (callAction) callAction(data);
}

void FetchSettings();

void ApplyAndMark(const std::string& text) {
  AuthenticationAsset::ApplySettings(text);
  Authentication_Flow::isReqAuthenticationOk = true;
}

void FetchSettings() {
  const bool needed = AuthData::IsUseAuthUser() && AuthenticationAsset::GetConfig() &&
                      !AuthData::HasAuthenticationSuc() && AuthData::GetPi().empty();
  const std::string host = Host("hosts.publisher");
  if (!needed || host.empty()) {
    Authentication_Flow::isReqAuthenticationOk = true;
    return;
  }
  const std::string url = host + "/api/get_authentication_setting.php";
  HttpClient::Get(url, [url](const HttpRet& first) {
    if (first.isOk()) {
      if (L_SDK::Tools::IsDev()) Log::i("==get_authentication_setting:" + first.text());
      ApplyAndMark(first.text());
      return;
    }
    HttpClient::Get(url, [](const HttpRet& second) {
      if (second.isOk()) {
        ApplyAndMark(second.text());
        return;
      }
      if (L_SDK::DelayCallAction* delay = L_SDK::DelayCallAction::Instance())
        delay->DelayStart(3, [] { FetchSettings(); });
    });
  });
}

}  // namespace

// ---- the settings asset

const AuthenticationAsset* AuthenticationAsset::GetConfig() {
  auto& asset = Loaded();
  if (!asset) {
    asset = LSDKAssets::LoadAsset<AuthenticationAsset>("AuthenticationAsset", "AuthenticationAsset");
    if (!asset) Log::w("未发现实名认证配置文件");
  }
  m_config = asset.get();
  isGet = m_config != nullptr;
  return m_config;
}

std::string AuthenticationAsset::EntryName(int netCfg) {
  switch (netCfg) {
    case 99:
      return "universal";
    case 1:
      return "partner1";
    case 2:
      return "partner2";
    case 3:
      return "partner3";
    case 4:
      return "partner4";
    default:
      return {};
  }
}

bool AuthenticationAsset::ApplySettings(const std::string& text) {
  json root = json::parse(text, nullptr, false);
  if (!root.is_object()) return false;
  const AuthenticationAsset* asset = GetConfig();
  const int tag = asset ? asset->netCfg : 99;
  const std::string wanted = EntryName(tag);
  const json* entry = nullptr;
  if (root.contains("data") && root["data"].is_array()) {
    for (const json& item : root["data"]) {
      if (!item.is_object()) continue;
      if (wanted.empty() || (item.contains("name") && item["name"].is_string() && item["name"] == wanted)) {
        entry = &item;
        break;
      }
    }
  }
  if (entry) {
    auto& credentials = Authentication::Current();
    auto textOf = [entry](const char* key) {
      return entry->contains(key) && (*entry)[key].is_string() ? (*entry)[key].get<std::string>()
                                                               : std::string();
    };
    credentials.appID = textOf("appID");
    credentials.secretKey = textOf("secretKey");
    credentials.bizId = textOf("bizId");
  }
  if (root.contains("selfAntiAddiction") && root["selfAntiAddiction"].is_boolean())
    Authentication_Flow::isUseSelf = root["selfAntiAddiction"].get<bool>();
  return true;
}

void AuthenticationAsset::OnAfterSceneLoadRuntimeMethod() { FetchSettings(); }

// ---- the client

namespace Authentication {

Credentials& Current() {
  static Credentials credentials;
  return credentials;
}

std::string Sha256Hex(const std::string& str) { return crypto::HexEncode(crypto::Sha256Raw(str)); }

int64_t GetTimeStamp() { return std::llround(platform::Platform::GetClock().UnixTime()); }

void Logs(const std::string& message) { Log::i("[实名认证]===" + message); }

std::string Masked(const std::string& secret) {
  if (secret.size() <= 4) return std::string(secret.size(), '*');
  return secret.substr(0, 2) + std::string(secret.size() - 4, '*') + secret.substr(secret.size() - 2);
}

bool InitConfig() {
  const AuthenticationAsset* asset = AuthenticationAsset::GetConfig();
  if (!asset) return false;
  Credentials& c = Current();
  if (asset->isTest) {
    c.secretKey = asset->secretKey_test;
    c.appID = asset->appID_test;
    c.bizId = asset->bizId_test;
    c.isTest = true;
    Logs("当前为测试模式, 请在AuthenticationAsset中取消选择测试");
  } else if (c.secretKey.empty() || c.appID.empty() || c.bizId.empty()) {
    c.secretKey = asset->secretKey;
    c.appID = asset->appID;
    c.bizId = asset->bizId;
  }
  Logs("appId:" + c.appID);
  Logs("bizId:" + c.bizId);
  // The key itself never reaches a log, developer builds included.
  if (L_SDK::Tools::IsDev()) Logs("secretKey:" + Masked(c.secretKey));
  return true;
}

std::string Sign(const std::string& secretKey, const std::vector<std::pair<std::string, std::string>>& params,
                 const std::string& body) {
  std::string text = secretKey;
  for (const auto& [name, value] : params) {
    if (name == "sign" || name == "Content-Type") continue;
    text += name + value;
  }
  if (!body.empty()) text += body;
  return Sha256Hex(text);
}

std::vector<std::pair<std::string, std::string>> Headers(const std::string& timestamps,
                                                         const std::string& sign) {
  const Credentials& c = Current();
  return {{"Content-Type", "application/json;charset=utf-8"},
          {"appId", c.appID},
          {"bizId", c.bizId},
          {"timestamps", timestamps},
          {"sign", sign}};
}

std::string SealBody(const std::string& json, const std::string& secretKey) {
  return nlohmann::json{{"data", AesGcm::Encrypt(json, secretKey)}}.dump();
}

ResponseData GetResult(const std::string& responseStr) {
  ResponseData data;
  data.errmsg = responseStr;
  json root = json::parse(responseStr, nullptr, false);
  if (!root.is_object() || !root.contains("errcode") || !root["errcode"].is_number_integer()) return data;
  data.errcode = root["errcode"].get<int32_t>();
  if (data.errcode != 0) return data;
  if (root.contains("data") && root["data"].is_object() && root["data"].contains("result") &&
      root["data"]["result"].is_object()) {
    const json& result = root["data"]["result"];
    if (result.contains("pi"))
      data.pi = result["pi"].is_string() ? result["pi"].get<std::string>() : result["pi"].dump();
    if (result.contains("status") && result["status"].is_number_integer())
      data.status = result["status"].get<int32_t>();
  }
  return data;
}

namespace {

// The signed POST of an enciphered body to `url`.
void PostSealed(const std::string& url, const std::string& businessJson,
                std::function<void(const HttpRet&)> onAnswer) {
  const Credentials& c = Current();
  const std::string body = SealBody(businessJson, c.secretKey);
  const std::string timestamps = TimestampValue();
  const std::string sign =
      Sign(c.secretKey, {{"appId", c.appID}, {"bizId", c.bizId}, {"timestamps", timestamps}}, body);
  HttpClient::Post(url, body, std::move(onAnswer), ToMap(Headers(timestamps, sign)));
}

std::string Url(const char* live, const std::string& livePath, const std::string& testPath,
                const std::string& testCode) {
  if (Current().isTest && !testCode.empty()) return Host("hosts.realnameTest") + testPath + testCode;
  return Host(live) + livePath;
}

}  // namespace

void GetIdCard(const std::string& name, const std::string& cardID, const std::string& ai,
               const CallAction& callAction, const std::string& testCode) {
  if (name.empty() || cardID.empty() || CodePointCount(cardID) != 18) {
    ResponseData refused;
    refused.errcode = -2;
    refused.errmsg = "姓名或身份证号不正确";
    if (callAction) callAction(refused);
    return;
  }
  if (!InitConfig()) return;
  const std::string business = nlohmann::ordered_json{{"name", name}, {"idNum", cardID}, {"ai", ai}}.dump();
  LMLoading::Show("");
  const std::string url =
      Url("hosts.realname", "/idcard/authentication/check", "/test/authentication/check/", testCode);
  Logs("Post:" + url);
  PostSealed(url, business,
             [callAction](const HttpRet& ret) { Answer(ret, callAction, "实名认证接口 请求错误"); });
}

void QueryIdCard(const std::string& ai, const CallAction& callAction, const std::string& testCode) {
  if (!InitConfig()) return;
  const Credentials& c = Current();
  std::string url;
  if (c.isTest && !testCode.empty())
    url = Host("hosts.realnameTest") + "/test/authentication/query/" + testCode + "?ai=" + ai;
  else
    url = Host("hosts.realnameQuery") + "/idcard/authentication/query?ai=" + ai;
  Logs("Get:" + url);
  const std::string timestamps = TimestampValue();
  const std::string sign =
      Sign(c.secretKey, {{"ai", ai}, {"appId", c.appID}, {"bizId", c.bizId}, {"timestamps", timestamps}}, "");
  HttpClient::Get(
      url, [callAction](const HttpRet& ret) { Answer(ret, callAction, "实名认证结果查询接口 请求错误"); },
      ToMap(Headers(timestamps, sign)));
}

void Loginout(const std::string& ai, const std::string& pi, int bt, const std::string& testCode) {
  if (!InitConfig()) return;
  const bool test = Current().isTest;
  nlohmann::ordered_json record;
  record["no"] = 1;
  record["si"] = L_SDK::Tools::md5("lumora" + ai);
  record["bt"] = bt;
  record["ot"] = GetTimeStamp();
  if (test)
    record["di"] = platform::Platform::GetSettings().GetText("account.testDeviceId", "chalkdaystestdevice");
  record["ct"] = test ? 2 : 0;
  record["pi"] = pi;
  nlohmann::ordered_json business;
  business["collections"] = nlohmann::ordered_json::array({record});
  const std::string url =
      Url("hosts.realnameQuery", "/behavior/collection/loginout", "/test/collection/loginout/", testCode);
  Logs("Post:" + url);
  PostSealed(url, business.dump(), [](const HttpRet& ret) {
    Logs(ret.isOk() ? ret.text() : std::string("实名认证接口 请求错误"));
  });
}

}  // namespace Authentication
}  // namespace chalk
