/*
 * Fills the config tables at start-up and refuses to go on without a complete set. Initialize
 * loads them one after another, mostly through Required, which turns a null result of the loader
 * into an exception carrying the table's name. TableNames and MissingTables describe the same set
 * without parsing it.
 */
#include "core/configs/LocalConfigsCtrl.h"

#include <stdexcept>

namespace chalk {
namespace {
template <class T>
std::unique_ptr<T> Required(const char* name) {
  // The loader logs the cause and returns null; the throw here stops Initialize, while tables
  // assigned before it stay loaded.
  auto table = LocalConfigsCtrl::LoadConfigFromAB<T>(name);
  if (!table) throw std::runtime_error(std::string("the config table ") + name + " is missing or broken");
  return table;
}
}  // namespace

void LocalConfigsCtrl::Initialize() {
  gameConfigs_ = Required<GameConfigs>("GameConfigs");
  if (gameConfigs_->gameConfigs.empty()) throw std::runtime_error("the config table GameConfigs has no row");
  // Points into the vector that gameConfigs_ owns, so that list must not grow, shrink or be
  // replaced while the pointer is in use. The check above guarantees that element 0 exists.
  _GameConfig = &gameConfigs_->gameConfigs[0];
  _HangupItemConfigs = Required<HangupItemConfigs>("HangupItemConfigs");
  _RiddleTriggerConfigs = Required<RiddleTriggerConfigs>("RiddleTriggerConfigs");
  // This table loads itself and LoadConfig returns an object even on failure, so the test is on
  // its list and not on the pointer.
  _RiddleLevelConfigs = RiddleLevelConfigs::LoadConfig("");
  if (!_RiddleLevelConfigs->DesList())
    throw std::runtime_error("the config table RiddleLevelConfigs is missing or broken");
  _ScoreSimulateConfigs = Required<ScoreSimulateConfigs>("ScoreSimulateConfigs");
  _AnswerConfigs = Required<AnswerConfigs>("AnswerConfigs");
  _CharacterConfigs = Required<CharacterConfigs>("CharacterConfigs");
  _SignBonusConfig = Required<SignBonusConfigs>("SignBonusConfigs");
  _AnswerDataBase = Required<AnswerDatabase>("AnswerDatabase");
  _DailyMissionConfigs = Required<DailyMissionConfigs>("DailyMissionConfigs");
  _AchieveConfigs = Required<AchieveConfigs>("AchieveConfigs");
  _DialoguePopConfigs = Required<DialoguePopConfigs>("DialoguePopConfigs");
  _TeacherProfessionalConfigs = Required<TeacherProfConfigs>("TeacherProfConfigs");
  _TeacherCharacterConfigs = Required<TeacherCharacterConfigs>("TeacherCharacterConfigs");
  _ExcavateItemsConigs = Required<ExcavateItemsConigs>("ExcavateItemsConigs");
  _RecallConfigs = Required<RecallConfigs>("RecallConfigs");
  _RecallCharacterConfigs = Required<RecallCharacterConfigs>("RecallCharacterConfigs");
  _UseableItemsConfigs = Required<UseableItemsConfigs>("UseableItemsConfigs");
}

// Kept by hand in step with Initialize: a table added there needs its name here, or MissingTables
// will not check it.
const std::vector<std::string>& LocalConfigsCtrl::TableNames() {
  static const std::vector<std::string> names = {
      "GameConfigs",        "HangupItemConfigs",   "RiddleTriggerConfigs", "RiddleLevelConfigs",
      "ScoreSimulateConfigs", "AnswerConfigs",     "CharacterConfigs",     "SignBonusConfigs",
      "AnswerDatabase",     "DailyMissionConfigs", "AchieveConfigs",       "DialoguePopConfigs",
      "TeacherProfConfigs", "TeacherCharacterConfigs", "ExcavateItemsConigs", "RecallConfigs",
      "RecallCharacterConfigs", "UseableItemsConfigs"};
  return names;
}

std::vector<std::string> LocalConfigsCtrl::MissingTables() {
  std::vector<std::string> missing;
  // Tests only that the text can be read; a table that is present but does not parse is not
  // listed.
  for (const auto& name : TableNames())
    if (!ReadGameDataText(name)) missing.push_back(name);
  return missing;
}

}  // namespace chalk
