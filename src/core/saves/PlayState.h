#pragma once
// The play-state document: one record per feature. The records of the classroom, the riddle levels and the
// answer quiz are kept here; the others belong to their features (FeatureStates.h).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/saves/FeatureStates.h"
#include "core/saves/ILocalData.h"
#include "engine/core/Fields.h"

namespace chalk {

struct PlayHangupStates {
  int32_t EnterHangUpGameTimes = 0;
  FIELDS(EnterHangUpGameTimes)
};

struct RiddleStepState {
  bool HasPayHint = false;
  FIELDS(HasPayHint)
};

struct RiddleLevelState {
  int32_t ID = 0;
  int32_t PlayCount = 0;
  int32_t ClearCount = 0;
  int32_t EducateSucCount = 0;
  bool HasGetFreeHP = false;
  bool IsUnlock = false;
  int32_t PlayProgress = 0;
  std::vector<RiddleStepState> PlayStep;
  bool HasGetGift = false;
  int32_t SucShowGiftTimes = 0;
  FIELDS(ID, PlayCount, ClearCount, EducateSucCount, HasGetFreeHP, IsUnlock, PlayProgress, PlayStep,
         HasGetGift, SucShowGiftTimes)
  // The step state at PlayProgress; the list grows with empty steps until that index exists.
  RiddleStepState& CurStep();
};

struct HangupItemState {
  int32_t ID = 0;
  std::string lv = "1";
  FIELDS(ID, lv)
};

// A saved list of states with integer ids, stored as {"_List": [...]}; asking for a missing id creates it.
// The look-up index is rebuilt whenever the list no longer holds the ids it was built from: replaced (a read
// from JSON into the same buffer, an assignment of a list as long), grown or shrunk behind its back.
template <class S>
class SavedIdList {
 public:
  std::vector<S> _List;
  FIELDS(_List)
  S& Get(int32_t id) {
    Reindex();
    auto found = index_.find(id);
    if (found != index_.end()) return _List[found->second];
    S created;
    created.ID = id;
    _List.push_back(std::move(created));
    index_[id] = _List.size() - 1;
    indexedIds_.push_back(id);
    return _List.back();
  }
  bool Has(int32_t id) {
    Reindex();
    return index_.count(id) != 0;
  }

 private:
  void Reindex() {
    bool same = indexedIds_.size() == _List.size();
    for (size_t i = 0; same && i < _List.size(); ++i) same = indexedIds_[i] == _List[i].ID;
    if (same) return;
    index_.clear();
    indexedIds_.clear();
    for (size_t i = 0; i < _List.size(); ++i) {
      index_.emplace(_List[i].ID, i);  // the first of an id wins
      indexedIds_.push_back(_List[i].ID);
    }
  }
  std::unordered_map<int32_t, size_t> index_;
  std::vector<int32_t> indexedIds_;  // the ids of _List, in order, when the index was built
};

// A fresh one is empty: level 1001 is open without a state (RiddleCtrl::IsLevelUnlock) and is the last
// unlocked level while none is marked.
struct PlayRiddleStates : SavedIdList<RiddleLevelState> {
  int TotalClearCount() const;
  RiddleLevelState* FindLastUnlock();
  int32_t FindLastUnlockID();
};

struct HangupItemStates : SavedIdList<HangupItemState> {};

struct AnswerGameState {
  int32_t TodayPlayTimes = 0;
  int32_t TodayBonusLimitTimes = 0;
  int32_t LastPlayTimeStamp = 0;
  int32_t LastPlayCDTimeStamp = 0;
  FIELDS(TodayPlayTimes, TodayBonusLimitTimes, LastPlayTimeStamp, LastPlayCDTimeStamp)
  void CheckPlayTimes();
  void RecordPlay();
  void RecordCD();
};

class PlayState : public ILocalData {
 public:
  static constexpr const char* kClassName = "PlayState";
  chalk::PlayHangupStates PlayHangupStates;
  chalk::PlayRiddleStates PlayRiddleStates;
  chalk::HangupItemStates HangupItemStates;
  chalk::AnswerGameState AnswerGameState;
  chalk::OwnCharacterState OwnCharacterState;
  chalk::DailyMissionState DailyMissionState;
  chalk::TeacherState TeacherState;
  chalk::ExcavateState ExcavateState;
  chalk::SchoolMasterState SchoolMasterState;
  chalk::ItemsState ItemsState;
  FIELDS(PlayHangupStates, PlayRiddleStates, HangupItemStates, AnswerGameState, OwnCharacterState,
         DailyMissionState, TeacherState, ExcavateState, SchoolMasterState, ItemsState)

  void OnReset() override;
};

}  // namespace chalk
