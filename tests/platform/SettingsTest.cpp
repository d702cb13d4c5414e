/*
 * Checks JsonSettings, which parses JSON text or a file and answers typed lookups by dotted path.
 * The first test reads through the Settings interface and pins down which type mismatches give the
 * fallback; the second feeds bad files to Load and checks the error text it hands back.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "platform/desktop/JsonSettings.h"

namespace chalk::platform {
namespace {

TEST(Settings, TypedGettersFollowPathsAndFallBack) {
  std::string error;
  auto settings = JsonSettings::FromText(R"({
    "hosts": {"analytics": "http://127.0.0.1:8080", "backup": ""},
    "timeSources": [{"host": "127.0.0.1", "port": 123}, {"host": "localhost"}],
    "keys": {"cipher": "abc", "retries": 3, "ratio": 0.5, "debug": true},
    "mirrors": ["a", 7, "b"]
  })",
                                         error);
  ASSERT_TRUE(settings) << error;
  const Settings& get = *settings;  // the defaults live on the interface, which is what callers hold
  EXPECT_EQ(get.GetText("hosts.analytics"), "http://127.0.0.1:8080");
  EXPECT_EQ(get.GetText("hosts.store", "off"), "off");
  // A number in a path is an index into an array, counted from 0; index 2 below is past the end of
  // the two entries.
  EXPECT_EQ(get.GetInt("timeSources.0.port"), 123);
  EXPECT_EQ(get.GetText("timeSources.1.host"), "localhost");
  EXPECT_FALSE(get.Has("timeSources.2"));
  EXPECT_EQ(get.Count("timeSources"), 2u);
  // Keys come in the order of the text; sorted, "debug" would be second.
  EXPECT_EQ(get.Keys("keys"), (std::vector<std::string>{"cipher", "retries", "ratio", "debug"}));
  EXPECT_EQ(get.GetNumber("keys.ratio"), 0.5);
  // An integer is accepted as a number, but not the reverse: GetInt on 0.5 gives its fallback
  // below.
  EXPECT_EQ(get.GetNumber("keys.retries"), 3.0);
  EXPECT_TRUE(get.GetBool("keys.debug"));
  // The 7 is left out, neither converted to text nor a reason to reject the whole list.
  EXPECT_EQ(get.GetTextList("mirrors"), (std::vector<std::string>{"a", "b"}));

  // Present with another type: the fallback, not a conversion.
  EXPECT_EQ(get.GetInt("keys.cipher", -1), -1);
  EXPECT_EQ(get.GetInt("keys.ratio", -1), -1);
  EXPECT_EQ(get.GetText("keys.retries", "none"), "none");
  EXPECT_FALSE(get.GetBool("keys.retries"));
  // The path goes on past a text value, which has no children, so the lookup ends in the fallback.
  EXPECT_EQ(get.GetText("hosts.analytics.deeper", "x"), "x");
  EXPECT_EQ(get.GetText("timeSources.first.host", "x"), "x");

  // A default-built object holds no document, and lookups on it act as if each key were missing.
  JsonSettings none;
  const Settings& empty = none;
  EXPECT_FALSE(empty.Has("hosts"));
  EXPECT_EQ(empty.GetText("hosts.analytics"), "");
}

TEST(Settings, BadFileIsOneClearLine) {
  testing::TempDir dir;
  const auto file = dir / "settings.json";
  // A number too large for a double is refused like any other bad text, not thrown out of the reader.
  for (std::string text : {"{\"hosts\": {\"a\": 1,}\n}", "[1, 2]", "", "{} trailing", "{\"a\": 8e7777776}"}) {
    SCOPED_TRACE(text);
    // The same file serves each round, so the previous text has to be truncated away.
    std::ofstream(file, std::ios::trunc) << text;
    std::string error;
    EXPECT_FALSE(JsonSettings::Load(file, error));
    // The message must name the file, stay on one line even for input that contains a line break,
    // and not carry the JSON library's own exception tag.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(JsonSettings::Load(dir / "missing.json", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace chalk::platform
