// The off-screen driver: commands, answers and pictures.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"

using namespace chalk;
using chalk::test::GameTest;

TEST_F(GameTest, StartScreenOpensAndATapFadesToTheLevelMap) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 5)));
  auto look = nlohmann::json::parse(driver->Command("look"));
  bool title = false;
  for (const auto& text : look["texts"]) title = title || text["text"] == "粉笔时光";
  EXPECT_TRUE(title);
  // Once the logo has gone and the intro has ended, a tap fades to the map; the fader takes every tap meanwhile.
  ASSERT_TRUE(nlohmann::json::parse(driver->Command("wait 2.5"))["ok"].get<bool>());
  ASSERT_TRUE(nlohmann::json::parse(driver->Command("tap Range"))["ok"].get<bool>());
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
  auto until = nlohmann::json::parse(driver->Command("until Pop_Nothing 0.1"));
  EXPECT_FALSE(until["ok"].get<bool>());
}

TEST_F(GameTest, ShotWritesAPicture) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 5)));
  auto path = data_dir_ / "shot.png";
  auto shot = nlohmann::json::parse(driver->Command("shot " + path.string()));
  ASSERT_TRUE(shot["ok"].get<bool>()) << shot.dump();
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}
