// The start screen's age-rating badge and the settings pop-up's two buttons that show nothing, tapped in the
// running game.
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "support/GameFixture.h"
#include "ui/logs/LogViewer.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/start/StartScreens.h"

using namespace chalk;

namespace {

// Taps the running game by node path, then checks live nodes and the settings window object for
// the outcome. Both tests first wait for the screen they need, since a path can be tapped only
// once its node is there. Short waits after taps give pop-ups time to open or close before they
// are checked.
class StartAndSettingsButtons : public test::GameTest {
 protected:
  // A pop-up that was never created and one that exists but is inactive both count as not shown.
  bool AgeTipShown() const {
    Node* tip = driver->FindNode("Pop_AgeTip");
    return tip && tip->ActiveInHierarchy();
  }
};

TEST_F(StartAndSettingsButtons, TheBadgeOpensTheAgeTipAndTheStartScreenStays) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
  SkipGreetings();
  ASSERT_TRUE(Ok(driver->Wait(3)));
  ASSERT_TRUE(driver->FindNode("Window_Start/AgeTip"));
  EXPECT_FALSE(AgeTipShown());
  ASSERT_TRUE(Ok(driver->Tap("Window_Start/AgeTip")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_TRUE(AgeTipShown());
  ASSERT_TRUE(Ok(driver->Tap("Pop_AgeTip/Frame/Btn_Know")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(AgeTipShown());
  EXPECT_TRUE(driver->IsOpen("Window_Start")) << "the badge is no tap to start";
}

TEST_F(StartAndSettingsButtons, TheHiddenButtonsCountTenTapsAndOpenTheLogViewer) {
  ASSERT_TRUE(ReachMap());
  LogViewer* viewer = LogViewer::Find();
  ASSERT_TRUE(viewer);
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/TopBar/Settings")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Setting", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  auto* setting = PopWindowManager::Instance().GetWindow<Pop_Setting>(PopWindowName::Pop_Setting);
  ASSERT_TRUE(setting);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(Ok(driver->Tap("Pop_Setting/Frame/ReporterTrigger")));
  EXPECT_EQ(setting->_ClickTimes, 9);
  // This early tap must leave the count at nine, because one more trigger tap is then enough to
  // reach ten.
  ASSERT_TRUE(Ok(driver->Tap("Pop_Setting/Frame/ReporterOpen")));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_FALSE(viewer->IsShown()) << "nine taps are not enough";
  ASSERT_TRUE(Ok(driver->Tap("Pop_Setting/Frame/ReporterTrigger")));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Setting/Frame/ReporterOpen")));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_TRUE(viewer->IsShown());
  // Opening the viewer starts the count again, so another opening takes ten new taps.
  EXPECT_EQ(setting->_ClickTimes, 0);
  EXPECT_TRUE(setting->IsOpen) << "the settings stay open";
}

}  // namespace
