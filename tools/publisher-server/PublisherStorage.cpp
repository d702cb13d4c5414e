// The temporary-key service and an S3 object store that checks every request's SigV4 signature and session
// token. A key request's credential is "<prefix><unix time>:<object path>" enciphered with AES-128-ECB under
// the credential key; the keys it grants are good for that path's objects, for upload ("put") or reading.

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "PublisherCrypto.h"
#include "PublisherServer.h"
#include "PublisherStorageState.h"

namespace publisher {

namespace {

using json = nlohmann::json;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  // Blank text must return here, or the arithmetic below would run on npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The fields of "AWS4-HMAC-SHA256 Credential=..., SignedHeaders=..., Signature=...".
std::map<std::string, std::string> AuthorizationFields(const std::string& header) {
  std::map<std::string, std::string> fields;
  const std::string scheme = "AWS4-HMAC-SHA256 ";
  // Another scheme gives an empty map. CheckSigned then finds no credential scope and refuses the
  // request, so no separate error is needed.
  if (header.rfind(scheme, 0) != 0) return fields;
  std::stringstream parts(header.substr(scheme.size()));
  std::string part;
  while (std::getline(parts, part, ',')) {
    part = Trim(part);
    // Splits at the first '=' only, so a value may contain more of them.
    const auto equals = part.find('=');
    if (equals != std::string::npos) fields[part.substr(0, equals)] = part.substr(equals + 1);
  }
  return fields;
}

// Empty pieces in the middle are kept, but a trailing separator adds none, and empty text gives an
// empty list.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::stringstream stream(text);
  std::string piece;
  while (std::getline(stream, piece, separator)) out.push_back(piece);
  return out;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The query as signed: each name and value URI-encoded, sorted, "name=value" joined by "&".
std::string CanonicalQuery(const httplib::Request& request) {
  auto encode = [](const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        out += static_cast<char>(c);
      } else {
        // Holds '%', two digits and the closing zero. The digits are upper case, as SigV4
        // requires; lower case would change the signature.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
    return out;
  };
  std::vector<std::string> pairs;
  // The HTTP library has already decoded the parameters, so they are encoded again to match what
  // the client signed: "a b" becomes "a%20b".
  for (const auto& [name, value] : request.params) pairs.push_back(encode(name) + "=" + encode(value));
  std::sort(pairs.begin(), pairs.end());
  std::string query;
  for (const std::string& pair : pairs) query += (query.empty() ? "" : "&") + pair;
  return query;
}

}  // namespace

// code and message go into the XML as they are, so pass text without markup characters.
void StoreFail(httplib::Response& response, int status, const std::string& code, const std::string& message) {
  response.status = status;
  response.set_content("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Error><Code>" + code + "</Code><Message>" +
                           message + "</Message></Error>",
                       "application/xml");
}

// Rebuilds the signature from the request and the grant's secret and compares it with the one
// sent. On refusal it fills in the 403 answer, counts it and returns null, so the caller only has
// to return. The result points into state.grants: hold state.mutex during the call and for as long
// as the pointer is used.
const StorageState::Grant* CheckSigned(StorageState& state, const httplib::Request& request,
                                       httplib::Response& response, int64_t now) {
  auto fields = AuthorizationFields(request.get_header_value("Authorization"));
  // The credential reads id/date/region/s3/aws4_request. The size is tested first below, which
  // keeps the later uses of scope[0] to scope[4] in range.
  auto scope = Split(fields["Credential"], '/');
  auto refuse = [&](const char* code, const char* message) -> const StorageState::Grant* {
    ++state.refusals;
    StoreFail(response, 403, code, message);
    return nullptr;
  };
  if (scope.size() != 5 || scope[3] != "s3" || scope[4] != "aws4_request")
    return refuse("AccessDenied", "no signature");
  auto grant = state.grants.find(scope[0]);
  if (grant == state.grants.end()) return refuse("InvalidAccessKeyId", "unknown key");
  // A grant still works in the second it expires. now comes from the caller's clock, so moving the
  // server's fixed time forward expires keys without waiting.
  if (grant->second.expires < now) return refuse("ExpiredToken", "the keys expired");
  if (request.get_header_value("x-amz-security-token") != grant->second.token)
    return refuse("InvalidToken", "wrong session token");
  const std::string payloadHash = request.get_header_value("x-amz-content-sha256");
  // Only an upload has its body hashed here. For other methods the hash the client declared simply
  // enters the signed text.
  if (request.method == "PUT" && payloadHash != crypto::Sha256Hex(request.body))
    return refuse("XAmzContentSHA256Mismatch", "the body is not the one signed");
  std::string canonicalHeaders;
  // The headers are taken in the order the client listed them. One that is listed but absent
  // contributes an empty value, and the signature then differs from one made with a real value.
  for (const std::string& name : Split(fields["SignedHeaders"], ';'))
    canonicalHeaders += Lower(name) + ":" + Trim(request.get_header_value(name)) + "\n";
  // Each header line already ends in a newline, so the one added after them makes the blank line
  // the format calls for.
  const std::string canonical = request.method + "\n" + request.path + "\n" + CanonicalQuery(request) + "\n" +
                                canonicalHeaders + "\n" + fields["SignedHeaders"] + "\n" + payloadHash;
  const std::string date = request.get_header_value("x-amz-date");
  const std::string toSign = "AWS4-HMAC-SHA256\n" + date + "\n" + scope[1] + "/" + scope[2] +
                             "/s3/aws4_request\n" + crypto::Sha256Hex(canonical);
  // The signing key is a chain of HMACs over date, region, service and a fixed word, each raw
  // result being the key of the next. Swapping two steps yields another key.
  std::string signingKey = crypto::HmacSha256("AWS4" + grant->second.secret, scope[1]);
  for (const std::string& step : {scope[2], std::string("s3"), std::string("aws4_request")})
    signingKey = crypto::HmacSha256(signingKey, step);
  // Hex gives lower-case digits, so the client's signature has to be lower case too.
  if (crypto::Hex(crypto::HmacSha256(signingKey, toSign)) != fields["Signature"])
    return refuse("SignatureDoesNotMatch", "the signature does not match");
  return &grant->second;
}

// Empty until RouteStorage has run during Start.
std::string PublisherServer::CredentialKey() const {
  return storage_ ? storage_->credentialKey : std::string();
}

// Needs Start to have run, since RouteStorage creates storage_. The same holds for StoreObject and
// StoreRefusals.
std::optional<std::string> PublisherServer::StoredObject(const std::string& bucket,
                                                         const std::string& key) const {
  std::lock_guard lock(storage_->mutex);
  // Bucket and key are joined as in the store handler. A bucket name in a request path cannot
  // contain '/', so the first slash always separates the two.
  auto found = storage_->objects.find(bucket + "/" + key);
  if (found == storage_->objects.end()) return std::nullopt;
  return found->second;
}

// Puts the bytes in directly, without grant or signature, and replaces an object of the same name.
void PublisherServer::StoreObject(const std::string& bucket, const std::string& key, std::string bytes) {
  std::lock_guard lock(storage_->mutex);
  storage_->objects[bucket + "/" + key] = std::move(bytes);
}

int PublisherServer::StoreRefusals() const {
  std::lock_guard lock(storage_->mutex);
  return storage_->refusals;
}

void PublisherServer::AddStorageSettings(nlohmann::ordered_json& settings) const {
  // Every one of these hosts leads to this one server; the paths tell the services apart.
  for (const char* host :
       {"cosKey", "cosKeyProduct0", "cosKeyHongKong", "cosTime", "cosTimeAbroad", "googleTimestamp"})
    settings["hosts"][host] = BaseUrl();
  settings["cos"]["endpoint"] = BaseUrl() + "/s3";
  // The client must encipher its credential with this same key, or the key service cannot read it.
  settings["cos"]["credentialKey"] = CredentialKey();
}

void PublisherServer::RouteStorage(httplib::Server& http) {
  // Starts with an empty state, so objects can only be stored after this. The handlers keep their
  // own shared pointer to it.
  storage_ = std::make_shared<StorageState>();
  // Eight random bytes give 16 hex characters, used as text and not decoded, which is just the
  // AES-128 key length. With a configured key of any other length every credential is answered
  // with err_code 2.
  storage_->credentialKey = options_.credentialKey.empty() ? crypto::RandomHex(8) : options_.credentialKey;
  auto state = storage_;

  http.Post(R"((/fail|/garbled)?/cos/tmpkey)",
            [this, state](const httplib::Request& request, httplib::Response& response) {
              Count(request.path);
              if (request.matches[1] == "/fail") {
                response.status = 500;
                return;
              }
              if (request.matches[1] == "/garbled") {
                response.set_content("\x01<<{{ not an answer", "text/plain");
                return;
              }
              // With exceptions off, malformed JSON gives a discarded value that is not an object.
              // plain then stays empty and the request ends in err_code 2.
              json body = json::parse(request.body, nullptr, false);
              std::optional<std::string> plain;
              std::string action;
              if (body.is_object() && body.contains("credential") && body["credential"].is_string()) {
                action = body.value("action", "");
                if (auto cipher = crypto::Unbase64(body["credential"].get<std::string>()))
                  plain = crypto::AesEcbDecrypt(*cipher, state->credentialKey);
              }
              // Parsing and decrypting are done before the lock; the grants changed below are read
              // by store requests on other threads.
              std::lock_guard lock(state->mutex);
              // "<prefix><time>:<path>", the time within five minutes of the server's.
              if (!plain || plain->rfind(state->prefix, 0) != 0) {
                // Refusals here are ordinary 200 answers with an err_code, unlike the store's 403,
                // and are not added to refusals.
                response.set_content(json{{"err_code", 2}, {"err_msg", "credential cannot be read"}}.dump(),
                                     "application/json");
                return;
              }
              const std::string rest = plain->substr(state->prefix.size());
              // The first colon ends the time, so the path may contain colons itself:
              // "1700000000:a/b:c" gives the path "a/b:c".
              const auto colon = rest.find(':');
              const int64_t time = colon == std::string::npos ? 0 : std::atoll(rest.substr(0, colon).c_str());
              // The limit works in both directions, and a difference of exactly 300 seconds
              // passes. Without a colon the request is refused whatever the clock says.
              if (colon == std::string::npos || std::llabs(time - Now()) > 300) {
                response.set_content(json{{"err_code", 3}, {"err_msg", "credential expired"}}.dump(),
                                     "application/json");
                return;
              }
              StorageState::Grant grant;
              grant.path = rest.substr(colon + 1);
              // Anything but "put", a missing action included, gives read-only keys.
              grant.action = action == "put" ? "put" : "get";
              grant.secret = crypto::RandomHex(20);
              grant.token = crypto::RandomHex(32);
              // Valid for half an hour by the server's clock, which may be the fixed one.
              grant.expires = Now() + 1800;
              // The id comes back as the first part of a signed request's credential, where
              // CheckSigned looks it up.
              const std::string id = "AKID" + crypto::RandomHex(12);
              state->grants[id] = grant;
              response.set_content(json{{"secretid", id},
                                        {"secretkey", grant.secret},
                                        {"token", grant.token},
                                        {"expire_time", grant.expires},
                                        {"start_time", Now()}}
                                       .dump(),
                                   "application/json");
            });

  // The object store, path style: /s3/<bucket>/<key>.
  auto store = [this, state](const httplib::Request& request, httplib::Response& response) {
    Count(request.path);
    const std::string bucket = request.matches[1];
    const std::string key = request.matches[2];
    const std::string method = request.method;
    // Held for the whole request, because grant points into the shared state and the objects are
    // read and written below.
    std::lock_guard lock(state->mutex);
    // For refusals after the signature check. CheckSigned counts its own, so a refused request is
    // counted once.
    auto refuse = [&](const char* code, const char* message) {
      ++state->refusals;
      StoreFail(response, 403, code, message);
    };
    const StorageState::Grant* grant = CheckSigned(*state, request, response, Now());
    if (!grant) return;
    // The granted path is a prefix: "saves/7" also covers "saves/7.zip". An empty path would match
    // every key, so it is refused.
    if (key.rfind(grant->path, 0) != 0 || grant->path.empty())
      return refuse("AccessDenied", "the keys are for another path");
    if (method == "PUT") {
      // The reverse is not restricted: keys granted for "put" may read as well.
      if (grant->action != "put") return refuse("AccessDenied", "the keys are read-only");
      state->objects[bucket + "/" + key] = request.body;
      response.set_header("ETag", "\"" + crypto::Sha256Hex(request.body).substr(0, 32) + "\"");
      return;
    }
    auto found = state->objects.find(bucket + "/" + key);
    // A missing object is not a refusal and leaves the count alone.
    if (found == state->objects.end())
      return StoreFail(response, 404, "NoSuchKey", "No object has this key.");
    // HEAD reports the object's size without sending its bytes.
    if (method == "HEAD") {
      response.set_header("Content-Length", std::to_string(found->second.size()));
      return;
    }
    response.set_content(found->second, "application/zip");
  };
  // The bucket ends at the first slash and the key takes the rest: "/s3/b/x/y.zip" is key
  // "x/y.zip" in bucket "b".
  http.Put(R"(/s3/([^/]+)/(.+))", store);
  http.Get(R"(/s3/([^/]+)/(.+))", store);  // HEAD too
}

}  // namespace publisher
