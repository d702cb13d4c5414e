#pragma once
// The cross-fade to black between the game's places: fade in with input blocked, swap while black, fade out.
// A transition started while one runs restarts the fade-in and replaces its completion (the earlier swap is
// dropped). SceneUtility holds the navigation operations features call.

#include <functional>

#include "engine/canvas/Image.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace chalk {

class ISceneTranstion {
 public:
  virtual ~ISceneTranstion() = default;
  virtual void Init() = 0;
  virtual void InScene(std::function<void()> callback) = 0;
  virtual void OutScene(std::function<void()> callback) = 0;
};

class SceneTransition_CrossFade : public ISceneTranstion {
 public:
  explicit SceneTransition_CrossFade(Image* image);
  Color m_fadeInColor{0, 0, 0, 1};
  float m_fadeInTime = 0.5f;
  Color m_fadeOutColor{0, 0, 0, 0};
  float m_fadeOutTime = 0.5f;

  void Init() override;
  void InScene(std::function<void()> callback) override;
  void OutScene(std::function<void()> callback) override;

 private:
  void Run(Tween& sequence, const std::function<void()>& callback);
  Ref<Image> _tweenImage;
  Tween _transitionTweener_FadeIn, _transitionTweener_FadeOut;
};

class TransitionManager : public Component {
 public:
  Ref<Node> _transitionTweenNode;
  FIELDS(_transitionTweenNode)
  ~TransitionManager() override;

  void Init();
  void InScene(std::function<void()> callback);
  void OutScene(std::function<void()> callback);

 private:
  std::unique_ptr<ISceneTranstion> _transition;
};

class SceneUtility {
 public:
  static void CloseAll();
  static void GotoTeacherOffice();
  static void GotoHangUpGameClassroom();
  static void GotoRiddle();
  static void GotoChooseLevel(const std::function<void()>& onOpen = nullptr);
  static void GotoEducate(const std::function<void()>& onOpen = nullptr);
};

}  // namespace chalk
