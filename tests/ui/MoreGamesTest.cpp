// The settings' more-games button: on the Google Play channel (the default) it opens the games pop-up, whose
// three game names read at one size; the YouLiangHui channel hides it, and others keep it.

#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/text/TextLayout.h"
#include "sdk/tools/Tools.h"
#include "support/GameFixture.h"

namespace chalk::test {
namespace {

class MoreGames : public GameTest {
 protected:
  void SetUp() override {
    language_ = "en";
    GameTest::SetUp();
  }
};

TEST_F(MoreGames, TheSettingsButtonOpensThePopUpWithTheNamesAtOneSize) {
  ASSERT_TRUE(ReachMap());
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/TopBar/Settings")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Setting", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Setting/Frame/More")));
  ASSERT_TRUE(Ok(driver->Until("Pop_MoreGameGP", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));

  std::vector<float> sizes;
  for (const char* game : {"Game1", "Game2", "Game3"}) {
    Node* node = driver->FindNode(std::string("Pop_MoreGameGP/Frame/Games/") + game + "/Name");
    Text* name = node ? node->GetComponent<Text>() : nullptr;
    ASSERT_TRUE(name) << game;
    EXPECT_FALSE(name->Shown().empty()) << game;
    sizes.push_back(name->Layout().font_size);
  }
  EXPECT_EQ(sizes[0], sizes[1]);
  EXPECT_EQ(sizes[0], sizes[2]);
}

// The settings pop-up opened once the game runs on a channel: whether its more-games button shows.
class MoreGamesOnChannel : public GameTest, public ::testing::WithParamInterface<std::pair<ChannelID, bool>> {
 protected:
  void TearDown() override {
    L_SDK::Tools::SetChannelID(0);
    GameTest::TearDown();
  }
};

TEST_P(MoreGamesOnChannel, TheSettingsShowTheButtonUnlessTheChannelHidesIt) {
  ASSERT_TRUE(ReachMap());
  L_SDK::Tools::SetChannelID(static_cast<int>(GetParam().first));
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/TopBar/Settings")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Setting", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(driver->FindNode("Pop_Setting/Frame/More") != nullptr, GetParam().second);
}

// YouLiangHui hides the button; Meizu, whose member number is 7 too, keeps it, as the other channels do.
INSTANTIATE_TEST_SUITE_P(Channels, MoreGamesOnChannel,
                         ::testing::Values(std::pair{ChannelID::YLH, false}, std::pair{ChannelID::MZ, true},
                                           std::pair{ChannelID::GooglePlay, true}),
                         [](const auto& info) { return std::string(EnumName(info.param.first)); });

}  // namespace
}  // namespace chalk::test
