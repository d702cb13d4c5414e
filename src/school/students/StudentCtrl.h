#pragma once
// The students' controller. Its feature fills it in; until then it takes its place in the start-up order and
// holds the least the riddle levels need: a new student joins the class.

#include "core/base/BaseCtrl.h"

namespace chalk {

struct ClassmateData;

class StudentCtrl : public BaseCtrl<StudentCtrl> {
 public:
  static constexpr int kMaxStudents = 36;
  void Initialize() override {}
  void OnGameStart() override {}
  // Adds the given student, or a new one when none is given; refused when the class is full. With
  // `showMessage` the new-student toast shows. Raises OnGetStudent_NoArgs.
  bool AddStudent(const ClassmateData* student, bool showMessage);
  int StudentCount() const;
  // The student count when the classroom was last opened.
  int StudentNumberLastCheck = -1;
};

}  // namespace chalk
