// Gift codes and the self-promotion answer with its picture. "/garbled/..." and "/fail/..." of each path
// answer garbled or with 500.

#include <httplib.h>

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "PublisherServer.h"

namespace publisher {
namespace {

// The loop handles full groups of three; the branches after it handle one or two bytes left over.
// "Hi" leaves two bytes, giving digits 18, 6 and 36 and one '=', so "SGk=". Input whose length is
// a multiple of three gets no padding, and empty input gives an empty string.
std::string Encode64(const std::string& bytes) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += table[(n >> shift) & 63];
  }
  if (i + 1 == bytes.size()) {
    uint32_t n = uint8_t(bytes[i]) << 16;
    out += table[(n >> 18) & 63];
    out += table[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
    out += table[(n >> 18) & 63];
    out += table[(n >> 12) & 63];
    out += table[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

// The bitwise CRC-32 that PNG prescribes. 0u - (crc & 1u) is all ones when the low bit is set and
// zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// High byte first, as PNG wants, whatever the machine's own byte order: 240 becomes 00 00 00 F0.
void Put32(std::string& out, uint32_t value) {
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length covers the data alone, while the checksum covers type and data. type must have four
// characters; empty data is fine, as for IEND.
void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  Put32(png, Crc32(body));
}

// A small picture of a schoolyard (sky, sun, hill, a chalkboard) as an uncompressed PNG.
std::string BannerPng() {
  const int w = 240, h = 120;
  std::string raw;
  // Compares squared distances, so no square root is needed.
  auto inside = [](int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
  // Later tests paint over earlier ones, so their order is the stacking order: the board must
  // follow its frame, and the chalk line the board.
  for (int y = 0; y < h; ++y) {
    // Each PNG row starts with a filter byte, 0 for none. A row is thus 1 + 240 * 3 = 721 bytes
    // and the picture 86520.
    raw += '\0';
    for (int x = 0; x < w; ++x) {
      uint8_t r = 191, g = 230, b = 247;                                       // sky
      if (inside(x, y, 200, 28, 16)) r = 255, g = 193, b = 69;                 // sun
      // y grows downwards, so this fills below a curve that is highest in the middle: from y = 81
      // at x = 120, but only from y = 97 at x = 0.
      if (y > 80 + (x - 120) * (x - 120) / 900) r = 108, g = 194, b = 107;     // hill
      if (x >= 40 && x < 120 && y >= 30 && y < 78) r = 59, g = 42, b = 36;     // board frame
      // Four pixels smaller than the rectangle before it on every side, which leaves the frame
      // visible.
      if (x >= 44 && x < 116 && y >= 34 && y < 74) r = 47, g = 107, b = 85;    // board
      if (y >= 52 && y < 55 && x >= 52 && x < 100) r = 255, g = 246, b = 224;  // chalk line
      raw += static_cast<char>(r);
      raw += static_cast<char>(g);
      raw += static_cast<char>(b);
    }
  }
  // zlib stream of stored blocks.
  std::string z = "\x78\x01";
  // A stored block's length field has 16 bits, hence the limit of 65535. The 86520 bytes make two
  // blocks, of 65535 and 20985.
  for (size_t at = 0; at < raw.size(); at += 65535) {
    size_t n = std::min<size_t>(65535, raw.size() - at);
    // The low bit marks the last block; without it a decoder would look for another one.
    z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    // Length and its complement go low byte first, unlike the PNG fields. 20985 is 0x51F9, written
    // as F9 51 06 AE.
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z.append(raw, at, n);
  }
  // Adler-32 of the unpacked rows, not of the blocks, closes the zlib stream. Here the byte order
  // is high byte first again.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, w);
  Put32(header, h);
  // The explicit 5 is needed because the literal holds zero bytes; without it the string would end
  // after two.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace

// Replaces any earlier answer for the code. RouteShop writes the built-in codes when Start runs,
// so replacing one of those has to wait until after Start.
void PublisherServer::SetGiftAnswer(const std::string& code, std::string json) {
  std::lock_guard lock(mutex_);
  giftAnswers_[code] = std::move(json);
}

// An empty string brings the built-in answer back, since the handler falls back whenever the
// document is empty.
void PublisherServer::SetSelfAdDocument(std::string json) {
  std::lock_guard lock(mutex_);
  selfAdDocument_ = std::move(json);
}

// As with the gift codes, a "banner.png" set before Start is overwritten by the drawn one.
void PublisherServer::SetPicture(const std::string& name, std::string bytes) {
  std::lock_guard lock(mutex_);
  pictures_[name] = std::move(bytes);
}

void PublisherServer::RouteShop(httplib::Server& http) {
  {
    std::lock_guard lock(mutex_);
    // "CHALK2026" gives product 2's amount; "USED2026" was redeemed already; any other code is unknown.
    giftAnswers_["CHALK2026"] = R"({"propType":"golds","num":"2"})";
    giftAnswers_["USED2026"] = R"({"propType":"golds","num":"2","status":"-1"})";
    pictures_["banner.png"] = BannerPng();
  }
  // The mode of a request: "", "/garbled" or "/fail"; true when the answer was given here.
  auto failed = [this](const httplib::Request& request, httplib::Response& response) {
    // Counts every request under its full path, prefix included, before the mode is looked at.
    Count(request.path);
    if (request.path.rfind("/fail/", 0) == 0) {
      response.status = 500;
      response.set_content("server error", "text/plain");
      return true;
    }
    if (request.path.rfind("/garbled/", 0) == 0) {
      response.set_content("\x01\x02<<{{ not an answer", "text/plain");
      return true;
    }
    return false;
  };
  http.Get(R"((/garbled|/fail)?/rerazuzeduzore\.php)",
           [this, failed](const httplib::Request& request, httplib::Response& response) {
             if (failed(request, response)) return;
             // The answer for an unknown code, and also for a known one when "exchange" is not
             // "yes".
             std::string answer = R"({"status":"-1"})";
             {
               std::lock_guard lock(mutex_);
               auto found = giftAnswers_.find(request.get_param_value("gameid"));
               if (found != giftAnswers_.end() && request.get_param_value("exchange") == "yes")
                 answer = found->second;
             }
             // Only regular answers are Base64; the garbled and failing ones leave earlier as
             // plain text.
             response.set_content(Encode64(answer), "text/plain");
           });
  http.Get(R"((/garbled|/fail)?/api/app_ad\.php)",
           [this, failed](const httplib::Request& request, httplib::Response& response) {
             if (failed(request, response)) return;
             std::string document;
             {
               std::lock_guard lock(mutex_);
               // Copied under the lock, so the fallback document can be built without holding it.
               document = selfAdDocument_;
             }
             if (document.empty())
               document = nlohmann::ordered_json{{"ID", "1"},
                                                 {"AppName", "粉笔乐园"},
                                                 {"ImageUrl", BaseUrl() + "/selfad/banner.png"},
                                                 {"packageName", "com.chalkdays.park,com.chalkdays.game"},
                                                 {"DownUrl", BaseUrl() + "/selfad/download"}}
                              .dump();
             response.set_content(document, "application/json");
           });
  http.Get(R"((/garbled|/fail)?/selfad/(.+))",
           [this, failed](const httplib::Request& request, httplib::Response& response) {
             if (failed(request, response)) return;
             // Held until the bytes are in the response, because SetPicture could otherwise
             // replace them during the copy.
             std::lock_guard lock(mutex_);
             // Group 1 is the optional mode prefix, so the name is group 2: "banner.png" for
             // "/selfad/banner.png".
             auto found = pictures_.find(request.matches[2].str());
             if (found == pictures_.end()) {
               response.status = 404;
               return;
             }
             response.set_content(found->second, "image/png");
           });
}

}  // namespace publisher
