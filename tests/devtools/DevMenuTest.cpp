// The developer menu in the running game: F1 opens it over any screen in a developer build, it takes the
// pointer from the game beneath, and its entries reach the features that no game flow starts.
#include <gtest/gtest.h>

#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevMenu.h"
#include "engine/app/DevOverlay.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

namespace chalk::test {
namespace {

using Lumora::Develope::DevGUIRenderer;

class DevMenuTest : public GameTest {
 protected:
  void SetUp() override {
    dev_ = true;
    ExpectLog("Dev模式不初始化Bugly");
    GameTest::SetUp();
  }
  // Taps the current panel's entry of that name.
  ::testing::AssertionResult TapEntry(const std::string& name) {
    auto centre = DevGUIRenderer::EntryCentre(name);
    if (!centre) return ::testing::AssertionFailure() << "no entry " << name;
    return Ok(driver->TapAt(centre->first, centre->second));
  }
};

TEST_F(DevMenuTest, F1OpensTheMenuAndItsEntryOpensTheLevelEditor) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  EXPECT_FALSE(DevMenu::IsOpen());
  ASSERT_TRUE(Ok(driver->Key("f1")));
  EXPECT_TRUE(DevMenu::IsOpen());
  EXPECT_TRUE(DevOverlay::Current()->Visible());
  ASSERT_TRUE(TapEntry("小游戏"));
  EXPECT_EQ(DevGUIRenderer::m_CurrentContainer->NameID(), "小游戏");
  ASSERT_TRUE(TapEntry("关卡编辑器"));
  EXPECT_FALSE(DevMenu::IsOpen());
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_TRUE(driver->FindNode("LevelEditor"));
}

TEST_F(DevMenuTest, TheCloseButtonAndF1CloseItAndTheGameBeneathGetsNoTap) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  ASSERT_TRUE(Ok(driver->Key("f1")));
  ASSERT_TRUE(TapEntry("关闭"));
  EXPECT_FALSE(DevMenu::IsOpen());
  ASSERT_TRUE(Ok(driver->Key("f1")));
  ASSERT_TRUE(DevMenu::IsOpen());
  // Taps on the start screen while the menu is open do not start the game.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Ok(driver->TapAt(900, 500)));
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_TRUE(driver->IsOpen("Window_Start"));
  ASSERT_TRUE(Ok(driver->Key("f1")));
  EXPECT_FALSE(DevMenu::IsOpen());
}

class PlayerBuildTest : public GameTest {};

TEST_F(PlayerBuildTest, HasNoMenu) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  ASSERT_TRUE(Ok(driver->Key("f1")));
  EXPECT_FALSE(DevMenu::IsOpen());
  EXPECT_FALSE(DevOverlay::Current()->Visible());
}

}  // namespace
}  // namespace chalk::test
