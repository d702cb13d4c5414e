#include "cloudbackup/CosToken.h"

#include <nlohmann/json.hpp>

#include "engine/threads/MainThreadQueue.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/clock/ServerTime.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/net/HttpClient.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

using LumoraCore::HttpClient;
using LumoraCore::HttpRet;

std::string Setting(const char* path) { return platform::Platform::GetSettings().GetText(path); }

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Reads a JSON member as text, whatever its JSON type.
std::string TextOf(const nlohmann::json& object, const char* key) {
  if (!object.contains(key)) return {};
  const auto& value = object[key];
  return value.is_string() ? value.get<std::string>() : value.dump();
}

int64_t IntOf(const nlohmann::json& object, const char* key) {
  if (!object.contains(key)) return 0;
  const auto& value = object[key];
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_string() && AllDigits(value.get<std::string>())) return std::stoll(value.get<std::string>());
  return 0;
}

}  // namespace

// ---- the request body

std::string COSPostData::CredentialKey() {
  return platform::Platform::GetSettings().GetText("cos.credentialKey", UserData::Key());
}

std::string COSPostData::CredentialPrefix() {
  return platform::Platform::GetSettings().GetText("cos.credentialPrefix", "lumora:");
}

std::string COSPostData::AesEncrypt_ECB(const std::string& str, const std::string& key) {
  if (str.empty()) return {};
  auto cipher = crypto::AesEncrypt(str, key, crypto::AesMode::ECB);
  return cipher ? crypto::Base64Encode(*cipher) : std::string();
}

std::string COSPostData::AesDecrypt_ECB(const std::string& str, const std::string& key) {
  if (str.empty()) return {};
  auto bytes = crypto::Base64Decode(str);
  if (!bytes) return {};
  auto plain = crypto::AesDecrypt(*bytes, key, crypto::AesMode::ECB);
  return plain ? *plain : std::string();
}

std::string COSPostData::GetBytes(int64_t time, const std::string& openid, const std::string& type, bool) {
  nlohmann::ordered_json body;
  body["action"] = type;
  body["credential"] =
      AesEncrypt_ECB(CredentialPrefix() + std::to_string(time) + ":" + openid, CredentialKey());
  return body.dump();
}

// ---- the signing clock

int64_t CosTime::ParseSeconds(const std::string& text) {
  if (text.size() < 10) return 0;
  const std::string head = text.substr(0, 10);
  if (!AllDigits(head)) return 0;
  const int64_t value = std::stoll(head);
  return value > INT32_MAX ? 0 : value;
}

int64_t CosTime::ParseAnswer(const std::string& text, bool timestampEndpoint) {
  if (timestampEndpoint) return ParseSeconds(text);
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("time")) return 0;
  return ParseSeconds(TextOf(root, "time"));
}

void CosTime::GetTime(const std::string& region, TimeCall callBack) {
  startTime = platform::Platform::GetClock().RealSinceStart();
  reqCount = 0;
  m_region = region;
  callBackTime = std::move(callBack);
  isRunCallBack = false;
  lastValue_ = 0;
  struct Source {
    std::string host, path;
    bool timestamp;
  };
  std::vector<Source> sources;
  if (region == "ap-hongkong") {
    sources.push_back({Setting("hosts.googleTimestamp"), "/play/log/timestamp", true});
    sources.push_back({Setting("hosts.cosTimeAbroad"), "/time_json.php", false});
  } else {
    sources.push_back({Setting("hosts.cosTime"), "/time_json.php", false});
  }
  reqCount = static_cast<int>(sources.size());
  auto self = shared_from_this();
  for (const Source& source : sources) {
    const std::string url = source.host.empty() ? std::string() : source.host + source.path;
    const bool timestamp = source.timestamp;
    if (url.empty()) {
      // A time service without a host is off: it counts as failed, on the next turn of the queue.
      SdkMainQueue().Post([self, timestamp] { self->HttpCallBack("", false, "", "", timestamp); });
      continue;
    }
    HttpClient::Get(url, [self, url, timestamp](const HttpRet& ret) {
      self->HttpCallBack(url, ret.isOk(), ret.isOk() ? ret.text() : std::string(), ret.msg, timestamp);
    });
  }
}

void CosTime::HttpCallBack(const std::string& url, bool ok, const std::string& text, const std::string& error,
                           bool timestampEndpoint) {
  --reqCount;
  const int64_t value = ok ? ParseAnswer(text, timestampEndpoint) : 0;
  if (value > 0) {
    if (isRunCallBack) return;
    if (platform::Platform::GetClock().RealSinceStart() - startTime >= 10) {
      --reTryCount;
      if (reTryCount > 0) {
        GetTime(m_region, callBackTime);
        return;
      }
    }
    RunCallBack(value);
    return;
  }
  lastValue_ = value;
  if (reqCount > 0 || isRunCallBack) return;
  Log::e("CosTimeError", url + " get time fail");
  if (!error.empty()) CosAnalytics::CosExc("CosTimeError", error);
  RunCallBack(lastValue_);
}

void CosTime::TimeReq(const std::string& url, const std::function<void(bool, const std::string&)>& callBack) {
  HttpClient::Get(url, [callBack](const HttpRet& ret) {
    if (callBack) callBack(ret.isOk(), ret.isOk() ? ret.text() : std::string());
  });
}

void CosTime::RunCallBack(int64_t t) {
  if (isRunCallBack) return;
  isRunCallBack = true;
  auto callback = std::move(callBackTime);
  callBackTime = nullptr;
  if (callback) callback(t);
}

// ---- the key request

void CosToken::LogMsg(const std::string& message) { Log::i("CosToken", message); }

void CosToken::GetToken(std::shared_ptr<CosArgs> args, const std::string& cosBytesType,
                        const TokenCall& onAction) {
  if (args->showLoading) CosTips::ShowLoading("", true);
  LogMsg("开始获取服务器时间");
  if (args->type == CosArgs::Type::User && GetServerTime::IsGetServerTime.load()) {
    PostMsg(L_SDK::Tools::GetServerTime(), std::move(args), cosBytesType, onAction);
    return;
  }
  auto clock = std::make_shared<CosTime>();
  clock->GetTime(args->region, [clock, args, cosBytesType, onAction](int64_t time) {
    if (time > 0) {
      PostMsg(time, args, cosBytesType, onAction);
      return;
    }
    LogMsg("服务器时间获取失败!");
    if (onAction) onAction(nullptr);
  });
}

void CosToken::PostMsg(int64_t serverTime, std::shared_ptr<CosArgs> args, const std::string& cosBytesType,
                       const TokenCall& onAction) {
  const std::string body =
      cosBytesType == "put" ? args->PutCosBytes(serverTime) : args->GetCosBytes(serverTime);
  const std::string url = args->url.empty() ? CosMgr::ChinaKeyEndpoint() : args->url;
  if (args->showLoading) CosTips::ShowLoading("", true);
  LogMsg("开始换取临时密钥");
  auto fail = [onAction](const std::string& message, bool refused) {
    Log::w("CosToken", "tmpkey fail");
    LogMsg("换取临时密钥失败! error:" + message);
    (void)refused;
    if (!message.empty()) CosAnalytics::CosExc("CosPostToken", message);
    if (onAction) onAction(nullptr);
  };
  if (url.empty()) {
    // No key service host: nothing is sent.
    SdkMainQueue().Post([fail] { fail("no key service", false); });
    return;
  }
  HttpClient::Post(url, body, [args, onAction, fail](const HttpRet& ret) {
    if (!ret.isOk()) {
      fail(ret.msg, false);
      return;
    }
    const std::string text = ret.text();
    auto reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object()) {
      if (onAction) onAction(nullptr);
      return;
    }
    const int64_t errCode = IntOf(reply, "err_code");
    if (errCode >= 1) {
      LogMsg(fmt::format("换取临时密钥失败! error:{0}{1}", ret.msg, errCode));
      if (!ret.msg.empty()) CosAnalytics::CosExc("CosPostToken", ret.msg);
      if (onAction) onAction(nullptr);
      return;
    }
    args->secretid = TextOf(reply, "secretid");
    args->secretkey = TextOf(reply, "secretkey");
    args->token = TextOf(reply, "token");
    args->expire_time = IntOf(reply, "expire_time");
    args->start_time = IntOf(reply, "start_time");
    args->otherStr = text;
    const std::string access = args->GetAccessPath();
    switch (args->type) {
      case CosArgs::Type::Data:
        args->cosPath = access + "/clouddata.zip";
        args->updateFilePath = CosConst::putdataPath() + "/" + CosConst::putdataFileName;
        break;
      case CosArgs::Type::CrashLog:
        args->cosPath = access + "/logdata" + L_SDK::Tools::GetStringTime("yyyyMMddHHmmss") + ".zip";
        args->updateFilePath = CosConst::putlogPath() + "/" + CosConst::putlogFileName;
        break;
      case CosArgs::Type::User:
        args->cosPath = access + "/" + args->unionID + ".txt";
        break;
    }
    LogMsg("换取临时密钥成功!");
    if (onAction) onAction(args);
  });
}

}  // namespace chalk
