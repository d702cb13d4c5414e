/*
 * Works through a queue of tips, trying the front one each frame while no tip is executing.
 * Showing one needs an element, taken from the tip's node or else searched by name in the current
 * scene; success stores the tip in _Excuting and sets a timer that clears it and hides the hand.
 * OnGameStart has to run first, because its per-frame listener drives the queue.
 */
#include "progression/handtip/HandTipCtrl.h"

#include <spdlog/spdlog.h>

#include "core/events/EventCentre.h"
#include "core/timers/TimerManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "ui/root/UIRoot.h"

namespace chalk::GuideSystem {

// The name is kept beside the reference, so ShowHandTipClick can search by name when the reference
// yields no node. A duration of zero or below becomes 0.
ClickHandTipInfo::ClickHandTipInfo(Node* target, float duration)
    : _ClickTargetName(target ? target->Name() : std::string()),
      target_(target),
      duration_(duration > 0 ? duration : 0) {}

ClickHandTipInfo::ClickHandTipInfo(std::string targetName, float duration)
    : _ClickTargetName(std::move(targetName)), duration_(duration > 0 ? duration : 0) {}

void HandTipCtrl::OnGameStart() {
  EventCentre::AddListener(GameEventType::PerFrame_NoArgs, CallBack<>(this, &HandTipCtrl::OnFrame));
}

void HandTipCtrl::AddTip(std::shared_ptr<HandTipInfo> info) {
  if (info) _CurrentTips.push_back(std::move(info));
}

void HandTipCtrl::AddClickTip(ClickHandTipInfo info) {
  _CurrentTips.push_back(std::make_shared<ClickHandTipInfo>(std::move(info)));
}

Node* HandTipCtrl::FindActiveNode(const std::string& nameOrPath) {
  Scene* scene = Scene::Current();
  if (!scene || nameOrPath.empty()) return nullptr;
  // The leading slash makes a path match whole names: Bar/Play fits Root/Bar/Play but not
  // Root/SideBar/Play.
  const std::string tail = "/" + nameOrPath;
  auto matches = [&](const Node* node) {
    if (node->Name() == nameOrPath) return true;
    if (nameOrPath.find('/') == std::string::npos) return false;
    std::string path = node->Path();
    return path == nameOrPath || (path.size() > tail.size() && path.ends_with(tail));
  };
  auto walk = [&](Node* node, auto& self) -> Node* {
    // An inactive node ends the search of its whole branch.
    if (!node->ActiveInHierarchy()) return nullptr;
    if (matches(node)) return node;
    for (size_t i = 0; i < node->ChildCount(); ++i)
      if (Node* found = self(node->Child(i), self)) return found;
    return nullptr;
  };
  for (Node* root : scene->RootNodes())
    if (Node* found = walk(root, walk)) return found;
  return nullptr;
}

bool HandTipCtrl::ShowHandTipClick(const ClickHandTipInfo& info) {
  Node* element = info._ClickTarget();
  if (!element) element = FindActiveNode(info._ClickTargetName);
  if (!element) return false;
  if (UIRoot* root = UIRoot::Instance()) root->ShowHandTipClick(element->WorldPosition(), info._Duration());
  _Excuting = std::make_shared<ClickHandTipInfo>(info);
  DelayClearExcuting(info._Duration());
  return true;
}

void HandTipCtrl::DelayClearExcuting(float delay) {
  TimerManager::Instance().AddTimer(kHideTimer, delay, [] {
    HandTipCtrl& tips = HandTipCtrl::Instance();
    tips._Excuting.reset();
    if (UIRoot* root = UIRoot::Instance()) root->HideHandTip();
  });
}

void HandTipCtrl::OnFrame() {
  if (!_Excuting && !_CurrentTips.empty()) {
    auto* click = dynamic_cast<ClickHandTipInfo*>(_CurrentTips.front().get());
    if (click && ShowHandTipClick(*click)) {
      _CurrentTips.pop_front();
      waitedFirst_ = 0;
    } else {
      Scene* scene = Scene::Current();
      // Only frames in which the front tip fails to show add to the wait. A tip that is not a
      // click tip lands here too, and is dropped once 10 seconds have added up.
      waitedFirst_ += scene ? scene->GetTime().delta : 0;
      if (waitedFirst_ >= kGiveUpSeconds) {
        spdlog::info("hand tip dropped: {} did not appear",
                     click ? click->_ClickTargetName : "(not a click tip)");
        _CurrentTips.pop_front();
        waitedFirst_ = 0;
      }
    }
  }
  if (_Excuting && Input::Instance().Pointer().phase == PointerPhase::kBegan) DelayClearExcuting(0);
}

}  // namespace chalk::GuideSystem
