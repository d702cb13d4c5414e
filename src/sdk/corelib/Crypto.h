#pragma once
// The cipher, hash and encoding primitives the SDK and the saves share (OpenSSL EVP underneath). Functions
// that can fail return nullopt; none of them logs.

#include <optional>
#include <string>

namespace chalk::crypto {

std::string Md5Raw(const std::string& bytes);  // 16 bytes
std::string Md5Hex(const std::string& bytes);  // 32 lower-case digits
std::optional<std::string> Md5FileHex(const std::string& path, std::string* error);
std::string Sha256Raw(const std::string& bytes);
std::string Base64Encode(const std::string& bytes);
// Strict: whitespace and bad padding fail.
std::optional<std::string> Base64Decode(const std::string& text);
std::string HexEncode(const std::string& bytes, bool upper = false);
std::optional<std::string> HexDecode(const std::string& text);

enum class AesMode { ECB, CBC };
// Key of 16, 24 or 32 bytes; PKCS#7 padding; `iv` is used by CBC (16 bytes, zeros when empty).
std::optional<std::string> AesEncrypt(const std::string& plain, const std::string& key, AesMode mode,
                                      const std::string& iv = {});
std::optional<std::string> AesDecrypt(const std::string& cipher, const std::string& key, AesMode mode,
                                      const std::string& iv = {});
// AES-GCM with a 12-byte nonce and a 16-byte tag appended to the cipher text.
std::optional<std::string> AesGcmEncrypt(const std::string& plain, const std::string& key,
                                         const std::string& nonce);
std::optional<std::string> AesGcmDecrypt(const std::string& cipherAndTag, const std::string& key,
                                         const std::string& nonce);

}  // namespace chalk::crypto
