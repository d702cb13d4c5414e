#pragma once
// The HUD: counter panels (keys, prepare points, stars) that roll their numbers, can lift themselves above
// the pop-up layer, and keep one current instance per kind; the settings button; and the gift box, a reward
// panel that waits for a tap, opens, and offers a rewarded ad.

#include <functional>
#include <string>
#include <vector>

#include "core/base/GameBase.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/GameEventArgs.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "ui/text/EmojiMessage.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

// Lifts a node above the pop-ups (its own draw order 201) and puts it back.
class UILayerFloat : public Component {
 public:
  Ref<Node> _RenderNode;
  FIELDS(_RenderNode)
  static constexpr int _FloatOrder = 201;
  void OnFieldsLoaded() override {
    if (!_RenderNode) _RenderNode = GetNode();
  }
  void FloatToTop(bool floatTop);
};

template <class T>
class DataPannel : public GameBase {
 public:
  static T* Instance() {
    if (!_Instance && Scene::Current()) _Instance = Scene::Current()->FindComponent<T>();
    return _Instance.Get();
  }
  static void FloatStarPannel(bool floatTop) {
    if (T* panel = Instance())
      if (auto* tool = panel->GetNode()->template GetComponentInChildren<UILayerFloat>(true)) tool->FloatToTop(floatTop);
  }
  virtual Node* _RenderNode() { return GetNode(); }
  virtual void OnValidate() {}
  static void UpdateNumber(Text* text, const std::string& newValue);

  void OnEnable() override { _Instance = static_cast<T*>(this); }
  void OnDisable() override {
    if (_Instance.Get() == static_cast<T*>(this)) _Instance = Ref<T>();
  }

 protected:
  void OnAwake() override {}
  static inline Ref<T> _Instance;
};

void ScrollPanelNumber(Text* text, const std::string& newValue);

template <class T>
void DataPannel<T>::UpdateNumber(Text* text, const std::string& newValue) {
  ScrollPanelNumber(text, newValue);
}

class KeyPannel : public DataPannel<KeyPannel> {
 public:
  Ref<Text> _KeyNumber;
  FIELDS(_KeyNumber)
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();
  void OnKeyChanged(OnKeyCountChangedArgs&) { Show(); }
  void OpenKeyPop();
};

class PreparePoint : public DataPannel<PreparePoint> {
 public:
  Ref<Text> _PreparePoint;
  Ref<Node> _PreparePannel, _Icon;
  FIELDS(_PreparePoint, _PreparePannel, _Icon)
  void Awake() override;
  void OnEnable() override;

 private:
  void OnChanged();
};

class StarPannel : public DataPannel<StarPannel> {
 public:
  Ref<Text> _StarPoint;
  FIELDS(_StarPoint)
  void Awake() override;
  void OnEnable() override;
  void ShowNow();

 private:
  void OnChanged(OnChangeStarPointArgs&);
};

class SettingButton : public Component {
 public:
  Ref<UIButton> Setting;
  FIELDS(Setting)
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Open();
};

class AwardItem : public GameBase {
 public:
  Ref<Icon> _Icon;
  Ref<Text> _Value;
  FIELDS(_Icon, _Value)
  void SetData(const IAwardConfig& config);

 protected:
  void OnAwake() override {}
};

class UIGiftBox : public GameBase {
 public:
  Ref<Node> _AdsButtons;
  Ref<UIButton> _Reward, _Close, _ClickRange;
  Ref<Animator> _Anim;
  std::vector<Ref<AwardItem>> _Awards;
  FIELDS(_AdsButtons, _Reward, _Close, _ClickRange, _Anim, _Awards)

  std::function<void(bool)> onComplete;
  bool _RewardFlag = false;
  bool _ClickTriggerFlag = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Play(const std::vector<const IAwardConfig*>& configs);
  void Close();
  // The stage of the box's routine: 0 idle, 1 waiting for the tap, 2 opening, 3 offering the ad.
  int Stage() const { return stage_; }
  void Update() override;

 protected:
  void OnAwake() override {}

 private:
  void Tap() { _ClickTriggerFlag = true; }
  void AskReward();
  int stage_ = 0;
  float wait_ = 0;
};

}  // namespace chalk
