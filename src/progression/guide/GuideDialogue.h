#pragma once
// The guide's talking steps: one panel after another, each typing out its lines. A tap while a line is still
// being typed finishes it quickly; a tap on a finished line goes on to the next; after the last panel the
// step ends. The "Better" form has an animator apart from the panel and lifts each panel above the mask.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "progression/guide/BaseGuidePoint.h"
#include "ui/text/EmojiMessage.h"

namespace chalk::GuideSystem {

class GuideDialogueAnimator : public BaseGuidePoint {
 public:
  struct DialogueSettings {
    Ref<Animator> _mainAnimNode;  // its node is the panel
    std::string _Animator_EnterClip = "Start";
    std::string _Animator_FinishClip = "Finish";
    Ref<UITypeWritter> _writter;
    std::vector<std::string> messages;  // text ids
    FIELDS(_mainAnimNode, _Animator_EnterClip, _Animator_FinishClip, _writter, messages)

    void Hide();
  };

  std::vector<DialogueSettings> dialogueSettings;
  FIELDS_WITH_BASE(BaseGuidePoint, dialogueSettings)

  bool isGuiding = false;
  // Set by other features' code: the dialogue waits until it holds.
  std::function<bool()> _OnStart;
  DialogueSettings* current = nullptr;
  bool _nextTxtFlag = false, _breakFlag = false, _Inited = false;

  void Awake() override { _Inited = true; }
  void Update() override;
  void OnStartGuide() override;
  void OnLeaveForNextGuide() override;
  // A hidden step's routine has stopped: nothing is being shown any more.
  void OnDisable() override;

 private:
  Routine Dialogue();
};

struct GuideDialogueAnimSetting {
  Ref<Node> _MainAnimNode;  // the panel
  std::string _Animator_EnterClip = "Start";
  std::string _Animator_FinishClip = "Finish";
  Ref<UITypeWritter> _Writter;
  Ref<Animator> _Animator;
  std::vector<std::string> _Messages;
  FIELDS(_MainAnimNode, _Animator_EnterClip, _Animator_FinishClip, _Writter, _Animator, _Messages)

  // Fills an empty typewriter and animator from the panel, and empty clip names with the defaults.
  void InitByNode();
  void Hide();
};

class GuideDialogueAnimatorBetter : public BaseGuidePoint {
 public:
  std::vector<GuideDialogueAnimSetting> _DialogueSettings;
  FIELDS_WITH_BASE(BaseGuidePoint, _DialogueSettings)

  bool isGuiding = false;
  std::function<bool()> _OnStart;
  GuideDialogueAnimSetting* _Current = nullptr;
  bool _NextTxtFlag = false, _BreakFlag = false, _Inited = false;

  void Awake() override { _Inited = true; }
  void Update() override;
  void OnStartGuide() override;
  void OnLeaveForNextGuide() override;
  void OnDisable() override;

 private:
  Routine Dialogue();
};

}  // namespace chalk::GuideSystem

namespace chalk {
using GuideSystem::GuideDialogueAnimator;
using GuideSystem::GuideDialogueAnimatorBetter;
using GuideSystem::GuideDialogueAnimSetting;
}  // namespace chalk
