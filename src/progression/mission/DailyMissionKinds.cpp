/*
 * Defines the fourteen mission kinds, 1001 to 1014, and creates them for the controller's pool.
 * Two templates do the common work: each ties an id to a game event, subscribes to it on Init and
 * adds one per broadcast. Kinds built on them override just what differs: when they may be drawn,
 * which events count, or when they are fulfilled without counting. Mission 1001 stands apart, as
 * it derives its need and progress from the other missions of the day.
 */
#include "progression/mission/DailyMissionKinds.h"

#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "minigames/excavate/ExcavateGameCtrl.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "monetization/iap/IAPTypes.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "school/characters/CharacterCtrl.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/common/School.h"
#include "school/office/TeacherOfficeCtrl.h"
#include "school/schoolmaster/SchoolMasterCtrl.h"
#include "school/teachers/TeacherCharacterCtrl.h"

namespace chalk {

// The kinds' own namespace keeps their helpers out of the way.
namespace DailyMission {

bool EternalSchoolMaster() { return SchoolMasterCtrl::_State().IsEternalSchoolMaster; }
// The item's collectable row needs fragments.
bool ItemNeedsFragments(const std::string& itemID) {
  // An unknown item gives false here, whereas CollectableItemsCtrl::IsCollectAble throws for it.
  const ExcavateItemsConfig* row = CollectableItemsCtrl::Instance().FindConfig(itemID);
  return row && row->FragmentNeed > 0;
}
bool ExcavateUnlocked() { return ExcavateGameCtrl::Instance().IsFuncUnlocked(); }
bool OfficeUnlocked() { return TeacherOfficeCtrl::Instance().IsFuncUnlocked(); }

// +1 on each broadcast of a no-argument event.
template <int Id, GameEventType Event>
class CountEvent : public BaseDailyMissionInfo {
 public:
  // This id ties everything together: it is the pool key, the config row's ID and the key of the
  // saved progress record.
  int GetMissionConfigID() const override { return Id; }

 protected:
  // The callback holds this object's address, so the object must live as long as the subscription.
  // The pool keeps it by unique_ptr, and moving that pointer does not move the object.
  void InitInfo() override { EventCentre::AddListener(Event, CallBack<>(this, &CountEvent::OnEvent)); }
  void OnEvent() { AdProgress(); }
};

// +1 on each broadcast of an event with its argument object.
template <int Id, GameEventType Event, class Args>
class CountArgsEvent : public BaseDailyMissionInfo {
 public:
  int GetMissionConfigID() const override { return Id; }

 protected:
  void InitInfo() override {
    // OnEvent is virtual, so the call through this member pointer reaches a derived kind's
    // override; such a kind can filter events without subscribing by itself.
    EventCentre::AddListener<Args>(Event, CallBack<Args>(this, &CountArgsEvent::OnEvent));
  }
  virtual void OnEvent(Args& /*args*/) { AdProgress(); }
};

// A purchase event without an item result matches no product.
bool PurchaseIs(const OnIAPPurchaseSucArgs& args, const char* productID) {
  return args._ItemResult && args._ItemResult->ID == productID;
}

// Kinds that do not override IsConditionToActive, like this one, are candidates in every draw.
class DailyMissionInfo_1002_Excute_FinalTest
    : public CountArgsEvent<1002, GameEventType::PopFinalTestComplete, PopFinalTestCompleteArgs> {};

class DailyMissionInfo_1003_Excute_CharacterLvUp
    : public CountArgsEvent<1003, GameEventType::OnCharacterLevelUp, OnCharacterLevelUpArgs> {
 public:
  // Asked only while drawing. If the condition ends later in the day, the mission stays in the
  // list.
  bool IsConditionToActive() const override {
    auto& characters = CharacterCtrl::Instance();
    return characters.IsFuncUnlocked() && characters.HasSbLevelCanUp();
  }
};

class DailyMissionInfo_1004_Excute_Answer : public CountEvent<1004, GameEventType::OnGetAnswerBonus_NoArgs> {
};

class DailyMissionInfo_1005_Excute_HangUpItem
    : public CountArgsEvent<1005, GameEventType::OnItemLvUp, OnItemLvUpArgs> {
 public:
  // Some classroom item can still rise five levels.
  bool IsConditionToActive() const override {
    auto& items = ClassroomAbilityCtrl::Instance();
    for (int id : items.GetAbilityConfigs()) {
      int canLevelUp = 0;
      // The five levels must be open on one single item: two items that can rise 3 and 4 levels do
      // not qualify, one that can rise 5 does. The first match ends the search.
      if (items.CanLevelUpToLimit(id, canLevelUp) && canLevelUp >= 5) return true;
    }
    return false;
  }
};

class DailyMissionInfo_1006_Excute_RiddleComplete
    : public CountEvent<1006, GameEventType::OnFirstCompleteRiddleGame_NoArgs> {
 public:
  bool IsConditionToActive() const override { return !RiddleCtrl::Instance().IsFullClearnLevel(); }
};

class DailyMissionInfo_1007_Excute_ClassCommittee
    : public CountEvent<1007, GameEventType::OnAddCmTimeFromPop_NoArgs> {
 public:
  // A permanent class committee makes the mission claimable even at a count of 0. The documents
  // must be ready before Player() is read; until then the plain count decides.
  bool CheckMissionProgress() const override {
    if (school::DocumentsReady() && school::Player().isClassCommitteeEternal) return true;
    return BaseDailyMissionInfo::CheckMissionProgress();
  }

 protected:
  void InitInfo() override {
    // Keeps the ordinary counting. Leaving out this call would make the purchase the only event
    // that moves the count.
    CountEvent::InitInfo();
    EventCentre::AddListener<OnIAPPurchaseSucArgs>(
        GameEventType::OnIAPPurchaseSuc,
        CallBack<OnIAPPurchaseSucArgs>(this, &DailyMissionInfo_1007_Excute_ClassCommittee::OnPurchase));
  }
  void OnPurchase(OnIAPPurchaseSucArgs& args) {
    // Lifts the count straight to the need, for instance from 1 to 3 when 3 are needed.
    // SetProgress also saves and announces the change, which the override of CheckMissionProgress
    // alone would not do.
    if (PurchaseIs(args, "9")) SetProgress(_NeedValue());
  }
};

class DailyMissionInfo_1008_PrepareComplete
    : public CountArgsEvent<1008, GameEventType::OnPrepareComplete, OnPrepareCompleteArgs> {
 public:
  bool IsConditionToActive() const override { return OfficeUnlocked(); }
};

class DailyMissionInfo_1009_Excavate
    : public CountArgsEvent<1009, GameEventType::OnEnterExcavateGame, OnEnterExcavateGameArgs> {
 public:
  bool IsConditionToActive() const override { return ExcavateUnlocked(); }
};

class DailyMissionInfo_1010_CollectItemFrag
    : public CountArgsEvent<1010, GameEventType::OnAddItemFrag, OnAddItemFragArgs> {
 public:
  bool IsConditionToActive() const override { return OfficeUnlocked(); }

 protected:
  // AddExcavateItemFrag raises this event for each item that has a row, including those that need
  // no fragments; these are filtered out here. One event adds one, however many fragments it
  // brought.
  void OnEvent(OnAddItemFragArgs& args) override {
    if (ItemNeedsFragments(args._ItemID)) AdProgress();
  }
};

class DailyMissionInfo_1011_GetOffLineBonus
    : public CountArgsEvent<1011, GameEventType::OnGetOffLineBonus, OnGetOffLineBonusArgs> {};

class DailyMissionInfo_1012_GetSchoolMaster
    : public CountArgsEvent<1012, GameEventType::SchoolMasterAddTime, SchoolMasterAddTimeArgs> {
 public:
  bool IsConditionToActive() const override { return OfficeUnlocked(); }
  // As with mission 1007, the permanent state fulfils the mission by itself; otherwise the count
  // decides.
  bool CheckMissionProgress() const override {
    if (EternalSchoolMaster()) return true;
    return BaseDailyMissionInfo::CheckMissionProgress();
  }

 protected:
  void InitInfo() override {
    // The base call keeps the time events counting; the purchase listener below comes on top of
    // it.
    CountArgsEvent::InitInfo();
    EventCentre::AddListener<OnIAPPurchaseSucArgs>(
        GameEventType::OnIAPPurchaseSuc,
        CallBack<OnIAPPurchaseSucArgs>(this, &DailyMissionInfo_1012_GetSchoolMaster::OnPurchase));
  }
  void OnPurchase(OnIAPPurchaseSucArgs& args) {
    // Fills the count at once, so progress listeners hear of the purchase without waiting for a
    // time event.
    if (PurchaseIs(args, "10")) SetProgress(_NeedValue());
  }
};

class DailyMissionInfo_1013_LevelUpTeacher
    : public CountArgsEvent<1013, GameEventType::OnTeacherLevelUp, OnTeacherLevelUpArgs> {
 public:
  // With every teacher at full level the mission could not be fulfilled, so it is drawn only while
  // one can still rise.
  bool IsConditionToActive() const override {
    return OfficeUnlocked() && TeacherCharacterCtrl::Instance().HasSbLevelNotFull();
  }
};

class DailyMissionInfo_1014_MonthTest : public CountEvent<1014, GameEventType::MonthTestDone_NoArgs> {};

}  // namespace DailyMission

// The need is the number of today's other missions, not the row's NeedValue: a list of 7 gives 6.
// An empty list gives 0 instead of -1. It follows the list, so a day with fewer open kinds asks
// for fewer claims.
int DailyMissionInfo_1001_CompleteAll::_NeedValue() const {
  const auto& today = DailyMissionCtrl::Instance()._ExcutingDailyMissions();
  return today.empty() ? 0 : static_cast<int>(today.size()) - 1;
}

// Runs at the first draw, after DailyMissionCtrl::OnGameStart has added its own listener to the
// same event.
void DailyMissionInfo_1001_CompleteAll::InitInfo() {
  EventCentre::AddListener<OnMissionCompleteArgs>(
      GameEventType::OnMissionComplete,
      CallBack<OnMissionCompleteArgs>(this, &DailyMissionInfo_1001_CompleteAll::OnMissionComplete));
}

// The number of today's missions that are claimed, itself included.
void DailyMissionInfo_1001_CompleteAll::OnMissionComplete(OnMissionCompleteArgs& /*args*/) {
  // Counted afresh from the saved flags rather than raised by one, so a repeated event or a
  // restart cannot make the total drift. With 7 missions, the six other claims give 6 and meet the
  // need; claiming 1001 itself then gives 7, which still meets it.
  int claimed = 0;
  for (BaseDailyMissionInfo* mission : DailyMissionCtrl::Instance()._ExcutingDailyMissions())
    claimed += mission->_MissionProgress().IsComplete ? 1 : 0;
  SetProgress(claimed);
}

// A kind must be added here to be drawn at all. Its id must be unique, since the pool's emplace
// keeps the first entry and drops a later one with the same id. The order here does not matter, as
// the pool is a map sorted by id text.
std::vector<std::unique_ptr<BaseDailyMissionInfo>> DailyMissionKinds::MakeAll() {
  using namespace DailyMission;
  std::vector<std::unique_ptr<BaseDailyMissionInfo>> all;
  all.push_back(std::make_unique<DailyMissionInfo_1001_CompleteAll>());
  all.push_back(std::make_unique<DailyMissionInfo_1002_Excute_FinalTest>());
  all.push_back(std::make_unique<DailyMissionInfo_1003_Excute_CharacterLvUp>());
  all.push_back(std::make_unique<DailyMissionInfo_1004_Excute_Answer>());
  all.push_back(std::make_unique<DailyMissionInfo_1005_Excute_HangUpItem>());
  all.push_back(std::make_unique<DailyMissionInfo_1006_Excute_RiddleComplete>());
  all.push_back(std::make_unique<DailyMissionInfo_1007_Excute_ClassCommittee>());
  all.push_back(std::make_unique<DailyMissionInfo_1008_PrepareComplete>());
  all.push_back(std::make_unique<DailyMissionInfo_1009_Excavate>());
  all.push_back(std::make_unique<DailyMissionInfo_1010_CollectItemFrag>());
  all.push_back(std::make_unique<DailyMissionInfo_1011_GetOffLineBonus>());
  all.push_back(std::make_unique<DailyMissionInfo_1012_GetSchoolMaster>());
  all.push_back(std::make_unique<DailyMissionInfo_1013_LevelUpTeacher>());
  all.push_back(std::make_unique<DailyMissionInfo_1014_MonthTest>());
  return all;
}

}  // namespace chalk
