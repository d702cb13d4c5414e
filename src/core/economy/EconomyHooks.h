#pragma once
// What the economy and the save documents ask of features built on top of them: the toast, the guide, the
// offline-income pop-up, the classroom's offline rate and the exceptional students' bonus. Each feature sets
// its hook when it starts; until then the hook's neutral answer is used (no toast, no guide, rate 0, bonus
// 0).

#include <functional>
#include <string>

namespace chalk {

struct EconomyHooks {
  static inline std::function<void(const std::string&)> showMessageCenter;  // UIRoot.ShowMessageCenter
  static inline std::function<bool()> isGuideRunning;
  static inline std::function<void(int minutes)> openOfflineBonusPop;  // Pop_OffLineBonus with the minutes
  static inline std::function<std::string()> offlineRate;              // classroom item 1001's lastValue
  static inline std::function<float()> offlineStudentBonus;            // exceptional student 1016's bonus
  static inline std::function<bool()> isPlayingAd;

  // The game clock and the start-up (TimeHelp, GameManager) and the tuning table (GameConfig).
  static inline std::function<bool()> isClockSynced;
  static inline std::function<bool()> isGameStarted;
  struct Tuning {
    int defaultHP = 0;
    int defaultLearnPoint = 0;
    int matriculateCycle = 100;
    int limitOutlineBonus = 0;
  };
  static inline std::function<Tuning()> tuning;

  static bool Synced() { return isClockSynced && isClockSynced(); }
  static bool GameStarted() { return isGameStarted && isGameStarted(); }
  static Tuning GetTuning() { return tuning ? tuning() : Tuning{}; }

  static void Toast(const std::string& text) {
    if (showMessageCenter) showMessageCenter(text);
  }
};

}  // namespace chalk
