/*
 * Wraps a dialogue step's start condition so that the list's content is put at (0, 0) once the
 * earlier condition holds.
 */
#include "progression/guide/GuideQuizSteps.h"

#include "engine/core/ComponentRegistry.h"

namespace chalk::GuideSystem {

REGISTER_COMPONENT(GuideHelper_AnswerGame);

void GuideHelper_AnswerGame::Start() {
  GuideDialogueAnimator* talk = _AnimPoint.Get();
  if (!talk) return;
  // Copied first, since the assignment below replaces it.
  std::function<bool()> before = talk->_OnStart;
  Ref<ScrollView> list = _ItemRect;
  talk->_OnStart = [before, list] {
    if (before && !before()) return false;
    if (ScrollView* view = list.Get())
      if (Node* content = view->content.Get()) content->SetAnchoredPosition({0, 0});
    return true;
  };
}

}  // namespace chalk::GuideSystem
