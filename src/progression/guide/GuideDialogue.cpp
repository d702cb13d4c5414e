/*
 * Plays a step's dialogue in two parts that meet in a few flags: a routine shows the panels in
 * order and types their lines, and a per-frame tap check raises the flag the routine waits on.
 * Leaving the step raises that flag too, plus a break flag, so one wait serves both the tap and an
 * outside ending. Both classes follow this path. The pointer to the current entry aims into the
 * settings vector, so that vector must not be resized while a dialogue runs.
 */
#include "progression/guide/GuideDialogue.h"

#include "core/localization/LanguageManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"

namespace chalk::GuideSystem {

REGISTER_COMPONENT(GuideDialogueAnimator);
REGISTER_COMPONENT(GuideDialogueAnimatorBetter);

namespace {
// The primary pointer was let go in this frame (a finger lifted, or the left button released).
bool PointerReleased() { return Input::Instance().Pointer().phase == PointerPhase::kEnded; }

void TypeLine(UITypeWritter* writer, const std::string& textID) {
  if (!writer) return;
  writer->SetMessage(LanguageManager::Instance().GetText(textID));
  writer->Play();
}

// A tap on a line still being typed speeds it up; a tap on a finished one asks for the next.
void OnTap(UITypeWritter* writer, bool& nextFlag) {
  // A line tapped while it is typing takes two taps: the first speeds it up, the second, once it
  // is complete, raises the flag. Without a writer there is no typing to wait for, so the first
  // tap goes on.
  if (writer && !writer->_isComplete)
    writer->TextAccel(1000);
  else
    nextFlag = true;
}

void HidePanel(Node* panel, UITypeWritter* writer) {
  if (panel) panel->SetActive(false);
  if (writer) writer->Clear();
}
}  // namespace

// ---- the plain form ----

void GuideDialogueAnimator::DialogueSettings::Hide() {
  HidePanel(_mainAnimNode ? _mainAnimNode->GetNode() : nullptr, _writter.Get());
}

void GuideDialogueAnimator::OnStartGuide() {
  BaseGuidePoint::OnStartGuide();
  if (!isGuiding) StartRoutine(this, Dialogue());
}

void GuideDialogueAnimator::OnLeaveForNextGuide() {
  BaseGuidePoint::OnLeaveForNextGuide();
  // The first flag frees the routine from its wait for a tap; the second makes it quit instead of
  // typing the next line.
  _nextTxtFlag = true;
  _breakFlag = true;
  // Hidden here as well, since the routine stops with the node and may not reach its own Hide().
  if (current) current->Hide();
}

void GuideDialogueAnimator::OnDisable() {
  BaseGuidePoint::OnDisable();
  // The stopped routine cannot reset these itself, and a flag left true would block the next
  // OnStartGuide().
  isGuiding = false;
  current = nullptr;
}

void GuideDialogueAnimator::Update() {
  if (!current || !PointerReleased()) return;
  OnTap(current->_writter.Get(), _nextTxtFlag);
}

Routine GuideDialogueAnimator::Dialogue() {
  co_await Until([this] { return _Inited; });
  // Tested again inside the wait, because calling a std::function that was emptied meanwhile would
  // throw.
  if (_OnStart) co_await Until([this] { return !_OnStart || _OnStart(); });
  current = nullptr;
  isGuiding = true;
  for (size_t i = 0; i < dialogueSettings.size(); ++i) {
    DialogueSettings& entry = dialogueSettings[i];
    current = &entry;
    Animator* animator = entry._mainAnimNode.Get();
    if (animator) {
      animator->GetNode()->SetActive(true);
      animator->Play(entry._Animator_EnterClip);
    }
    co_await Seconds(animator ? animator->NormalizedTime() : 0);
    for (const std::string& textID : entry.messages) {
      // A tap made during the enter clip must not skip the line about to be typed.
      _nextTxtFlag = false;
      TypeLine(entry._writter.Get(), textID);
      co_await Until([this] { return _nextTxtFlag; });
      // Leaves only the lines: the finish clip and Hide() still run before the routine ends.
      if (_breakFlag) break;
    }
    if (animator) {
      animator->Play(entry._Animator_FinishClip);
      co_await Seconds(animator->Length());
    }
    entry.Hide();
    if (_breakFlag) {
      isGuiding = false;
      current = nullptr;
      Next();
      co_return;
    }
  }
  // An empty list of panels comes straight here, so it ends the step instead of holding the group.
  isGuiding = false;
  current = nullptr;
  Next();
}

// ---- the form with a separate animator and a lifted panel ----

void GuideDialogueAnimSetting::InitByNode() {
  Node* panel = _MainAnimNode.Get();
  if (!panel) return;
  if (!_Writter) _Writter = panel->GetComponentInChildren<UITypeWritter>(true);
  if (!_Animator) _Animator = panel->GetComponentInChildren<Animator>(true);
  if (_Animator_EnterClip.empty()) _Animator_EnterClip = "Start";
  if (_Animator_FinishClip.empty()) _Animator_FinishClip = "Finish";
}

void GuideDialogueAnimSetting::Hide() { HidePanel(_MainAnimNode.Get(), _Writter.Get()); }

void GuideDialogueAnimatorBetter::OnStartGuide() {
  BaseGuidePoint::OnStartGuide();
  if (!isGuiding) StartRoutine(this, Dialogue());
}

void GuideDialogueAnimatorBetter::OnLeaveForNextGuide() {
  BaseGuidePoint::OnLeaveForNextGuide();
  _NextTxtFlag = true;
  _BreakFlag = true;
  if (_Current) _Current->Hide();
}

void GuideDialogueAnimatorBetter::OnDisable() {
  BaseGuidePoint::OnDisable();
  isGuiding = false;
  _Current = nullptr;
}

void GuideDialogueAnimatorBetter::Update() {
  if (!_Current || !PointerReleased()) return;
  OnTap(_Current->_Writter.Get(), _NextTxtFlag);
}

Routine GuideDialogueAnimatorBetter::Dialogue() {
  co_await Until([this] { return _Inited; });
  if (_OnStart) co_await Until([this] { return !_OnStart || _OnStart(); });
  _Current = nullptr;
  isGuiding = true;
  for (size_t i = 0; i < _DialogueSettings.size(); ++i) {
    GuideDialogueAnimSetting& entry = _DialogueSettings[i];
    _Current = &entry;
    Node* panel = entry._MainAnimNode.Get();
    if (panel) {
      panel->SetActive(true);
      SetHighLightOn(panel);
    }
    Animator* animator = entry._Animator.Get();
    if (animator) animator->Play(entry._Animator_EnterClip);
    co_await Seconds(animator ? animator->NormalizedTime() : 0);
    for (const std::string& textID : entry._Messages) {
      _NextTxtFlag = false;
      TypeLine(entry._Writter.Get(), textID);
      co_await Until([this] { return _NextTxtFlag; });
      if (_BreakFlag) break;
    }
    if (animator) {
      animator->Play(entry._Animator_FinishClip);
      co_await Seconds(animator->Length());
    }
    // Put back before the panel is hidden, in the reverse order of showing it.
    if (panel) SetHighLightOff(panel);
    entry.Hide();
    if (_BreakFlag) {
      isGuiding = false;
      _Current = nullptr;
      Next();
      co_return;
    }
  }
  isGuiding = false;
  _Current = nullptr;
  Next();
}

}  // namespace chalk::GuideSystem
