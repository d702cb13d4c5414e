#pragma once
// The office guide's two scripted steps. One waits for the preparation pop-up, lets the player start a
// lesson, then lifts the preparation and the bulbs until every bulb is picked up; the other waits for the
// teacher's pop-up and walks the player through one level-up and out again. The mask is off while their
// pop-up is open, since pop-ups lie below it.

#include "engine/routine/Routine.h"
#include "progression/guide/BaseGuidePoint.h"
#include "school/office/TeacherOffice.h"

namespace chalk::GuideSystem {

class GuidePoint_TeacherOfficeLevelUp : public BaseGuidePoint {
 public:
  void OnStartGuide() override;

 private:
  Routine LevelUp();
  void OnLevelUpClick() { levelUpClicked_ = true; }
  void OnPopClosed();
  bool levelUpClicked_ = false;
  Ref<UIButton> levelUpButton_;
};

class GuidePoint_TeacherOfficePrepare : public BaseGuidePoint {
 public:
  Ref<Node> _PrepareNode, _BulbNode, _HintPickText;
  Ref<PreparePointBulbCreator> _BulbCreator_1001;
  FIELDS_WITH_BASE(BaseGuidePoint, _PrepareNode, _BulbNode, _HintPickText, _BulbCreator_1001)

  void OnStartGuide() override;

 private:
  Routine Prepare();
  int Bulbs() const;
  bool closed_ = false;
};

}  // namespace chalk::GuideSystem

namespace chalk {
using GuideSystem::GuidePoint_TeacherOfficeLevelUp;
using GuideSystem::GuidePoint_TeacherOfficePrepare;
}  // namespace chalk
