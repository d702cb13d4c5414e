/*
 * Pins down how EventCentre delivers events: which listeners a broadcast reaches, what changes
 * made during it do, and how an exception travels. The listeners append to one shared log, and
 * each test compares that log with the exact order expected, clearing it between broadcasts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/EventCentre.h"

using namespace chalk;

namespace {
// Global because the listeners are plain functions and have nowhere else to write.
std::vector<std::string> g_calls;
void First() { g_calls.push_back("first"); }
void Second() { g_calls.push_back("second"); }
void Typed(OnAppPauseArgs& args) { g_calls.push_back(args.isPause ? "paused" : "resumed"); }
void Failing() { throw std::runtime_error("listener failed"); }
// Takes another listener off in the middle of a broadcast. On later broadcasts Second is already
// gone and the removal does nothing.
void RemovesSecond() {
  g_calls.push_back("remover");
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs, CallBack<>(&Second));
}
}  // namespace

TEST(EventCentre, DuplicatesRunTwiceAndTypesNeverMix) {
  EventCentre::AddListener(GameEventType::OnAppPause, CallBack<>(&First));
  EventCentre::AddListener(GameEventType::OnAppPause, CallBack<>(&First));
  EventCentre::AddListener<OnAppPauseArgs>(GameEventType::OnAppPause, CallBack<OnAppPauseArgs>(&Typed));
  // The event has listeners with and without arguments, and the form of the broadcast decides
  // which of them run.
  EventCentre::Broadcast(GameEventType::OnAppPause, OnAppPauseArgs(true));
  EXPECT_EQ(g_calls, std::vector<std::string>{"paused"});
  g_calls.clear();
  EventCentre::Broadcast(GameEventType::OnAppPause);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "first"}));
  g_calls.clear();
  // One removal takes off one of the two equal entries, so First still runs once.
  EventCentre::RemoveListener(GameEventType::OnAppPause, CallBack<>(&First));
  EventCentre::Broadcast(GameEventType::OnAppPause);
  EXPECT_EQ(g_calls, std::vector<std::string>{"first"});
  // Nobody listens, nothing was added: both do nothing.
  EventCentre::Broadcast(GameEventType::GuideStart);
  EventCentre::RemoveListener(GameEventType::GuideStart, CallBack<>(&Second));
}

TEST(EventCentre, ChangesDuringABroadcastCountFromTheNextOne) {
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(&RemovesSecond));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(&Second));
  // Kept in a variable so that the same callback can be handed to RemoveListener later.
  auto adder = CallBack<>::Lambda([] {
    g_calls.push_back("adder");
    EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(&First));
  });
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, adder);
  EventCentre::Broadcast(GameEventType::PerSecond_NoArgs);
  // Second runs although it was removed before its turn, and First does not although it was added:
  // the broadcast works through the listeners it began with.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"remover", "second", "adder"}));
  g_calls.clear();
  EventCentre::RemoveListener(GameEventType::PerSecond_NoArgs, adder);
  EventCentre::Broadcast(GameEventType::PerSecond_NoArgs);
  // Now both changes show. The adder was taken off beforehand, so it does not add First a second
  // time.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"remover", "first"}));
}

TEST(EventCentre, AFailingListenerStopsItsBroadcastOnly) {
  EventCentre::AddListener(GameEventType::PerFrame_NoArgs, CallBack<>(&First));
  EventCentre::AddListener(GameEventType::PerFrame_NoArgs, CallBack<>(&Failing));
  EventCentre::AddListener(GameEventType::PerFrame_NoArgs, CallBack<>(&Second));
  // The exception passes through Broadcast to the caller, and Second, which comes after the
  // failing listener, is not reached.
  EXPECT_THROW(EventCentre::Broadcast(GameEventType::PerFrame_NoArgs), std::runtime_error);
  EXPECT_EQ(g_calls, std::vector<std::string>{"first"});
  g_calls.clear();
  EXPECT_THROW(EventCentre::Broadcast(GameEventType::PerFrame_NoArgs), std::runtime_error);
  // The listener list survived the exception: the same order runs again and stops at the same
  // place.
  EXPECT_EQ(g_calls, std::vector<std::string>{"first"});
  EventCentre::RemoveListener(GameEventType::PerFrame_NoArgs, CallBack<>(&Failing));
  g_calls.clear();
  EventCentre::Broadcast(GameEventType::PerFrame_NoArgs);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second"}));
}

TEST(EventCentre, EveryMemberHasItsName) {
  // Numbers start at 0, so 96 members put the last one, GuideStart, at 95. A member inserted or
  // removed before it shifts these values and fails here.
  EXPECT_EQ(EnumCount<GameEventType>(), 96);
  EXPECT_EQ(EnumName(GameEventType::GuideStart), "GuideStart");
  EXPECT_EQ(static_cast<int>(GameEventType::GuideStart), 95);
  EXPECT_EQ(static_cast<int>(GameEventType::LoadError), 72);
  // The constructor takes the level before the gain, so 3 reads back as 4.
  EXPECT_EQ(OnTeacherLevelUpArgs(3, "1001").CurLevel(), 4);
}
