#pragma once
// The staff's professional title: computed from the sum of all teacher levels against each title's threshold,
// it caps how far a teacher and a classroom item may level and decides what the excavation can find. It only
// ever rises; a rise is announced once, from the old title to the new.

#include "core/base/BaseCtrl.h"
#include "core/configs/FeatureConfigs.h"

namespace chalk {

class TeacherProfessionalUpArgs;

class TeacherProfessionalCtrl : public BaseCtrl<TeacherProfessionalCtrl> {
 public:
  void Initialize() override;
  void OnGameStart() override {}

  int _PLv = -1;  // the title computed last; -1 before the first computation
  bool _PlvMaxFlag = false;

  static const TeacherProfConfigs* _Config();
  // The current title's row, computed first; null when the table has no row for it.
  const TeacherProfConfig* TpcGlobal();
  const TeacherProfConfig* GetPfcByPLv(const std::string& pLv) const;
  // The current title as a number (0 without a row).
  int CurrentPLv();
  // One excavation treasure for the current title, or empty when it lists none. Throws "未能读取职称配置"
  // when no title row can be found.
  std::string GetRandExcavateBonusByBlobalProfLv();

 private:
  void OnProfessionalUp(TeacherProfessionalUpArgs& args);
};

}  // namespace chalk
