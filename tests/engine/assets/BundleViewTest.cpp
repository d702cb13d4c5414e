// Entries stored uncompressed are viewed in place; pictures decoded in the background still notice damage.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "support/LogGuard.h"
#include "support/ZipFile.h"

using namespace chalk;
namespace fs = std::filesystem;

namespace {

using test::kTinyPicture;

// The process id keeps test processes that run side by side off one another's archives. The caller
// removes the file. A failed write is reported with EXPECT_TRUE because the ASSERT macros cannot
// stand in a function that returns a value.
fs::path WriteArchive(const std::string& file, const std::vector<test::ZipEntry>& entries) {
  fs::path path = fs::temp_directory_path() / ("chalk-view-" + std::to_string(getpid()) + "-" + file);
  EXPECT_TRUE(test::WriteZip(path, entries));
  return path;
}

// Builds the string from pointer and length, so a zero byte does not end it and the data needs no
// terminator.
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
  // Of the 100003 bytes the substring skips the 100000 x's and leaves "end". Text reads the whole
  // view again, so its memory must still be there after the unmount.
  EXPECT_EQ(Text(*stored).substr(big.size()), "end");
  fs::remove(path);
}

TEST(BundleView, PicturesBegunInTheBackgroundDecodeAndADamagedOneFails) {
  test::ExpectLog("bad.png is damaged");
  const std::string atlas = R"({"sprites": {
    "good": {"size": [2, 2], "page": "good.png", "rect": [0, 0, 2, 2], "page_size": [2, 2]},
    "bad": {"size": [2, 2], "page": "bad.png", "rect": [0, 0, 2, 2], "page_size": [2, 2]}}})";
  // Both pages hold the same picture; then one byte of bad.png's is changed behind the archive's checksum.
  fs::path path = WriteArchive(
      "pictures.zip",
      {{"atlas.json", atlas, false}, {"good.png", kTinyPicture, true}, {"bad.png", kTinyPicture, true}});
  {
    // Opening with both in and out changes the file in place; out alone would empty it. The end of
    // the block closes the stream, and so flushes the byte, before Mount reads the archive.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Stored entries sit in the archive byte for byte, so the picture can be searched for.
    // Starting one past the first match finds the second copy, which is bad.png's as long as
    // entries are written in the order listed.
    size_t second = bytes.find(kTinyPicture, bytes.find(kTinyPicture) + 1);
    ASSERT_NE(second, std::string::npos);
    // Twenty bytes before the end of the second copy is still inside it, so good.png and the
    // archive's own records stay as they were.
    file.seekp(static_cast<std::streamoff>(second + kTinyPicture.size() - 20));
    file.put('\x7f');
  }
  ASSERT_TRUE(Assets::Instance().Mount(path.string(), "viewpictures"));
  const Sprite* good = Assets::Instance().FindSpriteIn("good", "viewpictures");
  const Sprite* bad = Assets::Instance().FindSpriteIn("bad", "viewpictures");
  ASSERT_TRUE(good && bad);
  // A repeated name and one that no sprite has go in as well; neither may upset the two real
  // pages.
  Assets::Instance().LoadInBackground({"good", "bad", "good", "nosuchsprite"});
  // The background work may or may not be over by now, so both states pass.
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
  fs::path path =
      WriteArchive("ahead.zip", {{"atlas.json", atlas, false}, {"early.png", kTinyPicture, true}});
  // The same entries under the same names, so the path is what tells the two archives apart.
  fs::path other =
      WriteArchive("other.zip", {{"atlas.json", atlas, false}, {"early.png", kTinyPicture, true}});
  Assets::DecodeAhead(path.string(), "ahead", {"early.png", "atlas.json", "missing.png"});
  // Decoded from ahead.zip for the name elsewhere, which is mounted below from other.zip: the
  // bundle name matches and the file does not.
  Assets::DecodeAhead(path.string(), "elsewhere", {"early.png"});
  ASSERT_TRUE(Assets::Instance().Mount(path.string(), "ahead"));
  ASSERT_TRUE(Assets::Instance().Mount(other.string(), "elsewhere"));
  const Sprite* taken = Assets::Instance().FindSpriteIn("early", "ahead");
  const Sprite* left = Assets::Instance().FindSpriteIn("early", "elsewhere");
  ASSERT_TRUE(taken && left);
  EXPECT_TRUE(taken->source->Loading()) << "the bundle took the picture decoded ahead from its file";
  EXPECT_FALSE(left->source->Loading() || left->source->Loaded()) << "another file decodes on its own";
  // Get loads on demand: the picture left alone was neither loading nor loaded a line ago and must
  // be there now.
  ASSERT_TRUE(taken->source->Get() && left->source->Get());
  EXPECT_EQ(taken->source->Get()->Width(), 2);
  Assets::Instance().Unmount("ahead");
  Assets::Instance().Unmount("elsewhere");
  fs::remove(path);
  fs::remove(other);
}
