#pragma once
// Temporary storage keys for one object path from the makers' key service. The request proves the client by
// an enciphered credential that carries the current time and the path; the time comes from the SDK clock
// when that is confirmed (user record only) or from a small signing clock that asks dedicated time services.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cloudbackup/CosMgr.h"

namespace chalk {

struct COSPostData {
  std::string action, credential;
  // The UTF-8 JSON body {"action":..,"credential":..}.
  static std::string GetBytes(int64_t time, const std::string& openid, const std::string& type,
                              bool isShowLog);
  // AES-128-ECB with PKCS#7 under the key's UTF-8 bytes; Base64 out / in. Empty input gives nothing.
  static std::string AesEncrypt_ECB(const std::string& str, const std::string& key);
  static std::string AesDecrypt_ECB(const std::string& str, const std::string& key);
  // The key shared with the key service (setting "cos.credentialKey", else the profile key) and the
  // credential's prefix (setting "cos.credentialPrefix").
  static std::string CredentialKey();
  static std::string CredentialPrefix();
};

// One attempt set of the signing clock; lives for one key request.
class CosTime : public std::enable_shared_from_this<CosTime> {
 public:
  using TimeCall = std::function<void(int64_t)>;
  int reqCount = 0;
  TimeCall callBackTime;
  std::string m_region;
  double startTime = 0;
  int reTryCount = 2;
  bool isRunCallBack = false;

  void GetTime(const std::string& region, TimeCall callBack);
  void RunCallBack(int64_t t);
  // A plain GET of a time service; nothing calls it.
  static void TimeReq(const std::string& url,
                      const std::function<void(bool ok, const std::string& text)>& callBack);
  // The first 10 characters as Unix seconds; 0 when missing, short or not a number.
  static int64_t ParseSeconds(const std::string& text);
  static int64_t ParseAnswer(const std::string& text, bool timestampEndpoint);

 private:
  void HttpCallBack(const std::string& url, bool ok, const std::string& text, const std::string& error,
                    bool timestampEndpoint);
  int64_t lastValue_ = 0;
};

class CosToken {
 public:
  using TokenCall = std::function<void(std::shared_ptr<CosArgs>)>;
  // "put" asks for upload rights, any other text for read rights. The callback gets the filled record, or
  // null on failure.
  static void GetToken(std::shared_ptr<CosArgs> args, const std::string& cosBytesType,
                       const TokenCall& onAction);
  static void PostMsg(int64_t serverTime, std::shared_ptr<CosArgs> args, const std::string& cosBytesType,
                      const TokenCall& onAction);
  static void LogMsg(const std::string& message);
};

}  // namespace chalk
