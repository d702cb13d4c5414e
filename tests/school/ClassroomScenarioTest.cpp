// The classroom played through the whole game by taps and swipes.
#include <cstdlib>

#include "school/ClassroomFixture.h"

using namespace chalk;
using chalk::test::ClassroomTest;
using chalk::test::Shape;
using chalk::test::ShapeName;

TEST_F(ClassroomTest, OpensWithTheClassSeatedAndShots) {
  EnterClassroom(30);
  EXPECT_TRUE(driver->IsOpen("GameView_HangUp"));
  if (std::getenv("CHALK_SHOTS")) {
    ASSERT_TRUE(Ok(driver->Wait(20)));
    Shot("classroom");
  }
}

// Pictures of the classroom at the phone shapes, in both languages, when CHALK_SHOTS names a folder.
class ClassroomShots : public ClassroomTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {}
};

TEST_P(ClassroomShots, Look) {
  if (!std::getenv("CHALK_SHOTS")) GTEST_SKIP() << "no CHALK_SHOTS folder";
  auto [w, h, language] = GetParam();
  language_ = language;
  width_ = w;
  height_ = h;
  ASSERT_NO_FATAL_FAILURE(StartGame());
  // A full class, with the committee on patrol along the floor.
  EnterClassroom(36, "100000", [this] { Player().ClassCommitteePatrolTimeRemain = 600; });
  ASSERT_TRUE(Ok(driver->Wait(8)));
  Shot("classroom_" + std::to_string(w) + "x" + std::to_string(h) + "_" + language);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClassroomShots,
                         ::testing::Values(std::make_tuple(1136, 640, "zh"), std::make_tuple(1280, 800, "en"),
                                           std::make_tuple(1560, 720, "zh"), std::make_tuple(1136, 640, "en"),
                                           std::make_tuple(1280, 800, "zh"),
                                           std::make_tuple(1560, 720, "en")),
                         ShapeName);
