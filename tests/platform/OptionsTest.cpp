/*
 * Parses command lines and checks the resulting Options, the outcome and the message. Parsing also
 * creates the data folder, so the tests look at the disk and give it a temporary place. A faulty
 * line must end in exit code 2 with one line of text. The last test adds options of a second
 * program to the same parser.
 */
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Options.h"
#include "platform/TempDir.h"

namespace chalk::platform {
namespace {

// Puts the program name in front, as main would receive it. The argv pointers refer to the strings
// in args, which live until the call returns. Without a parser from the caller a plain one is
// used.
ParseResult ParseLine(const std::vector<std::string>& args, Options& options,
                      OptionParser* parser = nullptr) {
  OptionParser own("chalkdays");
  if (!parser) parser = &own;
  std::vector<const char*> argv{"chalkdays"};
  for (const auto& arg : args) argv.push_back(arg.c_str());
  return parser->Parse(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(Options, DefaultsUseTheXdgDataFolder) {
  testing::TempDir home;
  ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  Options options;
  const ParseResult result = ParseLine({}, options);
  ASSERT_EQ(result.outcome, ParseResult::Outcome::Run) << result.message;
  EXPECT_EQ(options.dataDir, home / "chalkdays");
  // The folder exists after parsing alone; no other part of the platform has run.
  EXPECT_TRUE(std::filesystem::is_directory(home / "chalkdays/.platform"));
  EXPECT_EQ(options.channel, "GooglePlay");
  EXPECT_EQ(options.width, 1136);
  EXPECT_EQ(options.height, 640);
  EXPECT_TRUE(options.language.empty());
  EXPECT_FALSE(options.dev);
  EXPECT_TRUE(options.settingsFile.empty());
}

TEST(Options, DataDirIsUsedAsIs) {
  testing::TempDir dir;
  Options options;
  const auto data = dir / "mine";
  const ParseResult result = ParseLine({"--data-dir", data.string(), "--channel", "Web", "--language", "zh",
                                        "--size", "800x600", "--dev", "--settings", "s.json"},
                                       options);
  ASSERT_EQ(result.outcome, ParseResult::Outcome::Run) << result.message;
  EXPECT_EQ(options.dataDir, data);
  EXPECT_EQ(std::filesystem::directory_iterator(data)->path().filename(), ".platform");  // nothing else added
  EXPECT_EQ(options.channel, "Web");
  EXPECT_EQ(options.language, "zh");
  EXPECT_EQ(options.width, 800);
  EXPECT_EQ(options.height, 600);
  EXPECT_TRUE(options.dev);
  // A relative settings path is taken from the current folder, not from the data folder.
  EXPECT_EQ(options.settingsFile, std::filesystem::current_path() / "s.json");
}

TEST(Options, BadCommandLinesGiveOneLineAndExitTwo) {
  testing::TempDir dir;
  // Among the sizes, "0x5" has no width, "10x" lacks the height, "9x9x9" has a part too many and
  // "99999x10" is too large. An option without a value and one with an empty value are both
  // refused.
  const std::vector<std::vector<std::string>> lines = {
      {"--frobnicate"},  {"stray"},           {"--size", "100"},    {"--size", "0x5"},
      {"--size", "10x"}, {"--size", "9x9x9"}, {"--language", "fr"}, {"--channel"},
      {"--channel", ""}, {"--data-dir"},      {"--size", "-3x4"},   {"--size", "99999x10"},
  };
  for (auto args : lines) {
    // A valid data folder goes first, so that the fault of the row is what the parser reports. The
    // loop works on a copy, which leaves the table as it is.
    args.insert(args.begin(), {"--data-dir", dir.Path().string()});
    SCOPED_TRACE(args.back());
    Options options;
    const ParseResult result = ParseLine(args, options);
    EXPECT_EQ(result.outcome, ParseResult::Outcome::Error);
    EXPECT_EQ(result.ExitCode(), 2);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
  }
}

TEST(Options, DataFolderThatCannotBeMadeIsAnError) {
  testing::TempDir dir;
  { std::ofstream(dir / "file") << "x"; }
  Options options;
  // The parent of the wanted folder is a plain file, so creating the folder fails even for root.
  const ParseResult result = ParseLine({"--data-dir", (dir / "file/data").string()}, options);
  EXPECT_EQ(result.outcome, ParseResult::Outcome::Error);
  EXPECT_NE(result.message.find("data folder"), std::string::npos) << result.message;
  EXPECT_EQ(result.message.find('\n'), std::string::npos);
}

TEST(Options, SecondProgramAddsItsOwnOptions) {
  testing::TempDir dir;
  // Optionals tell an option that was not given from one given as zero or empty.
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> now;
  std::optional<std::string> script;
  bool fast = false;
  // Each parse gets a new parser, but all of them write to the same variables, so values from an
  // earlier parse stay unless they are overwritten.
  auto makeParser = [&] {
    auto parser = std::make_unique<OptionParser>("playtest");
    parser->AddUnsigned("--seed", "Random seed", &seed);
    parser->AddInt("--now", "Unix time at start", &now);
    parser->AddText("--script", "Commands file", &script);
    parser->AddFlag("--fast", "No frame pacing", &fast);
    return parser;
  };

  Options options;
  auto parser = makeParser();
  ParseResult result =
      ParseLine({"--data-dir", dir.Path().string(), "--seed", "42", "--now", "1700000000", "--dev"}, options,
                parser.get());
  ASSERT_EQ(result.outcome, ParseResult::Outcome::Run) << result.message;
  EXPECT_EQ(seed, 42u);
  EXPECT_EQ(now, 1700000000);
  EXPECT_FALSE(script.has_value());
  EXPECT_FALSE(fast);
  EXPECT_TRUE(options.dev);

  // The seed is unsigned: "-1" must be refused and not wrap round to a huge number, and "1e3" must
  // not be read as 1.
  for (const char* bad : {"many", "-1", "1e3", ""}) {
    parser = makeParser();
    result = ParseLine({"--data-dir", dir.Path().string(), "--seed", bad}, options, parser.get());
    EXPECT_EQ(result.outcome, ParseResult::Outcome::Error) << bad;
  }
  parser = makeParser();
  // The value begins with a dash and must still be taken as the number for --now, not as another
  // option.
  result = ParseLine({"--data-dir", dir.Path().string(), "--now", "-86400"}, options, parser.get());
  ASSERT_EQ(result.outcome, ParseResult::Outcome::Run) << result.message;
  EXPECT_EQ(now, -86400);

  parser = makeParser();
  // Help is an outcome of its own with exit code 0, and its text lists the added options together
  // with the common ones.
  result = ParseLine({"--help"}, options, parser.get());
  EXPECT_EQ(result.outcome, ParseResult::Outcome::Help);
  EXPECT_EQ(result.ExitCode(), 0);
  EXPECT_NE(result.message.find("--seed"), std::string::npos);
  EXPECT_NE(result.message.find("--data-dir"), std::string::npos);
}

}  // namespace
}  // namespace chalk::platform
