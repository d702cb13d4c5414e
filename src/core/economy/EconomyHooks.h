#pragma once
// What the economy and the save documents ask of the game around them. The clock's sync flag, the start-up
// flag, the tuning row and the toast come straight from their owners (TimeHelp, GameManager, GameConfig,
// UIRoot; before the tables load the tuning is the neutral row below, and without a UI root nothing shows).
// The rest belongs to the classroom, which sets these hooks when its controller initialises; before that the
// neutral answer is used (no guide, no pop-up, rate 0, bonus 0).

#include <functional>
#include <string>

namespace chalk {

struct EconomyHooks {
  static inline std::function<bool()> isGuideRunning;                  // the guides
  static inline std::function<void(int minutes)> openOfflineBonusPop;  // Pop_OffLineBonus with the minutes
  static inline std::function<std::string()> offlineRate;              // classroom item 1001's lastValue
  static inline std::function<float()> offlineStudentBonus;            // exceptional student 1016's bonus

  struct Tuning {
    int defaultHP = 0;
    int defaultLearnPoint = 0;
    int matriculateCycle = 100;
    int limitOutlineBonus = 0;
  };

  static bool Synced();       // TimeHelp.IsServerTimeSynced
  static bool GameStarted();  // GameManager.IsGameStart
  static Tuning GetTuning();  // GameConfig's row, once the tables are loaded

  static void Toast(const std::string& text);  // UIRoot.ShowMessageCenter
};

}  // namespace chalk
