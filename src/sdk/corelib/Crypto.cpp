/*
 * Wraps OpenSSL's EVP interface so that callers pass and receive whole byte strings. In-memory
 * hashes go through Digest, while Md5FileHex feeds a file to its own digest context piece by
 * piece. AesEncrypt and AesDecrypt choose a cipher from key length and mode and then share Run;
 * the GCM pair has its own path because a tag travels with the cipher text. The hex and Base64
 * functions turn bytes into text and back. No state outlives a call: each cipher call makes its
 * own context, which the unique_ptr frees on every return path.
 */
#include "sdk/corelib/Crypto.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>

#include <openssl/evp.h>

namespace chalk::crypto {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The buffer has room for the longest digest EVP supports, and `size` receives the real length: 16
// for MD5, 32 for SHA-256. The result is raw bytes that may include zeros, so the string is built
// with an explicit length.
std::string Digest(const EVP_MD* md, const std::string& bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), out, &size, md, nullptr);
  return std::string(reinterpret_cast<char*>(out), size);
}

// The key's length in bytes picks the AES variant, so 16 bytes means AES-128. Any other length
// gives nullptr, which Run turns into nullopt; that is the only key length check on the ECB and
// CBC path.
const EVP_CIPHER* AesCipher(std::size_t keySize, AesMode mode) {
  switch (keySize) {
    case 16:
      return mode == AesMode::ECB ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
    case 24:
      return mode == AesMode::ECB ? EVP_aes_192_ecb() : EVP_aes_192_cbc();
    case 32:
      return mode == AesMode::ECB ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
    default:
      return nullptr;
  }
}

// Encrypts or decrypts in one pass with EVP's default padding left on. Encrypting empty input
// therefore still yields one 16-byte block, and decrypting input that is not a whole number of
// blocks fails.
std::optional<std::string> Run(const EVP_CIPHER* cipher, bool encrypt, const std::string& input,
                               const std::string& key, const std::string& iv) {
  if (!cipher) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  // EVP reads 16 bytes through the pointer whatever the string's length, so a local copy is
  // brought to exactly that size: a short `iv` is filled up with zeros, a longer one is cut. ECB
  // ignores it.
  std::string ivBytes = iv;
  ivBytes.resize(16, '\0');
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(ivBytes.data());
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
  // Padding adds 1 to 16 bytes, so output can outgrow input: 16 bytes encrypt to 32, well within
  // the 48 reserved here.
  std::string out(input.size() + 32, '\0');
  int written = 0, final = 0;
  if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                       reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1)
    return std::nullopt;
  // On encryption this writes the padded last block; on decryption it checks and strips the
  // padding. A wrong key usually fails here, but padding can match by chance, so success does not
  // prove that the key was right.
  if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &final) != 1)
    return std::nullopt;
  // Encrypting 20 bytes writes 16 in the update and 16 here, 32 in all. Decrypting those gives 16,
  // then 4, which restores the 20.
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(final));
  return out;
}

}  // namespace

std::string Md5Raw(const std::string& bytes) { return Digest(EVP_md5(), bytes); }
std::string Md5Hex(const std::string& bytes) { return HexEncode(Md5Raw(bytes)); }
std::string Sha256Raw(const std::string& bytes) { return Digest(EVP_sha256(), bytes); }

// Hashes in blocks, so memory use does not grow with the file. `error` may be null and is written
// only on failure.
std::optional<std::string> Md5FileHex(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr);
  char buffer[8192];
  // The last read usually hits the end of the file and reports failure although it delivered
  // bytes; the gcount test lets that short block in. A 10000-byte file gives 8192, then 1808, then
  // 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    EVP_DigestUpdate(ctx.get(), buffer, static_cast<std::size_t>(in.gcount()));
  // Reaching the end of the file sets only the eof and fail bits, so bad() singles out a real read
  // error.
  if (in.bad()) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_DigestFinal_ex(ctx.get(), out, &size);
  return HexEncode(std::string(reinterpret_cast<char*>(out), size));
}

std::string Base64Encode(const std::string& bytes) {
  // Four characters for every started group of three bytes, plus one for the terminating zero
  // EVP_EncodeBlock writes. Five bytes reserve 4 * 2 + 1 = 9; the returned size, 8, leaves out the
  // zero, and the resize drops it.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int size =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(size));
  return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // EVP_DecodeBlock skips whitespace around the text by itself, so the strict rule has to be
  // enforced before the call. The cast is needed because isalnum is undefined for negative values.
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
      return std::nullopt;
  std::string out(text.size() / 4 * 3 + 1, '\0');
  int size =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (size < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so the padding must be subtracted from
  // its result. "QQ==" returns 3, has a pad of 2 and leaves the single byte "A".
  std::size_t pad = 0;
  if (!text.empty() && text.back() == '=') ++pad;
  // This looks at the second last character whatever the last one is. "QQ=A" gets a pad of 1, and
  // the scan below then finds the '=' at index 2 and rejects the text.
  if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
  // '=' only at the end.
  for (std::size_t i = 0; i + pad < text.size(); ++i)
    if (text[i] == '=') return std::nullopt;
  out.resize(static_cast<std::size_t>(size) - pad);
  return out;
}

std::string HexEncode(const std::string& bytes, bool upper) {
  static const char* lower = "0123456789abcdef";
  static const char* upperDigits = "0123456789ABCDEF";
  const char* digits = upper ? upperDigits : lower;
  std::string out;
  out.reserve(bytes.size() * 2);
  // Taking each byte as unsigned keeps the shift and the index in 0 to 15 for values above 127.
  // 0xAF gives digits 10 and 15, "af".
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Accepts either letter case, even mixed. Empty text decodes to an empty string, while an odd
// length or a non-hex character gives nullopt. "4f" becomes 4 * 16 + 15 = 79.
std::optional<std::string> HexDecode(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = value(text[i]), lo = value(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::optional<std::string> AesEncrypt(const std::string& plain, const std::string& key, AesMode mode,
                                      const std::string& iv) {
  return Run(AesCipher(key.size(), mode), true, plain, key, iv);
}

std::optional<std::string> AesDecrypt(const std::string& cipher, const std::string& key, AesMode mode,
                                      const std::string& iv) {
  return Run(AesCipher(key.size(), mode), false, cipher, key, iv);
}

namespace {
const EVP_CIPHER* GcmCipher(std::size_t keySize) {
  switch (keySize) {
    case 16:
      return EVP_aes_128_gcm();
    case 24:
      return EVP_aes_192_gcm();
    case 32:
      return EVP_aes_256_gcm();
    default:
      return nullptr;
  }
}
}  // namespace

// Returns the cipher text followed by the tag, the layout AesGcmDecrypt expects. Only the nonce's
// length is checked here: the caller must supply a fresh one for each message under the same key,
// since GCM loses its protection when one repeats.
std::optional<std::string> AesGcmEncrypt(const std::string& plain, const std::string& key,
                                         const std::string& nonce) {
  const EVP_CIPHER* cipher = GcmCipher(key.size());
  if (!cipher || nonce.size() != 12) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // The context is set up in two steps because the nonce length belongs to the chosen cipher and
  // must be set before the nonce itself is read.
  if (EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr) != 1) return std::nullopt;
  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
  if (EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(nonce.data())) != 1)
    return std::nullopt;
  std::string out(plain.size() + 16, '\0');
  int written = 0, final = 0;
  if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                        reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1)
    return std::nullopt;
  if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &final) != 1)
    return std::nullopt;
  // GCM adds no padding, so the cipher text is as long as the plain text: 5 bytes give 5, or 21
  // with the tag. The tag can be fetched only after the final call.
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(final));
  unsigned char tag[16];
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, tag) != 1) return std::nullopt;
  out.append(reinterpret_cast<char*>(tag), 16);
  return out;
}

std::optional<std::string> AesGcmDecrypt(const std::string& cipherAndTag, const std::string& key,
                                         const std::string& nonce) {
  const EVP_CIPHER* cipher = GcmCipher(key.size());
  // The minimum of 16 keeps the subtractions below from wrapping around. Exactly 16 bytes is a
  // valid form: an empty message with its tag.
  if (!cipher || nonce.size() != 12 || cipherAndTag.size() < 16) return std::nullopt;
  const std::string body = cipherAndTag.substr(0, cipherAndTag.size() - 16);
  std::string tag = cipherAndTag.substr(cipherAndTag.size() - 16);
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, nullptr, nullptr) != 1) return std::nullopt;
  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
  if (EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(nonce.data())) != 1)
    return std::nullopt;
  std::string out(body.size() + 16, '\0');
  int written = 0, final = 0;
  if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                        reinterpret_cast<const unsigned char*>(body.data()),
                        static_cast<int>(body.size())) != 1)
    return std::nullopt;
  // The expected tag must be in place before the final call, which does the comparison.
  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data());
  // Until this succeeds, the bytes in `out` are unverified. A changed cipher text, tag, key or
  // nonce ends here with nullopt instead of handing them out.
  if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &final) != 1)
    return std::nullopt;
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(final));
  return out;
}

}  // namespace chalk::crypto
