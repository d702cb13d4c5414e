#pragma once
// Loads the 18 config tables from the bundle "gamedatas" at start-up, in a fixed order (before the save
// documents, whose defaults read GameConfig), and keeps them for the run. A table that is missing or does not
// parse stops the start with a clear message.

#include <memory>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "core/configs/FeatureConfigs.h"
#include "core/configs/GameConfig.h"
#include "core/configs/RiddleConfigs.h"

namespace chalk {

class LocalConfigsCtrl : public BaseCtrl<LocalConfigsCtrl> {
 public:
  // Throws std::runtime_error naming the table when one of the 18 cannot be loaded.
  void Initialize() override;
  void OnGameStart() override {}

  // The 18 asset names in load order, and those the bundle lacks.
  static const std::vector<std::string>& TableNames();
  static std::vector<std::string> MissingTables();

  // The text asset `dataFileName` of "gamedatas" read into a new T; null (logged) when missing or broken.
  template <class T>
  static std::unique_ptr<T> LoadConfigFromAB(const std::string& dataFileName);

  std::unique_ptr<GameConfigs> gameConfigs_;
  GameConfig* _GameConfig = nullptr;  // element 0 of "GameConfigs"
  std::unique_ptr<HangupItemConfigs> _HangupItemConfigs;
  std::unique_ptr<RiddleTriggerConfigs> _RiddleTriggerConfigs;
  std::unique_ptr<RiddleLevelConfigs> _RiddleLevelConfigs;
  std::unique_ptr<ScoreSimulateConfigs> _ScoreSimulateConfigs;
  std::unique_ptr<AnswerConfigs> _AnswerConfigs;
  std::unique_ptr<CharacterConfigs> _CharacterConfigs;
  std::unique_ptr<SignBonusConfigs> _SignBonusConfig;
  std::unique_ptr<AnswerDatabase> _AnswerDataBase;
  std::unique_ptr<DailyMissionConfigs> _DailyMissionConfigs;
  std::unique_ptr<AchieveConfigs> _AchieveConfigs;
  std::unique_ptr<DialoguePopConfigs> _DialoguePopConfigs;
  std::unique_ptr<TeacherProfConfigs> _TeacherProfessionalConfigs;
  std::unique_ptr<TeacherCharacterConfigs> _TeacherCharacterConfigs;
  std::unique_ptr<ExcavateItemsConigs> _ExcavateItemsConigs;
  std::unique_ptr<RecallConfigs> _RecallConfigs;
  std::unique_ptr<RecallCharacterConfigs> _RecallCharacterConfigs;
  std::unique_ptr<UseableItemsConfigs> _UseableItemsConfigs;
  std::unique_ptr<RiddleTextConfigs> _RiddleTextConfigs;  // never loaded
};

template <class T>
std::unique_ptr<T> LocalConfigsCtrl::LoadConfigFromAB(const std::string& dataFileName) {
  auto text = ReadGameDataText(dataFileName);
  if (!text) {
    spdlog::error("Gameconfig 损坏 :{}", dataFileName);
    return nullptr;
  }
  auto table = std::make_unique<T>();
  std::string why;
  if (!ReadTableJson(*text, FieldedRef(*table), &why)) {
    spdlog::error("Gameconfig 损坏 :{} ({})", dataFileName, why);
    return nullptr;
  }
  return table;
}

}  // namespace chalk
