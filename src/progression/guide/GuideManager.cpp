/*
 * Queues requests for tutorial groups and runs them one at a time. Update() takes the front
 * request once no group is current, collects the group's enabled steps and starts the routine,
 * which shows each step, waits for the next flag or the step's destruction, and finally saves and
 * cleans up. Next() and PassGuide() only raise flags that this routine reads. currentGuideID marks
 * the manager as busy from Update() until the end of OnFinishGuide(), so a request made meanwhile
 * waits in the queue.
 */
#include "progression/guide/GuideManager.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "core/events/EventCentre.h"
#include "core/events/GameEventArgs.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/core/Scene.h"
#include "progression/guide/BaseGuidePoint.h"

namespace chalk::GuideSystem {

REGISTER_COMPONENT(GuideManager);

std::string GuideCompleteData::ToJson() const {
  nlohmann::ordered_json json;
  json["GuideID"] = GuideID;
  json["LastCompleteOrder"] = LastCompleteOrder;
  return json.dump();
}

bool GuideCompleteData::Parse(const std::string& text, GuideCompleteData& out) {
  // With exceptions switched off, broken text gives a discarded value, which the next line turns
  // into false. The output is not touched on any failing path.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  auto order = json.find("LastCompleteOrder");
  if (order == json.end() || !order->is_number_integer()) return false;
  // Read as 64 bits first, so that 3000000000 is refused instead of wrapping to a negative order.
  int64_t value = order->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return false;
  out.LastCompleteOrder = static_cast<int32_t>(value);
  auto id = json.find("GuideID");
  out.GuideID = id != json.end() && id->is_string() ? id->get<std::string>() : std::string();
  return true;
}

void GuideManager::Init() {
  if (Scene* scene = Scene::Current()) _mask = scene->FindComponent<BaseGuideMask>(true);
  currentGuideID = GuideGroupID::Null;
  _GuideLoop.clear();
}

BaseGuideMask* GuideManager::Mask() {
  if (!_mask)
    if (Scene* scene = Scene::Current()) _mask = scene->FindComponent<BaseGuideMask>(true);
  return _mask.Get();
}

BaseGuidePoint* GuideManager::CurrentGuide() const { return currentGuide.Get(); }

std::string GuideManager::SavedEntry(GuideGroupID guideID) const {
  GameSettings* settings = LocalDataCtrl::Instance()._GameSettings.get();
  return settings ? settings->Get(EnumName(guideID)) : std::string();
}

bool GuideManager::HasGuide(GuideGroupID guideID) const { return !SavedEntry(guideID).empty(); }

bool GuideManager::CheckCanGuide(GuideGroupID guideID) const {
  std::string entry = SavedEntry(guideID);
  if (entry.empty()) return true;
  if (entry == kCompleteEntry) return false;
  std::vector<BaseGuidePoint*> group = BaseGuidePoint::FindGroup(guideID);
  if (group.empty()) return false;
  GuideCompleteData saved;
  // An entry that cannot be read counts as finished: running a tutorial twice is better than a player held
  // under a mask by a broken text.
  if (!GuideCompleteData::Parse(entry, saved)) return false;
  // With 14 saved and enabled steps 10 and 14, 14 < 10 fails and the group stays finished; if the
  // lowest enabled step were 20, the group could run again.
  return saved.LastCompleteOrder < group.front()->_order;
}

bool GuideManager::StartGuide(GuideGroupID guideID) { return StartGuide(GuideRequest(guideID)); }

bool GuideManager::StartGuide(BaseGuidePoint* guidePoint) {
  if (!guidePoint) return false;
  GuideRequest request(guidePoint->_guideGroupID);
  request._MinOrder = guidePoint->_order;
  return StartGuide(std::move(request));
}

bool GuideManager::StartGuide(GuideRequest request) {
  // Checked here and again in Update(): the same group may be queued twice, and the first run can
  // finish it before the second gets its turn.
  if (request._GuideID == GuideGroupID::Null || !CheckCanGuide(request._GuideID)) return false;
  _GuideLoop.push_back(std::move(request));
  return true;
}

bool GuideManager::StartGuide(int guideID, std::function<void()> onExit) {
  GuideRequest request(static_cast<GuideGroupID>(guideID));
  request._OnExitGuide = std::move(onExit);
  return StartGuide(std::move(request));
}

void GuideManager::Next() { _nextGuideFlag = true; }

void GuideManager::PassGuide(bool setComplete) {
  // All three flags are set afresh when a group with steps starts, so a call made between groups
  // does not end the next one.
  _nextGuideFlag = true;
  _FinishFlag = true;
  _SetCompleteFlag = setComplete;
  spdlog::info("跳过引导 , complete = {}", setComplete ? "True" : "False");
}

void GuideManager::SetPassGuideButtonVisible(bool visible) {
  BaseGuideMask* mask = Mask();
  Node* button = mask && mask->passGuide ? mask->passGuide->GetNode() : nullptr;
  if (!button) {
    spdlog::error("Not find pass guide btn");
    return;
  }
  button->SetActive(visible);
}

void GuideManager::Update() {
  if (currentGuideID != GuideGroupID::Null || _GuideLoop.empty()) return;
  // Taken off the queue before its exit action can run, since that action may itself queue a
  // request.
  GuideRequest request = std::move(_GuideLoop.front());
  _GuideLoop.pop_front();
  if (!CheckCanGuide(request._GuideID)) {
    // Dropped at its turn. Its exit action still runs, so that a caller waiting on it goes on.
    if (request._OnExitGuide) request._OnExitGuide();
    return;
  }
  onExitGuide = std::move(request._OnExitGuide);
  currentMinOrder = request._MinOrder;
  currentGuideID = request._GuideID;
  targets.clear();
  for (BaseGuidePoint* point : BaseGuidePoint::FindGroup(currentGuideID)) targets.emplace_back(point);
  StartRoutine(this, GuideGroupRoutine());
}

Routine GuideManager::GuideGroupRoutine() {
  const GuideGroupID group = currentGuideID;
  if (!targets.empty()) {
    _nextGuideFlag = false;
    _FinishFlag = false;
    _SetCompleteFlag = true;
    if (BaseGuideMask* mask = Mask()) mask->ToggleEnable(true);
    // Steps come lowest order first, so this is the group's highest. It is read now because that
    // step may be gone by the end.
    const int32_t lastOrder = targets.back() ? targets.back()->_order : 0;
    for (const Ref<BaseGuidePoint>& target : targets) {
      BaseGuidePoint* point = target.Get();
      if (!point) continue;  // its screen went away before its turn
      const int32_t order = point->_order;
      EventCentre::Broadcast(GameEventType::GuideStart, GuideStartArgs(static_cast<int>(group), order));
      // A skipped step has announced its start but sends no completion event.
      if (order < currentMinOrder) continue;
      currentGuide = point;
      BaseGuideMask* mask = Mask();
      if (mask) {
        mask->SetTarget(point);
        point->GetNode()->SetParent(mask->GetNode(), true);
        point->GetNode()->SetAsLastSibling();
      }
      point->OnStartGuide();
      // A step destroyed while it shows (its screen went for good) counts as ended, so the group goes on.
      // (The condition captures nothing but this: GCC 12 may destroy a closure inside a co_await twice.)
      co_await Until([this] { return _nextGuideFlag || !currentGuide; });
      if (BaseGuidePoint* still = target.Get()) {
        still->OnLeaveForNextGuide();
        // Disabling the node also takes the step out of its group, so later searches no longer
        // find it.
        still->GetNode()->SetActive(false);
      }
      // Cleared only after the step has left, so repeated Next() calls for one step do not end the
      // following one too.
      _nextGuideFlag = false;
      currentGuide = nullptr;
      co_await Until([this] {
        BaseGuideMask* m = Mask();
        return !m || !m->isFading;
      });
      EventCentre::Broadcast(GameEventType::GuideCompleteStep,
                             GuideCompleteStepArgs(static_cast<int>(group), order));
      if (_FinishFlag) break;
    }
    // Passing at step 10 of 10, 12 and 14 still records 14, so the whole group counts as done.
    // This must come before OnFinishGuide(), which resets the group ID used as the key.
    if (_SetCompleteFlag) SaveComplete(lastOrder);
  }
  OnFinishGuide();
}

void GuideManager::SaveComplete(int32_t lastOrder) {
  auto& documents = LocalDataCtrl::Instance();
  GameSettings* settings = documents._GameSettings.get();
  if (!settings) return;
  GuideCompleteData data;
  data.GuideID = EnumName(currentGuideID);
  data.LastCompleteOrder = lastOrder;
  settings->Set(data.GuideID, data.ToJson());
  documents.SaveSettings();
}

void GuideManager::OnFinishGuide() {
  const GuideGroupID group = currentGuideID;
  if (onExitGuide) {
    // Moved out and cleared before the call, so it runs once even if the action reaches the
    // manager again.
    std::function<void()> exit = std::move(onExitGuide);
    onExitGuide = nullptr;
    exit();
  }
  EventCentre::Broadcast(GameEventType::GuideCompleteAll, GuideCompleteAllArgs(static_cast<int>(group)));
  currentGuideID = GuideGroupID::Null;
  targets.clear();
  if (BaseGuideMask* mask = Mask()) mask->ToggleEnable(false);
}

}  // namespace chalk::GuideSystem
