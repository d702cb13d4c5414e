/*
 * Gives the game bus one class per kind of message. The class is also the address: a listener is
 * called only if it was added for exactly the type that was broadcast, so a CallBack on a shared
 * base does not receive the classes derived from it. That is why many classes here add nothing to
 * their base or have the same fields as a neighbour. Nearly all the data is ids, counts and flags;
 * where a feature's record is passed, it is a bare pointer that the argument does not own.
 */
#pragma once
// The argument classes of the game bus: plain data made by the sender for one broadcast. Classes whose fields
// a constructor sets take them in the order listed; the others are made empty and filled by the sender.
// Records of the features are held by pointer: the bus never keeps an argument.

#include <string>
#include <vector>

#include "engine/core/Enum.h"

namespace chalk {

// Declared with its underlying type so it can be passed by value without its list of members; the
// full definition must use int too.
enum class MultiLanguageType : int;
// Names are enough for the pointers below. Code that looks inside one of these records has to
// include its own header.
class CharacterConfig;
class OwnCharacterData;
class BaseDailyMissionInfo;
class BaseAchieve;
class ScoreCreator;
class ExcavateBlock;
namespace Excavate {
// Unlike ExcavateBlock, this class lives in a nested namespace, and declaring it outside would
// name a different type.
class ExcavateTreasure;
}
class IAPResult;

class IGameEventArgs {
 public:
  // Lets an argument be destroyed correctly through a pointer to this base.
  virtual ~IGameEventArgs() = default;
};

// Carries language text ids rather than finished text, so a listener can ask for the reward in the
// language it needs at the moment it shows it.
class PlayRewardArgs : public IGameEventArgs {
 public:
  PlayRewardArgs() = default;
  // The values fill the format by position, so their order matters; with none given the format
  // stands alone.
  explicit PlayRewardArgs(std::string format, std::vector<std::string> values = {})
      : _EventValueID_Format(std::move(format)), _EventValueID_FormatValue(std::move(values)) {}
  std::string _EventValueID_Format;
  std::vector<std::string> _EventValueID_FormatValue;
  // The reward text in that language: the format looked up, filled with its looked-up values.
  std::string GetValueFormatLanguage(MultiLanguageType type) const;
};

class OnChangeLearnPointArgs : public IGameEventArgs {
 public:
  explicit OnChangeLearnPointArgs(std::string append = {}) : appendValue(std::move(append)) {}
  // The amount added, as decimal text, not the new balance. AppendLearnPoint stores the sum before
  // it broadcasts, so a listener can read the total from PlayerDataCtrl.
  std::string appendValue;
};

class OnAppPauseArgs : public IGameEventArgs {
 public:
  // An argument made empty means a resume, the case in which PlayerDataCtrl takes the time away
  // off the patrol.
  explicit OnAppPauseArgs(bool pause = false) : isPause(pause) {}
  bool isPause;
};

class OnItemLvUpArgs : public IGameEventArgs {
 public:
  // Id and level are both texts, so swapping them still compiles: the id comes first.
  OnItemLvUpArgs(std::string id = {}, std::string lv = {}) : itemID(std::move(id)), itemLv(std::move(lv)) {}
  std::string itemID;
  std::string itemLv;
};

class AD_ItemLevelUpContinueArgs : public IGameEventArgs {
 public:
  AD_ItemLevelUpContinueArgs(int id = 0, bool ad = false) : continueLevelUpItemID(id), isAdBonus(ad) {}
  // A number here, while OnItemLvUpArgs carries its item id as text.
  int continueLevelUpItemID;
  bool isAdBonus;
};

// The rewards that may be doubled by a rewarded ad.
class AdBonusArgs : public IGameEventArgs {
 public:
  // Explicit, so a plain bool does not turn into an argument by itself; the classes below inherit
  // the constructor with that rule. The default is a reward without an ad.
  explicit AdBonusArgs(bool ad = false) : isAdBonus(ad) {}
  bool isAdBonus;
};
// Has the same content as its siblings and differs only in type, which is what lets a listener
// hear this test and not the others.
class AD_MonthTestArgs : public AdBonusArgs {
 public:
  using AdBonusArgs::AdBonusArgs;
};
class AD_FinalTestArgs : public AdBonusArgs {
 public:
  using AdBonusArgs::AdBonusArgs;
};
class AD_OffLineArgs : public AdBonusArgs {
 public:
  using AdBonusArgs::AdBonusArgs;
};
class EducateBonusArgs : public AdBonusArgs {
 public:
  using AdBonusArgs::AdBonusArgs;
};

// Has the same flag as AdBonusArgs but does not derive from it, because the constructor takes the
// day first.
class OnSignSucArgs : public IGameEventArgs {
 public:
  OnSignSucArgs(int day = 0, bool ad = false) : continuesDay(day), isAdBonus(ad) {}
  int continuesDay;
  bool isAdBonus;
};

class OnGetADHintArgs : public IGameEventArgs {
 public:
  // Two plain ints, level before progress; the compiler will not notice them swapped.
  OnGetADHintArgs(int level = 0, int progress = 0) : LevelID(level), Progress(progress) {}
  int LevelID;
  int Progress;
};

class OnAllRightSelectArgs : public IGameEventArgs {
 public:
  explicit OnAllRightSelectArgs(bool next = false) : isNextLevel(next) {}
  bool isNextLevel;
};

class OnEducateFailArgs : public IGameEventArgs {
 public:
  // False unless the sender says otherwise, so giving up has to be stated.
  explicit OnEducateFailArgs(bool giveup = false) : selectGiveup(giveup) {}
  bool selectGiveup;
};

class PayHintArgs : public IGameEventArgs {
 public:
  // The second parameter fills step. Both are texts, with the level first.
  PayHintArgs(std::string level = {}, std::string at = {}) : leveID(std::move(level)), step(std::move(at)) {}
  std::string leveID;
  std::string step;
};

// An argument class like the others, although its name lacks the usual ending.
class AD_UnlockLevel : public IGameEventArgs {
 public:
  explicit AD_UnlockLevel(std::string level = {}) : LevelID(std::move(level)) {}
  std::string LevelID;
};

class OnCharacterLevelUpArgs : public IGameEventArgs {
 public:
  // The config row is read-only, while the character's own data can be changed through its
  // pointer, and such a change reaches the sender's record. Both are null in an argument made
  // empty.
  OnCharacterLevelUpArgs(const CharacterConfig* config = nullptr, OwnCharacterData* data = nullptr)
      : characterConfig(config), characterData(data) {}
  const CharacterConfig* characterConfig;
  OwnCharacterData* characterData;
};

// A type of its own beside OnCharacterLevelUpArgs, so adding a listener for one does not bring in
// the other; only the config row is passed.
class OnCharacterLevelUpFirstArgs : public IGameEventArgs {
 public:
  explicit OnCharacterLevelUpFirstArgs(const CharacterConfig* row = nullptr) : character(row) {}
  const CharacterConfig* character;
};

class OnUnlockCharacterArgs : public IGameEventArgs {
 public:
  explicit OnUnlockCharacterArgs(std::string id = {}) : characterID(std::move(id)) {}
  std::string characterID;
};

class OnMissionCompleteArgs : public IGameEventArgs {
 public:
  explicit OnMissionCompleteArgs(BaseDailyMissionInfo* info = nullptr) : _Info(info) {}
  BaseDailyMissionInfo* _Info;
};
// Same content as OnMissionCompleteArgs but unrelated to it: a listener that wants both progress
// and completion must be added for both types.
class OnMissionProgressUpdateArgs : public IGameEventArgs {
 public:
  explicit OnMissionProgressUpdateArgs(BaseDailyMissionInfo* info = nullptr) : _Info(info) {}
  BaseDailyMissionInfo* _Info;
};

class AnswerStartPlayArgs : public IGameEventArgs {
 public:
  explicit AnswerStartPlayArgs(int times = 0) : TodayPlayTimes(times) {}
  int TodayPlayTimes;
};

// Shared by the three achievement events below. The pointer is not const, so listeners work on the
// sender's own achievement and not on a copy.
class AchieveArgsBase : public IGameEventArgs {
 public:
  explicit AchieveArgsBase(BaseAchieve* achieve = nullptr) : _CompletedAchieve(achieve) {}
  BaseAchieve* _CompletedAchieve;
};
class AchieveCompleteArgs : public AchieveArgsBase {
 public:
  using AchieveArgsBase::AchieveArgsBase;
};
class AchieveGetBonusArgs : public AchieveArgsBase {
 public:
  using AchieveArgsBase::AchieveArgsBase;
};
class AchieveProgressUpdateArgs : public AchieveArgsBase {
 public:
  using AchieveArgsBase::AchieveArgsBase;
};

class PopFinalTestCompleteArgs : public IGameEventArgs {
 public:
  explicit PopFinalTestCompleteArgs(ScoreCreator* creator = nullptr) : _ScoreCreator(creator) {}
  ScoreCreator* _ScoreCreator;
};

// Has no constructor for its flags: five bools in a row would be easy to mix up, and each starts
// false, so the sender sets by name just those that apply.
class PopNotificationCloseArgs : public IGameEventArgs {
 public:
  bool popInitiativeOpen = false;
  bool popInitiativeClose = false;
  bool clickedNotifi = false;
  bool notifiIsOpen = false;
  bool openNotiAndGetBonus = false;
};

class OnClickNotificationArgs : public IGameEventArgs {
 public:
  explicit OnClickNotificationArgs(int id = 0) : NotificationID(id) {}
  int NotificationID;
  // The same number as NotificationID, under another name and as a plain int.
  int _Type() const { return NotificationID; }
};

class OnCompleteRiddleGameArgs : public IGameEventArgs {
 public:
  explicit OnCompleteRiddleGameArgs(std::string level = {}) : LevelID(std::move(level)) {}
  std::string LevelID;
};

class OnTeacherLevelUpArgs : public IGameEventArgs {
 public:
  OnTeacherLevelUpArgs(int prev = 0, std::string teacher = {})
      : PrevLevel(prev), TeacherID(std::move(teacher)) {}
  int PrevLevel;
  std::string TeacherID;
  // Worked out, not stored: PrevLevel 4 gives 5. This holds for a rise of one level, so a larger
  // jump needs one broadcast per level.
  int CurLevel() const { return PrevLevel + 1; }
};

// Base of the events that carry a teacher id and nothing else. OnTeacherUnlockedArgs stands apart,
// with its field spelled without the underscore.
class TeacherIdArgs : public IGameEventArgs {
 public:
  explicit TeacherIdArgs(std::string teacher = {}) : _TeacherID(std::move(teacher)) {}
  std::string _TeacherID;
};
class OnTeacherUnlockedArgs : public IGameEventArgs {
 public:
  explicit OnTeacherUnlockedArgs(std::string teacher = {}) : TeacherID(std::move(teacher)) {}
  std::string TeacherID;
};
class OnTeacherStartPrepareArgs : public IGameEventArgs {
 public:
  // The flag is false by default, so a start made by the player has to be marked by the sender.
  OnTeacherStartPrepareArgs(std::string teacher = {}, bool active = false)
      : _TeacherID(std::move(teacher)), _PlayerActiveWork(active) {}
  std::string _TeacherID;
  bool _PlayerActiveWork;
};
class OnPlayerPickUpBulbArgs : public TeacherIdArgs {
 public:
  using TeacherIdArgs::TeacherIdArgs;
};
class OnPrepareCompleteArgs : public TeacherIdArgs {
 public:
  using TeacherIdArgs::TeacherIdArgs;
};

class TeacherProfessionalUpArgs : public IGameEventArgs {
 public:
  // Both levels are passed, old one first, so unlike OnTeacherLevelUpArgs this can report a jump
  // of several levels, such as 2 to 5.
  TeacherProfessionalUpArgs(int pre = 0, int cur = 0) : prePlv(pre), curPlv(cur) {}
  int prePlv;
  int curPlv;
};

class BreakExcavateBlockArgs : public IGameEventArgs {
 public:
  explicit BreakExcavateBlockArgs(ExcavateBlock* block = nullptr) : _Block(block) {}
  // Belongs to whoever made the block. A listener that needs something from it later should copy
  // that out during the call.
  ExcavateBlock* _Block;
};

class ExcavateGetTreasureArgs : public IGameEventArgs {
 public:
  // The treasure is passed by pointer and stays the sender's, while the list of ids is moved in
  // and belongs to the argument.
  ExcavateGetTreasureArgs(Excavate::ExcavateTreasure* bonus = nullptr, std::vector<std::string> ids = {})
      : _CurrentGetBonus(bonus), _ExcavateTreasuresBonusID(std::move(ids)) {}
  Excavate::ExcavateTreasure* _CurrentGetBonus;  // the treasure found
  std::vector<std::string> _ExcavateTreasuresBonusID;
};

// Base of the four item events below, which differ only in type. Whole items and fragments are
// therefore told apart by class and not by a field.
class ItemIdArgs : public IGameEventArgs {
 public:
  explicit ItemIdArgs(std::string item = {}) : _ItemID(std::move(item)) {}
  std::string _ItemID;
};
class OnAddItemArgs : public ItemIdArgs {
 public:
  using ItemIdArgs::ItemIdArgs;
};
class OnUseItemSucArgs : public ItemIdArgs {
 public:
  using ItemIdArgs::ItemIdArgs;
};
class OnItemFragFullCollectedArgs : public ItemIdArgs {
 public:
  using ItemIdArgs::ItemIdArgs;
};
class OnAddItemFragArgs : public ItemIdArgs {
 public:
  using ItemIdArgs::ItemIdArgs;
};

class OnUseDrinkArgs : public IGameEventArgs {
 public:
  // The item comes first, then the teacher; both are texts.
  OnUseDrinkArgs(std::string item = {}, std::string teacher = {})
      : _ItemID(std::move(item)), _TeacherID(std::move(teacher)) {}
  std::string _ItemID;
  std::string _TeacherID;
};

class OnGetPreparePointBonusArgs : public IGameEventArgs {
 public:
  OnGetPreparePointBonusArgs(std::string teacher = {}, std::string total = {})
      : _TeacherID(std::move(teacher)), _TotalBonus(std::move(total)) {}
  std::string _TeacherID;
  // Kept as text, so the total is not bound to the range of an int.
  std::string _TotalBonus;
};

class GuideCompleteStepArgs : public IGameEventArgs {
 public:
  GuideCompleteStepArgs(int guide = 0, int order = 0) : _GuideID(guide), _GuideOrder(order) {}
  int _GuideID;
  int _GuideOrder;
};
// Raised for a whole guide, so it has no order; single steps use GuideCompleteStepArgs.
class GuideCompleteAllArgs : public IGameEventArgs {
 public:
  explicit GuideCompleteAllArgs(int guide = 0) : _GuideID(guide) {}
  int _GuideID;
};

class OnEnterRiddleGameArgs : public IGameEventArgs {
 public:
  explicit OnEnterRiddleGameArgs(std::string level = {}) : _EnterLevelID(std::move(level)) {}
  std::string _EnterLevelID;
};

// Rate is 0 and also the default below, so an argument made empty reads as the choice to rate.
CHALK_ENUM(OnChooseRateUsButtonType, Rate = 0, Complain, Close);
class OnChooseRateUsButtonArgs : public IGameEventArgs {
 public:
  explicit OnChooseRateUsButtonArgs(OnChooseRateUsButtonType type = OnChooseRateUsButtonType::Rate)
      : _Type(type) {}
  OnChooseRateUsButtonType _Type;
};

class OnKeyCountChangedArgs : public IGameEventArgs {
 public:
  // Old count first. The change is the difference: 5 to 3 means two keys spent. PlayerDataCtrl
  // sends the old count clamped at 0, so a negative stored count does not show up in it.
  OnKeyCountChangedArgs(int prev = 0, int now = 0) : _PrevCount(prev), _NowCount(now) {}
  int _PrevCount;
  int _NowCount;
};

class OnGetRiddleGiftArgs : public IGameEventArgs {
 public:
  // The claim flag comes before the level here, though most classes begin with the id.
  OnGetRiddleGiftArgs(bool claim = false, std::string level = {})
      : IsClaim(claim), LevelID(std::move(level)) {}
  bool IsClaim;
  std::string LevelID;
};

class OnUseKeyForHintArgs : public IGameEventArgs {
 public:
  // Level and order are both passed as texts, in that sequence.
  OnUseKeyForHintArgs(std::string level = {}, std::string order = {})
      : LevelID(std::move(level)), Order(std::move(order)) {}
  std::string LevelID;
  std::string Order;
};

class OnIAPPurchaseSucArgs : public IGameEventArgs {
 public:
  explicit OnIAPPurchaseSucArgs(const IAPResult* result = nullptr) : _ItemResult(result) {}
  // Read-only for listeners and null in an argument made empty, so test it before use.
  const IAPResult* _ItemResult;
};

// Carries the state after the switch, so a listener can take it over directly and need not
// remember the earlier one.
class OnSchoolMasterEternalActiveToggleArgs : public IGameEventArgs {
 public:
  explicit OnSchoolMasterEternalActiveToggleArgs(bool now = false) : IsEnternalActiveNow(now) {}
  bool IsEnternalActiveNow;
};

// Same content as the school master's class above; the separate type keeps the two switches from
// reaching each other's listeners.
class OnClasscommitteeEternalActiveChangedArgs : public IGameEventArgs {
 public:
  explicit OnClasscommitteeEternalActiveChangedArgs(bool now = false) : IsActiveNow(now) {}
  bool IsActiveNow;
};

class GuideStartArgs : public IGameEventArgs {
 public:
  // The guide comes first, then the place in it, as in GuideCompleteStepArgs, but the fields are
  // spelled differently.
  GuideStartArgs(int guide = 0, int at = 0) : guideID(guide), order(at) {}
  int guideID;
  int order;
};

// Events that carry no data: the class only marks the event.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments name classes and members
#define CHALK_MARK_ARGS(Name) \
  class Name : public IGameEventArgs {};
// NOLINTEND(bugprone-macro-parentheses)
CHALK_MARK_ARGS(OnGetOffLineBonusArgs)
CHALK_MARK_ARGS(OnGetHpInShopArgs)
CHALK_MARK_ARGS(OnNoticeGetHPInShopArgs)
CHALK_MARK_ARGS(OnChangeStarPointArgs)
CHALK_MARK_ARGS(AnswerContinueArgs)
CHALK_MARK_ARGS(HandleExcavateBlockArgs)
CHALK_MARK_ARGS(UpdateHandleTimesArgs)
CHALK_MARK_ARGS(LoadErrorArgs)
CHALK_MARK_ARGS(SaveErrorArgs)
CHALK_MARK_ARGS(SchoolMasterAddTimeArgs)
CHALK_MARK_ARGS(SchoolMasterWorkStartArgs)
CHALK_MARK_ARGS(SchoolMasterWorkEndArgs)
CHALK_MARK_ARGS(PlayerHandle_ClassroomStartOverlapArgs)
CHALK_MARK_ARGS(OnEnterExcavateGameArgs)
#undef CHALK_MARK_ARGS

}  // namespace chalk
