// The real-name verification service, its settings endpoint and the holiday calendar. Every check, query
// and behaviour report must carry the signed headers (appId, bizId, timestamps, sign = SHA-256 of the
// secret key, the signed parameters and the body) and a body enciphered with AES-GCM under the secret key.
// A valid identity number is verified, after `realNamePending` pending answers; a number with a wrong
// check character, or an empty name, is refused.

#include <map>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "PublisherCrypto.h"
#include "PublisherServer.h"

namespace publisher {

struct AccountState {
  std::mutex mutex;
  std::string appId, secretKey, bizId;
  std::string holidays;
  int pending = 0;
  bool selfAntiAddiction = false;
  int refusals = 0, reports = 0;
  struct Record {
    int pendingLeft = 0;
    int status = 0;
    std::string pi;
  };
  std::map<std::string, Record> byAi;
};

namespace {

using json = nlohmann::json;

bool ValidNumber(const std::string& number) {
  if (number.size() != 18) return false;
  static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  int sum = 0;
  for (int i = 0; i < 17; ++i) {
    if (number[i] < '0' || number[i] > '9') return false;
    sum += (number[i] - '0') * weights[i];
  }
  const char expected = "10X98765432"[sum % 11];
  return std::toupper(static_cast<unsigned char>(number[17])) == expected;
}

void Reply(httplib::Response& response, const json& body) {
  response.set_content(body.dump(), "application/json");
}

json Refused(int code, const std::string& message) { return {{"errcode", code}, {"errmsg", message}}; }

json Result(int status, const std::string& pi) {
  json result = {{"status", status}};
  if (!pi.empty()) result["pi"] = pi;
  return {{"errcode", 0}, {"errmsg", "OK"}, {"data", {{"result", result}}}};
}

}  // namespace

std::string PublisherServer::AuthAppId() const { return account_ ? account_->appId : std::string(); }
std::string PublisherServer::AuthSecretKey() const { return account_ ? account_->secretKey : std::string(); }
std::string PublisherServer::AuthBizId() const { return account_ ? account_->bizId : std::string(); }

void PublisherServer::SetHolidays(std::string text) {
  std::lock_guard lock(account_->mutex);
  account_->holidays = std::move(text);
}

void PublisherServer::SetRealNamePending(int queries) {
  std::lock_guard lock(account_->mutex);
  account_->pending = queries;
}

int PublisherServer::RealNameRefusals() const {
  std::lock_guard lock(account_->mutex);
  return account_->refusals;
}

int PublisherServer::BehaviourReports() const {
  std::lock_guard lock(account_->mutex);
  return account_->reports;
}

void PublisherServer::AddAccountSettings(nlohmann::ordered_json& settings) const {
  settings["hosts"]["realname"] = BaseUrl();
  settings["hosts"]["realnameQuery"] = BaseUrl();
  settings["hosts"]["realnameTest"] = BaseUrl();
  settings["sdkAssets"]["AuthenticationAsset"] = {
      {"appID", AuthAppId()}, {"secretKey", AuthSecretKey()}, {"bizId", AuthBizId()}};
}

void PublisherServer::RouteAccount(httplib::Server& http) {
  account_ = std::make_shared<AccountState>();
  account_->appId = crypto::RandomHex(16);
  account_->secretKey = crypto::RandomHex(16);
  account_->bizId = "1107654321";
  account_->pending = options_.realNamePending;
  account_->selfAntiAddiction = options_.selfAntiAddiction;
  auto state = account_;

  // "/fail/..." answers 500 and "/garbled/..." a text that is no JSON, for the client's error paths.
  auto broken = [this](const httplib::Request& request, httplib::Response& response) {
    Count(request.path);
    if (request.matches[1] == "/fail") {
      response.status = 500;
      response.set_content("server error", "text/plain");
      return true;
    }
    if (request.matches[1] == "/garbled") {
      response.set_content("\x01<<{{ not an answer", "text/plain");
      return true;
    }
    return false;
  };

  http.Get(R"((/fail|/garbled)?/api/get_authentication_setting\.php)",
           [state, broken](const httplib::Request& request, httplib::Response& response) {
             if (broken(request, response)) return;
             std::lock_guard lock(state->mutex);
             Reply(response,
                   {{"data",
                     json::array({{{"name", "partner1"}, {"appID", "0"}, {"secretKey", "0"}, {"bizId", "0"}},
                                  {{"name", "universal"},
                                   {"appID", state->appId},
                                   {"secretKey", state->secretKey},
                                   {"bizId", state->bizId}}})},
                    {"selfAntiAddiction", state->selfAntiAddiction}});
           });

  http.Get(R"((/fail|/garbled)?/api/getHolidayDate\.php)",
           [state, broken](const httplib::Request& request, httplib::Response& response) {
             if (broken(request, response)) return;
             std::lock_guard lock(state->mutex);
             if (state->holidays.empty()) {
               response.status = 404;
               return;
             }
             response.set_content(state->holidays, "application/json");
           });

  // The signed headers; the text the signature covers is built by the caller.
  auto signedBy = [state](const httplib::Request& request, const std::string& parameters,
                          const std::string& body) {
    const std::string sign = crypto::Sha256Hex(state->secretKey + parameters + body);
    return request.get_header_value("appId") == state->appId &&
           request.get_header_value("bizId") == state->bizId &&
           !request.get_header_value("timestamps").empty() && request.get_header_value("sign") == sign;
  };
  auto headerParameters = [](const httplib::Request& request) {
    return "appId" + request.get_header_value("appId") + "bizId" + request.get_header_value("bizId") +
           "timestamps" + request.get_header_value("timestamps");
  };
  // The deciphered business fields of a signed POST, or none (the refusal is answered).
  auto opened = [state, signedBy, headerParameters](const httplib::Request& request,
                                                    httplib::Response& response) -> std::optional<json> {
    std::lock_guard lock(state->mutex);
    if (!signedBy(request, headerParameters(request), request.body)) {
      ++state->refusals;
      Reply(response, Refused(1002, "sign error"));
      return std::nullopt;
    }
    json outer = json::parse(request.body, nullptr, false);
    std::optional<std::string> sealed;
    if (outer.is_object() && outer.contains("data") && outer["data"].is_string())
      sealed = crypto::Unbase64(outer["data"].get<std::string>());
    auto key = crypto::Unhex(state->secretKey);
    std::optional<std::string> plain = sealed && key ? crypto::AesGcmOpen(*sealed, *key) : std::nullopt;
    json business = plain ? json::parse(*plain, nullptr, false) : json();
    if (!business.is_object()) {
      ++state->refusals;
      Reply(response, Refused(1003, "body cannot be read"));
      return std::nullopt;
    }
    return business;
  };

  auto check = [state, broken, opened](const httplib::Request& request, httplib::Response& response) {
    if (broken(request, response)) return;
    auto business = opened(request, response);
    if (!business) return;
    const std::string name = business->value("name", "");
    const std::string number = business->value("idNum", "");
    const std::string ai = business->value("ai", "");
    std::lock_guard lock(state->mutex);
    AccountState::Record record;
    if (name.empty() || !ValidNumber(number)) {
      record.status = 2;
    } else {
      record.status = 0;
      record.pi = "1fffbj" + crypto::RandomHex(16);
      record.pendingLeft = state->pending;
    }
    state->byAi[ai] = record;
    Reply(response,
          record.status == 0 && record.pendingLeft > 0 ? Result(1, "") : Result(record.status, record.pi));
  };
  http.Post(R"((/fail|/garbled)?/idcard/authentication/check)", check);
  http.Post(R"((/fail|/garbled)?/test/authentication/check/(\w+))", check);

  auto query = [state, broken, signedBy, headerParameters](const httplib::Request& request,
                                                           httplib::Response& response) {
    if (broken(request, response)) return;
    const std::string ai = request.get_param_value("ai");
    std::lock_guard lock(state->mutex);
    if (!signedBy(request, "ai" + ai + headerParameters(request), "")) {
      ++state->refusals;
      Reply(response, Refused(1002, "sign error"));
      return;
    }
    auto found = state->byAi.find(ai);
    if (found == state->byAi.end()) {
      Reply(response, Result(2, ""));
      return;
    }
    AccountState::Record& record = found->second;
    if (record.status == 0 && record.pendingLeft > 0) {
      --record.pendingLeft;
      Reply(response, Result(1, ""));
      return;
    }
    Reply(response, Result(record.status, record.pi));
  };
  http.Get(R"((/fail|/garbled)?/idcard/authentication/query)", query);
  http.Get(R"((/fail|/garbled)?/test/authentication/query/(\w+))", query);

  auto report = [state, broken, opened](const httplib::Request& request, httplib::Response& response) {
    if (broken(request, response)) return;
    auto business = opened(request, response);
    if (!business) return;
    std::lock_guard lock(state->mutex);
    if (!business->contains("collections") || !(*business)["collections"].is_array()) {
      Reply(response, Refused(1004, "no collections"));
      return;
    }
    state->reports += static_cast<int>((*business)["collections"].size());
    Reply(response, {{"errcode", 0}, {"errmsg", "OK"}});
  };
  http.Post(R"((/fail|/garbled)?/behavior/collection/loginout)", report);
  http.Post(R"((/fail|/garbled)?/test/collection/loginout/(\w+))", report);
}

}  // namespace publisher
