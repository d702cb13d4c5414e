#pragma once
// The riddle guide's own steps: the player places the marker inside the first step's clue, then submits it
// through the lifted submit button while the picture stays still.

#include "engine/routine/Routine.h"
#include "minigames/riddle/GameView_Riddle.h"
#include "progression/guide/BaseGuidePoint.h"

namespace chalk::GuideSystem {

// Points the hand at the current clue and ends once the marker lies on it; a marker elsewhere keeps the step.
class GuidePoint_RiddleMark : public GuidePoint {
 public:
  Ref<GameView_Riddle> _View;
  FIELDS_WITH_BASE(GuidePoint, _View)

  void OnStartGuide() override;
  // Just left of the current clue.
  HandAim HandPosition() const override;
  // The marker is shown and overlaps the clue, as the submit judges it.
  bool MarkerOnTarget() const;

 private:
  Routine WaitForMarker();
};

// On the submit step: the picture cannot be tapped while the step shows, and ending the step submits the
// marker that the guide had the player place.
class GuideHelper_RiddleCommit : public Component {
 public:
  Ref<GameView_Riddle> _View;
  Ref<GuidePoint> point;
  FIELDS(_View, point)

  void Start() override;
};

}  // namespace chalk::GuideSystem

namespace chalk {
using GuideSystem::GuideHelper_RiddleCommit;
using GuideSystem::GuidePoint_RiddleMark;
}  // namespace chalk
