/*
 * Counts and adds the class's students in the saved player data, refusing while that data is
 * absent or the class is full, and announces each addition.
 */
#include "school/students/StudentCtrl.h"

#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayerData.h"
#include "ui/root/UIRoot.h"

namespace chalk {

int StudentCtrl::StudentCount() const {
  auto& documents = LocalDataCtrl::Instance();
  return documents._PlayerData ? static_cast<int>(documents._PlayerData->studentTotal.size()) : 0;
}

bool StudentCtrl::AddStudent(const ClassmateData* student, bool showMessage) {
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._PlayerData) return false;
  auto& students = documents._PlayerData->studentTotal;
  if (static_cast<int>(students.size()) >= kMaxStudents) return false;
  ClassmateData added = student ? *student : ClassmateData{};
  // A new student's sex follows the head count before joining: with 4 students it is 0, with 5 it
  // is 1, so additions alternate.
  if (!student) added.sex = static_cast<int32_t>(students.size() % 2);
  students.push_back(added);
  if (showMessage)
    if (UIRoot* root = UIRoot::Instance()) root->ShowMessage_Student("1");
  EventCentre::Broadcast(GameEventType::OnGetStudent_NoArgs);
  return true;
}

}  // namespace chalk
