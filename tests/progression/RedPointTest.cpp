// Badges and their notices in the running game: a meet badge refreshes when it is shown and when its subject
// changes and counts its notice seen once hidden; a type badge stays on while any notice of its types waits.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "progression/redpoint/RedPointManager.h"
#include "progression/redpoint/RedPointReceivers.h"
#include "progression/sign/Pop_Sign.h"
#include "support/GameFixture.h"

namespace chalk::test {
namespace {

class Badges : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
  }
  // A hidden node with a badge child, under the canvas.
  Node* Probe(const char* name, Node*& dot) {
    Node* node = Node::Create(name, Canvas::Current()->Root());
    node->SetActive(false);
    dot = Node::Create("Dot", node);
    dot->SetActive(false);
    return node;
  }
  RedPointData& Data() { return *RedPointManager::_RedPointData(); }
};

TEST_F(Badges, AMeetBadgeRefreshesWhenShownAndWhenItsSubjectChanges) {
  auto& points = RedPointManager::Instance();
  points.AddUncheckedPoint(RedPointType::NewCharacter, "1003");
  Node* dot = nullptr;
  Node* view = Probe("CharacterRow", dot);
  auto* meet = view->AddComponent<RedPointReceiverMeet>();
  meet->_NoticeType = RedPointType::NewCharacter;
  meet->_Notice = dot;
  meet->_NeedMessage = "1003";
  view->SetActive(true);
  EXPECT_TRUE(dot->ActiveSelf());
  // Another subject with nothing new: the badge follows it at once.
  meet->SetMessage("1004");
  EXPECT_FALSE(dot->ActiveSelf());
  meet->SetMessage("1003");
  EXPECT_TRUE(dot->ActiveSelf());
  // Hidden after it was shown: seen, saved, and off when shown again.
  view->SetActive(false);
  EXPECT_TRUE(Data().Find(RedPointDataCheck(RedPointType::NewCharacter, "1003"))->_HasCheck);
  view->SetActive(true);
  EXPECT_FALSE(dot->ActiveSelf());
  // The same subject again re-arms the seen notice.
  points.AddUncheckedPoint(RedPointType::NewCharacter, "1003");
  EXPECT_TRUE(dot->ActiveSelf());
  view->SetActive(false);
}

TEST_F(Badges, ATypeBadgeStaysOnUntilTheLastNoticeIsSeen) {
  auto& points = RedPointManager::Instance();
  Node* dot = nullptr;
  Node* tab = Probe("Tab", dot);
  auto* pass = tab->AddComponent<RedPointReceiverPass>();
  pass->_RedPoint = dot;
  RedPointReceiverPassInfo achieves;
  achieves._NoticeType = RedPointType::AchieveBonus;
  pass->_NoticeConditions = {achieves};
  Node* rowDot = nullptr;
  Node* row = Probe("Row", rowDot);
  auto* simple = row->AddComponent<RedPointReceiverSimple>();
  simple->_NoticeType = RedPointType::AchieveBonus;
  simple->_Notice = rowDot;
  tab->SetActive(true);
  row->SetActive(true);
  EXPECT_FALSE(dot->ActiveSelf());
  points.AddUncheckedPoint(RedPointType::AchieveBonus, "1001");
  points.AddUncheckedPoint(RedPointType::AchieveBonus, "1002");
  EXPECT_TRUE(dot->ActiveSelf());
  // An empty message watches the whole type.
  EXPECT_TRUE(rowDot->ActiveSelf());
  simple->SetMessage("1001");
  simple->SetMakeSure();
  EXPECT_FALSE(rowDot->ActiveSelf());
  EXPECT_TRUE(dot->ActiveSelf());
  simple->SetMessage("1002");
  simple->SetMakeSure();
  EXPECT_FALSE(dot->ActiveSelf());
  // Marking a notice that does not exist changes nothing.
  simple->SetMessage("9999");
  simple->SetMakeSure();
  EXPECT_FALSE(Data().Find(RedPointDataCheck(RedPointType::AchieveBonus, "9999")));
  // Stored with the type as its number, in the order added; read back into the lookup.
  RedPointData copy = Data();
  copy.OnBeforeSerialize();
  ASSERT_EQ(copy._RedPointDatas.size(), 2u);
  EXPECT_EQ(copy._RedPointDatas[0]._Condition._Type, 2);
  EXPECT_EQ(copy._RedPointDatas[1]._Condition._Message, "1002");
  tab->SetActive(false);
  row->SetActive(false);
}

TEST_F(GameTest, TheMapOpensTheMissionsAndShowsTheirBadge) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
  FinishGuides();
  ASSERT_TRUE(Ok(driver->Wait(3)));
  ASSERT_TRUE(Ok(driver->Tap("Window_Start/Range")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Sign", 10)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Sign/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(driver->FindNode("Window_ChooseLevel/TopBar/Missions/Badge/Dot"));
  RedPointManager::Instance().AddUncheckedPoint(RedPointType::AchieveBonus, "1001");
  EXPECT_TRUE(driver->FindNode("Window_ChooseLevel/TopBar/Missions/Badge/Dot"));
  if (std::getenv("CHALK_SHOTS")) {
    ASSERT_TRUE(Ok(driver->Wait(0.1)));
    Shot("map_missions");
  }
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/TopBar/Missions")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Mission", 3)));
}

}  // namespace
}  // namespace chalk::test
