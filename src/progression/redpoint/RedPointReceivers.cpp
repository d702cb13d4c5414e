/*
 * Ties the badge nodes to the notice registry. Enabling a badge registers it and then draws its
 * state; later broadcasts arrive through Notice and draw it again from IfChecked. Tapping or
 * hiding sends the seen mark the other way, through OnCheckNotice. The registry keeps plain
 * pointers, so each badge has to leave it before it is destroyed.
 */
#include "progression/redpoint/RedPointReceivers.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentRegistry.h"

namespace chalk {

REGISTER_COMPONENT(RedPointReceiverSimple);
REGISTER_COMPONENT(RedPointReceiverMeet);
REGISTER_COMPONENT(RedPointReceiverPass);

void RedPointReceiver::UpdateState() {
  if (RedPointManager::IfChecked(GetCondition())) {
    OnNoticeOff();
    isOn_ = false;
  } else {
    OnNoticeOn();
    isOn_ = true;
  }
}

void RedPointReceiver::SetMakeSure() { RedPointManager::Instance().OnCheckNotice(this); }

void RedPointReceiver::Register() {
  if (registered_) return;
  // Set before the call because registering can call straight back into Notice. The flag also
  // keeps the receiver from being listed twice.
  registered_ = true;
  RedPointManager::RegisteInstance(this);
}

void RedPointReceiver::Unregister() {
  if (!registered_) return;
  registered_ = false;
  RedPointManager::UnRegisteInstance(this);
}

// Does nothing if disabling has already taken the receiver out.
void RedPointReceiver::OnDestroy() { Unregister(); }

// ---- simple: seen by a tap

void RedPointReceiverSimple::SetMessage(const std::string& needMessage) {
  _NeedMessage = needMessage;
  UpdateState();
}

void RedPointReceiverSimple::Show(bool on) {
  if (Node* notice = _Notice.Get()) notice->SetActive(on);
}

void RedPointReceiverSimple::OnEnable() {
  Register();
  if (UIButton* button = _Button.Get())
    button->onClick.Add(Event<>::Listener(this, &RedPointReceiverSimple::OnClick));
  // Needed even after Register, which announces unseen notices only; a badge left on from before
  // would otherwise stay lit.
  UpdateState();
}

void RedPointReceiverSimple::OnDisable() {
  Unregister();
  if (UIButton* button = _Button.Get())
    button->onClick.Remove(Event<>::Listener(this, &RedPointReceiverSimple::OnClick));
}

// ---- meet: seen once shown and hidden

void RedPointReceiverMeet::SetMessage(const std::string& needMessage) {
  _NeedMessage = needMessage;
  UpdateState();
}

void RedPointReceiverMeet::OnNoticeOn() {
  if (Node* notice = _Notice.Get()) notice->SetActive(true);
}
void RedPointReceiverMeet::OnNoticeOff() {
  if (Node* notice = _Notice.Get()) notice->SetActive(false);
}

void RedPointReceiverMeet::OnEnable() {
  Register();
  UpdateState();
}

void RedPointReceiverMeet::OnDisable() {
  // Leaving first means the broadcast from SetMakeSure no longer reaches this badge; its node
  // keeps its state until the next OnEnable. The mark needs only the condition, not a
  // registration.
  Unregister();
  SetMakeSure();
}

// ---- pass: one badge for whole types

void RedPointReceiverPassInfo::Notice(const RedPointDataCheck& /*args*/) {
  if (_Pass) _Pass->UpdateState();
}

void RedPointReceiverPass::OnEnable() {
  if (_NoticeConditions.empty()) {
    spdlog::warn("{} RpRecPass Noti Condition leng =0", GetNode()->Name());
  } else if (!registered_) {
    registered_ = true;
    for (RedPointReceiverPassInfo& info : _NoticeConditions) {
      // Set ahead of registering, which may call Notice at once and needs the way back to the
      // badge.
      info._Pass = this;
      // The registry holds the address of the vector's element, so _NoticeConditions must not grow
      // or shrink while registered.
      RedPointManager::RegisteInstance(&info);
    }
  }
  UpdateState();
}

void RedPointReceiverPass::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  for (RedPointReceiverPassInfo& info : _NoticeConditions) RedPointManager::UnRegisteInstance(&info);
}

void RedPointReceiverPass::UpdateState() {
  // With no conditions the badge ends up off.
  bool on = false;
  for (const RedPointReceiverPassInfo& info : _NoticeConditions)
    on = on || !RedPointManager::IfChecked(info.GetCondition());
  isOn_ = on;
  if (Node* badge = _RedPoint.Get()) badge->SetActive(on);
}

}  // namespace chalk
