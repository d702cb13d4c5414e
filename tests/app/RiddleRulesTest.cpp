// The riddle controller's rules, the view's guards and the recorder, on the running game.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/AnalyticsGA.h"
#include "analytics/GameStatistics.h"
#include "app/Driver.h"
#include "core/configs/FeatureConfigs.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/FeatureStates.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/LocalDataManager.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "core/utils/TextFormat.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Node.h"
#include "minigames/answer/AnswerGameCtrl.h"
#include "minigames/riddle/GameView_Riddle.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "minigames/riddle/RiddlePops.h"
#include "minigames/riddle/Window_ChooseLevel.h"
#include "progression/achieve/AchieveConfigs.h"
#include "progression/achieve/AchieveCtrl.h"
#include "progression/mission/DailyMissionConfigs.h"
#include "progression/mission/DailyMissionCtrl.h"
#include "school/characters/CharacterCtrl.h"
#include "support/GameFixture.h"
#include "support/RiddleRoad.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::test {
namespace {

// Checks the riddle's rules at two levels: by calling the controller, the recorder and their
// events directly, and by tapping through the real view and its result pages. SetUp brings the
// game to the start window with the greetings out of the way. From there a case unlocks a level,
// sets the hearts, opens the level, marks a spot on the picture and submits it with Expose, then
// compares the saved level state, the hearts and the open screens. Controller, view and cases
// share the same saved state, so a value written before a level opens is what the view starts
// from.
class RiddleRules : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Ok(driver->Until("Window_Start")));
    SkipGreetings();
    ASSERT_TRUE(Ok(driver->Wait(1)));
  }
  // Hands out a reference into the live save, so cases can both prepare a level's state and read
  // what the game wrote to it.
  RiddleLevelState& Level(int id) { return LocalDataCtrl::Instance()._PlayState->PlayRiddleStates.Get(id); }
  // Enters through the controller, so the level must be unlocked and affordable or the wait for
  // the view fails. A failed ASSERT returns from this helper alone; the calling case carries on.
  void OpenLevel(int id) {
    RiddleCtrl::Instance().EnterLevel(id);
    ASSERT_TRUE(Ok(driver->Until("GameView_Riddle")));
    ASSERT_TRUE(Ok(driver->Wait(1)));
  }
  // Marks the right spot without submitting it. The target's position is in world space while
  // TapAt takes window coordinates, hence the conversion through the canvas.
  void TapTarget() {
    Node* target = driver->FindNode("GameView_Riddle/Layout/Board/Picture/Col");
    ASSERT_TRUE(target);
    glm::vec2 at = Canvas::Current()->WorldToWindow(target->WorldPosition());
    ASSERT_TRUE(Ok(driver->TapAt(at.x, at.y)));
  }
};

TEST_F(RiddleRules, EntryIsChargedOnceAndOnlyWhenTheViewOpens) {
  auto& riddles = RiddleCtrl::Instance();
  auto& economy = PlayerDataCtrl::Instance();
  riddles.UnlockLevel(1003);
  const int cost = riddles.GetEnterLvParHp(1003);
  // A free level would make the "one short" amount below negative and the refusal meaningless.
  ASSERT_GT(cost, 0);
  // The checks take ChangeHp as setting the hearts, not adding to them: one short of the price
  // reads back as cost - 1, and the full price is spent down to 0 by entering.
  economy.ChangeHp(cost - 1);
  // Loading makes the level current without charging for it, which is why the hearts are unchanged
  // two lines on. The charge comes with OpenLevel.
  riddles.LoadLevel(1003);
  EXPECT_FALSE(riddles.CanPayForLevel(1003));
  EXPECT_EQ(economy.HeartPoint(), cost - 1);
  economy.ChangeHp(cost);
  OpenLevel(1003);
  EXPECT_EQ(economy.HeartPoint(), 0);
  EXPECT_EQ(Level(1003).PlayCount, 1);
  // Entered before: free again with no stamina, and not charged twice.
  riddles.LoadLevel(1003);
  EXPECT_TRUE(riddles.CanPayForLevel(1003));
}

// Short of a level's price, the stamina pop-up says what the level needs against what the player has, and
// the map's heart counter shows when the next heart comes.
TEST_F(RiddleRules, TheStaminaPopNamesTheLevelsPriceAndTheMapShowsTheRefill) {
  ASSERT_TRUE(ReachMap());
  auto& riddles = RiddleCtrl::Instance();
  riddles.UnlockLevel(1013);
  // Its entry and the heart an answer needs.
  const int cost = riddles.GetEnterLvParHp(1013) + riddles.GetExposeHp(1013);
  // The player is given one heart below, so the price must be higher than that for the entry to be
  // refused.
  ASSERT_GT(cost, 1);
  PlayerDataCtrl::Instance().ChangeHp(1);
  // The texts compared below are English, so the language is fixed first; the wait then gives the
  // counter time to redraw.
  LanguageManager::Instance().Language = MultiLanguageType::English;
  ASSERT_TRUE(Ok(driver->Wait(1.2)));
  Node* timer = driver->FindNode("Window_ChooseLevel/TopBar/Stamina/Recover");
  ASSERT_TRUE(timer);
  // Just the fixed part is matched, since the time after it runs down while the test does.
  EXPECT_NE(timer->GetComponent<Text>()->Shown().find("+1 in "), std::string::npos);
  riddles.EnterLevel(1013);
  ASSERT_TRUE(Ok(driver->Until("Pop_AwardByAds_HP", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  Node* need = driver->FindNode("Pop_AwardByAds_HP/Frame/Need");
  ASSERT_TRUE(need);
  EXPECT_EQ(need->GetComponent<Text>()->Shown(),
            "This level needs ♥" + std::to_string(cost) + ", you have ♥1");
  EXPECT_FALSE(driver->IsOpen("GameView_Riddle"));
  // Opened from the counter itself, the pop-up names no price.
  ASSERT_TRUE(Ok(driver->Tap("Pop_AwardByAds_HP/Frame/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.8)));
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_AwardByAds_HP, {});
  ASSERT_TRUE(Ok(driver->Until("Pop_AwardByAds_HP", 3)));
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  // This is the node found during the first opening, so the check relies on the pop-up being kept
  // and reused after it closes. Being inactive is what hides the price line.
  EXPECT_FALSE(need->ActiveInHierarchy());
}

TEST_F(RiddleRules, GiftsAreOfferedOnceAndTheProgressNamesTheNextGiftLevel) {
  auto& riddles = RiddleCtrl::Instance();
  EXPECT_TRUE(riddles.HasGift("1004"));
  EXPECT_FALSE(riddles.HasGift("1002"));
  EXPECT_FALSE(riddles.HasGift("9999"));  // no row
  std::string found;
  // The flag picks the direction: true looks ahead, so 1002 finds 1004, and false looks back, so
  // 1006 finds 1004 too. Looking back from 1003 finds nothing, and neither does a text that is no
  // number; the output is empty after these failures.
  ASSERT_TRUE(riddles.FindHasGiftLevelIndex("1002", found, true));
  EXPECT_EQ(found, "1004");
  ASSERT_TRUE(riddles.FindHasGiftLevelIndex("1006", found, false));
  EXPECT_EQ(found, "1004");
  EXPECT_FALSE(riddles.FindHasGiftLevelIndex("1003", found, false));
  EXPECT_FALSE(riddles.FindHasGiftLevelIndex("abc", found, true));
  EXPECT_TRUE(found.empty());
  std::pair<int32_t, int32_t> progress;
  ASSERT_TRUE(riddles.GetGiftProgress("1002", progress));
  // With the next gift at 1004, level 1002 stands at 2 of 4.
  EXPECT_EQ(progress, std::make_pair(2, 4));
  // Offered once (even unclaimed), the gift is gone.
  Level(1004).SucShowGiftTimes = 1;
  EXPECT_FALSE(riddles.HasGift("1004"));
  // The search from 1021 looks ahead, so these four are the gifts that have to be used up; earlier
  // ones do not matter to it.
  for (int gift : {1024, 1028, 1032, 1036}) Level(gift).SucShowGiftTimes = 1;
  EXPECT_FALSE(riddles.GetGiftProgress("1021", progress)) << "no gift is left after it";
  // A failed lookup resets the pair, so the 2 and 4 from the earlier call do not linger.
  EXPECT_EQ(progress, std::make_pair(0, 0));
}

// The progress bar toward the next gift: hidden while a level's own gift is offered and after it, shown with
// the levels left on a level without one.
TEST_F(RiddleRules, TheGiftProgressBarStaysHiddenOnALevelThatOffersItsGift) {
  auto& riddles = RiddleCtrl::Instance();
  ASSERT_TRUE(riddles.HasGift("1004"));
  ASSERT_FALSE(riddles.HasGift("1003"));
  for (int id : {1003, 1004}) {
    SCOPED_TRACE("level " + std::to_string(id));
    riddles.UnlockLevel(id);
    PlayerDataCtrl::Instance().ChangeHp(99);
    OpenLevel(id);
    ASSERT_TRUE(Ok(riddleroad::SolveLevel(*driver)));
    ASSERT_TRUE(Ok(driver->Wait(1)));
    if (id == 1003) {
      Node* bar = driver->FindNode("Pop_Riddle_AllRight/Frame/Progress/Text");
      ASSERT_TRUE(bar);
      // From 1003 to the gift at 1004 is one level, hence "1". The expected text goes through the
      // language manager as well, so the check does not depend on the language in use.
      EXPECT_EQ(bar->GetComponent<Text>()->Shown(),
                FormatWith(LanguageManager::Instance().GetText("再过{0}关可领取"), "1"));
      Shot("riddle_allright_progress");
    } else {
      ASSERT_TRUE(driver->FindNode("Pop_Riddle_AllRight/GiftBox/Box"));
      EXPECT_FALSE(driver->FindNode("Pop_Riddle_AllRight/Frame/Progress")) << "under the gift box";
      Shot("riddle_allright_giftbox");
      ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/GiftBox/Box")));
      // Gives the box time to open before its Close button is tapped.
      ASSERT_TRUE(Ok(driver->Wait(3)));
      ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/GiftBox/Close")));
      ASSERT_TRUE(Ok(driver->Wait(1)));
      // Taking the gift must not count as a second clear.
      EXPECT_EQ(Level(id).ClearCount, 1);
      EXPECT_FALSE(driver->FindNode("Pop_Riddle_AllRight/Frame/Progress")) << "after the gift";
      Shot("riddle_allright_after_gift");
    }
    ASSERT_TRUE(Ok(driver->Tap("Pop_Riddle_AllRight/Frame/Next")));
    ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
    ASSERT_TRUE(Ok(driver->Wait(1)));
    PopWindowManager::Instance().ClearProcess(true);  // the character the clear unlocked is announced
    ASSERT_TRUE(Ok(driver->Wait(0.8)));
  }
}

TEST_F(RiddleRules, ClearingTheLastLevelUnlocksTheIdAfterIt) {
  auto& riddles = RiddleCtrl::Instance();
  int32_t last = riddles._RiddleLevelConfigs()->MaxLevelID;
  riddles.UnlockLevel(last);
  // OnClearLevel takes no id and works on the loaded level, so this call decides which level is
  // cleared.
  riddles.LoadLevel(last);
  int events = 0;
  EventCentre::AddListener(GameEventType::OnFirstCompleteRiddleGame_NoArgs,
                           CallBack<>::Lambda([&events] { events += 1; }));
  riddles.OnClearLevel();
  // The second clear raises ClearCount to 2 but does not send the first-completion event again, so
  // the listener still counts 1.
  riddles.OnClearLevel();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Level(last).ClearCount, 2);
  // The unlocked id runs one past the table's last row, and that is how a fully cleared road
  // shows. Code that uses this id for a lookup must expect to find no row.
  EXPECT_EQ(riddles.GetLastUnlockLevelID(), last + 1);
  EXPECT_TRUE(riddles.IsFullClearnLevel());
}

// A saved step at or past the level's end ends the level instead of reading rows out of range.
TEST_F(RiddleRules, AStepSavedPastTheEndStillClearsTheLevel) {
  // Written before the level opens, because the view takes up the saved step when it starts.
  Level(1001).PlayProgress = 9;
  OpenLevel(1001);
  TapTarget();
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Expose")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Riddle_AllRight", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(Level(1001).ClearCount, 1);
  // Clearing puts the step back to 0, so a replay starts at the beginning.
  EXPECT_EQ(Level(1001).PlayProgress, 0);
  EXPECT_TRUE(Level(1002).IsUnlock);
}

// Leaving during the flash cancels it: no result page opens over the map.
TEST_F(RiddleRules, LeavingDuringTheFlashOpensNoResultPage) {
  OpenLevel(1001);
  TapTarget();
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Expose")));
  // Long enough for the flash to start, short enough to leave while it is still running. The three
  // seconds after leaving give a result page that was not cancelled time to appear.
  ASSERT_TRUE(Ok(driver->Wait(0.3)));
  SceneUtility::GotoChooseLevel();
  ASSERT_TRUE(Ok(driver->Wait(3)));
  EXPECT_TRUE(driver->IsOpen("Window_ChooseLevel"));
  EXPECT_FALSE(driver->IsOpen("Pop_Riddle_Suc"));
  // The step had not been counted when the player left, so the right answer has to be given again.
  EXPECT_EQ(Level(1001).PlayProgress, 0);
  auto* view = GameViewManager::Instance().FindView(GameViewName::GameView_Riddle);
  ASSERT_TRUE(view);
  // ActiveSelf looks at the flash's own switch. ActiveInHierarchy would also be false just because
  // the view around it is hidden, and would not show that the flash was turned off.
  EXPECT_FALSE(static_cast<GameView_Riddle*>(view)->_AnswerRight->GetNode()->ActiveSelf());
}

TEST_F(RiddleRules, AWrongAnswerCostsItsPriceAndTheFailurePageSharpens) {
  auto& riddles = RiddleCtrl::Instance();
  riddles.UnlockLevel(1003);
  OpenLevel(1003);
  // Without an argument the price is that of the current level, so the level has to be open first.
  const int cost = riddles.GetExposeHp();
  ASSERT_GT(cost, 0);
  // Set after entering, so the entry charge plays no part and one wrong answer takes the hearts to
  // exactly 0.
  PlayerDataCtrl::Instance().ChangeHp(cost);
  // A corner of the picture far from any target.
  Node* picture = driver->FindNode("GameView_Riddle/Layout/Board/Picture");
  // The offset is in the picture's own space, so it goes to world space first and then to window
  // coordinates for the tap.
  glm::vec2 corner = Canvas::Current()->WorldToWindow(picture->LocalToWorld({-390, -230}));
  ASSERT_TRUE(Ok(driver->TapAt(corner.x, corner.y)));
  ASSERT_TRUE(Ok(driver->Tap("GameView_Riddle/Layout/Side/Expose")));
  ASSERT_TRUE(Ok(driver->Until("Pop_Riddle_Fail", 5)));
  EXPECT_EQ(PlayerDataCtrl::Instance().HeartPoint(), 0);
  EXPECT_EQ(riddles._RiddleExposeFail_ContinuesTimes, 1);
  EXPECT_EQ(Pop_Riddle_Fail::ContentID(1), "UI_PopRiddleFail_Content_ContinueFail_1");
  EXPECT_EQ(Pop_Riddle_Fail::ContentID(4), "UI_PopRiddleFail_Content_ContinueFail_4");
  EXPECT_EQ(Pop_Riddle_Fail::ContentID(5), "UI_PopRiddleFail_Content_ContinueFail_5");
  // The text number follows the count of failures in a row but stops at 5, so the twelfth failure
  // shows the fifth text.
  EXPECT_EQ(Pop_Riddle_Fail::ContentID(12), "UI_PopRiddleFail_Content_ContinueFail_5");
}

// The quiz-unlock notice is marked handled on disk at once, so it cannot come back after a quit.
TEST_F(RiddleRules, TheQuizNoticeIsSavedAsHandled) {
  // Enough students open the quiz.
  auto& class_ = LocalDataCtrl::Instance()._PlayerData->studentTotal;
  while (!AnswerGameCtrl::Instance()._GameUnlocked()) class_.push_back({0, 0});
  SceneUtility::GotoChooseLevel();
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel")));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  std::string stored;
  // Reads the settings back from storage instead of asking the live object, which proves that they
  // were written. The callback fills a local that is read right after, so it has to run before
  // Load returns; with no stored settings the text stays empty and the check fails.
  LocalDataManager::Load<GameSettings>([&stored](std::unique_ptr<GameSettings> settings) {
    if (settings) stored = settings->Get("AnswerGameUnlock");
  });
  EXPECT_EQ(stored, "True");
}

TEST_F(RiddleRules, TheRecorderCountsStepsFirstAndBuildsItsEvents) {
  auto& riddles = RiddleCtrl::Instance();
  riddles.LoadLevel(1001);
  // -1 tells a listener that was never called from one that saw a step of 0.
  int seen = -1;
  EventCentre::AddListener(GameEventType::OnRiddleStepComplete_NoArgs,
                           CallBack<>::Lambda([&seen, this] { seen = Level(1001).PlayProgress; }));
  EventCentre::Broadcast(GameEventType::OnRiddleStepComplete_NoArgs);
  // This listener was added last and already finds the step at 1, so the count is raised before
  // later listeners hear the event. Code that reads PlayProgress in such a listener gets the new
  // value.
  EXPECT_EQ(seen, 1);

  std::vector<std::pair<std::string, GA_Helper::Params>> built;
  // The hook is global and writes into a local vector, so it has to be cleared before that vector
  // goes out of scope.
  GA_Helper::onBuilt = [&built](const std::string& name, const GA_Helper::Params& params) {
    built.emplace_back(name, params);
  };
  PopNotificationCloseArgs all;
  all.clickedNotifi = all.popInitiativeClose = all.openNotiAndGetBonus = true;
  EventCentre::Broadcast(GameEventType::PopNotificationClose, all);
  // One close with its three flags set builds four events.
  EXPECT_EQ(built.size(), 4u);
  built.clear();
  EventCentre::Broadcast(GameEventType::OnChooseRateUsButton,
                         OnChooseRateUsButtonArgs(static_cast<OnChooseRateUsButtonType>(3)));
  EXPECT_TRUE(built.empty());
  EventCentre::Broadcast(GameEventType::OnItemLvUp, OnItemLvUpArgs("a b", "2"));
  ASSERT_EQ(built.size(), 1u);
  ASSERT_EQ(built[0].second.size(), 1u);
  // The space in "a b" becomes an underscore in the parameter's key.
  EXPECT_NE(built[0].second.begin()->first.find("a_b"), std::string::npos);
  GA_Helper::onBuilt = nullptr;

  // A replay behind the frontier reports no level; the frontier's clear does.
  GameStatistics statistics;
  EXPECT_FALSE(AnalyticsGA::SetLevel(0));
  statistics.UpdateLevel(2500);
  EXPECT_FALSE(AnalyticsGA::SetLevel(1000));
}

TEST_F(RiddleRules, TheRecorderNamesQuizQuestionsCharactersMissionsAndAchievements) {
  std::vector<std::pair<std::string, GA_Helper::Params>> built;
  GA_Helper::onBuilt = [&built](const std::string& name, const GA_Helper::Params& params) {
    built.emplace_back(name, params);
  };
  // Returns the first parameter of the event at that index. Using at() turns a missing event into
  // an exception instead of a read past the end.
  auto only = [&built](size_t at) { return *built.at(at).second.begin(); };
  GameStatistics statistics;

  // The quiz: each wrong answer is named, an ad continue names its position, then the count of done ones.
  auto& quiz = AnswerGameSystem::AnswerGameCtrl::Instance();
  // The live statistics are set aside so the made-up rows cannot mix with them. They are put back
  // before the first ASSERT, which could otherwise return early and leave the quiz with the test's
  // map. The reference stats must not be used after that, as its map is gone.
  auto saved = std::move(quiz._AnswerStatistics);
  quiz._AnswerStatistics = std::make_unique<std::map<int, AnswerGameSystem::AnswerStatistics>>();
  auto& stats = *quiz._AnswerStatistics;
  stats[1] = {"q1", "a1", 1, true, 0, true};
  // This row is wrong and was continued by an ad, so it builds two events: its question and
  // answer, then its position 2. The third row is wrong as well and adds one. The first two rows
  // are done, so the closing event reports "2", which makes four in total.
  stats[2] = {"q2", "a2", 2, false, 1, true};
  stats[3] = {"q3", "a3", 3, false, 0, false};
  statistics.OnGetAnswerBonus();
  quiz._AnswerStatistics = std::move(saved);
  ASSERT_EQ(built.size(), 4u);
  EXPECT_EQ(only(0).second, "题目q2_选项a2");
  EXPECT_EQ(only(1).second, "2");
  EXPECT_EQ(only(2).second, "题目q3_选项a3");
  EXPECT_EQ(built[3].first, "答题完成");
  EXPECT_EQ(only(3).second, "2");
  built.clear();

  // A character's first level and later levels name it by its name and id.
  const CharacterConfig* character = CharacterCtrl::Instance().FindConfig("1001");
  ASSERT_TRUE(character);
  // Asks for the Chinese name whatever the game's language is, because the recorder reports names
  // in Chinese.
  const std::string name = LanguageManager::Instance().GetText(character->NameID, MultiLanguageType::Chinese);
  OnCharacterLevelUpFirstArgs first(character);
  statistics.OnCharacterLevelUpFirst(first);
  OwnCharacterData data{"1001", 3, true};
  // The arguments are given the address of the local data, so it must stay alive until the
  // recorder has been called. Its level 3 becomes the event's value, while name and id form the
  // key.
  OnCharacterLevelUpArgs later(character, &data);
  statistics.OnCharacterLevelUp(later);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(only(0).second, name + "_1001");
  EXPECT_EQ(only(1).first, name + "=1001");
  EXPECT_EQ(only(1).second, "3");
  built.clear();

  // A mission by its alias, an achievement by its name and id.
  const auto& missions = DailyMissionCtrl::Instance()._ExcutingDailyMissions();
  ASSERT_FALSE(missions.empty());
  OnMissionCompleteArgs mission(missions.front());
  statistics.OnMissionComplete(mission);
  const auto& achieves = AchieveCtrl::Instance()._Achieves();
  ASSERT_FALSE(achieves.empty());
  AchieveGetBonusArgs achieve(achieves.front().get());
  statistics.AchieveGetBonus(achieve);
  // Cleared before the asserts, so a failure that returns early does not leave the hook pointing
  // at a vector that is gone.
  GA_Helper::onBuilt = nullptr;
  ASSERT_EQ(built.size(), 2u);
  ASSERT_TRUE(missions.front()->_Config());
  EXPECT_EQ(only(0).second, missions.front()->_Config()->AliasID);
  const AchieveConfig* config = achieves.front()->_AchieveConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(only(1).second, LanguageManager::Instance().GetText(config->NameID, MultiLanguageType::Chinese) +
                                "_" + achieves.front()->ID);
}

// A map tile names its level as "Lv:" and the number, then the level's title; a locked tile hides it.
TEST_F(RiddleRules, AMapTileNamesItsLevelByNumberAndTitle) {
  SceneUtility::GotoChooseLevel();
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel")));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  LevelRenderNode* first = ChooseLevel_PageItemRender::FindItem("1001");
  ASSERT_TRUE(first && first->_LvText);
  RiddleLevelConfigsItem* row = RiddleCtrl::Instance().FindLevelConfig("1001");
  ASSERT_TRUE(row);
  // With no language given, the title comes in the language in use, the same one the tile is drawn
  // in.
  const std::string title = LanguageManager::Instance().GetText(std::to_string(row->TitleID));
  EXPECT_EQ(first->_LvText->Shown(), "Lv:1\n" + title);
  EXPECT_TRUE(first->_LvText->GetNode()->ActiveSelf());
  LevelRenderNode* second = ChooseLevel_PageItemRender::FindItem("1002");
  ASSERT_TRUE(second && second->_LvText);
  // A locked tile is filled with its text too, but its node is switched off. That is why the
  // stored text is read here and visibility is checked separately; the search at position 0 tests
  // for the beginning of the text.
  EXPECT_EQ(second->_LvText->text.rfind("Lv:2\n", 0), 0u);
  EXPECT_FALSE(second->_LvText->GetNode()->ActiveSelf()) << "level 1002 is still locked";
  Shot("map_tiles");
}

}  // namespace
}  // namespace chalk::test
