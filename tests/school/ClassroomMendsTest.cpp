// The classroom's mended faults: level costs that are not numbers, buttons that stay grey after a price cut,
// the committee switch flipped by merely looking, prices with two signs, and offline minutes lost while the
// offline pop-up is open.
#include <cstdlib>
#include <string>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "core/numbers/BigDecimal.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "school/ClassroomFixture.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/classroom/ClassroomItems.h"
#include "school/committee/ClassCommittee.h"
#include "school/common/School.h"
#include "school/offline/Offline.h"
#include "support/LogGuard.h"
#include "ui/screens/ScreenManagers.h"

using namespace chalk;
using chalk::test::ClassroomTest;

namespace {

HangupItemConfig& ItemRow(int id) {
  return const_cast<HangupItemConfig&>(*LocalConfigsCtrl::Existing()->_HangupItemConfigs->Get(id));
}

ClassroomAbility* ItemButton(int id) {
  for (ClassroomAbility* item : ClassroomAbility::Enabled())
    if (item->_ItemID == id) return item;
  return nullptr;
}

}  // namespace

TEST_F(ClassroomTest, ALevelCostThatIsNotANumberIsRefusedAndLogged) {
  ReachMap();
  auto& items = ClassroomAbilityCtrl::Instance();
  const int level = items.CurrentLevel(1003);
  for (const char* formula : {"", "abc", "-5"}) {
    SCOPED_TRACE(formula);
    chalk::test::ExpectLog("not a number");
    ItemRow(1003).LvUpConsume = formula;
    Player().learnPoint = "5000";
    EXPECT_FALSE(items.PayForLevelUp(1003));
    items.LevelUp(1003, 1, false);
    EXPECT_EQ(Player().learnPoint, "5000");
    EXPECT_EQ(items.CurrentLevel(1003), level);
  }
  // A sound cost still pays.
  ItemRow(1003).LvUpConsume = "40";
  items.LevelUp(1003, 1, false);
  EXPECT_EQ(Player().learnPoint, "4960");
  EXPECT_EQ(items.CurrentLevel(1003), level + 1);
}

TEST_F(ClassroomTest, AnItemButtonTurnsUsableAtOnceWhenACharacterCutsItsPrice) {
  EnterClassroom(20, "0");
  ClassroomAbility* book = ItemButton(1003);
  ASSERT_TRUE(book);
  auto* render = dynamic_cast<ClassroomAbilityRender*>(book->_Render);
  ASSERT_TRUE(render);
  const std::string full = book->_Consume;
  ASSERT_FALSE(full.empty());
  // Just short of the full price, but enough for the cut one.
  Player().learnPoint = BigDecimal::Mul(full, "0.95");
  book->UpdateConsumeState();
  EXPECT_EQ(render->_localGreyStyle, 2);

  auto& characters = CharacterCtrl::Instance();
  ASSERT_TRUE(characters.UnlockCharacter("1011", false));
  Player().starPoint = 1000;
  const CharacterConfig* cutter = characters.FindConfig("1011");
  ASSERT_TRUE(cutter);
  ASSERT_TRUE(characters.CharacterLevelUp(*cutter));
  ASSERT_GT(school::Bonus(1011), 0.0f);
  EXPECT_NE(book->_Consume, full);
  EXPECT_EQ(book->_Consume, ClassroomAbilityCtrl::Instance().GetItemLvUpConsume(1003));
  EXPECT_EQ(render->_localGreyStyle, 1);
}

TEST_F(ClassroomTest, TheCommitteeSwitchChangesOnlyWhenBoughtAndChanged) {
  ReachMap();
  auto& pops = PopWindowManager::Instance();
  auto openAndClose = [&](bool flip) {
    pops.OpenWindow(PopWindowName::Pop_ClassCommitteeGP, {});
    ASSERT_TRUE(Ok(driver->Until("Pop_ClassCommitteeGP", 3)));
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
    Shot(flip ? "committee_bought" : "committee");
    if (flip) {
      ASSERT_TRUE(Ok(driver->Tap("Pop_ClassCommitteeGP/Frame/Texts/NoAds/Switch")));
    }
    ASSERT_TRUE(Ok(driver->Tap("Pop_ClassCommitteeGP/Frame/Close")));
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
    ASSERT_FALSE(driver->IsOpen("Pop_ClassCommitteeGP"));
  };

  // Not bought: looking changes nothing and says nothing.
  Player().isClassCommitteeEternal = false;
  Player().ClassCommitteeEternalActive = true;
  openAndClose(false);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Player().ClassCommitteeEternalActive);
  EXPECT_FALSE(Player().Get_ClassCommitteeEternalActive());

  // Bought while the pop is open: the switch follows the purchase and closing writes nothing.
  pops.OpenWindow(PopWindowName::Pop_ClassCommitteeGP, {});
  ASSERT_TRUE(Ok(driver->Until("Pop_ClassCommitteeGP", 3)));
  Player().isClassCommitteeEternal = true;
  OnIAPPurchaseSucArgs bought;
  EventCentre::Broadcast(GameEventType::OnIAPPurchaseSuc, bought);
  auto* gp = dynamic_cast<Pop_ClassCommitteeGP*>(pops.FindPop(PopWindowName::Pop_ClassCommitteeGP));
  ASSERT_TRUE(gp);
  EXPECT_TRUE(gp->_ToggleIsOn);
  pops.CloseWindow(PopWindowName::Pop_ClassCommitteeGP);
  ASSERT_TRUE(Ok(driver->Wait(0.6)));
  EXPECT_TRUE(Player().Get_ClassCommitteeEternalActive());

  // Bought and opened again without touching the switch: nothing (the toast comes only with a write);
  // flipped: written.
  openAndClose(false);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Player().Get_ClassCommitteeEternalActive());
  openAndClose(true);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(Player().Get_ClassCommitteeEternalActive());
}

// Both ad offers, the first patrol and its extension, carry the play badge on the ad button.
TEST_F(ClassroomTest, TheCommitteeAdButtonShowsThePlayBadgeForEitherOffer) {
  ReachMap();
  auto& pops = PopWindowManager::Instance();
  Player().isClassCommitteeEternal = false;
  for (bool patrolling : {false, true}) {
    ClassCommittee::IsClassCommitteePatroling = patrolling;
    pops.OpenWindow(PopWindowName::Pop_ClassCommitteeGP, {});
    ASSERT_TRUE(Ok(driver->Until("Pop_ClassCommitteeGP", 3)));
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
    const char* label =
        patrolling ? "Pop_ClassCommitteeGP/Frame/Main/Extend" : "Pop_ClassCommitteeGP/Frame/Main/Start";
    Node* text = driver->FindNode(label);
    ASSERT_TRUE(text && text->ActiveInHierarchy()) << label;
    int badges = 0;
    for (const char* badge :
         {"Pop_ClassCommitteeGP/Frame/Main/AdBadge", "Pop_ClassCommitteeGP/Frame/Main/ExtendBadge"})
      if (Node* node = driver->FindNode(badge); node && node->ActiveInHierarchy()) ++badges;
    EXPECT_EQ(badges, 1) << (patrolling ? "extension" : "first patrol");
    pops.CloseWindow(PopWindowName::Pop_ClassCommitteeGP);
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
  }
  ClassCommittee::IsClassCommitteePatroling = false;
}

TEST(ClassCommitteePrice, ADollarSignOnlyBeforeABareNumber) {
  struct Case {
    const char* given;
    const char* shown;
  } cases[] = {{"0.99", "$0.99"},  {"12", "$12"},      {"US$0.99", "US$0.99"},
               {"¥6.00", "¥6.00"}, {"€1,99", "€1,99"}, {"", ""},
               {"0", ""}};
  for (const Case& c : cases) EXPECT_EQ(Pop_ClassCommitteeGP::PriceText(c.given), c.shown) << c.given;
}

TEST_F(ClassroomTest, MinutesAwayAddUpWhileTheOfflinePopIsOpen) {
  ReachMap();
  auto& pops = PopWindowManager::Instance();
  Pop_OffLineBonus::Offer(30);
  ASSERT_TRUE(Ok(driver->Until("Pop_OffLineBonus", 3)));
  const size_t queued = pops.QueueLength();
  auto* offline = dynamic_cast<Pop_OffLineBonus*>(pops.FindPop(PopWindowName::Pop_OffLineBonus));
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->_offLineMinu, 30);
  Pop_OffLineBonus::Offer(1);
  EXPECT_EQ(offline->_offLineMinu, 31);
  EXPECT_EQ(pops.QueueLength(), queued);
  EXPECT_EQ(offline->_basicBonus, PlayerDataCtrl::Instance().GetOffLineBonusValue(31));
  // Never past the cap, and the line says what the capped minutes are: the time the class studied.
  Pop_OffLineBonus::Offer(100000);
  const int cap = school::Config().LimitOutlineBonus;
  EXPECT_EQ(offline->_offLineMinu, cap);
  Node* line = driver->FindNode("Pop_OffLineBonus/Frame/AwayTime");
  Text* text = line ? line->GetComponent<Text>() : nullptr;
  ASSERT_TRUE(text);
  const std::string studied = school::Lang("同学们自习了{0}");
  EXPECT_EQ(text->Shown().rfind(studied.substr(0, studied.find("{0}")), 0), 0u) << text->Shown();
  EXPECT_NE(text->Shown().find(std::to_string(cap / 60)), std::string::npos) << text->Shown();
}

// The classroom's way to the office looks as it is: grey with its lock (and no title badge) until the office
// opens, and a usable blue button with the staff's title once it has.
TEST_F(ClassroomTest, TheOfficeButtonIsGreyWithItsLockUntilTheOfficeOpens) {
  EnterClassroom();
  if (HasFatalFailure()) return;
  auto looks = [this](bool open) {
    Node* office = driver->FindNode("Window_HangUp/ItemPanel/Office");
    ASSERT_TRUE(office);
    Node* lock = office->Find("Lock");
    Node* title = office->Find("Title");
    ASSERT_TRUE(lock && title);
    EXPECT_EQ(lock->ActiveInHierarchy(), !open);
    EXPECT_EQ(title->ActiveInHierarchy(), open);
  };
  looks(false);
  // Level 12 cleared: back on the map and into the classroom again.
  Play().PlayRiddleStates.Get(1012).ClearCount = 1;
  ASSERT_TRUE(Ok(driver->Tap("Window_HangUp/ItemPanel/Patrol")));
  ASSERT_TRUE(Ok(driver->Until("Window_ChooseLevel", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  CloseAnnouncements();
  ASSERT_TRUE(Ok(driver->Tap("Window_ChooseLevel/Bottom/Classroom")));
  ASSERT_TRUE(Ok(driver->Until("Window_HangUp", 5)));
  ASSERT_TRUE(Ok(driver->Wait(1.5)));
  looks(true);
}
