// The off-screen driver: commands, answers and pictures.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"

using namespace chalk;
using chalk::test::GameTest;

TEST_F(GameTest, ClassroomOpensAndTheWelcomeFollows) {
  EXPECT_TRUE(driver->IsOpen("Window_HangUp"));
  EXPECT_FALSE(driver->IsOpen("Pop_OffLineBonus"));
  auto waited = driver->Until("Pop_OffLineBonus", 3);
  ASSERT_TRUE(Ok(waited));
  auto look = nlohmann::json::parse(driver->Command("look"));
  EXPECT_TRUE(look["ok"].get<bool>());
  bool welcome = false;
  for (const auto& text : look["texts"]) welcome = welcome || text["text"] == "欢迎回来";
  EXPECT_TRUE(welcome);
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
  auto path = data_dir_ / "shot.png";
  auto shot = nlohmann::json::parse(driver->Command("shot " + path.string()));
  ASSERT_TRUE(shot["ok"].get<bool>()) << shot.dump();
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

class WelcomeButtons : public GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WelcomeButtons, CloseThePopUp) {
  ASSERT_TRUE(Ok(driver->Until("Pop_OffLineBonus", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  ASSERT_TRUE(Ok(driver->Tap(GetParam())));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(driver->IsOpen("Pop_OffLineBonus"));
  EXPECT_TRUE(driver->IsOpen("Window_HangUp"));
}

INSTANTIATE_TEST_SUITE_P(Welcome, WelcomeButtons,
                         ::testing::Values("Frame/Close", "Frame/Claim", "Frame/ClaimDouble"));

TEST_F(GameTest, CoveredButtonsCannotBeTapped) {
  ASSERT_TRUE(Ok(driver->Until("Pop_OffLineBonus", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  auto covered = driver->Tap("Window_HangUp/ItemPanel/Office");
  EXPECT_FALSE(covered.ok);
  EXPECT_NE(covered.error.find("covered by"), std::string::npos) << covered.error;
}

TEST_F(GameTest, DocShowsTheLiveSaveDocument) {
  ASSERT_TRUE(Ok(driver->Wait(1)));  // the documents load once the bundles are in
  auto doc = nlohmann::json::parse(driver->Command("doc PlayerData"));
  ASSERT_TRUE(doc["ok"].get<bool>()) << doc.dump();
  EXPECT_TRUE(doc["doc"].contains("learnPoint"));
  auto missing = nlohmann::json::parse(driver->Command("doc Nothing"));
  EXPECT_FALSE(missing["ok"].get<bool>());
}
