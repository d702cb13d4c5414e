#pragma once
// Achievements: permanent goals, one per row of the achievement table. Each watches one game event, completes
// when its condition holds and is then claimed from its row in the missions pop-up for stamina, star points
// and learn points. Completion and claims live in the achievements document.

#include <memory>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "progression/achieve/AchieveConfigs.h"
#include "progression/achieve/AchieveState.h"

namespace chalk {

class BaseAchieve {
 public:
  virtual ~BaseAchieve() = default;
  std::string ID;
  bool _Inited = false;

  virtual std::string CurrentProgress() const { return _AchieveData().CurrentProgress; }
  virtual std::string NeedValue() const;
  virtual void ObserveProgress() = 0;
  virtual void RemoveObserve() = 0;
  // Raises the progress event; the kinds add their check.
  virtual void UpdateProgress();
  virtual void SetAchieveComplete();
  virtual void GetAchieveBonus();
  // Stores the progress limited to 0 .. the need (nothing when either does not parse); does not save.
  virtual void SetProgressInt(int newProgress);
  virtual void SetProgressInt(const std::string& newProgress);

  AchieveData& _AchieveData() const;
  const AchieveConfig* _AchieveConfig() const;
  void SetAchieveID(const std::string& achieveID) { ID = achieveID; }
  // The first time only: watches, then checks at once (a condition met at start-up completes).
  void InitAchieve();
};

class AchieveCtrl : public BaseCtrl<AchieveCtrl> {
 public:
  void Initialize() override;
  void OnGameStart() override;
  void InitializeAchieves() { InitAchieves(); }

  AchieveState* _AchieveState() const;
  const AchieveConfigs* _AchieveConfigs() const;
  AchieveData& GetAchieve(const std::string& id);
  const AchieveConfig* GetConfig(const std::string& id) const;
  static std::string GetBonusEmojiString(const AchieveConfig& config);
  // In the order of the table's lookup.
  const std::vector<std::unique_ptr<BaseAchieve>>& _Achieves() const { return achieves_; }
  BaseAchieve* Find(const std::string& id) const;

 private:
  void InitAchieves();
  void OnAchieveGetBonus(AchieveGetBonusArgs& args);
  std::vector<std::unique_ptr<BaseAchieve>> achieves_;
  bool listening_ = false;
};

}  // namespace chalk
