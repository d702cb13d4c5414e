// The riddle road by real taps: a new player goes from the start screen through the paged map into level 1,
// solves it with both kinds of hint, opens its gift, gains a student and finds it all again after a restart.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "monetization/ads/AdPlayManager.h"
#include "support/GameFixture.h"

namespace chalk::test {
namespace {

class RiddleWalk : public GameTest {
 protected:
  std::string TextAt(const std::string& path) {
    Node* node = driver->FindNode(path);
    Text* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->Shown() : std::string("<none: " + path + ">");
  }
  // Taps the centre of the current step's hidden target.
  void TapTarget() {
    Node* target = driver->FindNode("GameView_Riddle/Layout/Board/Picture/Col");
    ASSERT_TRUE(target);
    glm::vec2 at = Canvas::Current()->WorldToWindow(target->WorldPosition());
    ASSERT_TRUE(Ok(driver->TapAt(at.x, at.y)));
  }
  RiddleLevelState& Level(int id) { return LocalDataCtrl::Instance()._PlayState->PlayRiddleStates.Get(id); }
  int Students() { return static_cast<int>(LocalDataCtrl::Instance()._PlayerData->studentTotal.size()); }
  void SolveStep() {
    TapTarget();
    ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Expose")));
    ASSERT_TRUE(Ok(driver->Until("Pop_Riddle_Suc", 5)));
    ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_Suc/Frame/Close")));
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
  }
  // The off-screen driver in a process of its own (the game runs once per process): through the start
  // screen to the map, and what is on it.
  std::string LookAfterRestart() const {
    return RunPlaytest(
        "until Window_Start 10\nwait 2.5\ntap 568 320\nuntil Window_ChooseLevel 10\nwait 1\nlook\n");
  }
};

TEST_F(RiddleWalk, ANewPlayerClearsTheFirstLevelAndKeepsItAfterARestart) {
  // Level 1 carries a gift in this walk; the guide's own walk is played elsewhere.
  ASSERT_TRUE(Ok(driver->Until("Window_Start")));
  if (RiddleLevelConfigsItem* first = RiddleCtrl::Instance().FindLevelConfig("1001")) {
    AwardsItem key;
    key.BonusType = "Key";
    key.BonusValue = 1;
    first->Awards = {key};
  }
  ASSERT_TRUE(ReachMap());
  // 36 levels: six pages and the coming-soon page; the second level waits for its ad.
  EXPECT_EQ(TextAt("Window_ChooseLevel/Bottom/Page/Text"), "1/7");
  EXPECT_TRUE(driver->FindNode("Window_ChooseLevel/View/Content/Page/Levels/Level2/State/AdButton"));
  const int startStudents = Students();

  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/View/Content/Page/Levels/Level1")));
  ASSERT_TRUE(Ok(driver->Until("GameView_Riddle")));
  ASSERT_TRUE(Ok(driver->Wait(0.9)));
  // The question is typed out; a tap on the note finishes it.
  const std::string plot = "GameView_Riddle/Layout/Side/Note/Plot";
  std::string partly = TextAt(plot);
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Note")));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  std::string whole = TextAt(plot);
  EXPECT_LT(partly.size(), whole.size());
  EXPECT_EQ(whole.rfind("1.", 0), 0u) << whole;
  EXPECT_EQ(Level(1001).PlayCount, 1);

  // Mark the clue, submit, see the flash and then the answer.
  TapTarget();
  EXPECT_TRUE(driver->FindNode("GameView_Riddle/Layout/Board/Picture/Marker"));
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Expose")));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_TRUE(driver->FindNode("GameView_Riddle/Layout/Board/Right"));
  ASSERT_TRUE(Ok(driver->Until("Pop_Riddle_Suc", 5)));
  EXPECT_FALSE(TextAt("Pop_Riddle_Suc/Frame/Answer").empty());
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_Suc/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_EQ(Level(1001).PlayProgress, 1);

  // Both hints of step 2: the teacher's word for stamina, the marked clue for a key.
  const int hearts = PlayerDataCtrl::Instance().HeartPoint();
  const int keys = PlayerDataCtrl::Instance().GetKeyCount();
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Hint")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Riddle_Hint", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_Hint/Frame/Word/Origin/Buy")));
  EXPECT_EQ(PlayerDataCtrl::Instance().HeartPoint(), hearts - 3);
  EXPECT_TRUE(driver->FindNode("Pop_Riddle_Hint/Frame/Word/Text"));
  EXPECT_TRUE(Level(1001).CurStep().HasPayHint);
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_Hint/Frame/Mark/Buy")));
  EXPECT_EQ(PlayerDataCtrl::Instance().GetKeyCount(), keys - 1);
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(driver->IsOpen("Pop_Riddle_Hint"));
  ASSERT_TRUE(driver->FindNode("GameView_Riddle/Layout/Board/Picture/Marker"));
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Expose")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Riddle_Suc", 5)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_Suc/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));

  // The remaining steps, then the last one ends the level with its gift.
  for (int step = 2; step < 4; ++step) {
    SolveStep();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(Level(1001).PlayProgress, 4);
  TapTarget();
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Expose")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Riddle_AllRight", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/GiftBox/Box")));
  ASSERT_TRUE(Ok(driver->Wait(5)));
  const int keysBeforeGift = PlayerDataCtrl::Instance().GetKeyCount();
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/GiftBox/Ads/Reward")));
  // The ad stand-in counts down three seconds; closing it then pays.
  ASSERT_TRUE(Ok(driver->Wait(4)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_EQ(PlayerDataCtrl::Instance().GetKeyCount(), keysBeforeGift + 1);
  EXPECT_TRUE(Level(1001).HasGetGift);
  EXPECT_EQ(Level(1001).ClearCount, 1);
  EXPECT_EQ(Students(), startStudents + 1);
  EXPECT_TRUE(Level(1002).IsUnlock);

  // The lesson's note agrees with the badges: the free part is the next button's, the ad brings the lesson's.
  const std::string note = TextAt("Pop_Riddle_AllRight/Frame/EducateNote");
  EXPECT_NE(note.find(TextAt("Pop_Riddle_AllRight/Frame/Next/Badge/Value")), std::string::npos) << note;
  EXPECT_NE(note.find(TextAt("Pop_Riddle_AllRight/Frame/Educate/Badge/Value")), std::string::npos) << note;

  const int heartsBeforeMap = PlayerDataCtrl::Instance().HeartPoint();
  ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/Frame/Next")));
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(PlayerDataCtrl::Instance().HeartPoint(), heartsBeforeMap + 1);

  const std::string heartsText = std::to_string(PlayerDataCtrl::Instance().HeartPoint());
  driver.reset();  // quitting saves

  // A fresh run of the game on the same data: the map has the second level open and the third on offer.
  std::string look = LookAfterRestart();
  EXPECT_EQ(look.find("Levels/Level2/State/AdButton"), std::string::npos) << look;
  EXPECT_NE(look.find("Levels/Level3/State/AdButton"), std::string::npos) << look;
  EXPECT_NE(look.find(std::string("\"text\":\"") + heartsText + "\""), std::string::npos) << look;
}

}  // namespace
}  // namespace chalk::test
