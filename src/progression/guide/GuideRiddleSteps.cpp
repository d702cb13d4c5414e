/*
 * Drives two riddle steps against the riddle's game view. The first starts a routine that polls
 * until the shown marker overlaps the current clue, then moves the guide on. The second wraps the
 * start and completion callbacks of a step, so that exposing is off while it runs and Expose is
 * called when it completes.
 */
#include "progression/guide/GuideRiddleSteps.h"

#include "core/utils/NodeExtensions.h"
#include "engine/core/ComponentRegistry.h"
#include "minigames/riddle/GameView_Riddle.h"

namespace chalk::GuideSystem {

REGISTER_COMPONENT(GuidePoint_RiddleMark);
REGISTER_COMPONENT(GuideHelper_RiddleCommit);

bool GuidePoint_RiddleMark::MarkerOnTarget() const {
  GameView_Riddle* view = _View.Get();
  if (!view || !view->IsMarked() || !view->currentTriggerTarget) return false;
  return ExtendMethod::Overlaps(view->clickMarker.Get(), view->currentTriggerTarget.Get());
}

HandAim GuidePoint_RiddleMark::HandPosition() const {
  GameView_Riddle* view = _View.Get();
  Node* clue = view ? view->currentTriggerTarget.Get() : nullptr;
  return clue ? PointingAt(clue) : GuidePoint::HandPosition();
}

void GuidePoint_RiddleMark::OnStartGuide() {
  GuidePoint::OnStartGuide();
  StartRoutine(this, WaitForMarker());
}

Routine GuidePoint_RiddleMark::WaitForMarker() {
  co_await Until([this] { return MarkerOnTarget(); });
  Next();
}

void GuideHelper_RiddleCommit::Start() {
  GuidePoint* step = point.Get();
  if (!step) return;
  // The callbacks keep the earlier hooks and a Ref to the view by value, so they read nothing from
  // this component when they run.
  Ref<GameView_Riddle> view = _View;
  std::function<void()> before = step->onStart, after = step->onComplete;
  step->onStart = [before, view] {
    if (before) before();
    if (GameView_Riddle* v = view.Get()) v->_canExpose = false;
  };
  step->onComplete = [after, view] {
    if (after) after();
    if (GameView_Riddle* v = view.Get()) {
      v->_canExpose = true;
      v->Expose();
    }
  };
}

}  // namespace chalk::GuideSystem
