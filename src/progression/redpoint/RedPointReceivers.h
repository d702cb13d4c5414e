#pragma once
// The badge components. A receiver registers while its node is enabled and shows its badge node while the
// notice it watches is unseen: the simple one is marked seen by a tap on its button, the meet one once its
// view has been shown and hidden again, and the pass badge stands for several whole types at once.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "progression/redpoint/RedPointManager.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class RedPointReceiver : public Component, public IRedPointReceiver {
 public:
  RedPointType _NoticeType = RedPointType::NewCharacter;
  FIELDS(_NoticeType)
  bool _IsOn() const { return isOn_; }

  RedPointType NoticeType() const override { return _NoticeType; }
  void Notice(const RedPointDataCheck& /*args*/) override { UpdateState(); }
  virtual void UpdateState();
  void SetMakeSure();
  void OnDestroy() override;

 protected:
  virtual void OnNoticeOn() = 0;
  virtual void OnNoticeOff() = 0;
  void Register();
  void Unregister();
  bool isOn_ = false;
  bool registered_ = false;
};

class RedPointReceiverSimple : public RedPointReceiver {
 public:
  std::string _NeedMessage;
  Ref<Node> _Notice;
  Ref<UIButton> _Button;
  FIELDS_WITH_BASE(RedPointReceiver, _NeedMessage, _Notice, _Button)

  void SetMessage(const std::string& needMessage);
  RedPointDataCheck GetCondition() const override { return {_NoticeType, _NeedMessage}; }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnNoticeOn() override { Show(true); }
  void OnNoticeOff() override { Show(false); }

 private:
  void Show(bool on);
  void OnClick() { SetMakeSure(); }
};

// Counts as seen once its view was shown and hidden. It also refreshes itself when enabled and when its
// message changes, so a badge never shows a state it had on an earlier subject.
class RedPointReceiverMeet : public RedPointReceiver {
 public:
  std::string _NeedMessage;
  Ref<Node> _Notice;
  FIELDS_WITH_BASE(RedPointReceiver, _NeedMessage, _Notice)

  void SetMessage(const std::string& needMessage);
  RedPointDataCheck GetCondition() const override { return {_NoticeType, _NeedMessage}; }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnNoticeOn() override;
  void OnNoticeOff() override;
};

class RedPointReceiverPass;

class RedPointReceiverPassInfo : public IRedPointReceiver {
 public:
  RedPointType _NoticeType = RedPointType::NewCharacter;
  FIELDS(_NoticeType)
  RedPointReceiverPass* _Pass = nullptr;
  RedPointType NoticeType() const override { return _NoticeType; }
  void Notice(const RedPointDataCheck& args) override;
  RedPointDataCheck GetCondition() const override { return {_NoticeType, ""}; }
};

// One badge for several whole types: on while any of them has an unseen notice.
class RedPointReceiverPass : public Component {
 public:
  Ref<Node> _RedPoint;
  std::vector<RedPointReceiverPassInfo> _NoticeConditions;
  FIELDS(_RedPoint, _NoticeConditions)
  bool _IsOn() const { return isOn_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
  void UpdateState();

 private:
  bool isOn_ = false;
  bool registered_ = false;
};

}  // namespace chalk
