// The UI framework on the shipped templates: the pop-up queue and its mask, windows clearing the queue, the
// typewriter, inline icons, toggle groups, the child switch, object groups and the screen adaptation.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopRandom.h"
#include "support/LogGuard.h"
#include "ui/UiFixture.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/text/EmojiMessage.h"
#include "ui/widgets/UIButton.h"

using namespace chalk;
using chalk::test::Ui;

// Opening and closing are both requests that later frames carry out, so each step is checked
// before and after a frame.
TEST_F(Ui, ASinglePopQueuedTwiceOpensOnceAndTheMaskFollows) {
  auto& pops = PopWindowManager::Instance();
  auto* setting = pops.OpenWindow(PopWindowName::Pop_Setting);
  ASSERT_TRUE(setting);
  EXPECT_FALSE(setting->IsOpen) << "nothing opens inside the call";
  pops.OpenWindow(PopWindowName::Pop_RateUs);
  pops.OpenWindow(PopWindowName::Pop_RateUs);
  // The settings still wait here too: one entry for them and one for the two equal rating
  // requests.
  EXPECT_EQ(pops.QueueLength(), 2u);
  Frames(1);
  EXPECT_TRUE(setting->IsOpen);
  EXPECT_TRUE(pops.MaskVisible());
  setting->Close();
  EXPECT_TRUE(setting->IsOpen) << "a close completes later, never inside the call";
  // Two frames are enough for the close to finish and for the next pop-up in the queue to open.
  Frames(2);
  EXPECT_FALSE(setting->IsOpen);
  auto* rate = pops.GetWindow(PopWindowName::Pop_RateUs);
  ASSERT_TRUE(rate);
  EXPECT_TRUE(rate->IsOpen);
  // Had the repeat been queued, the next frame would open the pop-up again and the mask would
  // stay.
  rate->CloseImmediate();
  Frames(1);
  EXPECT_FALSE(pops.MaskVisible()) << "the second request was a repeat";
  EXPECT_EQ(pops.QueueLength(), 0u);
}

// The save error is already open when the window comes, while the settings still wait behind it.
// Only the waiting one goes; an ordinary open pop-up would be closed as well, as a later test
// shows.
TEST_F(Ui, OpeningAWindowClearsTheQueueButTheSaveErrorStays) {
  auto& pops = PopWindowManager::Instance();
  pops.OpenWindow(PopWindowName::Pop_SaveError);
  pops.OpenWindow(PopWindowName::Pop_Setting);
  Frames(1);
  auto* saveError = pops.GetWindow(PopWindowName::Pop_SaveError);
  ASSERT_TRUE(saveError && saveError->IsOpen);
  WindowManager::Instance().OpenWindow(WindowName::Window_ChooseLevel);
  Frames(3);
  EXPECT_TRUE(saveError->IsOpen);
  EXPECT_TRUE(pops.MaskVisible());
  EXPECT_EQ(pops.QueueLength(), 0u) << "the other waiting pop-ups are dropped";
}

TEST_F(Ui, TheMaskStartsHiddenAndTwoClosuresQueueTwice) {
  auto& pops = PopWindowManager::Instance();
  Frames(1);
  EXPECT_FALSE(pops.MaskVisible());
  // Stops the test here if the mask reference is empty, since the following lines dereference it.
  ASSERT_TRUE(UIRoot::Instance()->m_popMask.Get());
  EXPECT_FALSE(UIRoot::Instance()->m_popMask->GetNode()->ActiveSelf()) << "no pop-up, no mask";
  std::vector<int> ran;
  // The callback object is kept in a variable so that the same one can be passed twice. Requests
  // for one pop-up count as repeats only when their callback is the same too.
  auto first = ExcuteOnPopCreate::Lambda([&](PopWindowBase*) { ran.push_back(1); });
  pops.OpenWindow(PopWindowName::Pop_RateUs, first);
  pops.OpenWindow(PopWindowName::Pop_RateUs, first);
  pops.OpenWindow(PopWindowName::Pop_RateUs,
                  ExcuteOnPopCreate::Lambda([&](PopWindowBase*) { ran.push_back(2); }));
  EXPECT_EQ(pops.QueueLength(), 2u) << "the same closure once, another closure again";
  Frames(1);
  // A callback runs when its own request opens, not when it is queued, so the second has not run
  // yet.
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(UIRoot::Instance()->m_popMask->GetNode()->ActiveSelf());
  auto* rate = pops.GetWindow(PopWindowName::Pop_RateUs);
  ASSERT_TRUE(rate);
  rate->CloseImmediate();
  Frames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(rate->IsOpen) << "the second request opens the same pop-up again";
  rate->CloseImmediate();
  Frames(1);
  EXPECT_FALSE(pops.MaskVisible());
  EXPECT_FALSE(UIRoot::Instance()->m_popMask->GetNode()->ActiveSelf());
}

TEST_F(Ui, OpeningAWindowClosesTheShownPopAndDropsTheQueue) {
  auto& pops = PopWindowManager::Instance();
  auto* setting = pops.OpenWindow(PopWindowName::Pop_Setting);
  pops.OpenWindow(PopWindowName::Pop_RateUs);
  Frames(1);
  ASSERT_TRUE(setting && setting->IsOpen);
  WindowManager::Instance().OpenWindow(WindowName::Window_ChooseLevel);
  // Checked without a frame in between: the queue is emptied inside OpenWindow, while the shown
  // pop-up needs frames to close.
  EXPECT_EQ(pops.QueueLength(), 0u);
  Frames(60);
  EXPECT_FALSE(setting->IsOpen);
  // The window object can be fetched though it was never shown, so a null here counts as a failure
  // too.
  auto* rate = pops.GetWindow(PopWindowName::Pop_RateUs);
  EXPECT_TRUE(rate && !rate->IsOpen) << "the dropped pop-up never opens";
  EXPECT_FALSE(pops.MaskVisible());
}

// The count covers visible characters only: a Chinese character of three bytes counts as one and
// tags count as none. Tags still open at the cut are closed in reverse order, so the prefix is
// always whole markup.
TEST(TypeWriter, KeepsTagsWholeAndCountsCodePoints) {
  EXPECT_EQ(MessageForWritter::VisiblePrefix("<color=red><b>粉笔</b>时光</color>", 1),
            "<color=red><b>粉</b></color>");
  // The short colour tag is closed by the ordinary colour end tag; a, b and c make up the three.
  EXPECT_EQ(MessageForWritter::VisiblePrefix("<#ff0000>ab</color>cd", 3), "<#ff0000>ab</color>c");
  MessageForWritter message("0123456789<b>0123456789</b>01234");
  // Ten characters a second and half a second of rest at the end: the 25 visible characters take
  // 2.5 s, and the message is complete at 3 s.
  message.Init(10, 0.5f);
  std::string shown;
  for (int i = 0; i < 60; ++i) shown = message.Update(1.f / 60);
  EXPECT_EQ(MessageForWritter::VisiblePrefix(shown, 100), shown);
  // After one second ten digits show, and the bold tag that follows the tenth is not yet included.
  EXPECT_EQ(shown, "0123456789");
  for (int i = 0; i < 90; ++i) shown = message.Update(1.f / 60);
  // 150 frames make 2.5 s: the text is out, but the closing rest still runs.
  EXPECT_FALSE(message._isComplete);
  // Thirty frames fill the rest; one more passes the limit even if the summed steps of 1/60 fall
  // just short.
  for (int i = 0; i < 31; ++i) message.Update(1.f / 60);
  EXPECT_TRUE(message._isComplete);
  MessageForWritter tags("<b></b>");
  tags.Init(10, 0);
  EXPECT_EQ(tags.Update(0.01f), "") << "a message of tags alone shows nothing";
  EXPECT_TRUE(tags._isComplete);
}

// In each pair true marks an icon, whose name comes without its brackets, and false marks plain
// text.
TEST(InlineIcons, TokensBecomeIconPieces) {
  using Pieces = std::vector<std::pair<bool, std::string>>;
  EXPECT_EQ(EmojiMessage::Parse("[Student] +5"), (Pieces{{true, "Student"}, {false, " +5"}}));
  // A closing bracket without an opening one stays text, while an unclosed opening bracket turns
  // the remainder into an icon name.
  EXPECT_EQ(EmojiMessage::Parse("a]b[Key"), (Pieces{{false, "a]b"}, {true, "Key"}}));
  EXPECT_EQ(EmojiMessage::Parse(""), Pieces{});
}

TEST_F(Ui, ToastsShowIconsAndQueuedOnesComeOneASecond) {
  UIRoot::Instance()->ShowMessage_Student("5");
  UIHints* hints = UIHints::Instance();
  auto* emoji = hints->SingleToast()->GetComponentInChildren<EmojiMessage>(true);
  ASSERT_TRUE(emoji);
  ASSERT_EQ(emoji->Pieces().size(), 2u);
  EXPECT_EQ(emoji->Pieces()[0]->Type(), MessageCreatorType::Emoji);
  int renders = emoji->RenderCount();
  emoji->SetMessage(emoji->text);
  EXPECT_EQ(emoji->RenderCount(), renders) << "the same text renders once";
  // The first frame takes one toast off the queue and leaves two. They still wait at frame 60, and
  // by frame 62 a second has passed and the next one has left.
  for (const char* text : {"a", "b", "c"}) hints->ShowTextQ(text);
  Frames(1);
  EXPECT_EQ(hints->_HintInfoQ.size(), 2u);
  Frames(59);
  EXPECT_EQ(hints->_HintInfoQ.size(), 2u) << "at most one a second";
  Frames(2);
  EXPECT_EQ(hints->_HintInfoQ.size(), 1u);
}

TEST_F(Ui, ChildSwitchAndToggleGroup) {
  Node* parent = Node::Create("Switch", canvas.Root());
  for (int i = 0; i < 3; ++i) Node::Create("c" + std::to_string(i), parent);
  auto* tool = parent->AddComponent<DisplayChildSwitchTool>();
  tool->ignoreIndex = {2};
  // Switched on beforehand, so that a Display call that touched the ignored child would be seen to
  // turn it off.
  parent->Child(2)->SetActive(true);
  // An index below the range shows the first child, whereas 3, one past the last, does not fall
  // back to it.
  tool->Display(-1);
  EXPECT_TRUE(parent->Child(0)->ActiveSelf());
  EXPECT_FALSE(parent->Child(1)->ActiveSelf());
  EXPECT_TRUE(parent->Child(2)->ActiveSelf()) << "an ignored child keeps its state";
  tool->Display(3);
  EXPECT_FALSE(parent->Child(0)->ActiveSelf());

  auto* group = Node::Create("Group", canvas.Root())->AddComponent<UIToggleGroup>();
  std::vector<UIToggle*> toggles;
  int fired = 0;
  for (int i = 0; i < 3; ++i) {
    Node* node = Node::Create("t" + std::to_string(i), group->GetNode());
    auto* toggle = node->AddComponent<UIToggle>();
    // The link is made on both sides: the toggle points to its group and the group is told of the
    // toggle.
    toggle->togglGroup = group;
    group->Add(toggle);
    toggles.push_back(toggle);
  }
  toggles[0]->onToggleTrue.Add(Event<>::Listener::Lambda([&] { ++fired; }));
  toggles[0]->ToggleWithGroup();
  // Pressing a toggle that is already on neither turns it off nor raises its event again, hence
  // the single count.
  toggles[0]->ToggleWithGroup();
  EXPECT_TRUE(toggles[0]->isOn);
  EXPECT_FALSE(toggles[1]->isOn);
  EXPECT_EQ(fired, 1);
}

TEST_F(Ui, ObjectGroupsShowOneGroupAndAnUnknownKeyChangesNothing) {
  Node* holder = Node::Create("Groups", canvas.Root());
  Node* a = Node::Create("a", holder);
  Node* b = Node::Create("b", holder);
  Node* shared = Node::Create("shared", holder);
  auto* groups = holder->AddComponent<DisplayObjectGroup>();
  groups->_SettingsGroup = {{"A", {Ref<Node>(a), Ref<Node>(shared)}}, {"B", {Ref<Node>(b)}}};
  // The groups were filled in by code, so the hook for loaded fields is called by hand before the
  // first Display.
  groups->OnFieldsLoaded();
  groups->Display(std::string("A"));
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(shared->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(groups->CurrentShownKey(), "A");
  groups->Display(std::string("Nowhere"));
  EXPECT_TRUE(a->ActiveSelf()) << "a key without a group leaves the screen as it was";
  EXPECT_EQ(groups->CurrentShownKey(), "A");
  groups->Display(std::string("B"));
  EXPECT_FALSE(a->ActiveSelf());
  // The shared node is listed under A alone, so showing B hides it along with a.
  EXPECT_FALSE(shared->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_EQ(groups->CurrentShownKey(), "B");
}

// A bare UIRoot component is enough for these sums, so the test needs neither bundles nor the
// fixture.
TEST(ScreenAdapt, NarrowScreensMatchTheWidthAndWideOnesTheHeight) {
  Scene scene;
  Node* node = Node::Create("Root");
  auto* root = node->AddComponent<UIRoot>();
  // 1024 by 768 is a ratio of 1.33, narrower than 1136 by 640 at 1.78, so the width stays at 1136.
  root->ScreenAdapt({1024, 768}, "");
  EXPECT_EQ(root->m_MatchWeight, 0);
  EXPECT_TRUE(UIRoot::IsPad);
  EXPECT_FLOAT_EQ(root->m_FullScreenSize.x, 1136);
  root->ScreenAdapt({2340, 1080}, "Pixel");
  // With the height matched, the width is 640 * 2340 / 1080 = 1386.7. The expected height of 781.2
  // is 640 enlarged by the same factor, 1386.7 / 1136.
  EXPECT_NEAR(root->m_FullScreenSize.x, 1386.7f, 0.1f);
  EXPECT_NEAR(root->m_FullScreenSize.y, 781.2f, 0.1f);
  // Here the size is given upright, and a long phone in that order is still not taken for a pad.
  ScreenAdaptCtrl::ScreenAdapt({1080, 2340}, "", true);
  EXPECT_TRUE(ScreenAdaptCtrl::IsNotch());
  EXPECT_FALSE(ScreenAdaptCtrl::IsPad);
}

// A chance roll draws a fraction from 0 to 100: half a percent succeeds about once in two hundred rolls, not
// once in a hundred, and the whole-percent chances keep their sizes.
TEST(ProbabilityRolls, ChancesBelowOnePercentKeepTheirSize) {
  platform::Platform::Set(std::make_unique<platform::DesktopRandom>(7));
  constexpr int kRolls = 200000;
  const struct {
    float chance;
    double expected;
  } rows[] = {{0.005f, 0.005}, {0.0025f, 0.0025}, {0.01f, 0.01}, {0.3f, 0.3}, {0, 0}, {1, 1}};
  for (const auto& row : rows) {
    int hits = 0;
    for (int i = 0; i < kRolls; ++i) hits += ProbabilityTool::Simulation(row.chance) ? 1 : 0;
    // Within four standard deviations of the roll count.
    const double spread = 4 * std::sqrt(row.expected * (1 - row.expected) / kRolls) + 1e-4;
    // For 0.005 the tolerance is about 0.0007, so a chance rounded up to 0.01 fails clearly. For 0
    // and 1 the deviation is zero, and only the added 1e-4 remains, 20 rolls in 200000.
    EXPECT_NEAR(static_cast<double>(hits) / kRolls, row.expected, spread) << row.chance;
  }
  // The platform set at the start is global, so it is taken down before another test runs.
  platform::Platform::Shutdown();
}
