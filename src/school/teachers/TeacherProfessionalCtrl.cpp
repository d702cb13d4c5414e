/*
 * Prepares the teacher and title tables after loading and works out which title row the staff has
 * earned. TpcGlobal is the centre: the item level cap, the title number and the excavation draw
 * all go through it, and it recomputes on each call, starting from the shared _PLv. When that
 * number changes it broadcasts, and OnProfessionalUp answers by opening the pop. Initialize must
 * have run for the cap and the pop to be connected.
 */
#include "school/teachers/TeacherProfessionalCtrl.h"

#include <stdexcept>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/events/EventCentre.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/NumberText.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/common/School.h"
#include "school/teachers/TeacherCharacterCtrl.h"
#include "school/teachers/TeacherPops.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

// Both texts are normalised before the type is read. Type 1 pays in star points and 2 in prepare
// points; another number ends as Null.
void TeacherLevelData::OnAfterDeserialize() {
  static const std::string zero = "0";
  ConsumeType = ExtendMethod::Format2IntString(ConsumeType, &zero);
  Consume = ExtendMethod::Format2IntString(Consume, &zero);
  int type = NodeExtensions::ToInt(ConsumeType, 0);
  _ConsumeType = type == 1   ? LevelUpConsumeType::StarPoint
                 : type == 2 ? LevelUpConsumeType::PreparePoint
                             : LevelUpConsumeType::Null;
}

void TeacherCharacterConfig::OnAfterDeserialize() {
  DicLevelData.clear();
  MaxLevel = 0;
  for (size_t i = 0; i < LvData.size(); ++i) {
    // Stores positions, not pointers, so the map still fits after the config is copied. If a level
    // is listed twice, the later row wins.
    DicLevelData[LvData[i].Level] = i;
    MaxLevel = std::max(MaxLevel, LvData[i].Level);
  }
}

// Unlike the level map, emplace keeps the first row when an ID occurs twice.
void TeacherCharacterConfigs::OnAfterDeserialize() {
  CharacterDic.clear();
  for (size_t i = 0; i < teacherCharacterConfigs.size(); ++i)
    CharacterDic.emplace(teacherCharacterConfigs[i].ID, i);
}

void ExcavateBonusConfig::OnAfterDeserialize() { PowInt = NodeExtensions::ToInt(Pow, 0); }

// Sums PowInt, so the entries' own OnAfterDeserialize must have run first.
void TeacherProfConfig::OnAfterDeserialize() {
  _TotalPow = 0;
  for (const ExcavateBonusConfig& entry : ExcavatBonus) _TotalPow += entry.PowInt;
}

const ExcavateBonusConfig* TeacherProfConfig::GetRandExcavateBonus(float unit) const {
  if (ExcavatBonus.empty()) return nullptr;
  std::vector<const IProbChooseable*> all;
  struct Weighted : IProbChooseable {
    const ExcavateBonusConfig* row = nullptr;
    float GetPow() const override { return row->GetPow(); }
  };
  // Sized once up front: the pointers collected in all would dangle if this vector grew during the
  // loop.
  std::vector<Weighted> weights(ExcavatBonus.size());
  for (size_t i = 0; i < ExcavatBonus.size(); ++i) {
    weights[i].row = &ExcavatBonus[i];
    all.push_back(&weights[i]);
  }
  const auto* picked = static_cast<const Weighted*>(ProbabilityTool::ChooseIndex(all, unit));
  return picked ? picked->row : nullptr;
}

const ExcavateBonusConfig* TeacherProfConfig::GetRandExcavateBonus() const {
  return GetRandExcavateBonus(ProbabilityTool::Random01());
}

const TeacherProfConfigs* TeacherProfessionalCtrl::_Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_TeacherProfessionalConfigs.get() : nullptr;
}

void TeacherProfessionalCtrl::Initialize() {
  // The classroom items may not pass the current title's cap.
  ClassroomAbilityCtrl::itemLevelCap = [] {
    // Runs on each query, so the cap follows the title. Asking for the cap can therefore itself
    // trigger the announcement of a rise.
    const TeacherProfConfig* row = TeacherProfessionalCtrl::Instance().TpcGlobal();
    return row ? row->PLimitItemLevel : std::string();
  };
  EventCentre::AddListener<TeacherProfessionalUpArgs>(
      GameEventType::TeacherProfessionalUp,
      CallBack<TeacherProfessionalUpArgs>(this, &TeacherProfessionalCtrl::OnProfessionalUp));
}

const TeacherProfConfig* TeacherProfessionalCtrl::GetPfcByPLv(const std::string& pLv) const {
  const TeacherProfConfigs* configs = _Config();
  if (!configs) return nullptr;
  for (const TeacherProfConfig& row : configs->teacherProfConfigs)
    if (row.PLv == pLv) return &row;
  return nullptr;
}

// Climbs from the last known title while the level total meets each row's threshold. With
// thresholds 10 and 30 on titles 0 and 1, a total of 15 passes title 0 and stops at 1.
const TeacherProfConfig* TeacherProfessionalCtrl::TpcGlobal() {
  const TeacherProfConfigs* configs = _Config();
  if (!configs || configs->teacherProfConfigs.empty()) return nullptr;
  const int total = TeacherCharacterCtrl::Instance().GetTotalLv();
  const int pre = _PLv;
  const int last = static_cast<int>(configs->teacherProfConfigs.size()) - 1;
  _PLv = std::clamp(_PLv, 0, last);
  const TeacherProfConfig* remembered = nullptr;
  for (int step = 0; step <= last; ++step) {
    const TeacherProfConfig* row = GetPfcByPLv(std::to_string(_PLv));
    if (!row) break;
    _PlvMaxFlag = false;
    remembered = row;
    int threshold = 0;
    // A threshold that is no number ends the climb, so that title is held whatever the total.
    if (!ReadInt(row->PUnlockNextCondition, threshold)) break;
    if (total < threshold) break;
    ++_PLv;
  }
  // Meeting the last row's threshold steps one past the table; this brings the number back to the
  // last title.
  _PLv = std::clamp(_PLv, 0, last);
  if (!remembered) remembered = GetPfcByPLv(std::to_string(_PLv));
  _PlvMaxFlag = _PLv == last;
  // The first computation starts from -1 and stays silent, so loading a game announces nothing.
  // _PLv is already final here, so a listener that calls TpcGlobal again with the same total
  // causes no second broadcast.
  if (pre >= 0 && pre != _PLv) {
    TeacherProfessionalUpArgs args(pre, _PLv);
    EventCentre::Broadcast(GameEventType::TeacherProfessionalUp, args);
  }
  return remembered;
}

int TeacherProfessionalCtrl::CurrentPLv() {
  const TeacherProfConfig* row = TpcGlobal();
  return row ? NodeExtensions::ToInt(row->PLv, 0) : 0;
}

std::string TeacherProfessionalCtrl::GetRandExcavateBonusByBlobalProfLv() {
  const TeacherProfConfig* row = TpcGlobal();
  if (!row) throw std::runtime_error("未能读取职称配置");
  const ExcavateBonusConfig* picked = row->GetRandExcavateBonus();
  return picked ? picked->BonusID : std::string();
}

void TeacherProfessionalCtrl::OnProfessionalUp(TeacherProfessionalUpArgs& args) {
  // Copied out because args is a local of TpcGlobal and the lambda must not depend on it.
  int from = args.prePlv, to = args.curPlv;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_ProfessionalUp,
                                          ExcuteOnPopCreate::Lambda([from, to](PopWindowBase* pop) {
                                            if (auto* up = dynamic_cast<Pop_ProfessionalUp*>(pop))
                                              up->SetData(from, to);
                                          }));
}

}  // namespace chalk
