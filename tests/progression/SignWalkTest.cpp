// The weekly sign-in by taps, in three time zones: the first sign-in pays day 1, the day turns at local
// midnight while the game runs, and a restart on the next local day offers day 2 while one on the same day
// offers nothing.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/events/EventCentre.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "progression/mission/DailyMissionCtrl.h"
#include "progression/sign/Pop_Sign.h"
#include "progression/sign/SignCtrl.h"
#include "school/characters/CharacterCtrl.h"
#include "support/LogGuard.h"
#include "support/ProgressionFixture.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/text/EmojiMessage.h"

namespace chalk::test {
namespace {

const Zone kZones[] = {
    {"CST-8", "UtcPlus8", 8 * 3600}, {"EST5", "UtcMinus5", -5 * 3600}, {"IST-5:30", "UtcPlus530", 19800}};

class SignWalk : public ZonedGame {
 protected:
  double LocalHour() const override { return 23.5; }  // half an hour before local midnight
};

TEST_P(SignWalk, SignsOnceALocalDayAcrossMidnightAndRestarts) {
  ToMap();
  ASSERT_TRUE(Ok(driver->Until("Pop_Sign", 5)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  auto& sign = SignCtrl::Instance();
  EXPECT_TRUE(sign.CanSign());
  const int hearts = Hearts();
  ASSERT_TRUE(Ok(driver->Tap("Pop_Sign/Frame/Styles/Buttons/Sign")));
  ASSERT_TRUE(Ok(driver->Wait(1.6)));
  EXPECT_FALSE(driver->IsOpen("Pop_Sign"));
  EXPECT_EQ(Hearts(), hearts + 10);  // day 1 pays its first-time reward
  EXPECT_EQ(sign.GetTotalSign(), 1);
  EXPECT_FALSE(sign.CanSign());

  // Today's missions were drawn at the start; they are drawn again once the local day turns, not before.
  auto& missions = DailyMissionCtrl::Instance();
  ASSERT_TRUE(missions._MissionIsInited);
  const int32_t drawn = missions._DailyMissionState().LastTimeStampRecorded;
  ASSERT_TRUE(Ok(driver->Away(static_cast<double>(ToLocalMidnight() - 20))));
  ASSERT_TRUE(Ok(driver->Wait(10)));
  EXPECT_FALSE(sign.CanSign());
  EXPECT_EQ(missions._DailyMissionState().LastTimeStampRecorded, drawn);
  ASSERT_TRUE(Ok(driver->Wait(15)));
  EXPECT_TRUE(sign.CanSign());
  EXPECT_GT(missions._DailyMissionState().LastTimeStampRecorded, drawn);
  EXPECT_EQ(missions._ExcutingDailyMissions().front()->GetMissionConfigID(), 1001);
  const int64_t newDay = TimeHelp::NowTimeStampTicks();
  driver.reset();

  // A restart on that new day offers day 2; the tap signs it.
  const std::string signIn =
      "until Window_Start 10\nwait 3\ntap Window_Start/Range\nuntil Window_ChooseLevel 10\nwait "
      "1\nuntil "
      "Pop_Sign 3\nwait 0.6\ntap Pop_Sign/Frame/Styles/Buttons/Sign\nwait 2\ndoc SignDataRecord\n";
  std::string out = Playtest(newDay + 3600, signIn);
  EXPECT_EQ(out.find("Pop_Sign did not open"), std::string::npos) << out;
  EXPECT_NE(out.find("\"_SignData\":[{\"_SignTimeStampSecond\""), std::string::npos) << out;
  EXPECT_NE(out.find("},{\"_SignTimeStampSecond\""), std::string::npos) << "two sign-ins: " << out;

  // Later that same day nothing is offered.
  out = Playtest(newDay + 5 * 3600, signIn);
  EXPECT_NE(out.find("Pop_Sign did not open"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Zones, SignWalk, ::testing::ValuesIn(kZones),
                         [](const ::testing::TestParamInfo<Zone>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace chalk::test

namespace chalk::test {
namespace {

class SignRules : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
    FinishGuides();
    ASSERT_TRUE(Ok(driver->Wait(0.5)));
  }
  SignDataRecord& Record() { return *SignCtrl::Instance().signRecord(); }
  // n sign-ins on the n days before today.
  void SignedBefore(int n) {
    Record()._SignData.clear();
    for (int i = n; i > 0; --i) Record()._SignData.push_back({TimeHelp::NowTimeStampTicks() - i * 86400});
  }
};

TEST_F(SignRules, TheCalendarAdvancesBySignInsAndPaysFirstTimeRewardsOnce) {
  auto& sign = SignCtrl::Instance();
  EXPECT_EQ(Record().GetLastSignStampDay(), -1);
  EXPECT_TRUE(sign.CanSign());
  // Three days missed after two sign-ins: the next is the third cell, with its character.
  Record()._SignData = {{TimeHelp::NowTimeStampTicks() - 6 * 86400},
                        {TimeHelp::NowTimeStampTicks() - 5 * 86400}};
  EXPECT_EQ(sign.GetCurSignWeek(), 2);
  const int keys = PlayerDataCtrl::Instance().GetKeyCount();
  sign.GetSignBonus(true, 3);  // the ad doubles the first-time reward too
  EXPECT_EQ(PlayerDataCtrl::Instance().GetKeyCount(), keys + 6);
  EXPECT_TRUE(sign.HasGetFirstWeekBonus(3));
  EXPECT_FALSE(sign.HasFirstWeekBonus(3));
  sign.GetSignBonus(false, 3);
  EXPECT_EQ(PlayerDataCtrl::Instance().GetKeyCount(), keys + 7);
  // After seven sign-ins the calendar starts again.
  SignedBefore(7);
  EXPECT_EQ(sign.GetCurSignWeek(), 0);
  EXPECT_TRUE(sign.TrySign());
  EXPECT_FALSE(sign.TrySign());
  EXPECT_EQ(sign.GetCurSignWeek(), 1);
  // The device clock went back a day: the last sign-in counts as today.
  Record()._SignData.back()._SignTimeStampSecond = TimeHelp::NowTimeStampTicks() + 86400;
  ExpectLog("签到日期异常");
  EXPECT_FALSE(sign.TrySign());
  EXPECT_FALSE(sign.CanSign());
  EXPECT_EQ(Record()._SignData.back().Days(), TimeHelp::GetStampDay());
  EXPECT_EQ(Record().GetCotinuesDay(true), 8);
}

TEST_F(SignRules, ASecondPressSignsAndReportsNothing) {
  ASSERT_TRUE(Ok(driver->Wait(2.5)));
  ASSERT_TRUE(Ok(driver->Tap("Window_Start/Range")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Sign", 10)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  int reports = 0;
  auto onSign = CallBack<OnSignSucArgs>::Lambda([&reports](OnSignSucArgs&) { ++reports; });
  EventCentre::AddListener<OnSignSucArgs>(GameEventType::OnSignSuc, onSign);
  auto* pop = PopWindowManager::Instance().GetWindow<Pop_Sign>(PopWindowName::Pop_Sign);
  ASSERT_TRUE(pop);
  const int stars = LocalDataCtrl::Instance()._PlayerData->starPoint;
  SignedBefore(1);  // today is the second cell: 5 stars
  pop->Refresh();
  ASSERT_TRUE(Ok(driver->Tap("Pop_Sign/Frame/Styles/Buttons/Sign")));
  pop->NormalSign();
  EventCentre::RemoveListener<OnSignSucArgs>(GameEventType::OnSignSuc, onSign);
  EXPECT_EQ(reports, 1);
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  EXPECT_EQ(LocalDataCtrl::Instance()._PlayerData->starPoint, stars + 5);
  EXPECT_FALSE(driver->IsOpen("Pop_Sign"));
  EXPECT_EQ(SignCtrl::Instance().GetTotalSign(), 2);
  // Opened again the same day, it shows the signed note in place of the buttons.
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Sign, {});
  ASSERT_TRUE(Ok(driver->Until("Pop_Sign", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_TRUE(driver->FindNode("Pop_Sign/Frame/Styles/Signed/Text"));
  EXPECT_FALSE(driver->FindNode("Pop_Sign/Frame/Styles/Buttons/Sign"));
}

// A cell shows what it pays next: day 1 shows its first-time +10, and once that is paid the cell's reward
// reads the +5 of later rounds. The signed stamp covers the reward, so a signed day never seems to have
// shrunk.
TEST_F(SignRules, TheSignedStampCoversTheRewardItNoLongerPays) {
  ASSERT_TRUE(Ok(driver->Wait(2.5)));
  ASSERT_TRUE(Ok(driver->Tap("Window_Start/Range")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Sign", 10)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  auto* pop = PopWindowManager::Instance().GetWindow<Pop_Sign>(PopWindowName::Pop_Sign);
  ASSERT_TRUE(pop);
  Node* cell = driver->FindNode("Pop_Sign/Frame/Cells/D1");
  ASSERT_TRUE(cell);
  SignRect* rect = cell->GetComponent<SignRect>();
  ASSERT_TRUE(rect && rect->ContentNormal.Get() && rect->HasGot.Get());
  Text* bonus = rect->ContentNormal.Get()->_BonusValue.Get();
  ASSERT_TRUE(bonus);
  auto shown = [&] { return bonus->GetNode()->GetComponent<EmojiMessage>()->text; };
  EXPECT_EQ(shown(), "[HeartPoint] +10");
  EXPECT_FALSE(rect->HasGot.Get()->ActiveInHierarchy());

  SignedBefore(1);
  Record().GetFirstWeekAward(1);
  pop->Refresh();
  EXPECT_EQ(shown(), "[HeartPoint] +5");  // what day 1 pays in later rounds
  Node* stamp = rect->HasGot.Get();
  ASSERT_TRUE(stamp->ActiveInHierarchy());
  const auto covered = bonus->GetNode()->WorldCorners(), cover = stamp->WorldCorners();
  for (const glm::vec2& corner : covered) {
    EXPECT_GE(corner.x, cover[0].x - 1e-3f);
    EXPECT_LE(corner.x, cover[2].x + 1e-3f);
    EXPECT_GE(corner.y, cover[0].y - 1e-3f);
    EXPECT_LE(corner.y, cover[2].y + 1e-3f);
  }
  Image* face = stamp->GetComponent<Image>();
  ASSERT_TRUE(face);
  EXPECT_FLOAT_EQ(face->color.a, 1.0f);  // opaque: the reward underneath does not show through
  // The stamp is drawn over the reward: it comes after the content among the cell's children.
  EXPECT_GT(stamp->SiblingIndex(), rect->_DiffStyle.Get()->GetNode()->SiblingIndex());
}

TEST_F(SignRules, TheThirdCellShowsItsLockedCharacterAndUnlocksIt) {
  ASSERT_TRUE(Ok(driver->Wait(2.5)));
  ASSERT_TRUE(Ok(driver->Tap("Window_Start/Range")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Sign", 10)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  SignedBefore(2);
  auto* pop = PopWindowManager::Instance().GetWindow<Pop_Sign>(PopWindowName::Pop_Sign);
  pop->Refresh();
  Node* cell = driver->FindNode("Pop_Sign/Frame/Cells/D3");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->GetComponent<SignRect>()->ShownCharacterID, "1008");
  Shot("sign");
  ASSERT_TRUE(Ok(driver->Tap("Pop_Sign/Frame/Cells/D3")));
  EXPECT_TRUE(driver->FindNode("Pop_Sign/Frame/Card"));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  Shot("sign_card");
  ASSERT_TRUE(Ok(driver->Tap("Pop_Sign/Frame/Card/Panel/Close")));
  EXPECT_FALSE(driver->FindNode("Pop_Sign/Frame/Card"));
  ASSERT_TRUE(Ok(driver->Tap("Pop_Sign/Frame/Styles/Buttons/Double")));
  ASSERT_TRUE(Ok(driver->Wait(4)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_TRUE(CharacterCtrl::_PlayerCharacterData().GetCharacter("1008").IsUnlock);
  EXPECT_EQ(SignCtrl::Instance().GetTotalSign(), 3);
  // Already unlocked: the cell shows its reward and no card.
  pop->Refresh();
  EXPECT_TRUE(cell->GetComponent<SignRect>()->ShownCharacterID.empty());
}

}  // namespace
}  // namespace chalk::test
