/*
 * Checks local-time arithmetic, timed recovery, text conversion and language lookup, then two
 * groups of node helpers. SetClock replaces the platform's clock and time zone, so the time tests
 * run at a chosen second. PassTimeUtility works through the IPassTime interface, which Counter
 * implements with plain fields. The language tests share the LanguageManager singleton, where a
 * language chosen by one test stays set, so they choose one or call Init before they look up
 * texts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/events/GameEventArgs.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/PlayState.h"
#include "core/time/TimeHelp.h"
#include "core/utils/Countdown.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/TimeZone.h"
#include "sdk/clock/ServerTime.h"
#include "support/FixedZone.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {
using test::FixedZone;

// The SDK clock at `now` (its base plus the real seconds since start) in a zone of `offset` seconds.
platform::ManualClock* SetClock(int64_t now, int32_t offset) {
  auto clock = std::make_unique<platform::ManualClock>(static_cast<double>(now));
  // Taken before the move, because Platform owns the clock afterwards. The pointer is good until
  // another clock replaces this one.
  platform::ManualClock* raw = clock.get();
  platform::Platform::Set(std::move(clock));
  platform::Platform::Set(std::make_unique<FixedZone>(offset));
  GetServerTime::NTPServerTime = now;
  return raw;
}

// granted starts at zero and counts what OnGetBonus hands out, so a test can tell the recovered
// amount from the value the counter began with.
struct Counter : IPassTime {
  int32_t stamp = 0;
  int cur = 0, max = 5, cycle = 600, granted = 0;
  int32_t RecoverTimestamp() const override { return stamp; }
  void SetRecoverTimestamp(int32_t s) override { stamp = s; }
  int CurrentValue() const override { return cur; }
  int MaxValue() const override { return max; }
  int RecoverCycle() const override { return cycle; }
  // The amount is added without a check against max, so PassTimeUtility has to cut it to the room
  // left before it calls this.
  void OnGetBonus(int appendValue) override {
    cur += appendValue;
    granted += appendValue;
  }
  void UpdateInfo() override {}
};

constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC
}  // namespace

TEST(TimeHelp, DayNumbersFollowTheLocalCalendar) {
  SetClock(kNow, 8 * 3600);
  // kNow is 08:00 in this zone. Taking off 8 hours gives local midnight, and 86399 seconds later
  // comes the last second of the day.
  int64_t lastSecond = kNow - 8 * 3600 + 86400 - 1;  // 23:59:59 local on 2026-01-01
  EXPECT_EQ(TimeHelp::GetStampDay(lastSecond + 1) - TimeHelp::GetStampDay(lastSecond), 1);
  DateTime local = TimeHelp::GetDateTimeFrom1970Ticks_Local(kNow);
  EXPECT_EQ(local.hour, 8);
  EXPECT_EQ(local.day, 1);
  // The local fields are counted as if they were UTC, so the stamp lies 8 hours ahead of kNow:
  // 1767225600 + 28800 = 1767254400. It must not be mixed with the true UTC second that
  // NowTimeStampTicks returns.
  EXPECT_EQ(TimeHelp::GetTimeStamp(local, 10), "1767254400");
  EXPECT_EQ(TimeHelp::NowTimeStampTicks(), kNow);
}

// The quiz's daily counts reset at the device's own midnight, also where the zone is not whole hours ahead
// (the SDK's stored offset then holds 5 h for 5 h 30).
TEST(TimeHelp, TheQuizCountsResetAtLocalMidnightInHalfHourZones) {
  const int32_t zone = 5 * 3600 + 1800;
  GetServerTime::UTC_Offset = 5 * 3600;
  const int64_t midnight = kNow + 86400 - zone;  // 2026-01-02 00:00 local
  struct Case {
    int64_t last, now;
    bool reset;
  };
  // A day counted with the stored 5 hours would turn at 00:30 local time. It would miss the reset
  // from 23:50 to 00:10 in the first case and from 23:55 to 00:05 in the last, and would reset
  // wrongly between 00:05 and 23:55 of one day in the second.
  for (const Case c :
       {Case{midnight - 600, midnight + 600, true}, Case{midnight + 300, midnight + 86100, false},
        Case{midnight + 86100, midnight + 86700, true}}) {
    SetClock(c.now, zone);
    AnswerGameState state;
    state.LastPlayTimeStamp = static_cast<int32_t>(c.last);
    state.TodayPlayTimes = 3;
    state.TodayBonusLimitTimes = 2;
    state.CheckPlayTimes();
    EXPECT_EQ(state.TodayPlayTimes, c.reset ? 0 : 3) << c.last << " " << c.now;
    EXPECT_EQ(state.TodayBonusLimitTimes, c.reset ? 0 : 2) << c.last << " " << c.now;
  }
  // The offset is static, so it is put back for the tests that follow.
  GetServerTime::UTC_Offset = 0;
}

TEST(TimeHelp, CountersRecoverWholeCyclesUpToTheirCap) {
  SetClock(kNow, 0);
  Counter counter;
  counter.cur = 2;
  // 1300 seconds hold two whole cycles of 600. The stamp moves on by 1200 and not to the present,
  // so the other 100 seconds still count and 500 remain until the next point.
  counter.stamp = static_cast<int32_t>(kNow - 1300);
  int remain = 0, total = 0;
  EXPECT_TRUE(PassTimeUtility::UpdateInfo(counter, remain, total));
  EXPECT_EQ(counter.granted, 2);
  EXPECT_EQ(counter.stamp, kNow - 100);
  EXPECT_EQ(remain, 500);
  Counter capped;
  // With 4 of 5 there is room for one point, yet the stamp still moves past both elapsed cycles.
  capped.cur = 4;
  capped.stamp = static_cast<int32_t>(kNow - 1300);
  EXPECT_TRUE(PassTimeUtility::UpdateInfo(capped));
  EXPECT_EQ(capped.granted, 1);
  EXPECT_EQ(capped.stamp, kNow - 100);
  Counter future;
  // A stamp ahead of the clock grants nothing and is pulled back to the present; otherwise
  // recovery would stall until the clock caught up.
  future.stamp = static_cast<int32_t>(kNow + 500);
  EXPECT_FALSE(PassTimeUtility::UpdateInfo(future));
  EXPECT_EQ(future.stamp, kNow);
  EXPECT_EQ(PassTimeUtility::SecondRecoverText(65), "01:05后+1");
  EXPECT_EQ(PassTimeUtility::SecondRecoverText(0), "");
}

TEST(Texts, NumbersDurationsAndFormats) {
  EXPECT_EQ(NodeExtensions::ToInt("7", -1), 7);
  // A fraction is cut off, not rounded. The fallback is returned for a second point, an empty
  // text, a leading point, or a number above the int limit of 2147483647.
  EXPECT_EQ(NodeExtensions::ToInt("7.9", -1), 7);
  EXPECT_EQ(NodeExtensions::ToInt("1.2.3", -1), -1);
  EXPECT_EQ(NodeExtensions::ToInt("", -1), -1);
  EXPECT_EQ(NodeExtensions::ToInt(".5", -1), -1);
  EXPECT_EQ(NodeExtensions::ToInt("3000000000", -1), -1);
  EXPECT_EQ(NodeExtensions::ToFloat("1,234.5", 0), 1234.5f);
  // The two largest units are shown: 1 day, 1 hour, 1 minute and 1 second loses its last two
  // parts. A zero second unit is still written, as 3600 shows.
  EXPECT_EQ(ExtendMethod::Second2String_Ch2(86400 + 3600 + 61), "1天1时");
  EXPECT_EQ(ExtendMethod::Second2String_Ch2(3600), "1时0分");
  EXPECT_EQ(ExtendMethod::Second2String_Ch2(59), "59秒");
  EXPECT_EQ(ExtendMethod::Second2String_Ch2(0), "0秒");
  EXPECT_EQ(ExtendMethod::ToMinSecond(59), "00:59");
  // Minutes are not carried into hours: 3725 = 62 * 60 + 5.
  EXPECT_EQ(ExtendMethod::ToMinSecond(3725), "62:05");
  EXPECT_EQ(NodeExtensions::_ToStringN0(-1234567), "-1,234,567");
  EXPECT_EQ(NodeExtensions::GetLastSuffix("a/b/c", "/"), "c");
  // A text that ends in the separator and one that lacks it both give an empty suffix, so the
  // result does not tell them apart.
  EXPECT_EQ(NodeExtensions::GetLastSuffix("a/b/", "/"), "");
  EXPECT_EQ(NodeExtensions::GetLastSuffix("abc", "/"), "");
  // With true, the last chunk is filled to full size with empty optionals: five values in pairs
  // end with 5 and an empty slot. With false it holds just the 5.
  auto chunks = ExtendMethod::_CastSplit(std::vector<int>{1, 2, 3, 4, 5}, 2, true);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[2].size(), 2u);
  EXPECT_FALSE(chunks[2][1].has_value());
  EXPECT_EQ(ExtendMethod::_CastSplit(std::vector<int>{1, 2, 3, 4, 5}, 2, false)[2].size(), 1u);
  // Placeholders may come in any order, and doubled braces stand for literal ones.
  EXPECT_EQ(FormatWith("{1}-{0}{{x}}", "a", "b"), "b-a{x}");
}

TEST(Texts, RectanglesOverlapOnlyWhenTheyShareArea) {
  Scene scene;
  Node* a = Node::Create("A");
  Node* b = Node::Create("B");
  a->SetSizeDelta({100, 100});
  b->SetSizeDelta({100, 100});
  // Both are 100 wide, so at a distance of 100 they share an edge but no area; 99.9 leaves a
  // sliver in common.
  b->SetAnchoredPosition({100, 0});
  EXPECT_FALSE(ExtendMethod::Overlaps(a, b));
  b->SetAnchoredPosition({99.9f, 0});
  EXPECT_TRUE(ExtendMethod::Overlaps(a, b));
  // A negative scale turns the rectangle's width negative. The plain test then finds no overlap,
  // and the third argument allows for such inverted rectangles.
  b->SetLocalScale({-1, 1});
  EXPECT_FALSE(ExtendMethod::Overlaps(a, b));
  EXPECT_TRUE(ExtendMethod::Overlaps(a, b, true));
}

TEST(Texts, LanguageLookupsFallBackToChinese) {
  Multi_Language_Text row;
  row.ID = "1001";
  row.Chinese = "第一</n>行";
  LanguageData append;
  append.languageText.push_back(row);
  Multi_Language_Text blank;
  blank.ID = "blank";
  blank.English = "only English";
  append.languageText.push_back(blank);
  auto& language = LanguageManager::Instance();
  language.AppendLanguageInfo(append);
  language.Language = MultiLanguageType::English;
  // The row has no English text, so the Chinese one is used, with its </n> mark turned into a line
  // break.
  EXPECT_EQ(language.GetText(1001), "第一\n行");
  // The fallback runs one way: a missing Chinese text stays empty although the row has an English
  // one.
  EXPECT_EQ(language.GetText("blank", MultiLanguageType::Chinese), "");
  // An unknown id comes back unchanged, so a format string can go through the same lookup. The
  // reward below relies on this for its format and for the argument "x".
  EXPECT_EQ(language.GetText("{0}{1}"), "{0}{1}");
  PlayRewardArgs reward("{0}+{1}", {"1001", "x"});
  EXPECT_EQ(reward.GetValueFormatLanguage(MultiLanguageType::English), "第一\n行+x");
}

TEST(Texts, ShippedLanguageTablesLoadTheirRows) {
  // The bundle has to be mounted before Init, which reads the language tables from it.
  ASSERT_NE(Assets::Instance().Mount(std::string(CHALK_BUNDLE_DIR) + "/gamedatas.zip", "gamedatas"), nullptr);
  auto& language = LanguageManager::Instance();
  language.Init();
  EXPECT_EQ(language.Language, MultiLanguageType::Chinese);
  EXPECT_EQ(language.GetText("粉笔时光", MultiLanguageType::English), "Chalk Days");
  EXPECT_TRUE(test::LoggedProblems().empty());
}

// One countdown for every label: minutes and seconds under an hour, hours and minutes from it on.
TEST(Texts, CountdownsReadHoursAndMinutesFromAnHour) {
  ASSERT_NE(Assets::Instance().Mount(std::string(CHALK_BUNDLE_DIR) + "/gamedatas.zip", "gamedatas"), nullptr);
  auto& language = LanguageManager::Instance();
  language.Init();
  struct Case {
    int64_t seconds;
    const char *zh, *en, *zhRefill, *enRefill;
  };
  // 3599 and 3600 stand on either side of the change of format. From an hour on the seconds are
  // dropped, and hours are not carried into days: 90061 is 25 hours, 1 minute and 1 second. At
  // zero the refill text is empty, since nothing is being waited for.
  for (const Case& c : std::initializer_list<Case>{
           {0, "00:00", "00:00", "", ""},
           {59, "00:59", "00:59", "00:59后+1", "+1 in 00:59"},
           {3599, "59:59", "59:59", "59:59后+1", "+1 in 59:59"},
           {3600, "1时0分", "1h 0m", "1时0分后+1", "+1 in 1h 0m"},
           {18000 - 1, "4时59分", "4h 59m", "4时59分后+1", "+1 in 4h 59m"},
           {90061, "25时1分", "25h 1m", "25时1分后+1", "+1 in 25h 1m"},
       }) {
    language.Language = MultiLanguageType::Chinese;
    EXPECT_EQ(CountdownText(c.seconds), c.zh);
    EXPECT_EQ(RecoverCountdownText(c.seconds), c.zhRefill);
    language.Language = MultiLanguageType::English;
    EXPECT_EQ(CountdownText(c.seconds), c.en);
    EXPECT_EQ(RecoverCountdownText(c.seconds), c.enRefill);
  }
  EXPECT_TRUE(test::LoggedProblems().empty());
}

TEST(Texts, ALanguageComponentWithoutAnIdWarns) {
  Scene scene;
  test::ExpectLog("丢失多语言ID Label");
  Node::Create("Label")->AddComponent<LanguageTextComponent>();
}

TEST(NodeSetters, DepthAndLastFrame) {
  Scene scene;
  Node* parent = Node::Create("Parent");
  Node* child = Node::Create("Child", parent);
  NodeExtensions::SetLocalPositionZ(parent, 2);
  // The world depth of 5 is reached through the parent's 2, which leaves 3 as the child's local
  // depth.
  NodeExtensions::SetPositionZ(child, 5);
  EXPECT_EQ(child->LocalZ(), 3);
  EXPECT_EQ(child->WorldZ(), 5);
  EXPECT_EQ(NodeExtensions::GetPositionZ_Zero(child).z, 0);
  auto* animator = child->AddComponent<Animator>();
  AnimationClip clip;
  clip.name = "wave";
  clip.length = 2;
  clip.floats.push_back({"", "x", false, {{0, 0}, {2, 40}}});
  animator->clips.push_back(clip);
  animator->states.push_back({"wave", "wave", false, 1});
  // A speed other than 1 shows that PlayLastFrame resets it. No scene frame runs before the
  // checks, so the call itself has to apply the end of the curve, x = 40 at 2 seconds.
  animator->speed = 0.5f;
  NodeExtensions::PlayLastFrame(animator);
  EXPECT_EQ(animator->speed, 1);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
  EXPECT_FLOAT_EQ(child->AnchoredPosition().x, 40) << "the last frame shows at once";
}
