// The full classroom's frame in draw calls: 36 students, every collector and the committee on patrol, as the
// off-screen driver builds it (its batches are the calls a window makes).
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/DrawList.h"
#include "school/ClassroomFixture.h"

using namespace chalk;
using chalk::test::ClassroomTest;

TEST_F(ClassroomTest, AFullClassroomDrawsInAtMostSixteenCalls) {
  EnterClassroom(36, "1000000",
                 [] { LocalDataCtrl::Instance()._PlayerData->ClassCommitteePatrolTimeRemain = 100000; });
  const DrawList& list = driver->GetEngine().GetCanvas().LastDrawList();
  // Long enough for pupils to doze and hurry, bubbles to chatter and gains to fly.
  size_t most = 0;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    ASSERT_TRUE(Ok(driver->Wait(1.0 / 60)));
    most = std::max(most, list.Batches().size());
  }
  EXPECT_LE(most, 16u);
}
