// The dig's rules: plays that come back with time and for an ad, the taps of a game, the treasure draw and
// placement on the board (never the last row or column, never overlapping) and the rewards of a game.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/ExcavateStaff.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/time/TimeHelp.h"
#include "engine/core/Node.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/excavate/Excavate_Slots.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/items/ItemsState.h"
#include "school/characters/CharacterCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

namespace chalk::test {
namespace {

using Excavate::ExcavateTreasure;

// Checks the dig's rules without taps, by writing the save and the configuration directly and then
// calling the code that applies the rules. The saved state holds the plays and the stamp from
// which they recover, while the game controller holds the taps and the finds of one game. SetUp
// waits for the start window and finishes the guides before a test touches either. The expected
// numbers rest on limits of 5 plays and 15 taps.
class ExcavateRules : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    FinishGuides();
  }
  // A reference into the live save, so what a test writes here is what the game reads.
  ExcavateState& State() { return LocalDataCtrl::Instance()._PlayState->ExcavateState; }
  ExcavateGameCtrl& Game() { return ExcavateGameCtrl::Instance(); }
  GameConfig& Config() { return *LocalConfigsCtrl::Instance()._GameConfig; }
  int32_t Now() { return TimeHelp::NowTimeStampTicks(); }
  // Builds a treasure with a fixed corner and size, both in cells, so the geometry checks need no
  // random placement.
  ExcavateTreasure* Treasure(glm::vec2 corner, glm::vec2 size) {
    Node* node = Node::Create("T");
    auto* treasure = node->AddComponent<ExcavateTreasure>();
    treasure->_SlotIndex = corner;
    treasure->_BlockSize = size;
    return treasure;
  }
};

TEST_F(ExcavateRules, PlaysComeBackOneACycleAndAllAtOnceAfterALongAbsence) {
  // All the times below follow from this 600-second cycle: 599 seconds after a play nothing is
  // back, and 2 seconds more complete the cycle.
  Config().ExcavateTimesRecoverCycle = 600;
  // Full: nothing counts down and the stamp follows the clock.
  State().lastRecoverTimestamp = Now() - 5000;
  State().UpdateInfo();
  EXPECT_EQ(State().lastRecoverTimestamp, Now());
  EXPECT_EQ(State().remainSecond, 0);
  State().RecordPlay();
  EXPECT_EQ(State().currentValue, 4);
  ASSERT_TRUE(Ok(driver->Away(599)));
  State().UpdateInfo();
  EXPECT_EQ(State().currentValue, 4);
  ASSERT_TRUE(Ok(driver->Away(2)));
  State().UpdateInfo();
  EXPECT_EQ(State().currentValue, 5);
  // 6.5 cycles after the last play went: exactly five back.
  State().currentValue = 0;
  // 3900 / 600 is 6.5, so six whole cycles have passed, but the count stops at the limit of five.
  State().lastRecoverTimestamp = Now() - 3900;
  State().UpdateInfo();
  EXPECT_EQ(State().currentValue, 5);
  // A stamp in the future is pulled back to now; 3 plays with 90 s of the cycle run.
  State().currentValue = 3;
  State().lastRecoverTimestamp = Now() + 500;
  State().UpdateInfo();
  EXPECT_EQ(State().lastRecoverTimestamp, Now());
  // 90 seconds into a 600-second cycle leave 510.
  State().lastRecoverTimestamp = Now() - 90;
  State().UpdateInfo();
  EXPECT_EQ(State().remainSecond, 510);
  // None left: spending is refused and logged.
  State().currentValue = 0;
  // Announced before the call that logs it.
  ExpectLog("次数<=0 但仍在使用次数");
  State().RecordPlay();
  EXPECT_EQ(State().currentValue, 0);
}

TEST_F(ExcavateRules, TheAdBonusFillsUpToFiveAndTapsStayWithinFifteen) {
  Config().AdBonusExcavateGameTimes = 3;
  State().currentValue = 5;
  Game().AddGameTimes(false);
  EXPECT_EQ(State().currentValue, 5);
  State().currentValue = 4;
  // 4 + 3 would be 7 and is cut to 5; from 1 the whole bonus fits and gives 4.
  Game().AddGameTimes(true);
  EXPECT_EQ(State().currentValue, 5);
  State().currentValue = 1;
  Game().AddGameTimes(false);
  EXPECT_EQ(State().currentValue, 4);
  Game()._HandleTimes = 12;
  // 12 + 5 would be 17 and is cut to 15. A negative amount takes taps away, and 15 - 40 stops at
  // 0.
  Game().AddHandleTimes(5, false);
  EXPECT_EQ(Game()._HandleTimes, 15);
  Game().AddHandleTimes(-40, false);
  EXPECT_EQ(Game()._HandleTimes, 0);
}

TEST_F(ExcavateRules, AGameDrawsUpToFourTreasuresAndNoFragmentOnceTheStudentIsWon) {
  ReachFirstTitle();
  // With probability 1 the student's fragment "2101" is certain to be drawn, so its absence later
  // on cannot be chance.
  Config()._ExcavateCreateCharProb = 1;
  std::vector<std::string> drawn;
  auto draw = [&] {
    // The draw reports each row through the callback and the list is shared between draws, so it
    // has to be emptied first.
    drawn.clear();
    Game().DrawTreasures([&](const ExcavateItemsConfig* row) { drawn.push_back(row->ID); });
  };
  draw();
  EXPECT_EQ(drawn.size(), 4u);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "2101"), drawn.end());
  CharacterCtrl::Instance().FindOwnCharacterData("1017").IsUnlock = true;
  // Repeated because the draw is random. The count stays at four, so another treasure takes the
  // fragment's place.
  for (int i = 0; i < 20; ++i) {
    draw();
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "2101"), drawn.end());
    EXPECT_EQ(drawn.size(), 4u);
  }
  EXPECT_TRUE(Game().IsFuncUnlocked());
}

TEST_F(ExcavateRules, TreasuresMayShareAnEdgeButNoCellAndNeverReachTheLastRowOrColumn) {
  const glm::vec2 grid{5, 5};
  struct Case {
    glm::vec2 corner, size;
    bool out;
  } bounds[] = {{{0, 0}, {2, 2}, false}, {{2, 2}, {2, 2}, false}, {{3, 0}, {2, 2}, true},
                {{0, 3}, {2, 2}, true},  {{4, 4}, {1, 1}, true},  {{3, 3}, {1, 1}, false}};
  // Corner plus size must stay below 5 on both axes: {2,2} with size {2,2} ends at 4 and fits,
  // while {3,0} with the same size ends at 5 and is out.
  for (const Case& c : bounds)
    EXPECT_EQ(Treasure(c.corner, c.size)->IsOutBoundary(grid), c.out) << c.corner.x << "," << c.corner.y;
  ExcavateTreasure* a = Treasure({0, 0}, {2, 2});
  EXPECT_FALSE(a->CheckCollision(*Treasure({2, 0}, {1, 1})));  // touches
  // This one covers cells (1,1) and (2,1), and the first also belongs to the 2 by 2 treasure at
  // the origin.
  EXPECT_TRUE(a->CheckCollision(*Treasure({1, 1}, {2, 1})));
  EXPECT_FALSE(a->IsCollisionOther({a}));  // never with itself
  // The corner comes first and the cells follow along x: (1,2), then (2,2).
  auto cells = ExcavateGameCtrl::GetBlocksOverPos({1, 2}, {2, 1});
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1], glm::vec2(2, 2));
}

TEST_F(ExcavateRules, TheRewardsPayFragmentsAndPointsDoubledByTheAd) {
  auto& points = PlayerDataCtrl::Instance();
  // The sum expected below has three terms for these four ids: "9999" adds nothing and must not
  // stop the others from being paid.
  Game()._ExcavateTreasuresBonusID = {"2003", "2006", "3001", "9999"};
  // Pays the fragments and usable items only; the points are paid separately by GetCurListBonus.
  Game().AddListFragBonus(Game()._ExcavateTreasuresBonusID);
  EXPECT_EQ(CollectableItemsCtrl::Instance().FindData("2006").FragmentNumber, 1);
  EXPECT_EQ(LocalDataCtrl::Instance()._PlayState->ItemsState._UseableItemsDic.Find("3001")->Count, 1);
  const int before = points.GetPreparePoint();
  EXPECT_EQ(Game().GetCurListBonus(false), 5 + 8 + 5);
  EXPECT_EQ(points.GetPreparePoint(), before + 18);
  // GetCurListBonus pays as well as returns the sum, so a second call pays again: 18 from the
  // first and 36 from this one make 54.
  EXPECT_EQ(Game().GetCurListBonus(true), 36);
  EXPECT_EQ(points.GetPreparePoint(), before + 54);
}

}  // namespace
}  // namespace chalk::test
