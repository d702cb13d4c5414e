#pragma once
// Hand tips: the UI root's pointing hand put on a screen element for a while, outside the scripted guide, to
// show the player where to tap next. Tips are queued and shown one at a time as soon as their element can be
// found; each goes after its duration or at the player's next press.

#include <deque>
#include <memory>
#include <string>

#include "core/base/BaseCtrl.h"
#include "engine/core/Node.h"

namespace chalk::GuideSystem {

class HandTipInfo {
 public:
  virtual ~HandTipInfo() = default;
};

// A tip that points at one element, given as a node or by the node's name (or the end of its path).
class ClickHandTipInfo : public HandTipInfo {
 public:
  static constexpr float _DefaultDuration = 2.0f;

  ClickHandTipInfo(Node* target, float duration);
  ClickHandTipInfo(std::string targetName, float duration);

  Node* _ClickTarget() const { return target_.Get(); }
  float _Duration() const { return duration_; }
  std::string _ClickTargetName;

 private:
  Ref<Node> target_;
  float duration_ = 0;
};

class HandTipCtrl : public BaseCtrl<HandTipCtrl> {
 public:
  static constexpr const char* kHideTimer = "HandTipCtrl_DelayClearExcuting";
  // A tip whose element has not appeared after this many seconds of waiting first in the queue is dropped,
  // so that one missing element does not hold back every tip behind it.
  static constexpr float kGiveUpSeconds = 10.0f;

  void Initialize() override {}
  void OnGameStart() override;

  void AddTip(std::shared_ptr<HandTipInfo> info);
  void AddClickTip(ClickHandTipInfo info);
  // Shows the tip now; false when its element cannot be found.
  bool ShowHandTipClick(const ClickHandTipInfo& info);

  size_t QueueLength() const { return _CurrentTips.size(); }
  const HandTipInfo* Excuting() const { return _Excuting.get(); }
  // The first active node named so, or whose path ends with that name.
  static Node* FindActiveNode(const std::string& nameOrPath);

  void OnFrame();

 private:
  void DelayClearExcuting(float delay);
  std::deque<std::shared_ptr<HandTipInfo>> _CurrentTips;
  std::shared_ptr<HandTipInfo> _Excuting;
  float waitedFirst_ = 0;
};

}  // namespace chalk::GuideSystem

namespace chalk {
using GuideSystem::ClickHandTipInfo;
using GuideSystem::HandTipCtrl;
using GuideSystem::HandTipInfo;
}  // namespace chalk
