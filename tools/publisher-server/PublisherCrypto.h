#pragma once
// The few primitives the publisher's endpoints check requests with (OpenSSL underneath).

#include <optional>
#include <string>

namespace publisher::crypto {

std::string Sha256Hex(const std::string& bytes);
std::string HmacSha256(const std::string& key, const std::string& data);
std::string Hex(const std::string& bytes);
std::optional<std::string> Unhex(const std::string& text);
std::string Base64(const std::string& bytes);
std::optional<std::string> Unbase64(const std::string& text);
// AES-128-ECB with PKCS#7; none when the key or the padding is wrong.
std::optional<std::string> AesEcbDecrypt(const std::string& cipher, const std::string& key);
std::optional<std::string> AesEcbEncrypt(const std::string& plain, const std::string& key);
// AES-GCM over nonce (12) | cipher | tag (16); none when the tag does not match.
std::optional<std::string> AesGcmOpen(const std::string& sealed, const std::string& key);
std::string RandomHex(int bytes);

}  // namespace publisher::crypto
