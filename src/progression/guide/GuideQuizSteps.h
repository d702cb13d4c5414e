#pragma once
// The quiz guide's hook: before its talk shows, the quiz's list is put back at its start, so the talk speaks
// of the first card.

#include "engine/canvas/widgets/ScrollView.h"
#include "progression/guide/GuideDialogue.h"

namespace chalk::GuideSystem {

class GuideHelper_AnswerGame : public Component {
 public:
  Ref<ScrollView> _ItemRect;
  Ref<GuideDialogueAnimator> _AnimPoint;
  FIELDS(_ItemRect, _AnimPoint)

  void Start() override;
};

}  // namespace chalk::GuideSystem

namespace chalk {
using GuideSystem::GuideHelper_AnswerGame;
}  // namespace chalk
