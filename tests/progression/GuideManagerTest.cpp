// The guide manager and its steps on a small scene of their own: the request queue, the group routine with
// its events and saved record, passing, minimum orders, the saved entries' meanings, highlights and talks.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/TempDir.h"
#include "platform/desktop/DesktopPlatform.h"
#include "progression/guide/BaseGuidePoint.h"
#include "progression/guide/GuideDialogue.h"
#include "progression/guide/GuideManager.h"
#include "support/LogGuard.h"
#include "ui/text/EmojiMessage.h"
#include "ui/widgets/UIButton.h"

namespace chalk {
namespace {

// Builds a scene with just a mask, a pass button and an empty screen node, on which each test
// places its own steps. The guide events are written to a text log, so a test can compare the
// whole order of starts, completions and exits with one string.
class Guide : public ::testing::Test {
 protected:
  // The manager and the saves are singletons that outlive a test, so each test gets new
  // GameSettings, with no group saved as done, and runs Init again.
  void SetUp() override {
    platform::Options options;
    options.dataDir = folder / "data";
    ASSERT_EQ(platform::InstallDesktopPlatform(options), std::nullopt);
    LocalDataCtrl::Instance()._GameSettings = std::make_unique<GameSettings>();
    Node* maskNode = Node::Create("GuideMask", canvas.Root());
    // Elements lifted by a step get orders from 510 upwards, which puts them above this 500.
    maskNode->AddComponent<DrawOrder>()->order = 500;
    maskImage = maskNode->AddComponent<Image>();
    mask = maskNode->AddComponent<GuideMask>();
    mask->mask = maskImage;
    // Short enough for the twelve frames of NextStep to outlast the fade.
    mask->fadeDuration = 0.1f;
    Node* pass = Node::Create("Pass", maskNode);
    pass->AddComponent<Image>();
    mask->passGuide = pass->AddComponent<UIButton>();
    screen = Node::Create("Screen", canvas.Root());
    GuideManager::Instance().Init();
    EventCentre::AddListener<GuideStartArgs>(GameEventType::GuideStart, onStart);
    EventCentre::AddListener<GuideCompleteStepArgs>(GameEventType::GuideCompleteStep, onStep);
    EventCentre::AddListener<GuideCompleteAllArgs>(GameEventType::GuideCompleteAll, onAll);
  }
  // The callbacks capture this fixture, so they have to leave the static event centre before the
  // fixture is destroyed.
  void TearDown() override {
    EventCentre::RemoveListener<GuideStartArgs>(GameEventType::GuideStart, onStart);
    EventCentre::RemoveListener<GuideCompleteStepArgs>(GameEventType::GuideCompleteStep, onStep);
    EventCentre::RemoveListener<GuideCompleteAllArgs>(GameEventType::GuideCompleteAll, onAll);
    platform::Platform::Shutdown();
  }
  // Entries read "start group:order" with the group as its enum number; "start 2:1" is the Riddle
  // group's step of order 1.
  CallBack<GuideStartArgs> onStart = CallBack<GuideStartArgs>::Lambda([this](GuideStartArgs& a) {
    log.push_back("start " + std::to_string(a.guideID) + ":" + std::to_string(a.order));
  });
  CallBack<GuideCompleteStepArgs> onStep =
      CallBack<GuideCompleteStepArgs>::Lambda([this](GuideCompleteStepArgs& a) {
        log.push_back("step " + std::to_string(a._GuideID) + ":" + std::to_string(a._GuideOrder));
      });
  CallBack<GuideCompleteAllArgs> onAll =
      CallBack<GuideCompleteAllArgs>::Lambda([this](GuideCompleteAllArgs& a) {
        // The suffix records whether the manager still reports a running guide at the moment the
        // end is announced.
        log.push_back("all " + std::to_string(a._GuideID) + (Guides().IsGuiding() ? " guiding" : ""));
      });

  static GuideManager& Guides() { return GuideManager::Instance(); }
  static GameSettings& Settings() { return *LocalDataCtrl::Instance()._GameSettings; }
  // Creates a step under the screen node. The node is active from the start, so the step can be
  // found at once, without waiting for a frame.
  GuidePoint* Point(GuideGroupID group, int order, const std::string& name = "") {
    Node* node = Node::Create(name.empty() ? "P" + std::to_string(order) : name, screen);
    auto* point = node->AddComponent<GuidePoint>();
    point->_guideGroupID = group;
    point->_order = order;
    return point;
  }
  // Requests are taken from the queue, and fades and waits advance, only while frames run, so
  // tests step them by hand.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
  // Ends the running step and lets the mask's fade finish.
  void NextStep() {
    Guides().Next();
    Frames(12);
  }
  std::string Log() const {
    std::string all;
    for (const std::string& line : log) all += (all.empty() ? "" : ", ") + line;
    return all;
  }

  testing::TempDir folder;
  // Members are destroyed in reverse order: the event system and the canvas, which are built on
  // the scene and the device, go before them, and the temporary folder goes last.
  Scene scene;
  NullRenderDevice device{{1136, 640}};
  Canvas canvas{scene, device};
  EventSystem events{scene, canvas};
  Image* maskImage = nullptr;
  GuideMask* mask = nullptr;
  Node* screen = nullptr;
  std::vector<std::string> log;
};

// The steps are created out of order, and two share order 1, so the expected list shows sorting by
// order rather than by creation. The HangUpGame step must not appear in it.
TEST_F(Guide, AGroupRunsItsStepsInOrderBehindTheMaskAndIsSavedOnce) {
  GuidePoint* late = Point(GuideGroupID::Riddle, 2);
  GuidePoint* early = Point(GuideGroupID::Riddle, 1);
  GuidePoint* same = Point(GuideGroupID::Riddle, 1, "Same");
  Point(GuideGroupID::HangUpGame, 0);
  std::vector<BaseGuidePoint*> group = BaseGuidePoint::FindGroup(GuideGroupID::Riddle);
  EXPECT_EQ(group, (std::vector<BaseGuidePoint*>{early, same, late}));  // equal orders keep enabling order

  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::Riddle));
  EXPECT_FALSE(Guides().IsGuiding());  // queued, not running
  Frames(1);
  ASSERT_TRUE(Guides().IsGuiding());
  EXPECT_EQ(Guides().CurrentGuide(), early);
  EXPECT_TRUE(maskImage->raycastTarget);
  EXPECT_EQ(early->GetNode()->Parent(), mask->GetNode());  // drawn above the mask
  EXPECT_EQ(Log(), "start 2:1");

  NextStep();
  EXPECT_FALSE(early->GetNode()->ActiveSelf());  // a step runs once while its screen lives
  EXPECT_EQ(Guides().CurrentGuide(), same);
  NextStep();
  NextStep();
  EXPECT_FALSE(Guides().IsGuiding());
  // Both steps of order 1 run and report separately, which is why the 2:1 pair appears twice; the
  // end of the group is announced once.
  EXPECT_EQ(Log(), "start 2:1, step 2:1, start 2:1, step 2:1, start 2:2, step 2:2, all 2 guiding");
  EXPECT_EQ(Settings().Get("Riddle"), R"({"GuideID":"Riddle","LastCompleteOrder":2})");
  EXPECT_TRUE(Guides().HasGuide(GuideGroupID::Riddle));
  Frames(12);
  EXPECT_FALSE(maskImage->raycastTarget);
  EXPECT_FLOAT_EQ(maskImage->GetColor().a, 0);

  // The same screen again (its steps enabled anew): done for good.
  for (GuidePoint* point : {early, same, late}) point->GetNode()->SetActive(true);
  // The saved order 2 covers all three steps, whose orders are 1, 1 and 2. A step of order 10,
  // added below, lies above it and makes the group runnable again.
  EXPECT_FALSE(Guides().CheckCanGuide(GuideGroupID::Riddle));
  EXPECT_FALSE(Guides().StartGuide(GuideGroupID::Riddle));
  // A later screen of the group, with higher orders, still runs.
  for (GuidePoint* point : {early, same, late}) point->GetNode()->SetActive(false);
  Point(GuideGroupID::Riddle, 10);
  EXPECT_TRUE(Guides().CheckCanGuide(GuideGroupID::Riddle));
}

TEST_F(Guide, RequestsQueueOneGroupAtATimeAndADroppedRequestStillRunsItsExitAction) {
  Point(GuideGroupID::HangUpGame, 10);
  Point(GuideGroupID::AnswerGame, 10);
  int exits = 0;
  // Builds a request whose exit action counts itself and writes to the same log as the events, so
  // its place among them can be checked.
  auto request = [&](GuideGroupID group) {
    GuideRequest r(group);
    r._OnExitGuide = [&exits, this, group] {
      ++exits;
      log.push_back("exit " + std::to_string(static_cast<int>(group)));
    };
    return r;
  };
  ASSERT_TRUE(Guides().StartGuide(request(GuideGroupID::HangUpGame)));
  // Accepted although the same group is already queued, because nothing is saved for it yet; the
  // check is made again when its turn comes.
  ASSERT_TRUE(Guides().StartGuide(request(GuideGroupID::HangUpGame)));
  ASSERT_TRUE(Guides().StartGuide(request(GuideGroupID::AnswerGame)));
  Frames(1);
  EXPECT_EQ(Guides().currentGuideID, GuideGroupID::HangUpGame);
  // Three requests were made and the first has been taken out to run, which leaves two.
  EXPECT_EQ(Guides().QueueLength(), 2u);
  NextStep();
  // The exit action runs before the end is announced, while the guide still counts as running. The second
  // request for the now saved group is dropped at its turn, one frame later; its exit action still runs, so a
  // caller that paused the classroom for it goes on. The third starts on the frame after.
  EXPECT_EQ(Log(), "start 4:10, step 4:10, exit 4, all 4 guiding, exit 4, start 5:10");
  // Both exits belong to HangUpGame requests, the one that ran and the one that was dropped;
  // AnswerGame is still on its step.
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(Guides().currentGuideID, GuideGroupID::AnswerGame);
  NextStep();
  EXPECT_EQ(exits, 3);
  EXPECT_FALSE(Guides().IsGuiding());
}

// No ExStudent step is created, yet the request is accepted, since the group has no saved entry.
// At its turn it ends within a single frame, runs its exit action and announces the end, with no
// start or step event.
TEST_F(Guide, AGroupWithoutStepsEndsAtOnceAndSavesNothing) {
  bool exited = false;
  GuideRequest request(GuideGroupID::ExStudent);
  request._OnExitGuide = [&exited] { exited = true; };
  ASSERT_TRUE(Guides().StartGuide(std::move(request)));
  Frames(1);
  EXPECT_TRUE(exited);
  EXPECT_FALSE(Guides().IsGuiding());
  EXPECT_EQ(Log(), "all 7 guiding");
  EXPECT_FALSE(Guides().HasGuide(GuideGroupID::ExStudent));
  // With nothing saved, the group can be asked for again, so steps that appear later still get
  // their chance.
  EXPECT_TRUE(Guides().StartGuide(GuideGroupID::ExStudent));
}

TEST_F(Guide, PassingEndsTheGroupAndSavesOnlyWhenAskedTo) {
  Point(GuideGroupID::TeacherOffice, 10);
  Point(GuideGroupID::TeacherOffice, 11);
  Point(GuideGroupID::TeacherOffice, 12);
  Guides().PassGuide(true);  // while idle: no effect
  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::TeacherOffice));
  Frames(1);
  // Passing without saving completes the running step and ends the group: order 10 is reported,
  // while 11 and 12 are never started.
  Guides().PassGuide(false);
  Frames(12);
  EXPECT_FALSE(Guides().IsGuiding());
  EXPECT_EQ(Log(), "start 9:10, step 9:10, all 9 guiding");
  EXPECT_FALSE(Guides().HasGuide(GuideGroupID::TeacherOffice));

  log.clear();
  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::TeacherOffice));
  Frames(1);
  EXPECT_EQ(Guides().CurrentGuide()->_order, 11);  // the passed step was hidden
  // The default argument saves. Step 11 is the one running, but the record holds 12, the last
  // order of the group, so the unseen step does not bring the guide back.
  Guides().PassGuide();
  Frames(12);
  EXPECT_EQ(Settings().Get("TeacherOffice"), R"({"GuideID":"TeacherOffice","LastCompleteOrder":12})");
}

TEST_F(Guide, ARequestFromAStepSkipsTheLowerOrdersYetTheWholeGroupCountsAsDone) {
  Point(GuideGroupID::ExStudentPop, 1);
  GuidePoint* from = Point(GuideGroupID::ExStudentPop, 2);
  Point(GuideGroupID::ExStudentPop, 3);
  // Passing a step instead of a group makes its order, here 2, the lowest one that runs.
  ASSERT_TRUE(Guides().StartGuide(from));
  Frames(1);
  EXPECT_EQ(Guides().CurrentGuide(), from);
  NextStep();
  NextStep();
  // The skipped step is still announced with "start 8:1", but it has no matching "step" entry,
  // because it was never shown or completed.
  EXPECT_EQ(Log(), "start 8:1, start 8:2, step 8:2, start 8:3, step 8:3, all 8 guiding");
  EXPECT_EQ(Settings().Get("ExStudentPop"), R"({"GuideID":"ExStudentPop","LastCompleteOrder":3})");
}

// The last order belongs to the group as it stood when it started. Only step 4 is shown here, yet
// 7 is saved; were 4 saved, a new step of order 7 would make the group run again.
TEST_F(Guide, AGroupWhoseLastStepWentBeforeItsTurnIsSavedWithThatStepsOrder) {
  Point(GuideGroupID::HangUpGame, 4);
  GuidePoint* last = Point(GuideGroupID::HangUpGame, 7);
  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::HangUpGame));
  Frames(1);
  last->GetNode()->Destroy();  // its screen goes while the first step shows
  // Gives the destroyed node time to go before the running step ends and the manager looks for the
  // next one.
  Frames(2);
  NextStep();
  Frames(12);
  EXPECT_FALSE(Guides().IsGuiding());
  EXPECT_EQ(Log(), "start 4:4, step 4:4, all 4 guiding");
  EXPECT_EQ(Settings().Get("HangUpGame"), R"({"GuideID":"HangUpGame","LastCompleteOrder":7})");
  Point(GuideGroupID::HangUpGame, 7);
  EXPECT_FALSE(Guides().CheckCanGuide(GuideGroupID::HangUpGame)) << "it does not run again";
}

// The one enabled step has order 5, so a saved order runs the group only if it is below 5: 4 does
// and 5 does not. An entry that is broken or lacks its order counts as finished, so damaged saves
// do not replay the guide.
TEST_F(Guide, SavedEntriesTable) {
  Point(GuideGroupID::AnswerGame, 5);
  struct Row {
    std::string entry;
    bool canGuide;
  } rows[] = {
      {"", true},
      {"Complete", false},
      {R"({"GuideID":"AnswerGame","LastCompleteOrder":4})", true},
      {R"({"GuideID":"AnswerGame","LastCompleteOrder":5})", false},
      {"{broken", false},  // an unreadable entry counts as finished
      {R"({"GuideID":"AnswerGame"})", false},
  };
  for (const Row& row : rows) {
    Settings().Set("AnswerGame", row.entry);
    EXPECT_EQ(Guides().CheckCanGuide(GuideGroupID::AnswerGame), row.canGuide) << row.entry;
    // HasGuide only says that some entry is saved. With order 4 it is true while CheckCanGuide is
    // true as well, so the two are not opposites.
    EXPECT_EQ(Guides().HasGuide(GuideGroupID::AnswerGame), !row.entry.empty()) << row.entry;
  }
  // A saved group with no step enabled now is refused.
  Settings().Set("ExStudent", R"({"GuideID":"ExStudent","LastCompleteOrder":0})");
  // A group with no saved entry would be accepted even without steps; here the saved order has to
  // be compared with an enabled step, and there is none.
  EXPECT_FALSE(Guides().StartGuide(GuideGroupID::ExStudent));
}

// Covers the kinds of element a step can lift: a visible one, a hidden one, one listed twice and
// one with a DrawOrder of its own. What the step changes on them has to be undone when it ends.
TEST_F(Guide, AStepLiftsItsElementsAndPutsThemBackAfterwards) {
  GuidePoint* point = Point(GuideGroupID::Riddle, 0);
  Node* shown = Node::Create("Shown", screen);
  Node* hidden = Node::Create("Hidden", screen);
  hidden->SetActive(false);
  Node* ownLayer = Node::Create("OwnLayer", screen);
  DrawOrder* own = ownLayer->AddComponent<DrawOrder>();
  own->order = 7;
  point->hightLightWhenGuide = {shown, hidden, shown, ownLayer};
  point->_hightLightInteractable = false;
  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::Riddle));
  Frames(1);
  EXPECT_EQ(point->HighlightCount(), 3u);  // the same element twice is lifted once
  // Lifted elements are numbered in list order from 510. The repeated entry uses up no number, so
  // OwnLayer gets 512 and not 513.
  EXPECT_EQ(shown->GetComponent<DrawOrder>()->order, 510);
  EXPECT_EQ(hidden->GetComponent<DrawOrder>()->order, 511);
  EXPECT_FALSE(hidden->GetComponent<DrawOrder>()->hitTest);
  EXPECT_TRUE(hidden->ActiveSelf());  // shown for the step
  EXPECT_EQ(own->order, 512);
  NextStep();
  EXPECT_FALSE(hidden->ActiveSelf());
  // The step added this component itself, so it removes it again. OwnLayer had one before, which
  // stays and gets back its order 7 and its hit testing.
  EXPECT_EQ(shown->GetComponent<DrawOrder>(), nullptr);
  EXPECT_EQ(own->order, 7);
  EXPECT_TRUE(own->hitTest);

  chalk::test::ExpectLog("发现引导高亮节点为空值");
  // A null element is logged and skipped, leaving nothing lifted.
  point->SetHighLightOn(nullptr);
  EXPECT_EQ(point->HighlightCount(), 0u);
}

TEST_F(Guide, TheClickRangeEndsTheStepEvenWithoutAPassButton) {
  Node* buttonNode = Node::Create("Button", screen);
  buttonNode->AddComponent<Image>();
  auto* button = buttonNode->AddComponent<UIButton>();
  GuidePoint* point = Point(GuideGroupID::EnterRiddle, 0);
  // Finds the enabled step by its group and order, then fills in its click range and adds the node
  // to its highlights, so a screen can wire up a step without holding a pointer to it.
  GuidePoint::SetGuide(GuideGroupID::EnterRiddle, 0, button, buttonNode);
  EXPECT_EQ(point->clickRange.Get(), button);
  EXPECT_EQ(point->hightLightWhenGuide.size(), 1u);
  int completes = 0;
  point->onComplete = [&completes] { ++completes; };
  // Without a pass button the manager logs the lack and carries on, which leaves the step's own
  // click range as the way to end it.
  mask->passGuide = nullptr;
  chalk::test::ExpectLog("Not find pass guide btn");
  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::EnterRiddle));
  Frames(1);
  // Invokes the click directly, without pointer input, so the test depends on the listener and not
  // on hit testing.
  button->onClick.Invoke();
  Frames(12);
  EXPECT_FALSE(Guides().IsGuiding());
  EXPECT_EQ(completes, 1);
  // The step stops listening when it ends; otherwise a later ordinary press of the button would
  // complete it a second time.
  button->onClick.Invoke();  // no longer listened to
  EXPECT_EQ(completes, 1);
}

TEST_F(Guide, AStepWhoseButtonStaysOffScreenEndsByItself) {
  Node* away = Node::Create("Away", screen);
  away->SetActive(false);
  // The button's own node is active, but its parent is not, so it cannot be seen or tapped.
  // Waiting for a click would leave the player stuck behind the mask.
  Node* buttonNode = Node::Create("Button", away);
  buttonNode->AddComponent<Image>();
  GuidePoint* point = Point(GuideGroupID::HangUpGame, 10);
  point->clickRange = buttonNode->AddComponent<UIButton>();
  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::HangUpGame));
  // The step is still waiting after 120 frames and has given up by 240, so the limit lies
  // somewhere between.
  Frames(60 * 2);
  EXPECT_TRUE(Guides().IsGuiding());
  Frames(60 * 2);
  EXPECT_FALSE(Guides().IsGuiding());
  // A step that gives up counts as completed, so the group is saved and does not get stuck on the
  // same button again.
  EXPECT_TRUE(Guides().HasGuide(GuideGroupID::HangUpGame));
}

// Runs a talk of two lines with simulated taps. A tap while a line is being typed completes that
// line, and a tap on a complete line moves on, so each line takes two taps here.
TEST_F(Guide, ATalkTypesItsLinesAndATapOnAFinishedLineGoesOn) {
  Node* node = Node::Create("Talk", screen);
  auto* talk = node->AddComponent<GuideDialogueAnimator>();
  talk->_guideGroupID = GuideGroupID::HangUpGame;
  talk->_order = 10;
  Node* panel = Node::Create("Panel", node);
  panel->SetActive(false);
  auto* animator = panel->AddComponent<Animator>();
  // Gives the animator a clip and a state for each name, short enough for the few frames stepped
  // below.
  for (const char* name : {"Start", "Finish"}) {
    AnimationClip clip;
    clip.name = name;
    clip.length = 0.1f;
    animator->clips.push_back(clip);
    animator->states.push_back({name, "", false, 1});
  }
  Node* label = Node::Create("Text", panel);
  Text* text = label->AddComponent<Text>();
  auto* writer = label->AddComponent<UITypeWritter>();
  writer->_text = text;
  // Slow enough for the first line to be still unfinished when the first tap comes.
  writer->_writeSpeed = 5;
  GuideDialogueAnimator::DialogueSettings entry;
  entry._mainAnimNode = animator;
  entry._writter = writer;
  entry.messages = {"第一句话", "第二句话"};
  GuideDialogueAnimator::DialogueSettings empty;  // no panel, no lines: goes on at once
  talk->dialogueSettings = {entry, empty};

  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::HangUpGame));
  Frames(3);
  ASSERT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(talk->isGuiding);
  // Press and release are pushed in separate frames, as a real tap would arrive; the two frames
  // after them let the talk react.
  auto tap = [this] {
    Input::Instance().Push({RawEvent::kPointerDown, {100, 100}});
    Frames(1);
    Input::Instance().Push({RawEvent::kPointerUp, {100, 100}});
    Frames(2);
  };
  tap();  // still typing: finishes it quickly
  EXPECT_EQ(text->Shown(), "第一句话");
  tap();  // finished: the next line
  Frames(2);
  // Checks only that the first line has gone, since the second is still being typed and its
  // visible part depends on the frame count.
  EXPECT_NE(text->Shown(), "第一句话");
  // The first of these two taps completes the second line and the next one leaves it. The empty
  // entry that follows needs no tap, so the talk ends.
  tap();
  tap();
  // Leaves time for the panel to close before the final checks.
  Frames(20);
  EXPECT_FALSE(Guides().IsGuiding());
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(talk->isGuiding);
}

// This kind of talk holds its panel as a plain node instead of an Animator. The test ends the talk
// from outside, while its line is still showing.
TEST_F(Guide, PassingDuringATalkHidesItsPanelAtOnce) {
  Node* node = Node::Create("Talk", screen);
  auto* talk = node->AddComponent<GuideDialogueAnimatorBetter>();
  talk->_guideGroupID = GuideGroupID::AnswerGame;
  Node* panel = Node::Create("Panel", node);
  panel->SetActive(false);
  Node* label = Node::Create("Text", panel);
  label->AddComponent<Text>();
  auto* writer = label->AddComponent<UITypeWritter>();
  writer->_text = label->GetComponent<Text>();
  GuideDialogueAnimSetting entry;
  entry._MainAnimNode = panel;
  entry._Messages = {"一句话"};
  // Finds the writer below the panel node, so an entry needs only its panel and its messages.
  entry.InitByNode();
  EXPECT_EQ(entry._Writter.Get(), writer);
  talk->_DialogueSettings = {entry};
  ASSERT_TRUE(Guides().StartGuide(GuideGroupID::AnswerGame));
  Frames(3);
  ASSERT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(panel->GetComponent<DrawOrder>()->order, 510);  // the panel is lifted
  Guides().PassGuide(false);
  // A single frame is enough: passing hides the panel at once, without waiting for the line to be
  // finished or tapped.
  Frames(1);
  EXPECT_FALSE(panel->ActiveSelf());
  Frames(12);
  EXPECT_FALSE(Guides().IsGuiding());
  // Passed without saving, so the talk is offered again next time.
  EXPECT_FALSE(Guides().HasGuide(GuideGroupID::AnswerGame));
}

// Starts a fade out while a fade in is under way. Only the newer one may go on; if both ran, the
// older could finish by setting the mask's alpha again and leave the screen dark.
TEST_F(Guide, ANewMaskFadeEndsTheOldOne) {
  // A longer fade than the fixture's, so that ten frames stop in the middle of it.
  mask->fadeDuration = 1;
  mask->ToggleEnable(true);
  Frames(10);
  EXPECT_TRUE(mask->isFading);
  mask->ToggleEnable(false);
  EXPECT_TRUE(mask->isFading);
  // Long enough for either fade to have finished, so one left over from the first call would show
  // in the final alpha.
  Frames(70);
  EXPECT_FALSE(mask->isFading);
  EXPECT_FLOAT_EQ(maskImage->GetColor().a, 0);  // the first fade did not come back to finish
}

}  // namespace
}  // namespace chalk
