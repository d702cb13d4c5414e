// The monkey's walk home: among the buttons of what is on top it takes the one that leads back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "monkey/WayOut.h"

namespace {

using chalk::monkey::WayOutScore;

TEST(MonkeyWayOutTest, TheBestRatedButtonOfEachScreenLeadsBack) {
  const std::string pops = "Canvas/UIRoot/Region/Pops/SimplePop/";
  struct Case {
    const char* top;
    std::string cover;
    std::vector<std::string> buttons;
    std::string wayBack;
  } cases[] = {
      // A lost chase has no close button; a retry only plays it again.
      {"Pop_Educate_Fail",
       "",
       {pops + "Pop_Educate_Fail/Frame/ReTry", pops + "Pop_Educate_Fail/Frame/GiveUp"},
       pops + "Pop_Educate_Fail/Frame/GiveUp"},
      {"Pop_Setting",
       "",
       {pops + "Pop_Setting/Frame/Sound", pops + "Pop_Setting/Frame/Close",
        pops + "Pop_Setting/Frame/BackMap"},
       pops + "Pop_Setting/Frame/BackMap"},
      // What covered the last tap is closed first.
      {"Pop_Sign",
       "Canvas/StandIn_Ad",
       {pops + "Pop_Sign/Frame/Close", "Canvas/StandIn_Ad/Close"},
       "Canvas/StandIn_Ad/Close"},
      // The topmost screen's own close before one further down.
      {"Pop_Shop",
       "",
       {pops + "Pop_Mission/Frame/Close", pops + "Pop_Shop/Frame/Close"},
       pops + "Pop_Shop/Frame/Close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    const int best = WayOutScore(c.wayBack, c.top, c.cover);
    EXPECT_GT(best, 0);
    for (const std::string& other : c.buttons) {
      if (other == c.wayBack) continue;
      EXPECT_LT(WayOutScore(other, c.top, c.cover), best) << other;
    }
  }
  // Quitting the game is no way back.
  EXPECT_EQ(WayOutScore(pops + "Pop_SaveError/Frame/Exit", "Pop_SaveError", ""), 0);
}

}  // namespace
