// The off-screen driver: commands, answers and pictures.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"

using namespace chalk;
using chalk::test::GameTest;

// Drives the game through the driver's text commands and direct calls, and checks the JSON that
// comes back. A command that fails still answers with an object whose "ok" is false, so the tests
// parse each reply before judging it. The last test runs the separate playtest program through the
// shell, feeding it commands on standard input and keeping its answers apart from its log.
TEST_F(GameTest, StartScreenOpensAndATapFadesToTheLevelMap) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 5)));
  auto look = nlohmann::json::parse(driver->Command("look"));
  bool title = false;
  for (const auto& text : look["texts"]) title = title || text["text"] == "粉笔时光";
  EXPECT_TRUE(title);
  // Once the logo has gone and the intro has ended, a tap fades to the map; the fader takes every tap
  // meanwhile.
  ASSERT_TRUE(nlohmann::json::parse(driver->Command("wait 2.5"))["ok"].get<bool>());
  ASSERT_TRUE(nlohmann::json::parse(driver->Command("tap Range"))["ok"].get<bool>());
  // Sent with no wait after the first tap, so the fade is still running; the error has to name the
  // node that took the tap.
  auto blocked = nlohmann::json::parse(driver->Command("tap Range"));
  EXPECT_FALSE(blocked["ok"].get<bool>());
  EXPECT_NE(blocked["error"].get<std::string>().find("Fader"), std::string::npos);
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 3)));
  EXPECT_FALSE(driver->IsOpen("Window_Start"));
  look = nlohmann::json::parse(driver->Command("look"));
  EXPECT_TRUE(look["errors"].empty()) << look["errors"].dump();
}

TEST_F(GameTest, CommandsAnswerOneJsonLineAndFailClearly) {
  auto wait = nlohmann::json::parse(driver->Command("wait 0.5"));
  EXPECT_TRUE(wait["ok"].get<bool>());
  auto bad = nlohmann::json::parse(driver->Command("jump 3"));
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_EQ(bad["error"], "unknown command jump");
  auto missing = nlohmann::json::parse(driver->Command("tap No/Such/Node"));
  EXPECT_FALSE(missing["ok"].get<bool>());
  // The short limit makes the wait for a window that never opens end in a failed answer.
  auto until = nlohmann::json::parse(driver->Command("until Pop_Nothing 0.1"));
  EXPECT_FALSE(until["ok"].get<bool>());
}

TEST_F(GameTest, ShotWritesAPicture) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 5)));
  auto path = data_dir_ / "shot.png";
  auto shot = nlohmann::json::parse(driver->Command("shot " + path.string()));
  ASSERT_TRUE(shot["ok"].get<bool>()) << shot.dump();
  // A size floor rules out an empty or nearly empty file without fixing the picture's content.
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

TEST_F(GameTest, DocShowsTheLiveSaveDocument) {
  ASSERT_TRUE(Ok(driver->Wait(1)));  // the documents load once the bundles are in
  auto doc = nlohmann::json::parse(driver->Command("doc PlayerData"));
  ASSERT_TRUE(doc["ok"].get<bool>()) << doc.dump();
  EXPECT_TRUE(doc["doc"].contains("learnPoint"));
  auto missing = nlohmann::json::parse(driver->Command("doc Nothing"));
  EXPECT_FALSE(missing["ok"].get<bool>());
}

// playtest's standard output is its answers alone, one JSON object a line, from a new save on; the game's log
// goes to standard error, or to the file --log names.
TEST(Playtest, StandardOutputCarriesOnlyTheAnswers) {
  namespace fs = std::filesystem;
  // The tool is looked for beside the running test binary, whatever the working directory;
  // /proc/self/exe ties this to Linux.
  const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "playtest";
  // The process id keeps test runs at the same time apart, and remove_all clears what an earlier
  // run with the same id left.
  const fs::path folder = fs::temp_directory_path() / ("chalk-playtest-out-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path script = folder / "commands";
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the shell opens it. Its six lines must give six answers, the last one a failure because
  // "jump" is unknown.
  std::ofstream(script)
      << "until Window_Start\nwait 2.5\ntap 568 320\nuntil Window_ChooseLevel\nlook\njump 3\n";
  // Each name gets its own data directory and error file, so the second run does not continue the
  // first one's save. The single quotes keep paths with spaces whole in the shell.
  auto run = [&](const std::string& name, const std::string& arguments) {
    const std::string command = "CHALK_BUNDLES='" + std::string(CHALK_BUNDLE_DIR) + "' '" + tool.string() +
                                "' --data-dir '" + (folder / name).string() + "' " + arguments + " < '" +
                                script.string() + "' 2> '" + (folder / (name + ".err")).string() + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
      // The pipe is read to its end before this. Zero means a normal exit with code 0, even though
      // one command failed.
      EXPECT_EQ(pclose(pipe), 0) << name;
    }
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      // With exceptions turned off, a stray log line gives a discarded value, so the check below
      // can print the line instead of the test ending in a throw.
      auto answer = nlohmann::json::parse(line, nullptr, false);
      EXPECT_TRUE(answer.is_object() && answer.contains("ok")) << name << ": " << line;
      answers.push_back(answer);
    }
    EXPECT_EQ(answers.size(), 6u) << name << ":\n" << out;
    // The count check above does not stop the test, so this guards the indexing.
    if (answers.size() == 6u) {
      for (int i = 0; i < 5; ++i) EXPECT_TRUE(answers[i]["ok"].get<bool>()) << name << " " << i;
      EXPECT_FALSE(answers[5]["ok"].get<bool>()) << name;
    }
  };
  auto size = [&](const std::string& file) {
    // file_size throws for a missing file; counting it as 0 lets the size checks fail with their
    // own message.
    return fs::exists(folder / file) ? fs::file_size(folder / file) : 0;
  };
  run("plain", "");
  EXPECT_GT(size("plain.err"), 0u) << "the log is on standard error";
  run("logged", "--log '" + (folder / "game.log").string() + "'");
  EXPECT_GT(size("game.log"), 0u) << "the log is in the file";
  // Compared with the plain run rather than with zero, so a few lines outside the log may still
  // reach standard error.
  EXPECT_LT(size("logged.err"), size("plain.err")) << "and not on standard error";
  fs::remove_all(folder);
}
