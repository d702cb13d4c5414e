// The monkey's walk home on a real screen: of the buttons the hit list offers, the one it rates best must
// lead back to the level map.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "monkey/WayOut.h"
#include "school/ClassroomFixture.h"
#include "school/common/School.h"
#include "ui/navigation/TransitionManager.h"

using namespace chalk;
using chalk::test::ClassroomTest;

namespace {

class MonkeyWayOutTest : public ClassroomTest {};

// The chase has no close button and ends by its own clock; its fail pop-up offers a retry, which only
// plays the chase again, and a give-up, which goes back to the map.
TEST_F(MonkeyWayOutTest, ALostChaseIsGivenUp) {
  ReachMap();
  if (HasFatalFailure()) return;
  SceneUtility::GotoEducate();
  ASSERT_TRUE(Ok(driver->Until("GameView_Educate", 5)));
  ASSERT_TRUE(Ok(driver->Until("Pop_Educate_Fail", school::Config().ChaseCountDown + 10)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));

  // The pop-up's buttons as the hit list offers them, with the walk home's rating.
  const std::string top = "Pop_Educate_Fail";
  const nlohmann::json look = nlohmann::json::parse("{" + driver->Look().json + "}");
  std::map<std::string, int> scores;
  for (const auto& button : look["buttons"]) {
    const std::string path = button["path"].get<std::string>();
    if (path.find("/" + top + "/") != std::string::npos)
      scores[path.substr(path.rfind('/') + 1)] = monkey::WayOutScore(path, top, "");
  }
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_GT(scores["GiveUp"], 0) << "no button of the lost chase leads back";
  EXPECT_GT(scores["GiveUp"], scores["ReTry"]);
  ASSERT_TRUE(Ok(driver->Tap("Pop_Educate_Fail/Frame/GiveUp")));
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
}

}  // namespace
