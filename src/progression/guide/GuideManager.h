#pragma once
// The scripted tutorial. A guide group is a set of guide steps placed in the screens (BaseGuidePoint), each
// tagged with its group and an order. Features ask for a group; the manager queues the requests, runs one
// group at a time behind the darkening mask, step after step, tells the game about each step on the bus and
// records a finished group in the settings document so that it never runs again.
//
// The guide is not a GameBase: it and its steps keep running while the classroom pauses every scene
// behaviour.

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/base/MonoSingleton.h"
#include "engine/core/Enum.h"
#include "engine/routine/Routine.h"

namespace chalk::GuideSystem {

// The member name is the key of the group's saved entry. There is no member 3.
CHALK_ENUM(GuideGroupID, Null = 0, EnterRiddle = 1, Riddle = 2, HangUpGame = 4, AnswerGame = 5,
           AnswerGamePlay = 6, ExStudent = 7, ExStudentPop = 8, TeacherOffice = 9, ExcavateGuide = 10);

class BaseGuidePoint;
class BaseGuideMask;

// One request to run a group.
struct GuideRequest {
  GuideGroupID _GuideID = GuideGroupID::Null;
  // Run once when the group ends, and also when the request is dropped at its turn (the classroom waits for
  // it with every scene behaviour paused).
  std::function<void()> _OnExitGuide;
  // Steps below this order are skipped.
  int32_t _MinOrder = std::numeric_limits<int32_t>::min();

  GuideRequest() = default;
  explicit GuideRequest(GuideGroupID guide) : _GuideID(guide) {}
};

// The saved record of a finished group.
struct GuideCompleteData {
  std::string GuideID;
  int32_t LastCompleteOrder = 0;
  FIELDS(GuideID, LastCompleteOrder)

  // The compact JSON text: {"GuideID":"TeacherOffice","LastCompleteOrder":14}.
  std::string ToJson() const;
  // False for a text that is not such an object.
  static bool Parse(const std::string& text, GuideCompleteData& out);
};

class GuideManager : public MonoSingleton<GuideManager> {
 public:
  // The entry value an older save may hold for a finished group; read, never written.
  static constexpr const char* kCompleteEntry = "Complete";

  // Keeps the scene's guide mask when it is there already; otherwise it is looked up when first needed (the
  // UI root is made after the start-up has run this).
  void Init();

  bool IsGuiding() const { return currentGuideID != GuideGroupID::Null; }
  // The group's saved entry is not empty (any text counts).
  bool HasGuide(GuideGroupID guideID) const;
  // Whether the group may run now: never saved, or saved before the first of its steps enabled now.
  bool CheckCanGuide(GuideGroupID guideID) const;

  // True: queued (the group starts at the earliest on the next frame, after the requests ahead of it).
  bool StartGuide(GuideGroupID guideID);
  // From this step's order on, no exit action.
  bool StartGuide(BaseGuidePoint* guidePoint);
  bool StartGuide(GuideRequest request);
  // The classroom's form: a group by number and what to run when it ends.
  bool StartGuide(int guideID, std::function<void()> onExit);

  // Ends the running step.
  void Next();
  // Ends the running step and the group; the group counts as done only when setComplete.
  void PassGuide() { PassGuide(true); }
  void PassGuide(bool setComplete);
  void SetPassGuideButtonVisible(bool visible);

  // The mask, looked up in the scene when none is kept yet.
  BaseGuideMask* Mask();
  // The saved entry of the group ("" when none).
  std::string SavedEntry(GuideGroupID guideID) const;
  size_t QueueLength() const { return _GuideLoop.size(); }

  GuideGroupID currentGuideID = GuideGroupID::Null;
  BaseGuidePoint* CurrentGuide() const;

  void Update() override;

 private:
  Routine GuideGroupRoutine();
  void OnFinishGuide();
  void SaveComplete(int32_t lastOrder);

  Ref<BaseGuideMask> _mask;
  std::deque<GuideRequest> _GuideLoop;
  bool _nextGuideFlag = false, _FinishFlag = false, _SetCompleteFlag = false;
  std::vector<Ref<BaseGuidePoint>> targets;
  Ref<BaseGuidePoint> currentGuide;
  std::function<void()> onExitGuide;
  int32_t currentMinOrder = std::numeric_limits<int32_t>::min();
};

}  // namespace chalk::GuideSystem

namespace chalk {
using GuideSystem::GuideCompleteData;
using GuideSystem::GuideGroupID;
using GuideSystem::GuideManager;
using GuideSystem::GuideRequest;
}  // namespace chalk
