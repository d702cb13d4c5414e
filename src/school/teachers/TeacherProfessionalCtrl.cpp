#include "school/teachers/TeacherProfessionalCtrl.h"

#include <stdexcept>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "ui/helpers/DisplayHelpers.h"

namespace chalk {

const TeacherProfConfig* TeacherProfessionalCtrl::TpcGlobal() const {
  auto* configs = LocalConfigsCtrl::Existing();
  if (!configs || !configs->_TeacherProfessionalConfigs) return nullptr;
  const auto& rows = configs->_TeacherProfessionalConfigs->teacherProfConfigs;
  if (_GlobalTitleIndex < 0 || _GlobalTitleIndex >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(_GlobalTitleIndex)];
}

std::string TeacherProfessionalCtrl::GetRandExcavateBonusByBlobalProfLv() const {
  const TeacherProfConfig* title = TpcGlobal();
  if (!title) throw std::runtime_error("未能读取职称配置");
  const auto& list = title->ExcavatBonus;
  if (list.empty()) return {};
  double total = 0;
  for (const auto& entry : list) total += NodeExtensions::ToInt(entry.Pow, 0);
  double r = total * ProbabilityTool::Random01();
  for (const auto& entry : list) {
    int weight = NodeExtensions::ToInt(entry.Pow, 0);
    if (weight > r) return entry.BonusID;
    r -= weight;
  }
  return list.back().BonusID;
}

}  // namespace chalk
