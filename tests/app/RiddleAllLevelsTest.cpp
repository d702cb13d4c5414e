// Every level of the road cleared by taps alone, as a player with stamina to spare would: the map's tile,
// each step's clue marked and submitted, the level's result page, back to the map for the next one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/configs/RiddleConfigs.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Node.h"
#include "minigames/riddle/Window_ChooseLevel.h"
#include "support/GameFixture.h"
#include "support/RiddleRoad.h"

namespace chalk::test {
namespace {

class RiddleRoad : public GameTest {
 protected:
  Node* TileOf(int id) { return riddleroad::TileOf(*driver, id); }
  void TapNode(Node* node) { ASSERT_TRUE(Ok(riddleroad::TapNode(*driver, node))); }
  // Pop-ups that greet a player on the map between levels (new students, unlocked rooms): closed by their
  // own close or confirm button.
  void CloseGreetings() {
    for (int round = 0; round < 8 && !driver->IsOpen("Window_ChooseLevel"); ++round)
      ASSERT_TRUE(Ok(driver->Wait(0.5)));
    for (int round = 0; round < 8; ++round) {
      std::string pop;
      for (const std::string& screen : driver->Screens())
        if (screen.rfind("Pop_", 0) == 0) pop = screen;
      if (pop.empty()) return;
      Node* button = nullptr;
      for (const char* name : {"/Frame/Close", "/Close", "/Frame/OK", "/Frame/Confirm"})
        if ((button = driver->FindNode(pop + name))) break;
      ASSERT_TRUE(button) << "no way out of " << pop;
      TapNode(button);
      ASSERT_TRUE(Ok(driver->Wait(0.8)));
    }
  }
};

TEST_F(RiddleRoad, EveryLevelIsClearedByTaps) {
  ASSERT_TRUE(ReachMap());  // the guide and the greetings have walks of their own
  RiddleLevelConfigs* table = LocalConfigsCtrl::Instance()._RiddleLevelConfigs.get();
  ASSERT_TRUE(table);
  std::vector<int> ids;
  for (RiddleLevelConfigsItem* row : table->useList) ids.push_back(static_cast<int>(row->ID));
  ASSERT_EQ(ids.size(), 36u);
  PlayRiddleStates& states = LocalDataCtrl::Instance()._PlayState->PlayRiddleStates;

  for (int id : ids) {
    SCOPED_TRACE("level " + std::to_string(id));
    PlayerDataCtrl::Instance().ChangeHp(99);
    CloseGreetings();
    if (HasFatalFailure()) return;
    Node* tile = TileOf(id);
    ASSERT_TRUE(tile) << "no tile in view";
    TapNode(tile);
    ASSERT_TRUE(Ok(driver->Until("GameView_Riddle", 5)));
    ASSERT_TRUE(Ok(driver->Wait(0.9)));
    ASSERT_TRUE(Ok(riddleroad::SolveLevel(*driver)));
    ASSERT_TRUE(Ok(driver->Wait(1)));
    // A level with a gift offers it first; this player opens the box and passes on the ad.
    if (driver->FindNode("Pop_Riddle_AllRight/GiftBox/Box")) {
      ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/GiftBox/Box")));
      ASSERT_TRUE(Ok(driver->Wait(3)));
      ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/GiftBox/Close")));
      ASSERT_TRUE(Ok(driver->Wait(1)));
    }
    EXPECT_EQ(states.Get(id).ClearCount, 1);
    ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/Frame/Next")));
    ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
    ASSERT_TRUE(Ok(driver->Wait(1)));
  }
  for (int id : ids) EXPECT_EQ(states.Get(id).ClearCount, 1) << id;
}

}  // namespace
}  // namespace chalk::test
