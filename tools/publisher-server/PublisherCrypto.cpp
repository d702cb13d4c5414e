/*
 * Wraps OpenSSL for digests, AES and random bytes, and adds the hex and Base64 forms the endpoints
 * exchange. Byte data travels in std::string, so embedded zero bytes survive and lengths come from
 * size(). A function that can reject its input returns an empty optional, which callers must test
 * before use. Both AES-ECB directions run through one helper that differs only in a flag. Nothing
 * is kept between calls, so handlers on different threads can call these functions together.
 */
#include "PublisherCrypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <vector>

namespace publisher::crypto {

// The loop variable is unsigned so that c >> 4 stays within 0 to 15; a negative char would index
// before the table. Digits are lower case, which matters where the result is compared as text, as
// CheckSigned does with signatures.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Accepts both letter cases but no separators. "4a" gives 4 * 16 + 10 = 74. Empty text is valid
// and gives an empty string, not none.
std::optional<std::string> Unhex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    auto value = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int high = value(text[i]), low = value(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  return Hex(std::string(reinterpret_cast<char*>(digest), length));
}

// Returns the 32 raw bytes, not hex, because signature code feeds one result in as the key of the
// next call.
std::string HmacSha256(const std::string& key, const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
  return std::string(reinterpret_cast<char*>(digest), length);
}

std::string Base64(const std::string& bytes) {
  // EVP_EncodeBlock also writes a closing zero byte, hence the + 1. Four input bytes reserve 4 * 2
  // + 1 = 9; n is then 8 and the resize drops the zero.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n);
  return out;
}

std::optional<std::string> Unbase64(const std::string& text) {
  if (text.empty() || text.size() % 4) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  const int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padded positions as zero bytes, so they must be cut off here. "TQ=="
  // decodes to n = 3 with pad = 2, leaving the single byte "M".
  size_t pad = 0;
  if (text.back() == '=') ++pad;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
  out.resize(n - pad);
  return out;
}

namespace {
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Ecb(const std::string& input, const std::string& key, bool encrypt) {
  // OpenSSL reads 16 key bytes from the pointer without knowing the string's size, so the length
  // has to be checked first.
  if (key.size() != 16) return std::nullopt;
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()), nullptr, encrypt ? 1 : 0))
    return std::nullopt;
  // Room for the padding block: PKCS#7 adds 1 to 16 bytes, so 16 bytes of plain text become 32.
  std::string out(input.size() + 32, '\0');
  int n = 0, tail = 0;
  if (!EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                        reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())))
    return std::nullopt;
  // When decrypting, this is the step that fails on bad padding or on input that is not a multiple
  // of 16 bytes. It writes after the n bytes already produced.
  if (!EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail))
    return std::nullopt;
  out.resize(n + tail);
  return out;
}
}  // namespace

std::optional<std::string> AesEcbDecrypt(const std::string& cipher, const std::string& key) {
  return Ecb(cipher, key, false);
}
std::optional<std::string> AesEcbEncrypt(const std::string& plain, const std::string& key) {
  return Ecb(plain, key, true);
}

std::optional<std::string> AesGcmOpen(const std::string& sealed, const std::string& key) {
  // 28 is nonce plus tag. Exactly 28 bytes is allowed and means an empty message; 40 bytes would
  // give a body of 12, at offsets 12 to 23.
  if (sealed.size() < 28) return std::nullopt;
  const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_gcm()
                             : key.size() == 32 ? EVP_aes_256_gcm()
                                                : nullptr;
  if (!cipher) return std::nullopt;
  const std::string nonce = sealed.substr(0, 12);
  const std::string tag = sealed.substr(sealed.size() - 16);
  const std::string body = sealed.substr(12, sealed.size() - 28);
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Initialised in two steps: the cipher first, so that the nonce length can be set before the key
  // and nonce are loaded.
  if (!EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr)) return std::nullopt;
  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
  if (!EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          reinterpret_cast<const unsigned char*>(nonce.data())))
    return std::nullopt;
  std::string out(body.size() + 16, '\0');
  int n = 0, tail = 0;
  if (!EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                         reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size())))
    return std::nullopt;
  // The control call takes a non-const pointer, so the const tag is copied. The tag must be set
  // before the final step, which compares it; on a mismatch the bytes already decrypted into out
  // are dropped.
  std::string tagCopy = tag;
  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tagCopy.data());
  if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail) <= 0)
    return std::nullopt;
  out.resize(n + tail);
  return out;
}

// The result has twice as many characters as bytes asked for: RandomHex(8) gives 16 characters,
// which is the key length Ecb requires.
std::string RandomHex(int bytes) {
  std::vector<unsigned char> buffer(bytes);
  RAND_bytes(buffer.data(), bytes);
  return Hex(std::string(buffer.begin(), buffer.end()));
}

}  // namespace publisher::crypto
