#pragma once
// The guide manager. Its feature fills it in; until then it holds the least its callers ask: the guide
// groups, and no guide that can run, so every first-time check goes the normal way.

#include "core/base/MonoSingleton.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(GuideGroupID, Null = 0, EnterRiddle, Riddle, HangUpGame, AnswerGame, ExStudent, TeacherOffice);

class GuideManager : public MonoSingleton<GuideManager> {
 public:
  void Init() {}
  GuideGroupID currentGuideID = GuideGroupID::Null;
  // The group has not run yet and may start now.
  bool CheckCanGuide(GuideGroupID /*group*/) const { return false; }
  // True when the request was queued.
  bool StartGuide(GuideGroupID /*group*/) { return false; }
  // The group has ever started.
  bool HasGuide(GuideGroupID /*group*/) const { return false; }
};

}  // namespace chalk
