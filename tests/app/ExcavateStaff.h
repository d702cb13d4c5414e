#pragma once
// The staff the dig needs, for tests of the dig.

#include <memory>

#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "school/teachers/TeacherProfessionalCtrl.h"

namespace chalk::test {

// Lifts the staff to its first professional title (total teacher level 4), which opens the dig.
inline void ReachFirstTitle() {
  auto& staff = LocalDataCtrl::Instance()._PlayState->TeacherState;
  staff._Dic.push_back(std::make_unique<TeacherCharacterData>("9001", 4));
  TeacherProfessionalCtrl::Instance().TpcGlobal();
}

}  // namespace chalk::test
