/*
 * Fades a full image in or out around a change of screen, and provides the moves between the main
 * screens. SceneTransition_CrossFade builds two tweens once and replays them, with Run attaching a
 * new completion each time; TransitionManager creates it on first use. The SceneUtility moves hand
 * their closing and opening of windows to FadeAndSwap as one function, which goes to UIRoot's
 * transition if there is a UIRoot.
 */
#include "ui/navigation/TransitionManager.h"

#include "engine/canvas/Image.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "school/office/TeacherOfficeCtrl.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/widgets/Tweens.h"

namespace chalk {

REGISTER_COMPONENT(TransitionManager);

SceneTransition_CrossFade::SceneTransition_CrossFade(Image* image) : _tweenImage(image) {}

void SceneTransition_CrossFade::Init() {
  Image* image = _tweenImage.Get();
  if (!image) return;
  // Without SetAutoKill(false) a finished tween would be discarded, and Run could not restart it
  // for the next transition.
  _transitionTweener_FadeIn =
      tweens::Sequence().Append(ui_tweens::ColorTo(image, m_fadeInColor, m_fadeInTime)).SetAutoKill(false);
  _transitionTweener_FadeOut =
      tweens::Sequence().Append(ui_tweens::ColorTo(image, m_fadeOutColor, m_fadeOutTime)).SetAutoKill(false);
  // Both tweens drive the colour of the same image, so they are held until Run restarts the one
  // that is wanted.
  _transitionTweener_FadeIn.Pause();
  _transitionTweener_FadeOut.Pause();
}

void SceneTransition_CrossFade::Run(Tween& sequence, const std::function<void()>& callback) {
  Image* image = _tweenImage.Get();
  // With no image there is nothing to fade, but the callback still runs, so callers waiting on it
  // can carry on.
  if (!image) {
    if (callback) callback();
    return;
  }
  // While it fades, the image catches pointer input meant for what lies beneath it; the completion
  // below lets input through again.
  image->raycastTarget = true;
  // The completion runs later, when the image may be gone, so it holds a Ref and checks it instead
  // of keeping the raw pointer.
  Ref<Image> target = image;
  // Replacing the completion drops the callback of a transition that was still fading.
  sequence.OnComplete([target, callback] {
    if (Image* faded = target.Get()) faded->raycastTarget = false;
    if (callback) callback();
  });
  sequence.Restart();
}

void SceneTransition_CrossFade::InScene(std::function<void()> callback) {
  Run(_transitionTweener_FadeIn, callback);
}

void SceneTransition_CrossFade::OutScene(std::function<void()> callback) {
  Run(_transitionTweener_FadeOut, callback);
}

TransitionManager::~TransitionManager() = default;

void TransitionManager::Init() {
  Node* node = _transitionTweenNode.Get();
  // A missing node or Image is passed on as null, which turns each transition into a direct call
  // of its callback.
  Image* image = node ? node->GetComponent<Image>() : nullptr;
  _transition = std::make_unique<SceneTransition_CrossFade>(image);
  _transition->Init();
}

void TransitionManager::InScene(std::function<void()> callback) {
  // Created on demand, so a transition may be requested before anyone has called Init.
  if (!_transition) Init();
  _transition->InScene(std::move(callback));
}

void TransitionManager::OutScene(std::function<void()> callback) {
  if (!_transition) Init();
  _transition->OutScene(std::move(callback));
}

// ---- navigation ----

namespace {
// Without a UIRoot the swap happens at once and unfaded, so navigation still works.
void FadeAndSwap(const std::function<void()>& swap) {
  if (UIRoot* root = UIRoot::Instance())
    root->ShowTransition(swap);
  else if (swap)
    swap();
}
}  // namespace

void SceneUtility::CloseAll() {
  WindowManager::Instance().CloseWindow();
  GameViewManager::Instance().CloseAll();
}

void SceneUtility::GotoTeacherOffice() {
  auto& office = TeacherOfficeCtrl::Instance();
  // Checked before the fade starts, so a locked office shows its message and leaves the open
  // screens untouched.
  if (!office.IsFuncUnlocked()) {
    office.ShowCanNotEnterMsg();
    return;
  }
  // Closing is part of the swap and not done beforehand, so the old screens stay up until the new
  // one is about to open.
  FadeAndSwap([] {
    CloseAll();
    WindowManager::Instance().OpenWindow(WindowName::Window_TeacherOffice);
  });
}

void SceneUtility::GotoHangUpGameClassroom() {
  auto& classroom = HangUpGame_Classroom_Ctrl::Instance();
  if (!classroom.IsFuncUnlocked()) {
    classroom.UnlockFunction_ShowLockedMessage();
    return;
  }
  FadeAndSwap([] {
    CloseAll();
    GameViewManager::Instance().OpenWindow(GameViewName::GameView_HangUp);
  });
}

void SceneUtility::GotoRiddle() {
  FadeAndSwap([] {
    CloseAll();
    GameViewManager::Instance().OpenWindow(GameViewName::GameView_Riddle);
  });
}

void SceneUtility::GotoChooseLevel(const std::function<void()>& onOpen) {
  // onOpen is captured by value because the swap may run after this function has returned and the
  // caller's object is gone.
  FadeAndSwap([onOpen] {
    CloseAll();
    WindowManager::Instance().OpenWindow(WindowName::Window_ChooseLevel);
    if (onOpen) onOpen();
  });
}

void SceneUtility::GotoEducate(const std::function<void()>& onOpen) {
  // This move does not call CloseAll, so windows that are already open are not closed here.
  FadeAndSwap([onOpen] {
    GameViewManager::Instance().OpenWindow(GameViewName::GameView_Educate);
    if (onOpen) onOpen();
  });
}

}  // namespace chalk
