// The gift box routine, the progress displays and the rolling number, the settings pop-up's hidden way
// into the log viewer with its level filter, and the music held during a rewarded video.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "engine/audio/Audio.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/TempDir.h"
#include "platform/desktop/DesktopPlatform.h"
#include "support/LogGuard.h"
#include "ui/UiFixture.h"
#include "ui/hud/DataPannel.h"
#include "ui/logs/LogViewer.h"
#include "ui/progress/ProgressBars.h"
#include "ui/sound/SoundManager.h"
#include "ui/start/StartScreens.h"
#include "ui/text/EmojiMessage.h"
#include "ui/widgets/UIButton.h"

using namespace chalk;

namespace {

// The constructor's parameters hide the members of the same name: each is moved into its member,
// and the empty body never reads the emptied parameter. Play takes pointers to these, so the tests
// keep them as locals that outlive the box's run.
struct Award : IAwardConfig {
  Award(std::string type, std::string value) : type(std::move(type)), value(std::move(value)) {}
  std::string GetAwardType() const override { return type; }
  std::string GetAwardValue() const override { return value; }
  std::string type, value;
};

// The UI on a desktop platform of its own (preferences and the save folder).
class PopScreens : public test::Ui {
 protected:
  // The platform goes in before the base set-up, so the UI starts with its preferences and save
  // folder already in this test's own directory. A failed install returns here and the base set-up
  // is skipped.
  void SetUp() override {
    platform::Options options;
    options.dataDir = folder / "data";
    ASSERT_EQ(platform::InstallDesktopPlatform(options), std::nullopt);
    test::Ui::SetUp();
  }
  void TearDown() override { platform::Platform::Shutdown(); }
  // The box as its template lays it out: the ad offer with its button, a close button, the tap range and
  // three award slots.
  UIGiftBox* GiftBox() {
    Node* node = Node::Create("GiftBox", canvas.Root());
    // Built inactive, so that finding the node active after Play proves that Play showed it.
    node->SetActive(false);
    Node* ads = Node::Create("Ads", node);
    auto button = [](const char* name, Node* parent) {
      return Node::Create(name, parent)->AddComponent<UIButton>();
    };
    UIButton* reward = button("Reward", ads);
    UIButton* close = button("Close", node);
    UIButton* range = button("Box", node);
    auto* box = node->AddComponent<UIGiftBox>();
    box->_AdsButtons = ads;
    box->_Reward = reward;
    box->_Close = close;
    box->_ClickRange = range;
    Node* awards = Node::Create("Awards", node);
    // Three slots are one more than the most awards a test here plays, which leaves a slot to be
    // hidden.
    for (int i = 0; i < 3; ++i) {
      auto* slot = Node::Create("A" + std::to_string(i), awards)->AddComponent<AwardItem>();
      slot->_Icon = Node::Create("Icon", slot->GetNode())->AddComponent<Icon>();
      slot->_Value = Node::Create("Value", slot->GetNode())->AddComponent<Text>();
      box->_Awards.push_back(slot);
    }
    return box;
  }
  chalk::testing::TempDir folder;
};

}  // namespace

TEST_F(PopScreens, GiftBoxWaitsForTheTapOpensThenOffersTheAd) {
  UIGiftBox* box = GiftBox();
  ASSERT_TRUE(box);
  ASSERT_EQ(box->_Awards.size(), 3u);
  std::vector<bool> results;
  box->onComplete = [&](bool earned) { results.push_back(earned); };
  // An award's type may be an icon's name or a number in text, so one of each is played. The value
  // appears in the slot behind " x".
  Award student("Student", "5"), key("10", "2");
  box->Play({&student, &key});
  EXPECT_TRUE(box->GetNode()->ActiveSelf());
  EXPECT_TRUE(box->_Awards[0]->GetNode()->ActiveSelf());
  EXPECT_TRUE(box->_Awards[1]->GetNode()->ActiveSelf());
  EXPECT_FALSE(box->_Awards[2]->GetNode()->ActiveSelf()) << "a slot without a config is hidden";
  EXPECT_EQ(box->_Awards[0]->_Value->text, " x5");
  EXPECT_EQ(box->_Awards[1]->_Value->text, " x2") << "a number names an icon too";

  // Two seconds' worth of frames at 60 a second: the first stage has no time limit and ends by the
  // tap.
  Frames(120);
  EXPECT_EQ(box->Stage(), 1) << "nothing happens before the tap";
  EXPECT_FALSE(box->_AdsButtons->ActiveSelf());
  box->_ClickRange->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(box->Stage(), 2);
  // With the 2 frames above this makes 232 of the 240 that 4 s take, so the offer is still hidden.
  // The 12 that follow reach 244, just past the end.
  Frames(60 * 4 - 10);
  EXPECT_FALSE(box->_AdsButtons->ActiveSelf()) << "the opening takes 4 s";
  Frames(12);
  EXPECT_TRUE(box->_AdsButtons->ActiveSelf());
  Frames(60);
  EXPECT_TRUE(results.empty()) << "the box waits for the watched ad";
  // No ad plays here, so the flag is set by hand. The box looks at it in its frame update, hence
  // the single frame before the checks.
  box->_RewardFlag = true;  // what the rewarded ad's callback sets
  Frames(1);
  EXPECT_FALSE(box->GetNode()->ActiveSelf());
  // Comparing the whole list also proves that the callback ran exactly once.
  EXPECT_EQ(results, std::vector<bool>{true});

  // Played again and closed at once: no reward, and the old run does not come back.
  box->Play({&student});
  // Play has to clear the flag left by the first run, or the new run would count as rewarded from
  // the start.
  EXPECT_FALSE(box->_RewardFlag);
  EXPECT_FALSE(box->_Awards[1]->GetNode()->ActiveSelf());
  box->_Close->onClick.Invoke();
  // No frame runs between the click and this check: closing reports false within the click itself.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_FALSE(box->GetNode()->ActiveSelf());
}

TEST_F(PopScreens, AnAwardOfNoIconLogsAndKeepsTheSlot) {
  // The warning has to be announced, or the log check at the end of the test would fail on it.
  test::ExpectLog("Parse config fail Nothing 3");
  UIGiftBox* box = GiftBox();
  ASSERT_TRUE(box);
  Award good("Key", "1"), bad("Nothing", "3");
  box->Play({&good});
  // The slot is filled with a good award first, so the text shows whether the bad one wrote
  // anything: " x3" would mean that it did.
  box->_Awards[0]->SetData(bad);
  EXPECT_EQ(box->_Awards[0]->_Value->text, " x1");
}

TEST(ProgressBars, PlainBarClampsAndTimerBarRunsScaled) {
  Scene scene;
  Node* node = Node::Create("Bar");
  auto* bar = node->AddComponent<UIProgressBar>();
  bar->_Text = Node::Create("Text", node)->AddComponent<Text>();
  bar->_FillImage = Node::Create("Fill", node)->AddComponent<Image>();
  // Both the text and the fill are held within the range: 12.7 of 10 shows as 10/10 with a fill of
  // 1, and -3 as 0/10 with a fill of 0.
  bar->SetProgress(12.7f, 10);
  EXPECT_EQ(bar->_Text->text, "10/10");
  EXPECT_FLOAT_EQ(bar->_FillImage->fillAmount, 1);
  bar->SetProgress(-3, 10);
  EXPECT_EQ(bar->_Text->text, "0/10");
  EXPECT_FLOAT_EQ(bar->_FillImage->fillAmount, 0);

  auto* timer = Node::Create("Timer")->AddComponent<ProgressBarAccel>();
  timer->_CDText = Node::Create("Text", timer->GetNode())->AddComponent<Text>();
  int completed = 0;
  timer->_OnComplete = [&] { ++completed; };
  // A bar from 0 to 60 run in 30 s of real time gives a scale of 60 / 30 = 2, so each Step(1)
  // moves it by 2.
  timer->ProgressStart(0, 60, 30);
  EXPECT_FLOAT_EQ(timer->_TimeScale, 2);
  for (int i = 0; i < 20; ++i) timer->Step(1);
  EXPECT_EQ(timer->_CDText->text, "00:40");
  EXPECT_NEAR(timer->GetPercent(), 40.f / 60, 1e-4);
  // 20 steps brought the bar to 40 and these 9 bring it to 58, still short of 60. The next step
  // reaches the end and completes it.
  for (int i = 0; i < 9; ++i) timer->Step(1);
  EXPECT_EQ(completed, 0);
  timer->Step(1);
  EXPECT_EQ(completed, 1) << "60 s of bar in 30 s of real time";
  EXPECT_FALSE(timer->_IsStart);
  // A step after the end must change nothing, because the bar is no longer started.
  timer->Step(1);
  EXPECT_EQ(completed, 1);
}

TEST(ProgressBars, SyncedBarCompletesOnceAndSmoothBarCompletesAtZero) {
  Scene scene;
  auto* bar = Node::Create("Better")->AddComponent<ProgressBarBetter>();
  // The callbacks below capture these locals by reference, so setting done later is seen at the
  // next Sync.
  float current = 2;
  bool done = false;
  int completions = 0;
  bar->InitCompleteHandle([&] { return done; }, [&] { ++completions; });
  bar->InitGetter([&] { return current; }, [] { return 10.f; });
  EXPECT_EQ(bar->_State, ProgressBarState::Working);
  scene.Frame();
  // The getter still returns 2, so anything above it was added by the bar's own frame update.
  EXPECT_GT(bar->_BarTimer, 2) << "the bar grows between synchronisations";
  done = true;
  bar->Sync();
  // The condition still holds at the second Sync, which must not call the completion callback
  // again.
  bar->Sync();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(bar->_State, ProgressBarState::Complete);

  auto* smooth = Node::Create("Smooth")->AddComponent<ProgressBarSmooth>();
  smooth->_BarFill = Node::Create("Fill", smooth->GetNode())->AddComponent<Image>();
  // Starts empty, so that the full bar expected after Play cannot be left over from before.
  smooth->_BarFill->fillAmount = 0;
  int noFill = 0;
  smooth->_BarNoFillSetter = [&] { ++noFill; };
  // With the current value at 0 of 30 the bar finishes inside Play: no frame runs before the fill
  // and the callback count are checked.
  smooth->Play([] { return 0; }, [] { return 30; });
  EXPECT_FLOAT_EQ(smooth->_BarFill->fillAmount, 1);
  EXPECT_EQ(noFill, 1);
}

TEST(RollingNumber, CountsToTheTargetAndStartsFromZeroOnText) {
  Scene scene;
  Text* text = Node::Create("Number")->AddComponent<Text>();
  // The starting text is not a number, so the roll has to fall back to 0 instead of failing to
  // parse it.
  text->SetText("many");
  UIEffectsUtility::ScrollNumber(text, text->text, "120");
  scene.Frame();
  int seen = std::stoi(text->text);
  EXPECT_GE(seen, 0);
  EXPECT_LT(seen, 10) << "a text that is no number counts from 0";
  // 31 frames in all, with the roll still strictly between its ends. The 40 further ones make 71,
  // by when the text must be exactly the target.
  for (int i = 0; i < 30; ++i) scene.Frame();
  seen = std::stoi(text->text);
  EXPECT_GT(seen, 0);
  EXPECT_LT(seen, 120);
  for (int i = 0; i < 40; ++i) scene.Frame();
  EXPECT_EQ(text->text, "120");
}

TEST_F(PopScreens, TenSoundTapsThenRateOpensTheLogViewerElevenDoNot) {
  LogRing::Install();
  LogViewer* viewer = LogViewer::Find();
  ASSERT_TRUE(viewer);
  auto& pops = PopWindowManager::Instance();
  // Eleven goes first because it must leave the viewer hidden. Ten opens it, and it stays open for
  // the filter checks after the loop.
  for (int taps : {11, 10}) {
    auto* setting = pops.OpenWindow<Pop_Setting>(PopWindowName::Pop_Setting);
    ASSERT_TRUE(setting);
    Frames(30);
    ASSERT_TRUE(setting->IsOpen);
    for (int i = 0; i < taps; ++i) setting->BtnToggleAudio->onClick.Invoke();
    setting->BtnRateUs->onClick.Invoke();
    Frames(60);
    // The count must be exactly ten when the rate button is pressed; reaching ten on the way to
    // eleven is not enough.
    EXPECT_EQ(viewer->IsShown(), taps == 10) << taps << " taps";
    EXPECT_FALSE(setting->IsOpen);
    auto* rate = pops.GetWindow(PopWindowName::Pop_RateUs);
    ASSERT_TRUE(rate && rate->IsOpen) << "the rating pop-up is queued either way";
    // Closed before the next round, so that finding it open there proves it was opened anew.
    rate->CloseImmediate();
    Frames(1);
  }

  // The log check collects from warning level up, so these two lines are announced while the info
  // line needs no announcement.
  test::ExpectLog("a warning for the viewer");
  test::ExpectLog("an error for the viewer");
  spdlog::info("a line for the viewer");
  spdlog::warn("a warning for the viewer");
  spdlog::error("an error for the viewer");
  // Read afresh on each call, since every filter button changes the text.
  auto shown = [&] { return viewer->_Lines->text; };
  viewer->_Warning->onClick.Invoke();
  EXPECT_NE(shown().find("[W] a warning for the viewer"), std::string::npos);
  EXPECT_EQ(shown().find("a line for the viewer"), std::string::npos);
  // A filter shows its own level alone, not that level and above: errors are absent under the
  // warning filter.
  EXPECT_EQ(shown().find("[E]"), std::string::npos);
  viewer->_Error->onClick.Invoke();
  EXPECT_NE(shown().find("[E] an error for the viewer"), std::string::npos);
  EXPECT_EQ(shown().find("[W]"), std::string::npos);
  viewer->_Info->onClick.Invoke();
  EXPECT_NE(shown().find("[I] a line for the viewer"), std::string::npos);
  EXPECT_EQ(shown().find("for the viewer\n[W]"), std::string::npos);
  viewer->_All->onClick.Invoke();
  // The lines must follow each other directly and in the order they were logged.
  EXPECT_NE(shown().find("a line for the viewer\n[W] a warning for the viewer\n[E] an error"),
            std::string::npos);
  viewer->_Close->onClick.Invoke();
  EXPECT_FALSE(viewer->IsShown());
}

TEST_F(PopScreens, OpeningTheSettingsResetsTheTapCount) {
  auto& pops = PopWindowManager::Instance();
  auto* setting = pops.OpenWindow<Pop_Setting>(PopWindowName::Pop_Setting);
  ASSERT_TRUE(setting);
  Frames(30);
  // Six taps stay below ten, but if the count survived closing, four more after reopening would
  // make up the ten that open the log viewer.
  for (int i = 0; i < 6; ++i) setting->BtnToggleAudio->onClick.Invoke();
  EXPECT_EQ(setting->_ClickTimes, 6);
  setting->CloseImmediate();
  Frames(1);
  pops.OpenWindow(PopWindowName::Pop_Setting);
  Frames(30);
  // Read through the pointer from the first opening, so the test relies on the pop-up being kept
  // when closed and used again.
  EXPECT_EQ(setting->_ClickTimes, 0);
}

// A rewarded video pauses the music; only a paid or closed video brings it back, not a missing one.
TEST_F(PopScreens, ARewardedVideoPausesTheMusicUntilItIsPaidOrClosed) {
  SoundManager& sound = SoundManager::Instance();
  sound.Init();
  sound.PlayBGM(SoundName::bgm_start);
  Audio& audio = Audio::Instance();
  ASSERT_TRUE(sound.CurrentMusic());
  // The music has to be playing and not paused at the start, or the first step would prove
  // nothing.
  ASSERT_FALSE(audio.IsMusicPaused());
  PlayRewardArgs ad("GA.1001.EventValue.1004");
  struct Step {
    GameEventType event;
    bool withArgs, paused;
  };
  // The steps share one music state, so their order matters. The missing video comes while the
  // music is paused and must leave it so; the second start pauses it again, so that the closing
  // event has something to resume.
  for (auto [event, withArgs, paused] :
       {Step{GameEventType::StartPlayReward, true, true}, Step{GameEventType::RewardNotFill, true, true},
        Step{GameEventType::PlayRewardSuc, true, false}, Step{GameEventType::StartPlayReward, true, true},
        Step{GameEventType::RewardClosed_Noargs, false, false}}) {
    // Names the event in a failure message, as all steps share one check.
    SCOPED_TRACE(EnumName(event));
    if (withArgs)
      EventCentre::Broadcast(event, ad);
    else
      EventCentre::Broadcast(event);
    EXPECT_EQ(audio.IsMusicPaused(), paused);
  }
}
