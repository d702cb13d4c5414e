// Daily missions, achievements, red dots and notifications from the classroom, by taps: a reached mission
// lights the badges, its claim offers the double pop-up and pays once; achievements complete and pay; the day
// change clears stale notices for good; notifications wait while the game is away and are cancelled on its
// return.
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/events/EventCentre.h"
#include "core/saves/LocalDataManager.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/VirtualList.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "progression/achieve/AchieveCtrl.h"
#include "progression/mission/DailyMissionCtrl.h"
#include "progression/mission/Pop_Mission.h"
#include "progression/notification/LocalNotification.h"
#include "progression/notification/LocalNotificationCtrl.h"
#include "progression/redpoint/RedPointManager.h"
#include "progression/sign/SignCtrl.h"
#include "school/ClassroomFixture.h"
#include "school/common/School.h"
#include "school/year/SchoolYear.h"
#include "support/ProgressionFixture.h"

namespace chalk::test {
namespace {

class ProgressionWalk : public ClassroomTest {
 public:
  ProgressionWalk() { greetings_ = true; }

 protected:
  void TapNode(Node* node) {
    ASSERT_TRUE(node);
    glm::vec2 at = Canvas::Current()->WorldToWindow(node->WorldPosition());
    ASSERT_TRUE(Ok(driver->TapAt(at.x, at.y)));
  }
  Node* Row(const std::string& list, int index) {
    Node* node = driver->FindNode(list);
    auto* virtualList = node ? node->GetComponent<VirtualList>() : nullptr;
    return virtualList ? virtualList->RowFor(index) : nullptr;
  }
  bool BadgeOn(const std::string& path) {
    Node* node = driver->FindNode(path);
    return node && node->ActiveInHierarchy();
  }
  int Hearts() { return PlayerDataCtrl::Instance().HeartPoint(); }
  int Stars() { return Player().starPoint; }
  RedPointDataArgs* Notice(RedPointType type, const std::string& id) {
    return RedPointManager::_RedPointData()->Find(RedPointDataCheck(type, id));
  }
  // Today's missions, fixed for the test.
  void SetToday(std::vector<std::string> ids) {
    auto& missions = DailyMissionCtrl::Instance();
    missions._DailyMissionState()._TodayMissionsID = std::move(ids);
    missions.GenNowMissionsByID();
  }
  void OpenSidePanel(const std::string& button) {
    ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/SideMenu/Tab")));
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
    ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/SideMenu/Panel/" + button)));
    ASSERT_TRUE(Ok(driver->Until("Pop_Mission", 3)));
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
  }
  // Closes the pop-ups the classroom raised by itself on entering.
  void DismissEntryPops(const std::string& until = "") {
    for (int i = 0; i < 20; ++i) {
      if (!until.empty() && driver->IsOpen(until)) return;
      for (const char* pop : {"Pop_OffLineBonus/Frame/Close", "Pop_LocalNotification/Frame/Close",
                              "Pop_GetStudent/Frame/Close", "Pop_StudentRetrieve/Frame/Close"}) {
        if (!until.empty() && std::string(pop).rfind(until, 0) == 0) continue;
        if (driver->FindNode(pop)) {
          driver->Wait(0.6);
          driver->Tap(pop);
          driver->Wait(0.6);
        }
      }
      driver->Wait(0.3);
    }
  }
};

TEST_F(ProgressionWalk, AMissionLightsItsBadgesAndPaysOnceWhenClaimed) {
  EnterClassroom();
  DismissEntryPops();
  auto& missions = DailyMissionCtrl::Instance();
  ASSERT_TRUE(missions._MissionIsInited);
  // A new player's draw: 1001 first, and only kinds that can be played.
  const auto& drawn = missions._ExcutingDailyMissions();
  ASSERT_GE(drawn.size(), 6u);
  EXPECT_EQ(drawn.front()->GetMissionConfigID(), 1001);
  for (auto* mission : drawn) EXPECT_TRUE(mission->IsConditionToActive()) << mission->GetMissionConfigID();

  SetToday({"1001", "1011", "1004", "1014"});
  EXPECT_FALSE(BadgeOn("Window_HangUp/SideMenu/Tab/Badge/Dot"));
  EventCentre::Broadcast(GameEventType::OnGetAnswerBonus_NoArgs);
  ASSERT_TRUE(Notice(RedPointType::MissionComplete, "1004"));
  EXPECT_FALSE(Notice(RedPointType::MissionComplete, "1004")->_HasCheck);
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  EXPECT_TRUE(BadgeOn("Window_HangUp/SideMenu/Tab/Badge/Dot"));

  OpenSidePanel("Mission");
  Shot("missions");
  EXPECT_TRUE(BadgeOn("Pop_Mission/Frame/Tabs/Mission/Dot/Badge"));
  // The reached mission comes first, then those under way; 1001 has its own row.
  auto* first = Row("Pop_Mission/Frame/MissionPage/List", 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetComponent<MissionRectRender>()->_CurRenderInfo->GetMissionConfigID(), 1004);
  EXPECT_TRUE(first->Find("Claim/Dot")->ActiveSelf());
  EXPECT_EQ(driver->FindNode("Pop_Mission/Frame/MissionPage/All")
                ->GetComponent<MissionRectRender>()
                ->_CurRenderInfo,
            missions.GetMissionInfo(1001));

  // An unfinished one only says so.
  auto* unfinished = Row("Pop_Mission/Frame/MissionPage/List", 1);
  const int hearts = Hearts(), stars = Stars();
  TapNode(unfinished->Find("Claim"));
  EXPECT_EQ(Hearts(), hearts);

  // The claim offers the double; taking it plain pays once and brings the missions back.
  TapNode(first->Find("Claim"));
  ASSERT_TRUE(Ok(driver->Until("Pop_MissionBonusDouble", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Shot("mission_double");
  EXPECT_FALSE(driver->IsOpen("Pop_Mission"));
  EXPECT_TRUE(Notice(RedPointType::MissionComplete, "1004")->_HasCheck);
  ASSERT_TRUE(Ok(driver->Tap("Pop_MissionBonusDouble/Frame/Single")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Mission", 3)));
  // The row's own reward, once.
  int rowHearts = -1, rowStars = -1;
  for (const DailyMissionConfig& row : missions._DailyMissionConfigs()->dailyMissionConfigs)
    if (row.ID == "1004") rowHearts = row.BonusHP_Int(), rowStars = row.BonusStar_Int();
  EXPECT_EQ(Hearts(), hearts + rowHearts);
  EXPECT_EQ(Stars(), stars + rowStars);
  EXPECT_TRUE(missions.GetMissionInfo(1004)->_MissionProgress().IsComplete);
  EXPECT_EQ(missions.GetMissionInfo(1001)->_MissionProgress().CurrentCount, 1);
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_FALSE(BadgeOn("Pop_Mission/Frame/Tabs/Mission/Dot/Badge"));
  // A second claim pays nothing.
  missions.GetMissionInfo(1004)->SetComplete();
  EXPECT_EQ(Hearts(), hearts + rowHearts);

  // The day event of the game core comes at its own stamp: on the same local day nothing is redrawn, so no
  // progress is lost and nothing can be claimed twice.
  EventCentre::Broadcast(GameEventType::OnPassDayInGame_NoArgs);
  EXPECT_TRUE(missions.GetMissionInfo(1004)->_MissionProgress().IsComplete);
  EXPECT_TRUE(missions.IsTodayMission(missions.GetMissionInfo(1004)));

  // A kind subscribed earlier but not among today's missions counts unseen and raises no notice.
  SetToday({"1001", "1011"});
  for (int i = 0; i < 3; ++i) EventCentre::Broadcast(GameEventType::MonthTestDone_NoArgs);
  EXPECT_GE(missions.GetMissionInfo(1014)->_MissionProgress().CurrentCount, 1);
  EXPECT_FALSE(Notice(RedPointType::MissionComplete, "1014"));

  // An unseen notice of today is cleared for good at the next local day, on disk too.
  EventCentre::Broadcast(GameEventType::OnGetOffLineBonus, OnGetOffLineBonusArgs{});
  ASSERT_TRUE(Notice(RedPointType::MissionComplete, "1011"));
  ASSERT_FALSE(Notice(RedPointType::MissionComplete, "1011")->_HasCheck);
  ASSERT_TRUE(Ok(driver->Tap("Pop_Mission/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_TRUE(BadgeOn("Window_HangUp/SideMenu/Tab/Badge/Dot"));
  ASSERT_TRUE(Ok(driver->Away(86400)));
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_TRUE(Notice(RedPointType::MissionComplete, "1011")->_HasCheck);
  EXPECT_FALSE(BadgeOn("Window_HangUp/SideMenu/Tab/Badge/Dot"));
  std::unique_ptr<RedPointData> stored;
  LocalDataManager::Load<RedPointData>(
      [&stored](std::unique_ptr<RedPointData> read) { stored = std::move(read); });
  ASSERT_TRUE(stored);
  RedPointDataArgs* kept = stored->Find(RedPointDataCheck(RedPointType::MissionComplete, "1011"));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->_HasCheck);
  EXPECT_EQ(missions.GetMissionInfo(1011)->_MissionProgress().CurrentCount, 0);
}

TEST_F(ProgressionWalk, AchievementsCompleteFromTheirEventsAndPayFromTheirRows) {
  EnterClassroom();
  DismissEntryPops();
  auto& achieves = AchieveCtrl::Instance();
  ASSERT_GE(achieves._Achieves().size(), 24u);
  BaseAchieve* three = achieves.Find("1001");  // three students: the class has more, but no new one yet
  ASSERT_TRUE(three);
  EXPECT_FALSE(three->_AchieveData().HasDone);
  EXPECT_EQ(three->_AchieveData().CurrentProgress, "0");
  Player().studentTotal.push_back({0, 2});
  EventCentre::Broadcast(GameEventType::OnGetStudent_NoArgs);
  EXPECT_TRUE(three->_AchieveData().HasDone);
  EXPECT_EQ(three->_AchieveData().CurrentProgress, "3");
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  EXPECT_TRUE(BadgeOn("Window_HangUp/SideMenu/Tab/Badge/Dot"));

  // The final exam: 35 in the top band complete every band achievement, but not the whole class one.
  ScoreCreator exam;
  exam.simulate._scoreDistribute = {0, 0, 0, 0, 0, 0, 1, 35};
  EventCentre::Broadcast(GameEventType::PopFinalTestComplete, PopFinalTestCompleteArgs(&exam));
  for (int id = 1009; id <= 1016; ++id)
    EXPECT_TRUE(achieves.Find(std::to_string(id))->_AchieveData().HasDone) << id;
  EXPECT_FALSE(achieves.Find("1017")->_AchieveData().HasDone);
  exam.simulate._scoreDistribute = {0, 0, 0, 0, 0, 0, 0, 36};
  EventCentre::Broadcast(GameEventType::PopFinalTestComplete, PopFinalTestCompleteArgs(&exam));
  EXPECT_TRUE(achieves.Find("1017")->_AchieveData().HasDone);

  OpenSidePanel("Achieve");
  Shot("achievements");
  EXPECT_TRUE(driver->IsOpen("Pop_Mission"));
  EXPECT_TRUE(driver->FindNode("Pop_Mission/Frame/AchievePage"));
  Node* row = Row("Pop_Mission/Frame/AchievePage/List", 0);
  ASSERT_TRUE(row);
  auto* rect = row->GetComponent<AchieveRect>();
  EXPECT_EQ(rect->_CurAchieve, three);
  const int hearts = Hearts(), stars = Stars();
  const int rowHearts = std::stoi(three->_AchieveConfig()->BonusHP);
  const int rowStars = std::stoi(three->_AchieveConfig()->BonusStar);
  TapNode(row->Find("Claim"));
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  EXPECT_EQ(Hearts(), hearts + rowHearts);
  EXPECT_EQ(Stars(), stars + rowStars);
  EXPECT_TRUE(three->_AchieveData().HasGetBonus);
  // Claimed: no second payout.
  three->GetAchieveBonus();
  EXPECT_EQ(Hearts(), hearts + rowHearts);
  EXPECT_EQ(AchieveCtrl::GetBonusEmojiString(*three->_AchieveConfig()),
            "[HeartPoint]" + std::to_string(rowHearts) + "  [StarPoint]" + std::to_string(rowStars) + "  ");
}

TEST_F(ProgressionWalk, NotificationsAreAllowedOnceAndWaitOnlyWhileTheGameIsAway) {
  EnterClassroom();
  // The request opens by itself once, notifications starting off.
  auto& notifications = LocalNotificationCtrl::Instance();
  EXPECT_FALSE(notifications.IsOpen());
  DismissEntryPops("Pop_LocalNotification");
  ASSERT_TRUE(Ok(driver->Until("Pop_LocalNotification", 10)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  const int hearts = Hearts();
  Shot("notification_request");
  ASSERT_TRUE(Ok(driver->Tap("Pop_LocalNotification/Frame/Open")));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  Shot("notification_settings");
  ASSERT_TRUE(driver->FindNode("StandIn_NotificationSettings"));
  EXPECT_TRUE(LocalNotification::PendingNotifications().empty());  // paused, but not allowed: nothing sent
  ASSERT_TRUE(Ok(driver->Tap("StandIn_NotificationSettings/Board/Allow")));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_NotificationSettings/Board/Back")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  EXPECT_TRUE(notifications.IsOpen());
  EXPECT_TRUE(notifications.GetBonusFlag());
  EXPECT_EQ(Hearts(), hearts + 3);
  EXPECT_FALSE(driver->IsOpen("Pop_LocalNotification"));

  // Away at 20:00 with two sign-ins: the third day's reminder for 18:00 tomorrow and the away ones at noon.
  Scene* scene = Scene::Current();
  ASSERT_TRUE(scene);
  ASSERT_TRUE(Ok(driver->Away(static_cast<double>(ToLocalMidnight() - 4 * 3600))));
  auto* record = SignCtrl::Instance().signRecord();
  record->_SignData = {{TimeHelp::NowTimeStampTicks() - 2 * 86400}, {TimeHelp::NowTimeStampTicks() - 86400}};
  scene->Pause(true);
  auto pending = LocalNotification::PendingNotifications();
  auto find = [&pending](int id) -> const PendingNotification* {
    for (const auto& each : pending)
      if (each.id == id) return &each;
    return nullptr;
  };
  ASSERT_TRUE(find(3)) << LocalNotificationCtrl::DescribePendingNotifications();
  EXPECT_EQ(find(3)->delaySeconds, 22 * 3600);
  EXPECT_FALSE(find(4));
  ASSERT_TRUE(find(5));
  EXPECT_EQ(find(5)->delaySeconds, 16 * 3600);
  ASSERT_TRUE(find(6));
  EXPECT_EQ(find(6)->delaySeconds, 16 * 3600 + 2 * 86400);
  EXPECT_EQ(find(8)->delaySeconds, 16 * 3600 + 86400);
  EXPECT_NE(LocalNotificationCtrl::DescribePendingNotifications().find(school::Lang("Notification.301")),
            std::string::npos);
  // Pausing again sends each kind again under its id: replaced, never doubled.
  scene->Pause(true);
  auto again = LocalNotification::PendingNotifications();
  EXPECT_GE(again.size(), pending.size());
  EXPECT_LE(again.size(), 10u);
  for (size_t i = 1; i < again.size(); ++i) EXPECT_LT(again[i - 1].id, again[i].id);
  // Taps reach the game root's listener one a frame, the last tap first.
  std::vector<int> tapped;
  auto onTap = CallBack<OnClickNotificationArgs>::Lambda(
      [&tapped](OnClickNotificationArgs& args) { tapped.push_back(args.NotificationID); });
  EventCentre::AddListener<OnClickNotificationArgs>(GameEventType::OnClickNotification, onTap);
  LocalNotification::NotificationClick(5);
  LocalNotification::NotificationClick(6);
  scene->Pause(false);
  ASSERT_TRUE(Ok(driver->Wait(0.1)));
  EventCentre::RemoveListener<OnClickNotificationArgs>(GameEventType::OnClickNotification, onTap);
  EXPECT_EQ(tapped, (std::vector<int>{6, 5}));
  EXPECT_TRUE(LocalNotification::PendingNotifications().empty());

  // No reminder of a bonus day on the day itself.
  int delay = 0;
  EXPECT_FALSE(NotificationTool::GetSignDelay(2, delay));
  EXPECT_TRUE(NotificationTool::GetSignDelay(3, delay));
}

}  // namespace
}  // namespace chalk::test
