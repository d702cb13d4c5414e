#pragma once
// Archives a test writes entry by entry, and a tiny picture to put in them.

#include <filesystem>
#include <string>
#include <vector>

#include <zip.h>

namespace chalk::test {

// A 2 x 2 RGBA picture, one pixel of it clear.
inline constexpr unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x3c, 0x91, 0x62, 0xf4,
    0x9f, 0x81, 0x81, 0x81, 0x81, 0x01, 0xc6, 0x00, 0x00, 0x33, 0xaf, 0x04, 0xbc, 0x44, 0x38, 0x34,
    0xed, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
inline const std::string kTinyPicture(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);

struct ZipEntry {
  std::string name, bytes;
  bool stored = false;  // kept uncompressed
};

// Writes an archive of exactly these entries, in this order (names may climb out of the folder they are
// unpacked to: some tests want that); false when the library refuses any of it.
inline bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  std::filesystem::create_directories(path.parent_path());
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  if (!archive) return false;
  bool ok = true;
  for (const ZipEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index =
        zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    ok = ok && index >= 0 &&
         zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                  entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
  }
  return zip_close(archive) == 0 && ok;
}

}  // namespace chalk::test
