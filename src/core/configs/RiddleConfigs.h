#pragma once
#include <optional>
// The picture-riddle tables: the levels (sorted and numbered for play after loading; in store-review mode the
// obsolete ones are hidden and the rest renumbered from 1001) and, per level picture, the answer area of each
// step. RiddleGameData gathers what one level in play needs.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "core/configs/ConfigFramework.h"
#include "core/economy/PlayerDataCtrl.h"

namespace chalk {

struct RiddleLevelState;

struct RiddleTextConfig {
  std::string FID;
  int64_t ID = 0;
  int64_t Q_Index = 0;
  int64_t PlotID = 0;      // text id of the step's question
  int64_t HintTextID = 0;  // text id of its hint
  int64_t TureTextID = 0;  // text id of its answer
  FIELDS(FID, ID, Q_Index, PlotID, HintTextID, TureTextID)
};

class AwardsItem : public IAwardConfig {
 public:
  std::string FID;
  std::string BonusType = "Null";  // "Key", "StarPoint", "LearnPoint", "PreparePoint" or "Null"
  int64_t BonusValue = 0;
  FIELDS(FID, BonusType, BonusValue)
  std::string GetAwardType() const override { return BonusType; }
  std::string GetAwardValue() const override { return std::to_string(BonusValue); }
};

class RiddleLevelConfigsItem {
 public:
  int64_t ID = 0;
  int64_t Lv = 0;  // the table id as read (0 for a level hidden in review mode)
  int64_t TitleID = 0;
  std::vector<std::string> TextsID;
  int64_t PayHpFristEnter = 0;
  int64_t ExposeFailReleaseHp = 0;
  int64_t isObsolete = 0;
  std::vector<RiddleTextConfig> Text;
  std::vector<AwardsItem> Awards;
  FIELDS(ID, Lv, TitleID, TextsID, PayHpFristEnter, ExposeFailReleaseHp, isObsolete, Text, Awards)

  // The row's texts, kept in a cache of their own after the first call (not stored).
  const std::vector<RiddleTextConfig>& GetPlots() const {
    if (!_PlotsConfigs) _PlotsConfigs = Text;
    return *_PlotsConfigs;
  }
  mutable std::optional<std::vector<RiddleTextConfig>> _PlotsConfigs;
  bool BonusIsEnable() const;

  // The id the table gave the row, kept across renumbering (0 until the first after-load step).
  int64_t tableID_ = 0;
};

class RiddleLevelConfigs : public BaseCfgs<std::string, RiddleLevelConfigsItem> {
 public:
  struct File {
    std::vector<RiddleLevelConfigsItem> datas;
    FIELDS(datas)
  };

  static std::unique_ptr<RiddleLevelConfigs> LoadConfig(const std::string& args);
  void Init(const std::string& args) override;
  void TakeFile(File&& file) {
    datas = std::move(file.datas);
    loaded_ = true;
  }

  // Sorts, numbers and (in review mode) renumbers the rows, then rebuilds every lookup. Running it again
  // gives the same table.
  void OnAfterDeserialize();
  void DoAfterConfigLoaded() override { OnAfterDeserialize(); }
  // The id-text lookup is built by the after-load step from the playable rows only, so a level hidden in
  // review mode is never found by it.
  void AfterLoaded() override {
    DoAfterConfigLoaded();
    GenericDicEnd();
  }
  std::vector<RiddleLevelConfigsItem>* _DeserializedList() override { return loaded_ ? &datas : nullptr; }
  std::string GetID(const RiddleLevelConfigsItem& row) const override { return std::to_string(row.ID); }
  const char* TableName() const override { return "RiddleLevelConfigs"; }
  const char* RowName() const override { return "RiddleLevelConfigsItem"; }

  RiddleLevelConfigsItem* Get(int32_t id) const;
  int32_t GetNextRiddleID(int32_t id) const;

  std::vector<RiddleLevelConfigsItem> datas;
  std::vector<RiddleLevelConfigsItem*> useList;
  std::unordered_map<int32_t, RiddleLevelConfigsItem*> DataDic;
  int32_t MaxLevelID = 0;

 private:
  void BuildPlayableDictionary();
  bool loaded_ = false;
};

struct RiddleTrigger {
  std::string eventID;
  glm::vec2 colPos{0, 0};
  glm::vec2 colSize{0, 0};
  float colAngleZ = 0;
  bool useLocalPos = false;
  FIELDS(eventID, colPos, colSize, colAngleZ, useLocalPos)
};

struct RiddleTriggerConfig {
  int32_t ID = 0;  // the level's table id (its Lv)
  std::string map;
  std::vector<RiddleTrigger> events;
  FIELDS(ID, map, events)
};

class RiddleTriggerConfigs {
 public:
  std::vector<RiddleTriggerConfig> riddleTriggerConfigs;
  FIELDS(riddleTriggerConfigs)
  OrderedDic<int32_t, RiddleTriggerConfig> DataDic;
  void OnAfterDeserialize();
  void OnBeforeSerialize();
  const RiddleTriggerConfig* Get(int32_t id) const { return DataDic.Find(id); }
};

class RiddleTextConfigs {
 public:
  std::vector<RiddleTextConfig> riddleTextConfigs;
  FIELDS(riddleTextConfigs)
  std::unordered_map<int64_t, RiddleTextConfig*> DataDic;
  const RiddleTextConfig* Get(int64_t id) const {
    auto found = DataDic.find(id);
    return found == DataDic.end() ? nullptr : found->second;
  }
};

// One riddle level in play.
class RiddleGameData {
 public:
  explicit RiddleGameData(int32_t levelID);

  int32_t ID = 0;
  int64_t lv = 0;
  int LevelCount = 0;
  const RiddleTriggerConfig* _RiddleTriggerConfig = nullptr;
  RiddleLevelConfigsItem* riddleLevelConfigsItem = nullptr;
  const std::vector<RiddleTextConfig>* _RiddleTextConfigs = nullptr;
  // The level's saved state, looked up (and created) in the play state each time; null without one.
  RiddleLevelState* _RiddleLevelState() const;

  bool IsWholeData() const;
  RiddleTextConfig GetTextSafe(int index) const;
};

}  // namespace chalk
