#pragma once
// The recall stories of complete collectable items: their tables of lines and speakers, the view that plays
// a story one line per press, and the collection pop-up that holds it.

#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "core/configs/FeatureConfigs.h"
#include "core/routines/StepRoutine.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {

class Sprite;

class RecallCtrl : public BaseCtrl<RecallCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  static const RecallConfigs* _Config();
  static const RecallCharacterConfigs* _CharConfig();
  const RecallCharacterConfig* FindCharConfig(const std::string& charId) const;
  const Sprite* GetHeadIcon(const std::string& recallSpeakerId) const;
};

// One speech bubble: the speaker's head and name and the line, on the left or mirrored to the right.
class RecallDialogue : public Component {
 public:
  Ref<Image> _HeadIcon;
  Ref<Text> _Name, _DialogueContent;
  Ref<Node> _DialogueRect, _Right_Dialogue, _Right_Empty;
  FIELDS(_HeadIcon, _Name, _DialogueContent, _DialogueRect, _Right_Dialogue, _Right_Empty)
  void SetData(const DialogueConfig& config);
  void OnEnable() override;
};

class RecallView : public Component {
 public:
  Ref<Node> _RecallDialogueTemplate, _RecallDialogueOutTemplate, _Content;
  FIELDS(_RecallDialogueTemplate, _RecallDialogueOutTemplate, _Content)
  const RecallConfig* _CurrentConfig = nullptr;

  void StartRecall(const std::string& recallID);
  void Update() override { routines_.Tick(); }
  bool IsPlaying() const { return recall_.IsRunning(); }
  // Lines shown so far (narration included).
  int LineCount() const;

 private:
  StepRoutine Recall(const RecallConfig* config);
  void AddNarration(const std::string& text);
  void AddBubble(const DialogueConfig& config);
  void KeepLatest();
  static constexpr size_t kShownLines = 5;
  void Close();
  bool PressedNow() const;
  StepRoutineRunner routines_;
  StepRoutineHandle recall_;
};

class Pop_RecallItems : public PopWindowBase {
 public:
  Ref<Node> _DynamicList;
  Ref<RecallView> _RecallView;
  FIELDS_WITH_BASE(PopWindowBase, _DynamicList, _RecallView)
  void Open() override;
};

}  // namespace chalk
