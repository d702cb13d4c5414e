// Entries stored uncompressed are viewed in place; pictures decoded in the background still notice damage.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/assets/Assets.h"
#include "support/LogGuard.h"

using namespace chalk;
namespace fs = std::filesystem;

namespace {

// A 2 x 2 RGBA picture, one pixel of it clear.
const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                              0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06,
                              0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44,
                              0x41, 0x54, 0x78, 0x9c, 0x63, 0x3c, 0x91, 0x62, 0xf4, 0x9f, 0x81, 0x81, 0x81,
                              0x81, 0x01, 0xc6, 0x00, 0x00, 0x33, 0xaf, 0x04, 0xbc, 0x44, 0x38, 0x34, 0xed,
                              0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
const std::string kPicture(reinterpret_cast<const char*>(kPng), sizeof kPng);

struct Entry {
  std::string name, bytes;
  bool stored;
};

fs::path WriteArchive(const std::string& file, const std::vector<Entry>& entries) {
  fs::path path = fs::temp_directory_path() / ("chalk-view-" + std::to_string(getpid()) + "-" + file);
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  for (const Entry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
    zip_set_file_compression(archive, index, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  zip_close(archive);
  return path;
}

std::string Text(const SharedBytes& bytes) { return {reinterpret_cast<const char*>(bytes.data), bytes.size}; }

}  // namespace

TEST(BundleView, StoredEntriesAreViewedInPlaceAndCompressedOnesRead) {
  test::ExpectLog("no entry missing.bin");
  std::string big(100000, 'x');
  fs::path path = WriteArchive("kinds.zip", {{"stored.bin", big + "end", true}, {"packed.txt", big, false}});
  Bundle* bundle = Assets::Instance().Mount(path.string(), "viewkinds");
  ASSERT_TRUE(bundle);
  auto stored = bundle->View("stored.bin");
  auto packed = bundle->View("packed.txt");
  ASSERT_TRUE(stored && packed);
  EXPECT_EQ(Text(*stored), big + "end");
  EXPECT_TRUE(stored->crc32) << "a view in place carries the checksum nobody has checked yet";
  EXPECT_EQ(Text(*packed), big);
  EXPECT_FALSE(packed->crc32) << "a compressed entry was read, and checked, on the way";
  EXPECT_FALSE(bundle->View("missing.bin"));
  // The view outlives the bundle it came from.
  Assets::Instance().Unmount("viewkinds");
  EXPECT_EQ(Text(*stored).substr(big.size()), "end");
  fs::remove(path);
}

TEST(BundleView, PicturesBegunInTheBackgroundDecodeAndADamagedOneFails) {
  test::ExpectLog("bad.png is damaged");
  const std::string atlas = R"({"sprites": {
    "good": {"size": [2, 2], "page": "good.png", "rect": [0, 0, 2, 2], "page_size": [2, 2]},
    "bad": {"size": [2, 2], "page": "bad.png", "rect": [0, 0, 2, 2], "page_size": [2, 2]}}})";
  // Both pages hold the same picture; then one byte of bad.png's is changed behind the archive's checksum.
  fs::path path =
      WriteArchive("pictures.zip",
                   {{"atlas.json", atlas, false}, {"good.png", kPicture, true}, {"bad.png", kPicture, true}});
  {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t second = bytes.find(kPicture, bytes.find(kPicture) + 1);
    ASSERT_NE(second, std::string::npos);
    file.seekp(static_cast<std::streamoff>(second + kPicture.size() - 20));
    file.put('\x7f');
  }
  ASSERT_TRUE(Assets::Instance().Mount(path.string(), "viewpictures"));
  const Sprite* good = Assets::Instance().FindSpriteIn("good", "viewpictures");
  const Sprite* bad = Assets::Instance().FindSpriteIn("bad", "viewpictures");
  ASSERT_TRUE(good && bad);
  Assets::Instance().LoadInBackground({"good", "bad", "good", "nosuchsprite"});
  EXPECT_TRUE(good->source->Loading() || good->source->Loaded());
  TextureSource::LoadTogether({good->source.get(), bad->source.get()});
  ASSERT_TRUE(good->source->Loaded());
  EXPECT_EQ(good->source->Get()->Width(), 2);
  EXPECT_FALSE(good->source->Get()->KeepPixels()) << "pages drop their pixels once uploaded";
  EXPECT_TRUE(bad->source->Failed());
  EXPECT_EQ(bad->source->Get(), nullptr);
  Assets::Instance().Unmount("viewpictures");
  fs::remove(path);
}

TEST(BundleView, PicturesDecodedAheadAreTakenOnlyByTheBundleOfTheSameFile) {
  const std::string atlas = R"({"sprites": {
    "early": {"size": [2, 2], "page": "early.png", "rect": [0, 0, 2, 2], "page_size": [2, 2]}}})";
  fs::path path = WriteArchive("ahead.zip", {{"atlas.json", atlas, false}, {"early.png", kPicture, true}});
  fs::path other = WriteArchive("other.zip", {{"atlas.json", atlas, false}, {"early.png", kPicture, true}});
  Assets::DecodeAhead(path.string(), "ahead", {"early.png", "atlas.json", "missing.png"});
  Assets::DecodeAhead(path.string(), "elsewhere", {"early.png"});
  ASSERT_TRUE(Assets::Instance().Mount(path.string(), "ahead"));
  ASSERT_TRUE(Assets::Instance().Mount(other.string(), "elsewhere"));
  const Sprite* taken = Assets::Instance().FindSpriteIn("early", "ahead");
  const Sprite* left = Assets::Instance().FindSpriteIn("early", "elsewhere");
  ASSERT_TRUE(taken && left);
  EXPECT_TRUE(taken->source->Loading()) << "the bundle took the picture decoded ahead from its file";
  EXPECT_FALSE(left->source->Loading() || left->source->Loaded()) << "another file decodes on its own";
  ASSERT_TRUE(taken->source->Get() && left->source->Get());
  EXPECT_EQ(taken->source->Get()->Width(), 2);
  Assets::Instance().Unmount("ahead");
  Assets::Instance().Unmount("elsewhere");
  fs::remove(path);
  fs::remove(other);
}
