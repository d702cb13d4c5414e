// Fonts mapped from their bundle: a stored entry gives exactly its bytes, a compressed one is read instead,
// and a mapped font draws like a read one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <zip.h>

#include "engine/assets/Assets.h"
#include "engine/text/Font.h"

using namespace chalk;

TEST(MappedFont, StoredEntriesMapAndCompressedOnesDoNot) {
  auto dir = std::filesystem::temp_directory_path() / ("chalk-map-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "fonts.zip").string();
  // The real font, stored as the packer stores fonts, beside a compressed copy and a small stored file.
  Bundle* resources = Assets::Instance().Find("resources");
  if (!resources)
    resources = Assets::Instance().Mount(std::string(CHALK_BUNDLE_DIR) + "/resources.zip", "resources");
  ASSERT_TRUE(resources);
  auto font = resources->ReadBytes("fonts/LXGWWenKai-Regular.ttf");
  ASSERT_TRUE(font);
  const std::string small = "0123456789abcdef";
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  ASSERT_TRUE(archive);
  auto add = [&](const char* name, const void* data, size_t size, bool store) {
    zip_int64_t index =
        zip_file_add(archive, name, zip_source_buffer(archive, data, size, 0), ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                             0);
  };
  add("small.txt", small.data(), small.size(), true);
  add("font.ttf", font->data(), font->size(), true);
  add("packed.ttf", font->data(), font->size(), false);
  ASSERT_EQ(zip_close(archive), 0);

  Bundle* bundle = Assets::Instance().Mount(path, "mapped-fonts");
  ASSERT_TRUE(bundle);
  Bundle::Mapped mapped;
  ASSERT_TRUE(bundle->Map("small.txt", mapped));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.data), mapped.size), small);
  EXPECT_FALSE(bundle->Map("packed.ttf", mapped)) << "compressed entries are read, not mapped";
  EXPECT_FALSE(bundle->Map("missing.ttf", mapped));
  ASSERT_TRUE(bundle->Map("font.ttf", mapped));
  ASSERT_EQ(mapped.size, font->size());
  std::string why;
  auto from_map = Font::Load(mapped.data, mapped.size, mapped.keep, {}, &why);
  mapped = {};  // the font holds the mapping itself
  Assets::Instance().Unmount("mapped-fonts");
  auto read = Font::Load(std::move(*font));
  ASSERT_TRUE(from_map) << why;
  ASSERT_TRUE(read);
  uint32_t glyph = from_map->GlyphIndex(U'学');
  EXPECT_NE(glyph, 0u);
  EXPECT_EQ(glyph, read->GlyphIndex(U'学'));
  EXPECT_EQ(from_map->Advance(glyph, 32), read->Advance(glyph, 32));
  std::filesystem::remove_all(dir);
}
