/*
 * Builds what the tuning tables need beyond their raw rows: an id lookup for the classroom items,
 * an array of score levels and a random class average.
 */
#include "core/configs/GameConfig.h"

#include <algorithm>

#include "minigames/riddle/RiddleCtrl.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace chalk {

int GameConfig::RiddleFailRelaseHP() const {
  const auto& current = RiddleCtrl::Instance()._CurrentRiddleData;
  // No current riddle gives 0; id 1002 still gives 0 and 1003 gives -1.
  return current && current->ID > 1002 ? -1 : 0;
}

void HangupItemConfigs::OnAfterDeserialize() {
  Utility_DicSerializ<HangupItemConfig, int32_t>::List2Dic(&hangupItemConfigs, DataDic,
                                                            [](const HangupItemConfig& row) { return row.ID; });
}

void HangupItemConfigs::OnBeforeSerialize() {
  // Rows are gathered in a separate list because the dictionary still refers to the current one
  // until the move.
  std::vector<HangupItemConfig> rows;
  Utility_DicSerializ<HangupItemConfig, int32_t>::Dic2List(&DataDic, rows);
  hangupItemConfigs = std::move(rows);
  OnAfterDeserialize();  // the dictionary points into the new list
}

void ScoreSimulateConfig::OnAfterDeserialize() {
  scoreArray = {ScoreLevel1, ScoreLevel2, ScoreLevel3, ScoreLevel4,
                ScoreLevel5, ScoreLevel6, ScoreLevel7, ScoreLevel8};
}

int ScoreSimulateConfig::GenAverage() {
  averageScoreRandMin = std::clamp(averageScoreRandMin, 0.0f, 750.0f);
  averageScoreRandMax = std::clamp(averageScoreRandMax, 0.0f, 750.0f);
  // Bounds may come in either order: 600 and 400 draw from 400 to 600, and a unit of 0.5 gives
  // 500.
  float low = std::min(averageScoreRandMin, averageScoreRandMax);
  float high = std::max(averageScoreRandMin, averageScoreRandMax);
  double unit = platform::Platform::GetRandom().Next32() / 4294967295.0;  // [0, 1]
  float drawn = static_cast<float>(low + (high - low) * unit);
  return static_cast<int>(std::clamp(drawn, low, high));
}

}  // namespace chalk
