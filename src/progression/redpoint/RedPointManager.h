#pragma once
// Red dots: game events raise notices (a type and the id of their subject), badges in the screens register as
// receivers for a type and show while the notice they watch is unseen. Notices live in their own save
// document, so a badge survives a restart until the player has seen it. Every change of a seen state is saved
// at once.

#include <map>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "core/events/EventCentre.h"
#include "progression/redpoint/RedPointData.h"

namespace chalk {

class IRedPointReceiver {
 public:
  virtual ~IRedPointReceiver() = default;
  virtual RedPointType NoticeType() const = 0;
  virtual void Notice(const RedPointDataCheck& args) = 0;
  virtual RedPointDataCheck GetCondition() const = 0;
};

class IRedPointManager {
 public:
  virtual ~IRedPointManager() = default;
  virtual void Init() = 0;
};

class RedPointManager : public Singleton<RedPointManager>, public IRedPointManager {
 public:
  // The document held by the save controller (null before the saves load).
  static RedPointData* _RedPointData();
  static void SaveData();

  // The registry and the four event listeners; called once at start-up, before any badge shows.
  void Init() override;

  static void RegisteInstance(IRedPointReceiver* instance);
  static void UnRegisteInstance(IRedPointReceiver* instance);
  // True when nothing is to be shown for the condition (no such notice, or all of them seen).
  static bool IfChecked(const RedPointDataCheck& condition);
  void AddUncheckedPoint(RedPointType redPointType, const std::string& message);
  // Marks the receiver's notice seen, saves when that changed anything and tells the type's receivers.
  void OnCheckNotice(IRedPointReceiver* instance);
  // Marks every notice of the type seen, saves once and tells the type's receivers.
  void CheckAll(RedPointType type);
  // Tells every receiver of the condition's type, over a copy of the list.
  static void Broadcast(const RedPointDataCheck& condition);

 private:
  void OnUnlockCharacter(OnUnlockCharacterArgs& args);
  void OnMissionProgressUpdate(OnMissionProgressUpdateArgs& args);
  void OnAchieveComplete(AchieveCompleteArgs& args);
  void OnItemFragFullCollected(OnItemFragFullCollectedArgs& args);
  static inline std::map<int32_t, std::vector<IRedPointReceiver*>>* _RedPointInstance = nullptr;
  bool inited_ = false;
};

}  // namespace chalk
