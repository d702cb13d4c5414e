#include "school/students/StudentCtrl.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "core/configs/FeatureConfigs.h"
#include "core/events/EventCentre.h"
#include "engine/core/Node.h"
#include "school/classroom/ClassroomAbilityCtrl.h"
#include "school/common/School.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

void StudentCtrl::Initialize() {
  if (school::DocumentsReady())
    _StudentNumberLastCheck = static_cast<int>(school::Player().studentTotal.size());
  RefreshCharacterMul();
  RefreshBookDelay();
  EventCentre::AddListener<OnItemLvUpArgs>(GameEventType::OnItemLvUp,
                                           CallBack<OnItemLvUpArgs>(this, &StudentCtrl::OnItemLvUp));
  EventCentre::AddListener<OnCharacterLevelUpArgs>(
      GameEventType::OnCharacterLevelUp,
      CallBack<OnCharacterLevelUpArgs>(this, &StudentCtrl::OnCharacterLevelUp));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &StudentCtrl::Persecond));
}

void StudentCtrl::RefreshBookDelay() {
  float value =
      std::strtof(ClassroomAbilityCtrl::Instance().GetItemBonusValue(1002).lastValue.c_str(), nullptr);
  bookCreateDelay = std::max(value, 1.0f / 60.0f);
}

void StudentCtrl::RefreshCharacterMul() { characterMulCatch = 1 - school::Bonus(1012) * 0.01f; }

void StudentCtrl::OnItemLvUp(OnItemLvUpArgs& args) {
  if (args.itemID == "1002") RefreshBookDelay();
}

void StudentCtrl::OnCharacterLevelUp(OnCharacterLevelUpArgs& args) {
  if (args.characterConfig && args.characterConfig->ID == "1012") RefreshCharacterMul();
}

int StudentCtrl::GetBookNumberLimit() { return school::Config().MaxBookNumber; }

void StudentCtrl::CalculateNextBookFullTime() {
  _NextBookBonusFullTimer = std::max(30, GetNowBookFullNeedTime());
}

int StudentCtrl::GetNowBookFullNeedTime() const {
  return GetBookNumberLimit() * static_cast<int>(GetBookCreateDelay());
}

void StudentCtrl::Persecond() {
  if (_IsClassroomOpening) return;
  _StudentBookBonusTimer += 1;
  _NextBookBonusFullTimer -= 1;
}

void StudentCtrl::OnEnterClassroom() {
  _IsClassroomOpening = true;
  if (_StudentBookBonusTimer > 0) {
    AddBookByPassTime(static_cast<int>(_StudentBookBonusTimer));
    _StudentBookBonusTimer = 0;
  }
}

void StudentCtrl::OnExitClassroom() {
  _IsClassroomOpening = false;
  CalculateNextBookFullTime();
}

void StudentCtrl::AddBookByPassTime(int passTimeSecond) {
  const int limit = GetBookNumberLimit();
  float books = static_cast<float>(passTimeSecond) / GetBookCreateDelay();
  int n = static_cast<int>(std::floor(std::clamp(books, 0.0f, static_cast<float>(limit))));
  if (n <= 0) return;
  for (ClassmateData& student : school::Player().studentTotal)
    student.nowBookNumber = std::clamp(student.nowBookNumber + n, 0, limit);
}

bool StudentCtrl::AddStudent(const ClassmateData* student, bool showMessage) {
  auto& students = school::Player().studentTotal;
  if (students.size() > static_cast<size_t>(kClassSize - 1)) return false;
  ClassmateData record;
  if (student)
    record = *student;
  else
    record.sex = school::RandomInt(0, 2);
  if (showMessage)
    if (UIRoot* root = UIRoot::Instance()) root->ShowMessage_Student("1");
  students.push_back(record);
  EventCentre::Broadcast(GameEventType::OnGetStudent_NoArgs);
  return true;
}

void StudentCtrl::FindLoseStudent() {
  int cleared = 0;
  for (const RiddleLevelState& level : school::Play().PlayRiddleStates._List)
    cleared += level.ClearCount > 0 ? 1 : 0;
  const int target = std::clamp(cleared, 0, kClassSize);
  const int count = static_cast<int>(school::Player().studentTotal.size());
  if (count >= target) return;
  spdlog::warn("学生数量异常,{0} {1},{2}", count, cleared, target);
  const int need = target - count;
  auto* pop = PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_StudentRetrieve);
  if (!pop) return;
  UIButton* retrieve = nullptr;
  if (Node* node = pop->GetNode()->FindDeep("Retrieve")) retrieve = node->GetComponent<UIButton>();
  if (!retrieve) return;
  retrieve->onClick.RemoveAll();
  retrieve->onClick.Add(Event<>::Listener::Lambda([need] {
    PopWindowManager::Instance().CloseWindow(PopWindowName::Pop_StudentRetrieve);
    UIRoot* root = UIRoot::Instance();
    auto swap = [need] {
      GameViewManager::Instance().CloseWindow(GameViewName::GameView_HangUp);
      WindowManager::Instance().OpenWindow(WindowName::Window_ChooseLevel);
      StudentCtrl::Instance().FindBackStudent(true, need);
    };
    if (root)
      root->ShowTransition(swap);
    else
      swap();
  }));
}

bool StudentCtrl::FindBackStudent(bool showMessage, int appendNumber) {
  auto& students = school::Player().studentTotal;
  const int count = static_cast<int>(students.size());
  int n = std::max(appendNumber, 0);
  n = std::min(n, std::max(kClassSize - count, 0));
  n = std::min(n, kClassSize);
  for (int i = 0; i < n; ++i) {
    ClassmateData record;
    record.sex = school::RandomInt(0, 2);
    students.push_back(record);
  }
  if (showMessage)
    if (UIRoot* root = UIRoot::Instance()) root->ShowMessage_Student(std::to_string(n));
  _StudentNumberLastCheck = static_cast<int>(students.size());
  EventCentre::Broadcast(GameEventType::OnGetStudent_NoArgs);
  return true;
}

}  // namespace chalk
