// The off-screen driver: commands, answers and pictures.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"

using namespace chalk;
using chalk::test::GameTest;

TEST_F(GameTest, CommandsAnswerOneJsonLineAndFailClearly) {
  auto wait = nlohmann::json::parse(driver->Command("wait 0.5"));
  EXPECT_TRUE(wait["ok"].get<bool>());
  auto bad = nlohmann::json::parse(driver->Command("jump 3"));
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_EQ(bad["error"], "unknown command jump");
  auto missing = nlohmann::json::parse(driver->Command("tap No/Such/Node"));
  EXPECT_FALSE(missing["ok"].get<bool>());
  auto until = nlohmann::json::parse(driver->Command("until Pop_Nothing 0.1"));
  EXPECT_FALSE(until["ok"].get<bool>());
}

TEST_F(GameTest, ShotWritesAPicture) {
  auto path = data_dir_ / "shot.png";
  auto shot = nlohmann::json::parse(driver->Command("shot " + path.string()));
  ASSERT_TRUE(shot["ok"].get<bool>()) << shot.dump();
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}
