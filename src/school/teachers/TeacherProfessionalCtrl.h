#pragma once
// The staff's professional title controller. Its feature fills it in; until then it holds the least the
// excavation asks: the current title row and a weighted draw from its excavation bonus list.

#include <string>

#include "core/base/BaseCtrl.h"

namespace chalk {

class TeacherProfConfig;

class TeacherProfessionalCtrl : public BaseCtrl<TeacherProfessionalCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  // The title reached, as a row index; the teachers' total level sets it once their feature lands.
  int _GlobalTitleIndex = 0;
  // The row of the current title, or null when the table has none.
  const TeacherProfConfig* TpcGlobal() const;
  // One item id of the current title's list, by weight; empty for an empty list. Throws "未能读取职称配置"
  // without a title row.
  std::string GetRandExcavateBonusByBlobalProfLv() const;
};

}  // namespace chalk
