#pragma once
// The students: the time one book takes, the books made while the classroom is closed, and adding students
// (one for each riddle level cleared the first time) or bringing back those a damaged save lost.

#include <climits>

#include "core/base/BaseCtrl.h"

namespace chalk {

struct ClassmateData;
class OnItemLvUpArgs;
class OnCharacterLevelUpArgs;

class StudentCtrl : public BaseCtrl<StudentCtrl> {
 public:
  static constexpr int kClassSize = 36;

  void Initialize() override;
  void OnGameStart() override { CalculateNextBookFullTime(); }

  int _StudentNumberLastCheck = 0;
  int _NextBookBonusFullTimer = INT_MAX;
  float _StudentBookBonusTimer = 0;
  bool _IsClassroomOpening = false;
  float bookCreateDelay = 1;
  float characterMulCatch = 1;

  float GetBookCreateDelay() const { return bookCreateDelay * characterMulCatch; }
  static int GetBookNumberLimit();
  bool _IsFullBookNowEstimate() const { return _NextBookBonusFullTimer <= 0; }
  void CalculateNextBookFullTime();
  int GetNowBookFullNeedTime() const;
  void Persecond();
  void OnEnterClassroom();
  void OnExitClassroom();
  void AddBookByPassTime(int passTimeSecond);
  bool AddStudent() { return AddStudent(nullptr, true); }
  bool AddStudent(const ClassmateData* student, bool showMessage);
  void FindLoseStudent();
  bool FindBackStudent(bool showMessage, int appendNumber);

  void RefreshBookDelay();
  void RefreshCharacterMul();

 private:
  void OnItemLvUp(OnItemLvUpArgs& args);
  void OnCharacterLevelUp(OnCharacterLevelUpArgs& args);
};

}  // namespace chalk
