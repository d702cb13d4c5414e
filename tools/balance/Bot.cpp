#include "Bot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/configs/RiddleConfigs.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/numbers/BigDecimal.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "core/time/TimeHelp.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Node.h"
#include "minigames/answer/AnswerGameCtrl.h"
#include "minigames/answer/GameView_Answer.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/excavate/Excavate_Slots.h"
#include "minigames/excavate/GameView_Excavate.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/guide/BaseGuidePoint.h"
#include "progression/guide/GuideDialogue.h"
#include "progression/guide/GuideManager.h"
#include "progression/guide/GuideOfficeSteps.h"
#include "progression/guide/GuideRiddleSteps.h"
#include "progression/items/ItemViews.h"
#include "school/characters/CharacterCtrl.h"
#include "school/characters/CharacterScreens.h"
#include "school/classroom/Classroom.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "school/office/TeacherOfficeCtrl.h"
#include "school/recall/RecallCtrl.h"
#include "school/stamina/Stamina.h"
#include "school/students/Student.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "support/RiddleRoad.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::balance {

using nlohmann::json;

// ---- what the player has ----

json Snapshot::ToJson() const {
  return {{"students", students},
          {"characters", characters},
          {"characters_joined", charactersJoined},
          {"teachers", teachers},
          {"title", title},
          {"collections", collections},
          {"collections_all", collectionsAll},
          {"levels", levelsCleared},
          {"hearts", hearts},
          {"stars", stars},
          {"keys", keys},
          {"prepare_points", preparePoints},
          {"learn_points", learnPoints},
          {"next_prices", nextPrices},
          {"price_ratio", priceRatio},
          {"item_levels", itemLevels},
          {"next_level", nextLevel},
          {"next_level_price", nextLevelPrice},
          {"road_wait", roadWait}};
}

namespace {

// An item the player can level: unlocked by the class size, the cudgel once its student has joined.
bool Levelable(int id) {
  if (ClassroomAbilityCtrl::Instance().ItemUnlockNeed(id) > 0) return false;
  return id != 1010 || CharacterCtrl::Instance().FindOwnCharacterData("1008").Level > 0;
}

// The first level of the road not yet cleared, or null when all are.
RiddleLevelConfigsItem* NextLevelRow() {
  RiddleLevelConfigs* table = LocalConfigsCtrl::Instance()._RiddleLevelConfigs.get();
  if (!table || !LocalDataCtrl::Instance()._PlayState) return nullptr;
  auto& states = LocalDataCtrl::Instance()._PlayState->PlayRiddleStates;
  for (RiddleLevelConfigsItem* row : table->useList)
    if (states.Get(static_cast<int>(row->ID)).ClearCount <= 0) return row;
  return nullptr;
}

// The hearts the next level asks for now: its entry price the first time, and then what a submission needs
// (an answer is judged only with the hearts a wrong one would cost).
int NextLevelNeed(RiddleLevelConfigsItem* row) {
  auto& states = LocalDataCtrl::Instance()._PlayState->PlayRiddleStates;
  const int enter =
      states.Get(static_cast<int>(row->ID)).PlayCount == 0 ? static_cast<int>(row->PayHpFristEnter) : 0;
  return enter + static_cast<int>(row->ExposeFailReleaseHp);
}

bool LevelPlayable() {
  RiddleLevelConfigsItem* row = NextLevelRow();
  return row && PlayerDataCtrl::Instance().HeartPoint() >= NextLevelNeed(row);
}

// Seconds until the recovery brings the hearts of the next level; -1 when it never does by itself.
int RoadWait() {
  RiddleLevelConfigsItem* row = NextLevelRow();
  if (!row) return 0;
  const int need = NextLevelNeed(row) - PlayerDataCtrl::Instance().HeartPoint();
  if (need <= 0) return 0;
  if (NextLevelNeed(row) > HPHelper::GetMaxHP()) return -1;
  const int cycle = HPHelper::GetRecoverCycle();
  const int passed = std::max(0, HPHelper::GetRecoverTimeStampPassBy(0));
  return std::max(0, need * cycle - passed % cycle);
}

// A step the office offers: bulbs to take, an idle teacher, a level-up that can be paid now.
bool TeacherStep() {
  if (!TeacherOfficeCtrl::Instance().IsFuncUnlocked()) return false;
  auto& teachers = TeacherCharacterCtrl::Instance();
  for (const std::string& id : TeacherCharacterCtrl::GetAllActiveTeacherID()) {
    if (!teachers.IsTeacherUnlocked(id)) continue;
    if (teachers.HasUncheckStorePrepareBonus(id)) return true;
    if (teachers.FindState(id).Lv >= 1 && !teachers.IsPreparing(id)) return true;
    LevelUpResult result{};
    if (teachers.SimulateLevelUpResult(id, false, result)) return true;
  }
  return false;
}

}  // namespace

Snapshot Take() {
  Snapshot s;
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._PlayerData || !documents._PlayState) return s;
  auto& player = PlayerDataCtrl::Instance();
  s.students = static_cast<int>(documents._PlayerData->studentTotal.size());
  s.hearts = player.HeartPoint();
  s.stars = player.GetStar();
  s.keys = player.GetKeyCount();
  s.preparePoints = player.GetPreparePoint();
  s.learnPoints = player.LearnPoint();
  s.levelsCleared = documents._PlayState->PlayRiddleStates.TotalClearCount();
  for (const auto& record : CharacterCtrl::_PlayerCharacterData()._DicCharacters) {
    if (!record->IsUnlock) continue;
    ++s.characters;
    s.unlocked.insert("character " + record->ID);
    if (record->Level >= 1) ++s.charactersJoined;
  }
  for (const auto& teacher : TeacherCharacterCtrl::_State()._Dic) {
    if (teacher->Lv < 1) continue;
    ++s.teachers;
    s.unlocked.insert("teacher " + teacher->ID);
  }
  s.title = TeacherProfessionalCtrl::Instance().CurrentPLv();
  for (int t = 1; t <= s.title; ++t) s.unlocked.insert("title " + std::to_string(t));
  CollectableItemsCtrl::Instance().CountCollections(s.collectionsAll, s.collections);
  for (const auto* row : CollectableItemsCtrl::Instance()._PopList)
    if (row && CollectableItemsCtrl::Instance().IsFullCollection(row->ID))
      s.unlocked.insert("collection " + row->ID);
  s.classroom = HangUpGame_Classroom_Ctrl::Instance().IsFuncUnlocked();
  s.office = TeacherOfficeCtrl::Instance().IsFuncUnlocked();
  s.quiz = AnswerGameCtrl::Instance()._GameUnlocked();
  s.excavation = ExcavateGameCtrl::Instance().IsFuncUnlocked();
  if (s.classroom) s.unlocked.insert("classroom");
  if (s.office) s.unlocked.insert("office");
  if (s.quiz) s.unlocked.insert("quiz");
  if (s.excavation) s.unlocked.insert("excavation");
  auto& items = ClassroomAbilityCtrl::Instance();
  if (s.classroom)
    for (int id : items.GetAbilityConfigs())
      if (items.ItemUnlockNeed(id) <= 0 && id != 1010) s.unlocked.insert("item " + std::to_string(id));
  // The next level of every item the player can level, cap or not, against the learn points held.
  if (s.classroom) {
    std::string prices = "0";
    for (int id : items.GetAbilityConfigs()) {
      if (!Levelable(id)) continue;
      prices = BigDecimal::Add(prices, items.GetItemLvUpConsume(id));
      s.itemLevels += (s.itemLevels.empty() ? "" : " ") + items.GetItemState(id).lv;
    }
    s.nextPrices = prices;
    const double sum = std::strtod(prices.c_str(), nullptr);
    if (sum > 0) s.priceRatio = std::strtod(s.learnPoints.c_str(), nullptr) / sum;
  }
  if (RiddleLevelConfigsItem* row = NextLevelRow()) {
    s.nextLevel = static_cast<int>(row->ID);
    s.nextLevelPrice = NextLevelNeed(row);
    s.roadWait = RoadWait();
  }
  return s;
}

// ---- taps and time ----

double Bot::Elapsed() const { return TimeHelp::NowTimeStampTicks() - start_; }

void Bot::Trace(const std::string& what) const {
  if (options_.trace) std::fprintf(stderr, "balance %7.1f %s\n", Elapsed(), what.c_str());
}

bool Bot::Wait(double seconds) {
  const bool ok = driver_.Wait(seconds).ok;
  NoteIdle();
  return ok;
}

bool Bot::Tap(const std::string& path) {
  DriverResult r = driver_.Tap(path);
  if (!r.ok) Trace("tap: " + r.error);
  Wait(0.1);
  return r.ok;
}

bool Bot::TapNode(Node* node) {
  if (!node) return false;
  // The middle of what shows, as a finger would; the node's own point when something covers it.
  bool ok = driver_.Tap(node->Path()).ok || riddleroad::TapNode(driver_, node).ok;
  Wait(0.1);
  return ok;
}

Node* Bot::Find(const std::string& screen, const std::string& name) {
  Node* root = driver_.FindNode(screen);
  if (!root) return nullptr;
  Node* node = root->FindDeep(name, false);
  return node && node->ActiveInHierarchy() ? node : nullptr;
}

std::string Bot::OpenScreens() const {
  std::string open;
  for (const std::string& screen : driver_.Screens()) open += " " + screen;
  if (GuideManager::Instance().IsGuiding())
    if (BaseGuidePoint* step = GuideManager::Instance().CurrentGuide())
      open += " guide " + step->GetNode()->Name();
  return open;
}

std::string Bot::TopPop() const {
  std::string pop;
  for (const std::string& screen : driver_.Screens())
    if (screen.rfind("Pop_", 0) == 0) pop = screen;
  return pop;
}

// ---- what stands in the way ----

bool Bot::HandleGuide() {
  GuideManager& guides = GuideManager::Instance();
  if (!guides.IsGuiding()) return false;
  BaseGuidePoint* step = guides.CurrentGuide();
  if (!step) return false;
  Trace("guide step " + step->GetNode()->Path());
  if (dynamic_cast<GuideDialogueAnimator*>(step)) {
    driver_.TapAt(568, 580);
    Wait(0.3);
    return true;
  }
  if (dynamic_cast<GuidePoint_RiddleMark*>(step)) {
    TapNode(driver_.FindNode("GameView_Riddle/Layout/Board/Picture/Col"));
    return true;
  }
  if (auto* point = dynamic_cast<GuidePoint*>(step)) {
    if (UIButton* button = point->clickRange.Get()) {
      TapNode(button->GetNode());
      Wait(0.3);
      return true;
    }
    glm::vec2 at = Canvas::Current()->WorldToWindow(point->HandPosition().position);
    driver_.TapAt(at.x, at.y);
    Wait(0.3);
    return true;
  }
  // The guided first level-up: the teacher's pop-up (opened again should the level-up have been made
  // already), its button, then its close.
  if (dynamic_cast<GuideSystem::GuidePoint_TeacherOfficeLevelUp*>(step)) {
    if (!driver_.IsOpen("Pop_TeacherInfo")) {
      if (!TopPop().empty()) return false;
      TapNode(driver_.FindNode("Slot_1001/Styles/Active/Teacher"));
      Wait(0.8);
      return true;
    }
    Wait(0.6);
    if (Node* close = Find("Pop_TeacherInfo", "Close")) {
      TapNode(close);
      Wait(0.6);
      return true;
    }
    if (Node* up = Find("Pop_TeacherInfo", "LevelUp")) {
      TapNode(up);
      Wait(0.6);
      return true;
    }
  }
  // The office's other scripted steps are the player's own next moves; the office routine makes them.
  return false;
}

bool Bot::HandleAd() {
  if (!driver_.FindNode("StandIn_Ad")) return false;
  Wait(4);
  Tap("StandIn_Ad/Close");
  Wait(1);
  ++adsWatched_;
  return true;
}

bool Bot::HandlePop() {
  const std::string pop = TopPop();
  // The taps on one pop-up are counted while it stays on top.
  if (pop != lastPop_) {
    lastPop_ = pop;
    popTaps_ = 0;
  }
  if (pop.empty()) return false;
  // The pop-ups the riddle, the quiz and the dig raise belong to their own routines.
  for (const char* own : {"Pop_Riddle_", "Pop_AnswerContinue", "Pop_FinalTest"})
    if (pop.rfind(own, 0) == 0) return false;
  Wait(0.5);  // pop-ups open with a short animation
  int& taps = popTaps_;
  Trace("pop " + pop);
  ++taps;
  // What this player presses, best first; an ad button only while it still watches ads.
  static const std::map<std::string, std::vector<std::string>> kChoice = {
      {"Pop_Sign", {"Sign", "Close"}},
      {"Pop_OffLineBonus", {"@ClaimDouble", "Claim"}},
      {"Pop_MonthTest", {"Get"}},
      {"Pop_PlaneBonus", {"@Get"}},
      {"Pop_LvUpBonus", {"@Get", "Cancel"}},
      {"Pop_MissionBonusDouble", {"Single"}},
      {"Pop_AnswerBonus", {"Claim"}},
      {"Pop_ExcavateResult_Point", {"@Double", "Claim"}},
      {"Pop_ExcavateResult_ItemsBonus", {"Ok"}},
      {"Pop_ItemsCollectionComplete", {"Ok"}},
      {"Pop_ExcavateGameTimesAdd", {"@Ok", "Close"}},
      {"Pop_AnswerSupplement", {"Ok"}},
      {"Pop_UnReliable", {"Ok"}},
      {"Pop_PrepareLessons", {"Start"}},
      {"Pop_Educate_Bonus", {"Bonus"}},
      {"Pop_Educate_Fail", {"GiveUp"}},
      {"Pop_Rate", {"Cancel"}},
      {"Pop_ClearLeveUpCD", {"Close"}},
      {"Pop_OpenSchoolMasterGP", {"@Reward", "Close"}},
      {"Pop_OpenSchoolMaster", {"@Reward", "Close"}},
      {"Pop_TimeMachine", {"@Reward", "Close"}},
  };
  std::vector<std::string> names;
  if (auto it = kChoice.find(pop); it != kChoice.end() && taps <= 3) names = it->second;
  // A button named for an ad is pressed only as one; the plain names are the ways out.
  std::set<std::string> ads;
  for (const std::string& name : names)
    if (name[0] == '@') ads.insert(name.substr(1));
  for (const char* way : {"Close", "Ok", "OK", "Confirm", "Cancel"})
    if (!ads.count(way)) names.push_back(way);
  for (std::string name : names) {
    const bool ad = name[0] == '@';
    if (ad) {
      if (!MayWatchAd()) continue;
      name = name.substr(1);
    }
    Node* button = Find(pop, name);
    if (!button) continue;
    TapNode(button);
    Wait(0.6);
    return true;
  }
  if (taps > 6) {
    // Nothing to press: the back key, as on a phone.
    driver_.Key("escape");
    Wait(0.6);
    if (taps > 12) {
      PopWindowManager::Instance().ClearProcess(true);
      errors_.push_back("stuck in " + pop);
    }
    return true;
  }
  Wait(0.5);
  return true;
}

bool Bot::Settle() {
  // A recall story plays one line a press.
  if (Node* items = driver_.FindNode("Pop_RecallItems"))
    if (auto* view = items->GetComponentInChildren<RecallView>(true); view && view->IsPlaying()) {
      driver_.TapAt(568, 320);
      Wait(0.3);
      return true;
    }
  if (HandleAd()) return true;
  if (HandleGuide()) return true;
  return HandlePop();
}

void Bot::SettleAll(double seconds) {
  const double until = Elapsed() + seconds;
  int quiet = 0;
  while (Elapsed() < until && quiet < 3) {
    if (Settle())
      quiet = 0;
    else {
      ++quiet;
      Wait(0.4);
    }
  }
}

// ---- the level map ----

// The settings' map button: the way back from the classroom and from a level.
void Bot::BackBySettings(const std::string& button) {
  if (button.rfind("Window_HangUp", 0) == 0) {
    Tap("Window_HangUp/SideMenu/Tab");
    Wait(0.5);
  }
  Tap(button);
  for (int i = 0; i < 8 && !driver_.IsOpen("Pop_Setting"); ++i) Wait(0.3);
  Wait(0.6);
  Tap("Pop_Setting/Frame/BackMap");
  Wait(1.5);
}

bool Bot::ToMap() {
  Trace("to the map");
  for (int i = 0; i < 40 && !driver_.IsOpen("Window_ChooseLevel"); ++i) {
    if (Settle()) continue;
    if (driver_.IsOpen("Window_TeacherOffice")) {
      // Whatever brought the player here, the office's work is done before leaving.
      if (GuideManager::Instance().IsGuiding()) OfficeWork();
      Tap("Window_TeacherOffice/Top/Back");
      Wait(1);
    }
    // A quiz or a dig the guide opened on the way is played out first.
    if (driver_.IsOpen("GameView_Answer")) {
      AnswerCards();
      continue;
    }
    if (driver_.IsOpen("GameView_Excavate")) {
      DigBoard();
      continue;
    }
    if (driver_.IsOpen("Window_HangUp")) BackBySettings("Window_HangUp/SideMenu/Panel/Setting");
    if (driver_.IsOpen("GameView_Riddle")) BackBySettings("GameView_Riddle/Layout/Top/Settings");
    Wait(0.5);
  }
  SettleAll(3);
  if (!driver_.IsOpen("Window_ChooseLevel")) Trace("not on the map:" + OpenScreens());
  return driver_.IsOpen("Window_ChooseLevel");
}

void Bot::Riddles() {
  RiddleLevelConfigs* table = LocalConfigsCtrl::Instance()._RiddleLevelConfigs.get();
  if (!table) return;
  auto& states = LocalDataCtrl::Instance()._PlayState->PlayRiddleStates;
  for (RiddleLevelConfigsItem* row : table->useList) {
    const int id = static_cast<int>(row->ID);
    if (states.Get(id).ClearCount > 0) continue;
    if (!TimeLeft(60)) return;
    const bool needsAd =
        states.Get(id).PlayCount == 0 && PlayerDataCtrl::Instance().HeartPoint() < row->PayHpFristEnter;
    if (needsAd && !MayWatchAd()) return;
    if (!PlayLevel(id)) return;
  }
}

// Tapped without the stamina for it, a level offers stamina for an ad.
bool Bot::BuyStamina() {
  for (int i = 0; i < 6 && !driver_.IsOpen("Pop_AwardByAds_HP"); ++i) Wait(0.3);
  Wait(0.6);
  Node* ad = Find("Pop_AwardByAds_HP", "Ad");
  if (!ad || !MayWatchAd()) {
    SettleAll(2);
    return false;
  }
  const int before = PlayerDataCtrl::Instance().HeartPoint();
  TapNode(ad);
  SettleAll(8);
  return PlayerDataCtrl::Instance().HeartPoint() > before;
}

bool Bot::OpenLevel(int id) {
  if (!ToMap()) return false;
  Node* tile = nullptr;
  for (int turn = 0; turn < 8 && !(tile = riddleroad::TileOf(driver_, id)); ++turn) {
    Tap("Window_ChooseLevel/Right");
    Wait(0.8);
  }
  for (int turn = 0; turn < 8 && !tile && (tile = riddleroad::TileOf(driver_, id)) == nullptr; ++turn) {
    Tap("Window_ChooseLevel/Left");
    Wait(0.8);
  }
  if (!tile) {
    errors_.push_back("no tile for level " + std::to_string(id));
    return false;
  }
  TapNode(tile);
  for (int i = 0; i < 20 && !driver_.IsOpen("GameView_Riddle"); ++i) {
    if (driver_.IsOpen("Pop_AwardByAds_HP")) {
      if (!BuyStamina()) return false;
      if (Node* again = riddleroad::TileOf(driver_, id)) TapNode(again);
      continue;
    }
    if (!Settle()) Wait(0.25);
  }
  if (!driver_.IsOpen("GameView_Riddle")) {
    Trace("level " + std::to_string(id) + " did not open");
    SettleAll(2);
    return false;
  }
  return true;
}

bool Bot::PlayLevel(int id) {
  // The guide may have opened the level already.
  if (!driver_.IsOpen("GameView_Riddle") && !OpenLevel(id)) return false;
  Trace("level " + std::to_string(id));
  Wait(0.9);
  // The level's help card and the guide's first steps come before the first clue.
  for (int i = 0; i < 40; ++i) {
    if (Node* help = driver_.FindNode("GameView_Riddle/Help/Frame/Close")) {
      TapNode(help);
      Wait(0.5);
      continue;
    }
    if (!HandleGuide()) break;
    if (driver_.IsOpen("Pop_Riddle_Suc")) {
      Tap("Pop_Riddle_Suc/Frame/Close");
      Wait(0.6);
    }
    if (driver_.IsOpen("Pop_Riddle_AllRight")) break;
  }
  // Even a right answer is submitted only with the stamina a wrong one would cost.
  RiddleLevelConfigsItem* row = LocalConfigsCtrl::Instance()._RiddleLevelConfigs->Get(id);
  if (!driver_.IsOpen("Pop_Riddle_AllRight") && row &&
      PlayerDataCtrl::Instance().HeartPoint() < row->ExposeFailReleaseHp) {
    Trace("no stamina to submit in level " + std::to_string(id));
    ToMap();
    return false;
  }
  if (!driver_.IsOpen("Pop_Riddle_AllRight")) {
    DriverResult solved = riddleroad::SolveLevel(driver_);
    if (!solved.ok) {
      errors_.push_back("level " + std::to_string(id) + ": " + solved.error);
      return false;
    }
  }
  if (firstClear_ < 0 && LocalDataCtrl::Instance()._PlayState->PlayRiddleStates.TotalClearCount() == 1)
    firstClear_ = Elapsed();
  Wait(1);
  if (driver_.FindNode("Pop_Riddle_AllRight/GiftBox/Box")) {
    Tap("Pop_Riddle_AllRight/GiftBox/Box");
    Wait(3);
    if (MayWatchAd() && driver_.FindNode("Pop_Riddle_AllRight/GiftBox/Ads/Reward")) {
      Tap("Pop_Riddle_AllRight/GiftBox/Ads/Reward");
      HandleAd();
      Wait(1.5);
    }
    if (driver_.FindNode("Pop_Riddle_AllRight/GiftBox/Close")) Tap("Pop_Riddle_AllRight/GiftBox/Close");
    Wait(1);
  }
  while (HandleGuide()) {
  }
  Tap("Pop_Riddle_AllRight/Frame/Next");
  for (int i = 0; i < 20 && !driver_.IsOpen("Window_ChooseLevel"); ++i) Wait(0.25);
  Wait(1);
  SettleAll(4);
  return true;
}

// ---- missions and achievements ----

void Bot::ClaimRows(const std::string& list) {
  for (int round = 0; round < 30; ++round) {
    Node* content = driver_.FindNode(list);
    if (!content) return;
    Node* claim = nullptr;
    std::vector<Node*> stack{content};
    while (!stack.empty() && !claim) {
      Node* node = stack.back();
      stack.pop_back();
      if (!node->ActiveInHierarchy()) continue;
      if (node->Name() == "Dot" && node->Parent() && node->Parent()->Name() == "Claim")
        claim = node->Parent();
      for (size_t i = 0; i < node->ChildCount(); ++i) stack.push_back(node->Child(i));
    }
    if (!claim) return;
    TapNode(claim);
    Wait(0.8);
    for (int i = 0; i < 10 && !driver_.IsOpen("Pop_Mission"); ++i) {
      if (!Settle()) Wait(0.3);
    }
    if (!driver_.IsOpen("Pop_Mission")) return;
  }
}

void Bot::Missions() {
  Trace("missions");
  if (!driver_.IsOpen("Window_ChooseLevel") || !Tap("Window_ChooseLevel/TopBar/Missions")) return;
  for (int i = 0; i < 8 && !driver_.IsOpen("Pop_Mission"); ++i) Wait(0.3);
  Wait(0.6);
  ClaimRows("Pop_Mission/Frame/MissionPage");
  if (driver_.IsOpen("Pop_Mission") && Tap("Pop_Mission/Frame/Tabs/Achieve")) {
    Wait(0.6);
    ClaimRows("Pop_Mission/Frame/AchievePage");
  }
  if (driver_.IsOpen("Pop_Mission")) Tap("Pop_Mission/Frame/Close");
  SettleAll(3);
}

// ---- the office and the dig ----

void Bot::Office() {
  Trace("office");
  if (!TeacherOfficeCtrl::Instance().IsFuncUnlocked() || !ToMap()) return;
  for (int i = 0; i < 30 && !driver_.IsOpen("Window_TeacherOffice"); ++i) {
    if (i % 5 == 0 && driver_.IsOpen("Window_ChooseLevel") && TopPop().empty())
      Tap("Window_ChooseLevel/Bottom/Office");
    if (!Settle()) Wait(0.3);
  }
  if (!driver_.IsOpen("Window_TeacherOffice")) return;
  Wait(1.5);
  OfficeWork();
  // A complete collection's story plays when it completes; the photo's pieces, once all found, bring their
  // student from the collection list.
  auto& items = CollectableItemsCtrl::Instance();
  const bool photo = !CharacterCtrl::Instance().FindOwnCharacterData("1017").IsUnlock &&
                     CharacterCtrl::Instance().IsFuncUnlocked() && items.IsFullCollection("2101");
  if (photo && driver_.IsOpen("Window_TeacherOffice")) {
    // The dig's last offers may still be on their way: they are dealt with first.
    SettleAll(4);
    for (int i = 0; i < 15 && !driver_.IsOpen("Pop_RecallItems"); ++i) {
      if (i % 5 == 0 && TopPop().empty()) {
        Tap("Side/Collection");
        Wait(0.6);
        continue;
      }
      if (!Settle()) Wait(0.3);
    }
    Wait(0.8);
    bool tapped = false;
    if (Node* pop = driver_.FindNode("Pop_RecallItems"))
      for (ItemSystem::RecallItems_RenderItem* row :
           pop->GetComponentsInChildren<ItemSystem::RecallItems_RenderItem>())
        if (row->_Config && row->_Config->ID == "2101" && row->_Character._Button.Get()) {
          Trace("the photo's student");
          tapped = TapNode(row->_Character._Button.Get()->GetNode());
          Wait(1);
          break;
        }
    if (!tapped) Trace("the photo's row was not found:" + OpenScreens());
    SettleAll(3);
    if (driver_.IsOpen("Pop_RecallItems")) Tap("Pop_RecallItems/Frame/Close");
    SettleAll(2);
  }
  if (driver_.IsOpen("Window_TeacherOffice")) Tap("Window_TeacherOffice/Top/Back");
  Wait(1);
  SettleAll(3);
}

void Bot::OfficeWork() {
  Trace("office work");
  auto& teachers = TeacherCharacterCtrl::Instance();
  // A few rounds; while the office's guide runs, until it is through (its preparation takes a minute).
  for (int round = 0;
       TimeLeft(120) &&
       (round < 3 || (round < 40 && GuideManager::Instance().currentGuideID == GuideGroupID::TeacherOffice));
       ++round) {
    if (round >= 3) Wait(3);
    SettleAll(3);
    for (const std::string& id : TeacherCharacterCtrl::GetAllActiveTeacherID()) {
      const std::string slot = "Slot_" + id;
      // The bulbs of finished preparations.
      for (int i = 0; i < 8; ++i) {
        Node* bulb = driver_.FindNode(slot + "/Bulbs/Template");
        if (!bulb) break;
        TapNode(bulb);
        Wait(0.8);
      }
      // A new teacher is recruited, a trained one levels up, whenever it can be paid.
      LevelUpResult result{};
      if (teachers.IsTeacherUnlocked(id) && teachers.SimulateLevelUpResult(id, false, result)) {
        Node* recruit = driver_.FindNode(slot + "/Styles/Lv0/Recruit");
        Node* teacher = driver_.FindNode(slot + "/Styles/Active/Teacher");
        if (TapNode(recruit ? recruit : teacher)) {
          for (int i = 0; i < 8 && !driver_.IsOpen("Pop_TeacherInfo"); ++i) Wait(0.3);
          Wait(0.6);
          Tap("Pop_TeacherInfo/Frame/Button/Normal/LevelUp");
          Wait(1);
          SettleAll(3);
          if (driver_.IsOpen("Pop_TeacherInfo")) Tap("Pop_TeacherInfo/Frame/Close");
          Wait(0.6);
          SettleAll(3);
        }
      }
      if (Node* idle = driver_.FindNode(slot + "/Styles/Active/Prepare/Idle")) {
        TapNode(idle);
        for (int i = 0; i < 8 && !driver_.IsOpen("Pop_PrepareLessons"); ++i) Wait(0.3);
        Wait(0.6);
        Tap("Pop_PrepareLessons/Frame/Start");
        Wait(0.8);
        SettleAll(2);
      }
    }
    Excavate();
  }
}

void Bot::Excavate() {
  Trace("dig");
  auto& dig = ExcavateGameCtrl::Instance();
  for (int game = 0; game < 8 && TimeLeft(90); ++game) {
    if (!dig.IsFuncUnlocked() || !driver_.IsOpen("Window_TeacherOffice")) return;
    if (!dig.CanStartGame()) {
      // The spade's offer: more games for an ad.
      if (!MayWatchAd()) return;
      Tap("Side/ExcavateEntryButton");
      Wait(1);
      if (Node* add = Find("Pop_ExcavateAddTriggerTimes", "Add")) {
        TapNode(add);
        SettleAll(8);
      } else {
        SettleAll(2);
      }
      if (!dig.CanStartGame()) return;
    }
    Tap("Side/ExcavateEntryButton");
    for (int i = 0; i < 12 && !driver_.IsOpen("GameView_Excavate"); ++i) {
      if (!Settle()) Wait(0.3);
    }
    if (!driver_.IsOpen("GameView_Excavate")) return;
    DigBoard();
  }
}

// The open dig board, played out: the player digs where something shows first, elsewhere at random.
void Bot::DigBoard() {
  auto& dig = ExcavateGameCtrl::Instance();
  {
    Wait(0.6);
    // The player digs where something shows first, elsewhere at random.
    std::mt19937 random(static_cast<unsigned>(TimeHelp::NowTimeStampTicks()));
    std::vector<int> cells(49);
    for (int i = 0; i < 49; ++i) cells[static_cast<size_t>(i)] = i;
    std::shuffle(cells.begin(), cells.end(), random);
    // A block still standing at a cell, or null.
    auto blockAt = [&](int index) -> Node* {
      Node* node =
          driver_.FindNode("GameView_Excavate/Layout/Board/Grid/Cell" + std::to_string(index) + "/Block");
      auto* block = node ? node->GetComponent<ExcavateBlock>() : nullptr;
      return block && !block->_HasBreak ? node : nullptr;
    };
    auto* view =
        GameViewManager::Instance().GetWindow<Excavate::GameView_Excavate>(GameViewName::GameView_Excavate);
    for (int tap = 0; tap < 60 && dig._GameState == Excavate::GameState::Start; ++tap) {
      int chosen = -1;
      if (view && view->_ExcavateGameView.Get())
        for (Excavate::ExcavateTreasure* treasure : view->_ExcavateGameView.Get()->LiveTreasures()) {
          bool seen = false;
          int hidden = -1;
          for (glm::vec2 cell : treasure->_SlotsOver) {
            int index = static_cast<int>(cell.y) * 7 + static_cast<int>(cell.x);
            if (blockAt(index))
              hidden = index;
            else
              seen = true;
          }
          if (seen && hidden >= 0) chosen = hidden;
        }
      if (chosen < 0)
        for (int index : cells)
          if (blockAt(index)) {
            chosen = index;
            break;
          }
      if (chosen < 0) break;
      TapNode(blockAt(chosen));
      Wait(0.15);
    }
    Trace("dug, " + std::to_string(dig._ExcavateTreasuresBonusID.size()) + " found");
    for (int i = 0; i < 60 && driver_.IsOpen("GameView_Excavate"); ++i) {
      if (!Settle()) Wait(0.3);
    }
    SettleAll(4);
  }
}

// ---- the classroom ----

bool Bot::SomethingAffordable() const {
  auto& items = ClassroomAbilityCtrl::Instance();
  const std::string points = PlayerDataCtrl::Instance().LearnPoint();
  for (int id : items.GetAbilityConfigs()) {
    if (!Levelable(id)) continue;
    int room = 0;
    items.CanLevelUpToLimit(id, room);
    if (room <= 0) continue;
    if (BigDecimal::IsBiggerOrEqualThan(points, items.GetItemLvUpConsume(id))) return true;
  }
  return false;
}

bool Bot::SomethingToDo() const {
  if (!LocalDataCtrl::Instance()._PlayState || !LocalDataCtrl::Instance()._PlayerData) return true;
  return LevelPlayable() ||
         (HangUpGame_Classroom_Ctrl::Instance().IsFuncUnlocked() && SomethingAffordable()) || TeacherStep();
}

void Bot::NoteIdle() {
  const double now = Elapsed();
  if (SomethingToDo()) {
    busySince_ = now;
    return;
  }
  if (now - busySince_ > longestIdle_) {
    longestIdle_ = now - busySince_;
    longestIdleAt_ = busySince_;
  }
}

void Bot::NoteAffordable(double seconds) {
  json& memo = options_.memo;
  double done = memo.value("classroom_seconds", 0.0);
  if (!memo.contains("affordable"))
    memo["affordable"] = json::array({false, false, false, false, false, false, false, false, false, false});
  const int minute = static_cast<int>(done / 60);
  if (minute < 10 && SomethingAffordable()) memo["affordable"][static_cast<size_t>(minute)] = true;
  memo["classroom_seconds"] = done + seconds;
}

void Bot::ShowItemRow(int id) {
  for (int drag = 0; drag < 4; ++drag) {
    Node* list = driver_.FindNode("Window_HangUp/ItemPanel/List");
    Node* row = driver_.FindNode("Window_HangUp/ItemPanel/List/Content/Item" + std::to_string(id));
    if (!list || !row) return;
    // The list's and the row's extents in window pixels (whose y grows downwards).
    auto extent = [](Node* node) {
      glm::vec2 a = Canvas::Current()->WorldToWindow(node->WorldCorners()[0]);
      glm::vec2 b = Canvas::Current()->WorldToWindow(node->WorldCorners()[2]);
      return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                  std::max(a.y, b.y)};
    };
    const auto view = extent(list), shown = extent(row);
    if (shown[1] >= view[1] && shown[3] <= view[3]) return;
    // The row's middle towards the list's middle, at most four fifths of the list's height a drag; the
    // finger then rests a moment, so that the list does not glide on.
    const float middle = (view[1] + view[3]) / 2, reach = (view[3] - view[1]) * 0.8f;
    const float by = std::clamp((shown[1] + shown[3]) / 2 - middle, -reach, reach);
    const float x = view[0] + 24;
    Trace("scroll the items by " + std::to_string(static_cast<int>(by)));
    driver_.Drag(x, middle + by / 2, x, middle - by / 2, 0.6);
    driver_.Drag(x, middle - by / 2, x, middle - by / 2, 0.2);
    Wait(0.3);
  }
}

void Bot::ClassroomStep() {
  auto& items = ClassroomAbilityCtrl::Instance();
  // The cheapest affordable level-up first.
  const std::string points = PlayerDataCtrl::Instance().LearnPoint();
  int best = 0;
  std::string bestCost;
  for (int id : items.GetAbilityConfigs()) {
    if (!Levelable(id)) continue;
    int room = 0;
    items.CanLevelUpToLimit(id, room);
    if (room <= 0) continue;
    std::string cost = items.GetItemLvUpConsume(id);
    if (!BigDecimal::IsBiggerOrEqualThan(points, cost)) continue;
    if (!best || BigDecimal::IsBiggerOrEqualThan(bestCost, cost)) {
      best = id;
      bestCost = cost;
    }
  }
  if (best) {
    const std::string buy = "Window_HangUp/ItemPanel/List/Content/Item" + std::to_string(best) + "/Buy";
    // A row below the fold is scrolled into view first, as a finger would.
    ShowItemRow(best);
    if (Node* button = driver_.FindNode(buy)) TapNode(button);
  }
  // A sleeper is woken by a swipe and gives up its books.
  if (auto* view = dynamic_cast<GameView_HangUp*>(
          GameViewManager::Instance().FindView(GameViewName::GameView_HangUp))) {
    for (Student* student : view->GetActiveStudents())
      if (student->IsAsleep()) {
        glm::vec2 at = Canvas::Current()->WorldToWindow(student->GetNode()->WorldPosition());
        driver_.Drag(at.x - 30, at.y, at.x + 30, at.y, 0.3);
        break;
      }
  }
  if (Node* plane = driver_.FindNode("GameView_HangUp/Room/PlaneLayer/Plane"); plane && MayWatchAd())
    TapNode(plane);
  if (Node* gift = driver_.FindNode("Window_HangUp/MonthGift")) TapNode(gift);
  // The final exam: the class writes it, the result is taken.
  if (driver_.IsOpen("Pop_FinalTest")) {
    Wait(0.6);
    if (Node* start = driver_.FindNode("Pop_FinalTest/Frame/Testing/Start")) TapNode(start);
    for (int i = 0; i < 60 && !driver_.FindNode("Pop_FinalTest/Frame/Result/Buttons/Ready/Get"); ++i)
      Wait(0.5);
    Wait(0.5);
    Tap("Pop_FinalTest/Frame/Result/Buttons/Ready/Get");
    Wait(0.8);
  }
}

// The exceptional students: taken into the class and levelled up with stars, whenever they can be paid.
bool Bot::CanPayACharacter() {
  auto& characters = CharacterCtrl::Instance();
  for (const auto& record : CharacterCtrl::_PlayerCharacterData()._DicCharacters) {
    const CharacterConfig* config = record->IsUnlock ? characters.FindConfig(record->ID) : nullptr;
    if (config && characters.CheckCharacterLevelUpConsume(*config) &&
        characters.GetLevelUpRemainClearLv(*config) <= 0)
      return true;
  }
  return false;
}

void Bot::ExStudents() {
  if (!CanPayACharacter() || !Tap("Window_HangUp/ExStudents")) return;
  Trace("exceptional students");
  for (int i = 0; i < 10 && !driver_.IsOpen("Pop_ExceptionalStudent"); ++i) Wait(0.3);
  Wait(0.6);
  auto& characters = CharacterCtrl::Instance();
  for (int round = 0; round < 30 && driver_.IsOpen("Pop_ExceptionalStudent"); ++round) {
    Node* pop = driver_.FindNode("Pop_ExceptionalStudent");
    Node* button = nullptr;
    for (ExceptionalStudentInfoRect* card : pop->GetComponentsInChildren<ExceptionalStudentInfoRect>()) {
      OwnCharacterData* record = card->_OwnCharacterData;
      const CharacterConfig* config = record ? characters.FindConfig(record->ID) : nullptr;
      if (!config || !record->IsUnlock || !characters.CheckCharacterLevelUpConsume(*config) ||
          characters.GetLevelUpRemainClearLv(*config) > 0)
        continue;
      ExceptionalStudentInfoRect_Common* style = nullptr;
      if (record->Level <= 0)
        style = card->UnlockedState.Get();
      else
        style = card->LevelUpState.Get();
      UIButton* press = style ? style->Button.Get() : nullptr;
      if (press && press->GetNode()->ActiveInHierarchy()) {
        button = press->GetNode();
        break;
      }
    }
    if (!button) break;
    TapNode(button);
    Wait(0.8);
    SettleAll(2);
  }
  if (driver_.IsOpen("Pop_ExceptionalStudent")) Tap("Pop_ExceptionalStudent/Frame/Close");
  SettleAll(2);
}

bool Bot::Quiz() {
  Trace("quiz");
  auto& quiz = AnswerGameCtrl::Instance();
  if (!quiz._GameUnlocked() || !driver_.FindNode("Window_HangUp/Answer") ||
      driver_.FindNode("Window_HangUp/Answer/Cooldown"))
    return false;
  Tap("Window_HangUp/Answer");
  for (int i = 0; i < 12 && !driver_.IsOpen("GameView_Answer"); ++i) {
    if (!Settle()) Wait(0.3);
  }
  if (!driver_.IsOpen("GameView_Answer")) return false;
  Wait(1);
  AnswerCards();
  return true;
}

// In the quiz, however it was opened (the guide opens the first): its start, every card judged, its reward,
// and back to the classroom.
void Bot::AnswerCards() {
  using AnswerGameSystem::GameView_Answer;
  auto* view = GameViewManager::Instance().GetWindow<GameView_Answer>(GameViewName::GameView_Answer);
  if (!view) return;
  while (HandleGuide()) {
  }
  if (Node* start = driver_.FindNode("GameView_Answer/Help/Frame/Start")) TapNode(start);
  ++quizPlayed_;
  for (int question = 0; question < 40 && driver_.IsOpen("GameView_Answer"); ++question) {
    for (int i = 0;
         i < 60 && !(view->GameState == GameView_Answer::AnswerGameState::Start && !view->IsPaused()) &&
         TopPop().empty() && !GuideManager::Instance().IsGuiding();
         ++i)
      Wait(0.2);
    if (HandleGuide()) continue;
    if (driver_.IsOpen("Pop_AnswerContinue")) {
      Tap("Pop_AnswerContinue/Frame/Close");
      Wait(0.6);
    }
    if (!TopPop().empty()) {
      SettleAll(3);
      continue;
    }
    if (view->GameState != GameView_Answer::AnswerGameState::Start) break;
    Wait(1.5);  // reading the card
    Tap(view->_CurrentIsRight() ? "GameView_Answer/Layout/Judge/Right"
                                : "GameView_Answer/Layout/Judge/Wrong");
    Wait(0.8);
  }
  for (int i = 0; i < 30 && !driver_.IsOpen("Window_HangUp"); ++i) {
    if (!Settle()) Wait(0.3);
  }
  SettleAll(3);
}

void Bot::Classroom(double leaveAt) {
  Trace("classroom");
  if (!HangUpGame_Classroom_Ctrl::Instance().IsFuncUnlocked() || !ToMap()) return;
  for (int i = 0; i < 30 && !driver_.IsOpen("Window_HangUp"); ++i) {
    // A tap while the map is still coming in does nothing: again, as a player would.
    if (i % 5 == 0 && driver_.IsOpen("Window_ChooseLevel") && TopPop().empty())
      Tap("Window_ChooseLevel/Bottom/Classroom");
    if (!Settle()) Wait(0.3);
  }
  if (!driver_.IsOpen("Window_HangUp")) {
    Trace("the classroom did not open:" + OpenScreens());
    return;
  }
  Trace("in the classroom");
  Wait(1.5);
  bool quizTried = false;
  const double entered = Elapsed();
  double last = entered, lastCharacters = -60;
  while (Elapsed() < leaveAt) {
    // A level the hearts allow now, or a step waiting in the office, takes the player out of the room
    // (after a little while in it, so that the walks do not eat the visit).
    if (Elapsed() - entered >= 20 && driver_.IsOpen("Window_HangUp") && TopPop().empty() &&
        !GuideManager::Instance().IsGuiding() && (LevelPlayable() || TeacherStep())) {
      Trace("leaves the classroom for the road or the office");
      break;
    }
    if (Settle()) continue;
    if (!driver_.IsOpen("Window_HangUp")) {
      if (!driver_.IsOpen("GameView_Answer")) break;
      AnswerCards();
      quizTried = true;
      last = Elapsed();
      continue;
    }
    const double now = Elapsed();
    NoteAffordable(now - last);
    last = now;
    ClassroomStep();
    if (now - lastCharacters >= 60) {
      lastCharacters = now;
      ExStudents();
    }
    if (!quizTried) {
      quizTried = true;
      Quiz();
      last = Elapsed();
    }
    Wait(2);
  }
}

// ---- the visit ----

json Bot::Play() {
  start_ = TimeHelp::NowTimeStampTicks();
  // Traced: every change of stamina, with the screen it happened on.
  int hearts = -1;
  auto onHearts = CallBack<>::Lambda([this, &hearts] {
    const int now = PlayerDataCtrl::Instance().HeartPoint();
    if (hearts >= 0 && now != hearts)
      Trace("stamina " + std::to_string(now - hearts) + " at" + OpenScreens());
    hearts = now;
  });
  if (options_.trace) EventCentre::AddListener(GameEventType::OnChangeHP_NoArgs, onHearts);
  Snapshot before;
  bool started = driver_.Until("Window_Start", 15).ok;
  if (started) {
    before = Take();
    Wait(2.5);
    Tap("Window_Start/Range");
    started = driver_.Until("Window_ChooseLevel", 15).ok;
  }
  if (!started) errors_.push_back("the game did not reach the level map");
  json record;
  if (started) {
    start_ = TimeHelp::NowTimeStampTicks() - Elapsed();
    busySince_ = Elapsed();
    SettleAll(8);
    Missions();
    // Riddles while stamina lasts, then the office, the classroom until near the end, and the riddles and
    // the missions once more with the stamina that came back meanwhile.
    Riddles();
    Office();
    // The classroom fills the visit; the player leaves it for a level the hearts allow or a step in the
    // office, and goes back in (also when it closed early: an exam, a detour).
    for (int round = 0; round < 200 && TimeLeft(130); ++round) {
      const double before = Elapsed();
      Classroom(options_.minutes * 60 - 120);
      if (LevelPlayable()) Riddles();
      if (TeacherStep() && TimeLeft(150)) Office();
      if (Elapsed() - before < 5) Wait(10);
    }
    ToMap();
    Riddles();
    Missions();
  }
  if (options_.trace) EventCentre::RemoveListener(GameEventType::OnChangeHP_NoArgs, onHearts);
  Snapshot after = Take();
  record = after.ToJson();
  json unlocked = json::array();
  for (const std::string& name : after.unlocked)
    if (!before.unlocked.count(name)) unlocked.push_back(name);
  record["unlocked"] = unlocked;
  record["classroom_open"] = after.classroom;
  record["office_open"] = after.office;
  record["quiz_open"] = after.quiz;
  record["excavation_open"] = after.excavation;
  record["ads"] = adsWatched_;
  record["quiz_played"] = quizPlayed_;
  record["seconds"] = Elapsed();
  record["longest_idle"] = longestIdle_;
  record["longest_idle_at"] = longestIdleAt_;
  if (firstClear_ >= 0) record["first_clear_seconds"] = firstClear_;
  record["errors"] = errors_;
  return record;
}

}  // namespace chalk::balance
