// The SDK's own screens: the loading overlay and the toast in the compliance pop-up host, the logo screen
// ahead of the start screen, the save pop-ups, and the inert minigame audio source.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/Authentication_Flow.h"
#include "core/events/EventCentre.h"
#include "core/game/GameManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/LocalDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/text/Font.h"
#include "sdk/overlay/LMFloatingToast.h"
#include "sdk/overlay/LMLoading.h"
#include "sdk/overlay/LogoTransition.h"
#include "sdk/overlay/OppoAudioSource.h"
#include "sdk/tools/Tools.h"
#include "support/CanvasScene.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"
#include "ui/screens/ScreenManagers.h"

using namespace chalk;

namespace {

// A canvas with the app's own resources and its fonts, as before any bundle of the game has loaded.
class Overlay : public ::testing::Test, protected test::CanvasScene {
 protected:
  // Mounts only the app's own resources and registers one font as "ui". The SDK font is left out
  // on purpose for the loading test, whose waiting texts must stay disabled.
  void SetUp() override {
    Assets::Instance().Mount((std::filesystem::path(CHALK_BUNDLE_DIR) / "resources.zip").string(),
                             "resources");
    auto bytes = Assets::Instance().ReadFile("resources", "fonts/NotoSansCJK-Bold.ttc");
    ASSERT_TRUE(bytes);
    std::string why;
    Text::Fonts().Add(
        "ui", Font::Load(std::vector<uint8_t>(bytes->begin(), bytes->end()), "Noto Sans CJK SC", &why));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }
  // Counts the host's live children of one name. A node already being destroyed is skipped, and
  // without a host the loop does not start and the result is 0.
  static int Hosted(const std::string& name) {
    Node* content = Authentication_Flow::RootTransform();
    int count = 0;
    for (size_t i = 0; content && i < content->ChildCount(); ++i)
      if (content->Child(i)->Name() == name && !content->Child(i)->IsDestroying()) ++count;
    return count;
  }
};

TEST_F(Overlay, LoadingShownTwiceIsOneOverlayWithTheSecondMessageAndHideTakesTheHostAway) {
  LMLoading::Show("正在连接商店");
  Frames(1);
  LMLoading::Show("Waiting for the store");
  Frames(1);
  EXPECT_EQ(Hosted(LMLoading::kNodeName), 1);
  Node* shown = Authentication_Flow::GetChildByName(LMLoading::kNodeName);
  ASSERT_TRUE(shown);
  // The pointer is used through the later Show calls as well, which works because they change this
  // overlay instead of making a new one.
  auto* loading = shown->GetComponent<LMLoading>();
  ASSERT_TRUE(loading && loading->m_Text);
  EXPECT_EQ(loading->m_msg, "Waiting for the store");
  EXPECT_EQ(loading->m_Text->Shown(), "Waiting for the store");
  EXPECT_TRUE(Authentication_Flow::MaskShown()) << "the overlay takes the input";
  // The SDK font never came: the texts waiting for it stay off, the message shows.
  ASSERT_FALSE(loading->texts.empty());
  for (const Ref<Text>& text : loading->texts) EXPECT_FALSE(text->Enabled());
  EXPECT_TRUE(loading->m_Text->Enabled());
  Node* tip = shown->FindDeep("Tip");
  ASSERT_TRUE(tip);
  EXPECT_TRUE(tip->ActiveSelf());
  // Without a message the board's own "please wait" takes the message's place.
  LMLoading::Show("");
  EXPECT_EQ(loading->m_Text->Shown(), "请稍候");
  EXPECT_FALSE(tip->ActiveSelf());
  LMLoading::Show("Waiting for the store");
  EXPECT_TRUE(tip->ActiveSelf());

  LMLoading::Hide();
  Frames(1);
  EXPECT_FALSE(LMLoading::IsShown());
  EXPECT_EQ(Hosted(LMLoading::kNodeName), 0);
  EXPECT_FALSE(Authentication_Flow::Root()->ActiveSelf()) << "the host goes with its last child";
  LMLoading::Hide();  // nothing shown: nothing happens
  Frames(1);
  // Also covers the second Hide, which must not log a problem when nothing is up.
  EXPECT_TRUE(test::LoggedProblems().empty());
}

TEST_F(Overlay, HidingTheLoadingKeepsTheHostWhileAToastIsUp) {
  // ShowMsg does not create the host itself: without this call there would be no toast to keep the
  // host up.
  Authentication_Flow::CreateRootTransform();
  Authentication_Flow::ShowMsg("已复制");
  LMLoading::Show("");
  Frames(1);
  LMLoading::Hide();
  Frames(1);
  // Hide removes its own overlay and leaves the host active as long as another child remains.
  EXPECT_TRUE(Authentication_Flow::Root()->ActiveSelf());
  EXPECT_EQ(Hosted("FloatingToast"), 1);
}

TEST_F(Overlay, ToastsFitTheirTextFloatAwayAndRemoveThemselves) {
  const std::string message = "A rather long message that the toast must hold on one line without cutting it";
  // Needs no host prepared beforehand, unlike Authentication_Flow::ShowMsg.
  LMFloatingToast* first = LMFloatingToast::Show(message);
  LMFloatingToast* second = LMFloatingToast::Show("短");
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(Authentication_Flow::MaskShown()) << "toasts leave the game usable";
  Frames(1);
  EXPECT_EQ(Hosted("FloatingToast"), 2);
  ASSERT_TRUE(first->m_FloatingText && first->m_FloatingTrans);
  EXPECT_EQ(first->m_FloatingText->Shown(), message);
  const glm::vec2 text = first->m_FloatingText->GetPreferredSize();
  // Guards the next checks: a message that fits the template's own width could not show that the
  // background had grown.
  EXPECT_GT(text.x, 600) << "longer than the template's own width";
  const glm::vec2 back = first->m_FloatingTrans->LocalRect().Size();
  // The background is the text's preferred size plus 50 in each direction, so a text 700 wide
  // needs one 750 wide.
  EXPECT_NEAR(back.x, text.x + 50, 0.5f);
  EXPECT_NEAR(back.y, text.y + 50, 0.5f);

  // Both calls come before the frame that destroys the toast, so the pointer still works for the
  // second. That call must not take the other toast down with it.
  first->AnimEnd();
  first->AnimEnd();  // already removed: nothing more
  Frames(1);
  EXPECT_EQ(Hosted("FloatingToast"), 1);
  // The other one ends with its animation.
  for (int i = 0; i < 200 && Hosted("FloatingToast") > 0; ++i) Frames(1);
  EXPECT_EQ(Hosted("FloatingToast"), 0);
  // The host switches off with its last toast, just as it does with the loading overlay.
  EXPECT_FALSE(Authentication_Flow::Root()->ActiveSelf());
}

TEST_F(Overlay, AToastSpeaksThePlayersLanguageWhereTheTablesKnowItsMessage) {
  // Returns the id itself for anything but the one known message, which is how the unknown toast
  // keeps its text.
  Text::SetTranslator(
      [](const std::string& id) { return id == "注销成功" ? std::string("Account cancelled") : id; });
  LMFloatingToast* known = LMFloatingToast::Show("注销成功");
  LMFloatingToast* unknown = LMFloatingToast::Show("测试1: 认证成功");
  ASSERT_TRUE(known && unknown);
  Frames(1);
  EXPECT_EQ(known->m_FloatingText->Shown(), "Account cancelled");
  EXPECT_EQ(unknown->m_FloatingText->Shown(), "测试1: 认证成功")
      << "a message the tables lack shows as it stands";
  // The translator is shared by all texts, so it is taken out again before other tests run.
  Text::SetTranslator(nullptr);
}

TEST_F(Overlay, TheHostTakesANodeOnceAndDestroysWhatItIsToldToRemove) {
  Authentication_Flow::ShowMsg("before the flow");
  // Calling ShowMsg too early is harmless: it neither fails nor creates a host.
  EXPECT_EQ(Authentication_Flow::Root(), nullptr) << "no toast before the flow has started";
  Node* child = Node::Create("Alert", canvas.Root());
  // Position and scale start away from their neutral values, so the checks below can see that
  // hosting resets them to 0 and 1.
  child->SetAnchoredPosition({30, 40});
  child->SetLocalScale(2);
  Authentication_Flow::AddChild(child, true);
  // Adding a node that is already hosted changes nothing, and a null node is ignored; the count of
  // 1 below confirms both.
  Authentication_Flow::AddChild(child, false);
  Authentication_Flow::AddChild(nullptr, true);
  EXPECT_EQ(child->Parent(), Authentication_Flow::RootTransform());
  EXPECT_EQ(child->AnchoredPosition(), glm::vec2(0, 0));
  EXPECT_EQ(child->LocalScale(), glm::vec2(1, 1));
  EXPECT_EQ(Hosted("Alert"), 1);
  EXPECT_EQ(Authentication_Flow::GetChildByName("Nothing"), nullptr);
  // Held by reference so that its destruction can be seen after the frame.
  Ref<Node> stray = Node::Create("Stray", canvas.Root());
  Authentication_Flow::RemoveChild(stray.Get());
  Authentication_Flow::RemoveChild(nullptr);
  Frames(1);
  EXPECT_FALSE(stray) << "a node not hosted is destroyed all the same";
  // Removing the stray must not switch the host off, because "Alert" is still in it.
  EXPECT_TRUE(Authentication_Flow::Root()->ActiveSelf());
  Authentication_Flow::RemoveChild(child);
  Frames(1);
  EXPECT_FALSE(Authentication_Flow::Root()->ActiveSelf());
}

TEST_F(Overlay, TheMinigameAudioSourceOnlyFadesItsVolume) {
  Node* node = Node::Create("Audio");
  auto* source = node->AddComponent<OppoAudioSource>();
  source->Play("bgm");
  // Play starts nothing, and the volume stays at its initial 1.
  EXPECT_FALSE(source->isPlaying);
  EXPECT_FLOAT_EQ(source->volume(), 1);
  source->DOFade(0, 0.5f);
  for (int i = 0; i < 120; ++i) Frames(1);
  EXPECT_NEAR(source->volume(), 0, 1e-4);
  // Two frames into a ten-second fade the volume has hardly moved, so a value near 1 afterwards
  // must come from the completing kill and not from the fade.
  source->DOFade(1, 10);
  Frames(2);
  source->DOKill(true);
  EXPECT_NEAR(source->volume(), 1, 1e-4) << "a completing kill jumps to the end";
}

// The whole game starting: the logo comes first and hands over to the start screen.
class Logo : public test::GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // Set before the base SetUp, because the game starts there and the logo screen chooses its
    // layout by channel.
    L_SDK::Tools::SetChannelID(GetParam());
    GameTest::SetUp();
  }
};

TEST_P(Logo, FadesInShinesHoldsAndFadesOutBeforeTheStartScreen) {
  ASSERT_TRUE(driver);
  Node* node = driver->FindNode("LogoTransition");
  ASSERT_TRUE(node);
  // Turns false when the logo screen is destroyed, which both the loop and the check after it rely
  // on.
  Ref<LogoTransition> logo = node->GetComponent<LogoTransition>();
  ASSERT_TRUE(logo && logo->m_LogoImage && logo->m_ChannelImage);
  Ref<CanvasGroup> mark = logo->m_LogoImage, channel = logo->m_ChannelImage;
  const bool tapTap = GetParam() == static_cast<int>(ChannelID::TapTap);
  // -1 stands for a shine flag not seen yet, so only the first step that sees it is recorded.
  double seconds = 0, shineEnded = -1;
  float peak = 0;
  // Samples the screen every 0.05 s and gives up after 10 s, so a logo that never hands over fails
  // instead of hanging.
  while (!driver->IsOpen("Window_Start") && seconds < 10) {
    ASSERT_TRUE(Ok(driver->Wait(0.05)));
    seconds += 0.05;
    // The wait just made may have removed the logo, so this must come before its alpha or flags
    // are read.
    if (!logo) break;
    peak = std::max(peak, mark->alpha);
    if (tapTap) {
      EXPECT_NEAR(channel->alpha, mark->alpha, 0.05f) << "both logos fade together";
    }
    // Keeps the time of the first sample at which the flag is set; later samples leave it alone.
    if (logo->IsShinyPlay && shineEnded < 0) shineEnded = seconds;
  }
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 1)));
  EXPECT_FALSE(logo) << "the logo screen is gone";
  EXPECT_TRUE(LogoTransition::Finished());
  // The peak must be exactly 1: a fade-in cut short would leave it lower.
  EXPECT_FLOAT_EQ(peak, 1);
  ASSERT_GT(shineEnded, 1.0) << "the shine follows the fade-in";
  // The sum is 0.8 s of hold plus 1.0 s of fade-out, less 0.1 s for the two sampling steps of
  // error. With the flag seen at 2.0 s, the start screen may not open before 3.7 s.
  EXPECT_GE(seconds, shineEnded + 0.8 + 1.0 - 0.1)
      << "the hold and the fade-out come before the start screen";
}

TEST_P(Logo, OnlyTapTapShowsTheStoreLogoAndOthersCentreThePublisher) {
  Node* node = driver->FindNode("LogoTransition");
  ASSERT_TRUE(node);
  auto* logo = node->GetComponent<LogoTransition>();
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  const bool tapTap = GetParam() == static_cast<int>(ChannelID::TapTap);
  EXPECT_EQ(logo->WithChannel(), tapTap);
  EXPECT_EQ(logo->m_ChannelImage->GetNode()->ActiveSelf(), tapTap);
  const glm::vec2 at = logo->m_LogoImage->GetNode()->AnchoredPosition();
  if (tapTap) {
    // The centre is 0, so a negative x puts the publisher's logo to the left and leaves room for
    // the store's.
    EXPECT_LT(at.x, 0) << "beside the store's logo";
  } else {
    EXPECT_EQ(at, glm::vec2(0, 0));
  }
}

// Runs both Logo tests once with the store's logo and once without it, four runs in all.
INSTANTIATE_TEST_SUITE_P(Channels, Logo,
                         ::testing::Values(static_cast<int>(ChannelID::TapTap),
                                           static_cast<int>(ChannelID::GooglePlay)));

class SavePops : public test::GameTest {};

TEST_F(SavePops, TheSaveErrorRefusesWritesAndTheLoadErrorOnlyInforms) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start")));
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_LoadError);
  ASSERT_TRUE(Ok(driver->Until("Pop_LoadError", 2)));
  // The load error leaves saving allowed, in contrast to the save error further down.
  EXPECT_FALSE(LocalDataManager::RefuseSave);
  ASSERT_TRUE(Ok(driver->Tap("Pop_LoadError/Frame/Ok")));
  // Gives the pop-up time to close before the check that it is gone.
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_FALSE(driver->IsOpen("Pop_LoadError"));
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_SaveError);
  test::ExpectLog("已禁止写入");  // the saves that come after it are refused
  ASSERT_TRUE(Ok(driver->Until("Pop_SaveError", 2)));
  // Opening the pop-up is enough to block writes; the player does not have to confirm it first.
  EXPECT_TRUE(LocalDataManager::RefuseSave);
  EXPECT_FALSE(LocalDataCtrl::Instance().SavePlayerData()) << "no write once it has opened";
}

// The listener is a plain function without captures, so its count has to live outside the test.
int g_saveErrorsRaised = 0;
void RaiseTwoSaveErrors() {
  g_saveErrorsRaised += 2;
  EventCentre::Broadcast(GameEventType::SaveError, SaveErrorArgs{});
  EventCentre::Broadcast(GameEventType::SaveError, SaveErrorArgs{});
}

TEST_F(SavePops, TwoSaveErrorsDuringTheStartOpenOneSaveErrorPopOnceTheGameHasStarted) {
  // Raised while the controllers start, before the screen managers run.
  EventCentre::AddListener(GameEventType::OnModulesInited_NoArgs, CallBack<>(&RaiseTwoSaveErrors));
  test::ExpectLog("已禁止写入");
  // The wait covers the whole start of the game, hence the long limit.
  ASSERT_TRUE(Ok(driver->Until("Pop_SaveError", 30)));
  // Removal takes a second wrapper around the same function, so registration and removal must name
  // the same one. Left in place, the listener would raise errors in the next game started.
  EventCentre::RemoveListener(GameEventType::OnModulesInited_NoArgs, CallBack<>(&RaiseTwoSaveErrors));
  // Shows that the listener ran exactly once. With 0, the checks on the pop-up would say nothing
  // about errors raised during the start.
  EXPECT_EQ(g_saveErrorsRaised, 2);
  EXPECT_TRUE(GameManager::IsGameStart);
  EXPECT_TRUE(LocalDataManager::RefuseSave);
  const auto& shown = PopWindowManager::HandlingProcessWindow();
  ASSERT_TRUE(shown && shown->_Pop);
  EXPECT_EQ(shown->_Pop->m_PopWindowName, PopWindowName::Pop_SaveError);
  // Takes the highest queue length of five samples over half a second, so a second pop-up that
  // waits only briefly is still likely to be seen.
  size_t queued = 0;
  for (int frame = 0; frame < 5; ++frame) {
    ASSERT_TRUE(Ok(driver->Wait(0.1)));
    queued = std::max(queued, PopWindowManager::Instance().QueueLength());
  }
  EXPECT_EQ(queued, 0u) << "one pop-up for both errors";
  EXPECT_FALSE(LocalDataCtrl::Instance().SavePlayerData()) << "no write once it has opened";
}

}  // namespace

namespace {

class SdkFont : public test::GameTest {};

// The counterpart of the first loading test: here the whole game has started and the SDK font is
// there, so the texts that stayed off before must be enabled and use it.
TEST_F(SdkFont, TheOverlaysWaitingTextsTakeTheSdkFontOnceItHasLoaded) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start")));
  LMLoading::Show("正在恢复存档");
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  Node* shown = Authentication_Flow::GetChildByName(LMLoading::kNodeName);
  ASSERT_TRUE(shown);
  auto* loading = shown->GetComponent<LMLoading>();
  // Also requires at least one waiting text, without which the loop would prove nothing.
  ASSERT_TRUE(loading && !loading->texts.empty());
  for (const Ref<Text>& text : loading->texts) {
    EXPECT_TRUE(text->Enabled());
    EXPECT_EQ(text->font, LMLoading::kFontName);
  }
  EXPECT_EQ(loading->m_Text->Shown(), "正在恢复存档");
}

}  // namespace
