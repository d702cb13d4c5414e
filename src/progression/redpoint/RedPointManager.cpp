/*
 * Carries a notice from a game event to the badges and back. An event handler turns its subject
 * into a type and message, AddUncheckedPoint stores it unseen, saves and broadcasts, and the
 * receivers of that type then ask IfChecked whether to show. When a receiver reports its notice
 * seen, the same steps run with the mark reversed. The notices live in the save document, while
 * the registry of receivers is static, holds plain pointers it does not own, and lasts for the
 * run.
 */
#include "progression/redpoint/RedPointManager.h"

#include <algorithm>

#include "core/saves/LocalDataCtrl.h"
#include "core/saves/LocalDataManager.h"
#include "progression/achieve/AchieveCtrl.h"
#include "progression/mission/DailyMissionCtrl.h"

namespace chalk {

// ---- the document

void RedPointData::OnBeforeSerialize() {
  // Rebuilt from nothing, so repeated saves do not pile up duplicates. The list is grouped by type
  // number, then by order of adding: a notice of type 2 added before one of type 0 is stored after
  // it.
  _RedPointDatas.clear();
  for (const auto& [type, pairs] : _RedPoints)
    for (const auto& pair : pairs) _RedPointDatas.push_back(*pair);
}

void RedPointData::OnAfterDeserialize() {
  // The pairs are made anew, so pointers that Find returned earlier are no longer valid after
  // this.
  _RedPoints.clear();
  for (const RedPointDataPair& read : _RedPointDatas)
    _RedPoints[read._Condition._Type].push_back(std::make_unique<RedPointDataPair>(read));
}

void RedPointData::AddUnCheck(const RedPointDataCheck& checkCondition) {
  auto& pairs = _RedPoints[checkCondition._Type];
  // A type and message pair is kept once: raising the same notice again only turns its mark back
  // to unseen and leaves its place in the order.
  for (auto& pair : pairs) {
    if (pair->_Condition.Compare(checkCondition)) {
      pair->_Args._HasCheck = false;
      return;
    }
  }
  auto made = std::make_unique<RedPointDataPair>();
  made->_Condition = checkCondition;
  pairs.push_back(std::move(made));
}

// Matches type and message exactly. An empty message is no wildcard here; IfChecked handles that
// case itself. The result points into the document and stays valid until a reset or reload.
RedPointDataArgs* RedPointData::Find(const RedPointDataCheck& chekcArgs) {
  auto found = _RedPoints.find(chekcArgs._Type);
  if (found == _RedPoints.end()) return nullptr;
  for (auto& pair : found->second)
    if (pair->_Condition.Compare(chekcArgs)) return &pair->_Args;
  return nullptr;
}

std::vector<std::unique_ptr<RedPointDataPair>>& RedPointData::Find(RedPointType type) {
  return _RedPoints[static_cast<int32_t>(type)];
}

// ---- the manager

RedPointData* RedPointManager::_RedPointData() {
  auto* documents = LocalDataCtrl::Existing();
  return documents ? documents->_RedPointData.get() : nullptr;
}

void RedPointManager::SaveData() {
  if (RedPointData* data = _RedPointData()) LocalDataManager::Save(*data);
}

void RedPointManager::Init() {
  // The registry may exist already, as a receiver that registers first makes it.
  if (!_RedPointInstance) _RedPointInstance = new std::map<int32_t, std::vector<IRedPointReceiver*>>();
  // A second call must not add the listeners again, or each event would be handled twice.
  if (inited_) return;
  inited_ = true;
  EventCentre::AddListener<OnUnlockCharacterArgs>(
      GameEventType::OnUnlockCharacter,
      CallBack<OnUnlockCharacterArgs>(this, &RedPointManager::OnUnlockCharacter));
  EventCentre::AddListener<OnMissionProgressUpdateArgs>(
      GameEventType::OnMissionProgressUpdate,
      CallBack<OnMissionProgressUpdateArgs>(this, &RedPointManager::OnMissionProgressUpdate));
  EventCentre::AddListener<AchieveCompleteArgs>(
      GameEventType::AchieveComplete,
      CallBack<AchieveCompleteArgs>(this, &RedPointManager::OnAchieveComplete));
  EventCentre::AddListener<OnItemFragFullCollectedArgs>(
      GameEventType::OnItemFragFullCollected,
      CallBack<OnItemFragFullCollectedArgs>(this, &RedPointManager::OnItemFragFullCollected));
}

void RedPointManager::RegisteInstance(IRedPointReceiver* instance) {
  if (!instance) return;
  if (!_RedPointInstance) _RedPointInstance = new std::map<int32_t, std::vector<IRedPointReceiver*>>();
  (*_RedPointInstance)[static_cast<int32_t>(instance->NoticeType())].push_back(instance);
  RedPointDataCheck condition = instance->GetCondition();
  // Only an unseen notice is announced, and to all receivers of the type, the new one included. A
  // receiver with nothing to show gets no call and has to set its own off state.
  if (!IfChecked(condition)) Broadcast(condition);
}

void RedPointManager::UnRegisteInstance(IRedPointReceiver* instance) {
  if (!_RedPointInstance || !instance) return;
  // The list is looked up by the receiver's present type, so that type must not change between
  // registering and leaving.
  auto found = _RedPointInstance->find(static_cast<int32_t>(instance->NoticeType()));
  if (found == _RedPointInstance->end()) return;
  auto& list = found->second;
  if (auto at = std::find(list.begin(), list.end(), instance); at != list.end()) list.erase(at);
}

bool RedPointManager::IfChecked(const RedPointDataCheck& condition) {
  RedPointData* data = _RedPointData();
  // Without a document nothing counts as unseen, so badges stay off.
  if (!data) return true;
  if (!condition._Message.empty()) {
    RedPointDataArgs* args = data->Find(condition);
    return !args || args->_HasCheck;
  }
  // With an empty message one unseen notice is enough: marks of seen, unseen, seen give false. The
  // lookup uses find so that a mere query adds no empty list.
  auto found = data->_RedPoints.find(condition._Type);
  if (found == data->_RedPoints.end()) return true;
  for (const auto& pair : found->second)
    if (!pair->_Args._HasCheck) return false;
  return true;
}

void RedPointManager::Broadcast(const RedPointDataCheck& condition) {
  if (!_RedPointInstance) return;
  auto found = _RedPointInstance->find(condition._Type);
  if (found == _RedPointInstance->end()) return;
  // A receiver may register or leave while it is told.
  std::vector<IRedPointReceiver*> copy = found->second;
  for (IRedPointReceiver* receiver : copy) {
    // Checked against the live list before each call, since an earlier receiver may have made this
    // one leave and its pointer may be dead. One that joins meanwhile is not in the copy and is
    // not told in this round.
    const auto& now = (*_RedPointInstance)[condition._Type];
    if (std::find(now.begin(), now.end(), receiver) != now.end()) receiver->Notice(condition);
  }
}

void RedPointManager::AddUncheckedPoint(RedPointType redPointType, const std::string& message) {
  RedPointData* data = _RedPointData();
  if (!data) return;
  RedPointDataCheck condition(redPointType, message);
  data->AddUnCheck(condition);
  // Must follow the change and come ahead of the broadcast, so the notice is handed to the save
  // before any receiver reacts.
  SaveData();
  Broadcast(condition);
}

void RedPointManager::OnCheckNotice(IRedPointReceiver* instance) {
  RedPointData* data = _RedPointData();
  if (!data || !instance) return;
  RedPointDataCheck condition = instance->GetCondition();
  RedPointDataArgs* args = data->Find(condition);
  // A receiver may watch a subject that never raised a notice; there is nothing to mark and no one
  // to tell.
  if (!args) return;
  if (!args->_HasCheck) {
    args->_HasCheck = true;
    SaveData();
  }
  Broadcast(condition);
}

void RedPointManager::CheckAll(RedPointType type) {
  RedPointData* data = _RedPointData();
  if (!data) return;
  bool changed = false;
  for (auto& pair : data->Find(type)) {
    // Taken before the mark is overwritten, so the document is saved once if at least one notice
    // was unseen and not at all otherwise.
    changed = changed || !pair->_Args._HasCheck;
    pair->_Args._HasCheck = true;
  }
  if (changed) SaveData();
  Broadcast(RedPointDataCheck(type, ""));
}

void RedPointManager::OnUnlockCharacter(OnUnlockCharacterArgs& args) {
  AddUncheckedPoint(RedPointType::NewCharacter, args.characterID);
}

void RedPointManager::OnMissionProgressUpdate(OnMissionProgressUpdateArgs& args) {
  BaseDailyMissionInfo* info = args._Info;
  if (!info) return;
  // A kind still subscribed from an earlier day keeps counting unseen; only today's missions raise notices,
  // since no row could ever clear one of the others.
  if (!DailyMissionCtrl::Instance().IsTodayMission(info)) return;
  // Raised while the progress check passes but the mission is not yet flagged complete. The config
  // id in decimal is the message, so a badge must build its message the same way to match.
  if (info->CheckMissionProgress() && !info->_MissionProgress().IsComplete)
    AddUncheckedPoint(RedPointType::MissionComplete, std::to_string(info->GetMissionConfigID()));
}

void RedPointManager::OnAchieveComplete(AchieveCompleteArgs& args) {
  if (args._CompletedAchieve) AddUncheckedPoint(RedPointType::AchieveBonus, args._CompletedAchieve->ID);
}

void RedPointManager::OnItemFragFullCollected(OnItemFragFullCollectedArgs& args) {
  AddUncheckedPoint(RedPointType::RecallItemFragFullCollect, args._ItemID);
}

}  // namespace chalk
