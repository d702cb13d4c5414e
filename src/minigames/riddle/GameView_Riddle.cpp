/*
 * Plays a picture riddle level step by step: a line of text is typed out, the player marks a spot
 * on the picture, and Expose tests whether the marker overlaps an unseen target node. The verdict
 * runs through a flash, a timer and a result page, whose closing leads to the next step or a
 * retry. The step number is read from the saved level state and moves on when listeners handle the
 * step-complete event. _canExpose is the gate: it opens when a step is ready and shuts on
 * submission, so one attempt is judged at a time.
 */
#include "minigames/riddle/GameView_Riddle.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "assets/BundleManager.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/routines/CoroutineManager.h"
#include "core/saves/PlayState.h"
#include "core/timers/TimerManager.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "minigames/riddle/RiddlePops.h"
#include "minigames/riddle/RiddleShared.h"
#include "progression/guide/GuideManager.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"
#include "ui/sound/SoundManager.h"

namespace chalk {

REGISTER_COMPONENT(GameView_Riddle);

// ---- bundle names ----

bool GameRiddleHelper::GenBundleName(int32_t levelID, std::string& bundleName) {
  // Cleared first, so a refused id leaves an empty name and not the caller's old one.
  bundleName.clear();
  if (levelID > 9999 || levelID < 1000) return false;
  // Six levels share a page: 1001 to 1006 give page_1 and 1007 gives page_2, while 1000 alone
  // gives page_0. Dividing by 6.0 matters, as integer division would cut the fraction off before
  // ceil could round it up.
  bundleName = "page_" + std::to_string(static_cast<int>(std::ceil((levelID - 1000) / 6.0)));
  return true;
}

bool GameRiddleHelper::GenBundleName(const std::string& levelID, std::string& bundleName) {
  bundleName.clear();
  // The fallback that marks text which is no number. It lies outside the accepted range of 1000 to
  // 9999, so no usable id is lost to it.
  const int bad = -2147483647;
  int id = NodeExtensions::ToInt(levelID, bad);
  // A decimal point is refused separately, so text such as 1001.5 cannot pass as level 1001.
  if (id == bad || levelID.find('.') != std::string::npos) return false;
  return GenBundleName(id, bundleName);
}

// ---- the view ----

RiddleGameData* GameView_Riddle::_curData() const { return RiddleCtrl::Instance()._CurrentRiddleData.get(); }

int GameView_Riddle::_currentPlayIndex() const {
  RiddleGameData* data = _curData();
  RiddleLevelState* state = data ? data->_RiddleLevelState() : nullptr;
  // Without a level or a saved state, play starts at step 0.
  return state ? state->PlayProgress : 0;
}

void GameView_Riddle::Init(GameViewName name) {
  GameViewBase::Init(name);
  if (UIButton* expose = _BtnExpose.Get())
    expose->onClick.Add(Event<>::Listener(this, &GameView_Riddle::Expose));
  if (UIButton* hint = _BtnHint.Get()) hint->onClick.Add(Event<>::Listener(this, &GameView_Riddle::PopHint));
  if (UIButton* plot = plotButton.Get()) {
    Ref<GameView_Riddle> self = this;
    plot->onClick.Add(Event<>::Listener::Lambda([self] {
      if (self && self->plotLabel) self->plotLabel->TextAccel(100);
    }));
  }
  InitMarkTween();
}

void GameView_Riddle::InitMarkTween() {
  Node* marker = clickMarker.Get();
  if (!marker) return;
  // The marker grows by 0.1 in half a second and shrinks back in the next, without end. It stays
  // paused until ShowMarker restarts it.
  _MarkTween = tweens::ScaleTo(marker, glm::vec2(0.1f, 0.1f), 0.5f)
                   .SetRelative()
                   .SetEase(Ease::InOutSine)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetAutoKill(false)
                   .SetTarget(marker);
  _MarkTween.Pause();
}

void GameView_Riddle::Open() {
  GameViewBase::Open();
  // Holds back Update and PopHint until OpenRoutine has set up the step; the shut _canExpose does
  // the same for Expose.
  opening_ = true;
  _canExpose = false;
  CoroutineManager::Instance().AddCoroutine("GameView_Riddle.Open", OpenRoutine());
}

StepRoutine GameView_Riddle::OpenRoutine() {
  Ref<GameView_Riddle> self = this;
  // The preload step: the picture's bundle.
  if (RiddleGameData* data = _curData()) {
    std::string bundle;
    GameRiddleHelper::GenBundleName(static_cast<int32_t>(data->lv), bundle);
  }
  co_await WaitFrames{1};
  // The view may have been closed or destroyed during the frame of waiting, so this is checked
  // before members are touched.
  if (!self || !self->IsOpen) co_return;
  opening_ = false;
  _canExpose = false;
  HideMark();
  // Starts at the saved step, so a level left halfway resumes there.
  SetRiddleGamePlot(_currentPlayIndex());
  CheckGuide();
  RiddleGameData* data = _curData();
  EventCentre::Broadcast(GameEventType::OnEnterRiddleGame,
                         OnEnterRiddleGameArgs(data ? std::to_string(data->ID) : std::string()));
  SoundManager::Instance().PlayBGM(SoundName::bgm_level);
}

void GameView_Riddle::Close() {
  // The flashes must not outlive the view: a late result page would open over the map and credit the level
  // played next.
  CancelFlashes();
  // An opening still in its one-frame wait must not go on, or it could start the music again after
  // the stop below.
  CoroutineManager::Instance().RemoveCoroutine("GameView_Riddle.Open");
  opening_ = false;
  _canExpose = false;
  GameViewBase::Close();
  SoundManager::Instance().StopBGM();
  EventCentre::Broadcast(GameEventType::OnCloseRiddleGame_NoArgs);
}

void GameView_Riddle::CancelFlashes() {
  auto& timers = TimerManager::Instance();
  for (const char* key : {kTimerRight, kTimerError}) {
    timers.BreakTimer(key);
    timers.Destroy(key);
  }
  // Normally the result page hides the flash as it is created. With the timers cancelled that page
  // never comes, so both flashes are hidden here.
  if (Animator* right = _AnswerRight.Get()) right->GetNode()->SetActive(false);
  if (Animator* error = _AnswerError.Get()) error->GetNode()->SetActive(false);
}

void GameView_Riddle::SetRiddleGamePlot(int index) {
  if (UITypeWritter* writer = plotLabel.Get()) writer->Clear();
  // The count covers failures in a row within one step, so loading a step sets it back to zero. A
  // retry does not come through here and keeps it.
  RiddleCtrl::Instance()._RiddleExposeFail_ContinuesTimes = 0;
  if (Image* picture = boradImage.Get()) {
    picture->SetSprite(LoadSprite());
    picture->SetColor(Color{1, 1, 1, 1});
  }
  RiddleGameData* data = _curData();
  if (!data) return;
  if (Text* title = _Title.Get()) {
    std::string name =
        data->riddleLevelConfigsItem ? riddle::TextOf(data->riddleLevelConfigsItem->TitleID) : "";
    // The shown number is the ID less 1000, so ID 1003 is titled as level 3.
    title->SetText(FormatWith(LanguageManager::Instance().GetText("第{0}关 {1}"),
                              std::to_string(data->ID - 1000), name));
  }
  // A level without steps stops here, because std::clamp needs an upper bound no lower than its
  // lower one and would get -1.
  if (data->LevelCount <= 0) return;
  // Progress may already equal the step count: 5 in a five-step level becomes 4, and the last step
  // is shown.
  index = std::clamp(index, 0, data->LevelCount - 1);
  RiddleTextConfig row = data->GetTextSafe(index);
  if (UITypeWritter* writer = plotLabel.Get()) {
    // The step number's format is a language text: English wants a space after the full stop.
    writer->SetMessage(FormatWith(LanguageManager::Instance().GetText("{0}.{1}"), std::to_string(index + 1),
                                  riddle::TextOf(row.PlotID)));
    writer->Play();
  }
  if (!boradImage || !boradImage->GetSprite()) spdlog::error("Load sprite Fail , ID ={}", data->ID);
  // Texts and triggers share one index, so event 2 must describe the target for text 2. The clamp
  // above has ruled out a negative index before the cast.
  if (data->_RiddleTriggerConfig && index < static_cast<int>(data->_RiddleTriggerConfig->events.size()))
    UpdateTriggerTargetCol(data->_RiddleTriggerConfig->events[static_cast<size_t>(index)]);
  UpdateStepDots();
  // Submission opens last, once the text, picture, target and dots belong to the same step.
  _canExpose = true;
}

void GameView_Riddle::UpdateStepDots() {
  Node* dots = _StepDots.Get();
  RiddleGameData* data = _curData();
  if (!dots || !data) return;
  // The inner max keeps the clamp's bounds valid for a level with no steps.
  int current = std::clamp(_currentPlayIndex(), 0, std::max(0, data->LevelCount - 1));
  for (size_t i = 0; i < dots->ChildCount(); ++i) {
    Node* dot = dots->Child(i);
    int at = static_cast<int>(i);
    dot->SetActive(at < data->LevelCount);
    // Child 0 marks a step done, 1 the current one and 2 one to come. With five steps and progress
    // 2 the dots show 0, 0, 1, 2, 2, and further dots are hidden.
    if (auto* tool = dot->GetComponent<DisplayChildSwitchTool>())
      tool->Display(at < current ? 0 : at == current ? 1 : 2);
  }
}

// The asset name comes from lv, while the title's number comes from ID. For lv 1007 it asks page_2
// for Level_1007 first. The result may be null, which the caller logs.
const Sprite* GameView_Riddle::LoadSprite() const {
  RiddleGameData* data = _curData();
  if (!data) return nullptr;
  std::string asset = "Level_" + std::to_string(data->lv);
  std::string bundle;
  const Sprite* sprite = nullptr;
  // The page bundles are not shipped: the look-up falls back to the bundles loaded at start-up.
  if (GameRiddleHelper::GenBundleName(static_cast<int32_t>(data->lv), bundle))
    sprite = BundleManager::LoadAsset<Sprite>(bundle, asset);
  if (!sprite) sprite = BundleManager::LoadAsset<Sprite>(BundleNames::textures, asset);
  return sprite;
}

void GameView_Riddle::UpdateTriggerTargetCol(const RiddleTrigger& trigger) {
  // Just one target may exist, or the rectangle of an earlier step would be left on the picture.
  if (Node* previous = currentTriggerTarget.Get()) previous->Destroy();
  // As a child of the picture, the target moves and scales with it. Centred anchors and pivot make
  // colPos an offset from the picture's centre. No image is added, so nothing is drawn.
  Node* parent = boradImage ? boradImage->GetNode() : GetNode();
  Node* target = Node::Create("Col", parent);
  target->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  target->SetPivot({0.5f, 0.5f});
  target->SetSizeDelta(trigger.colSize);
  target->SetLocalRotation(trigger.colAngleZ);
  target->SetAnchoredPosition(trigger.colPos);
  currentTriggerTarget = target;
}

void GameView_Riddle::Update() {
  if (opening_ || !_canExpose || !IsOpen) return;
  // Only the start of a press places the marker; dragging does not move it.
  if (Input::Instance().Pointer().phase != PointerPhase::kBegan) return;
  if (PopWindowManager::_HasPopOpenning()) return;
  Node* picture = boradImage ? boradImage->GetNode() : nullptr;
  if (!picture) return;
  // The picture counts at any place in the hit list, so something lying over it, such as the
  // marker itself, does not stop a new placing.
  for (Node* hit : UIRoot::MousePointCheck_UI())
    if (hit == picture) {
      ShowMarkerAtMousePos();
      return;
    }
}

void GameView_Riddle::ShowMarkerAtMousePos() {
  Canvas* canvas = Canvas::Current();
  if (!canvas) return;
  ShowMarker(canvas->WindowToWorld(Input::Instance().Pointer().position));
}

void GameView_Riddle::ShowMarker(glm::vec2 world) {
  Node* marker = clickMarker.Get();
  if (!marker) return;
  marker->SetActive(true);
  marker->SetWorldPosition(world);
  // Restarting begins the pulse at its first scale, so each placing starts from the same size.
  _MarkTween.Restart();
}

void GameView_Riddle::ShowMarkerRight() {
  // Puts the marker on the centre of the current target, the spot that Expose tests for.
  if (Node* target = currentTriggerTarget.Get()) ShowMarker(target->WorldPosition());
}

// The marker node's active state is the record of whether a spot is chosen; no separate flag has
// to be kept in step.
bool GameView_Riddle::IsMarked() const { return clickMarker && clickMarker->ActiveSelf(); }

void GameView_Riddle::HideMark() {
  if (Node* marker = clickMarker.Get()) {
    // Pausing leaves the scale where the pulse stood. Position and scale stay on the hidden node,
    // and Expose still measures them after this call.
    _MarkTween.Pause();
    marker->SetActive(false);
  }
}

void GameView_Riddle::Expose() {
  if (!_canExpose) return;
  if (!IsMarked()) {
    riddle::Toast("请先在上方的图片中点击正确的线索");
    return;
  }
  // Hidden before the stamina check, so a player sent to the shop has to mark the picture again.
  HideMark();
  RiddleCtrl& riddles = RiddleCtrl::Instance();
  if (!riddles.CanPayForExpose()) {
    riddle::Toast("体力不足 无法提交");
    riddle::OpenStaminaShop("提交线索", riddles.GetExposeHp());
    return;
  }
  // Shut for the flash and the page after it, so a second press cannot be judged or charged.
  // Loading the next step or closing the fail page opens it again.
  _canExpose = false;
  // A missing target makes this false, so a step without one counts as a wrong answer.
  bool right = clickMarker && currentTriggerTarget &&
               ExtendMethod::Overlaps(clickMarker.Get(), currentTriggerTarget.Get());
  // The marker is judged at its pulsing scale; put it back at rest for its next placing.
  Ref<GameView_Riddle> self = this;
  if (right) {
    if (Animator* flash = _AnswerRight.Get()) {
      flash->GetNode()->SetActive(true);
      flash->Play("Flash");
    }
    // The page waits until the flash has run. The view can close in the meantime, so the callback
    // checks both the Ref and IsOpen.
    TimerManager::Instance().AddTimer(kTimerRight, flashDuration, [self] {
      if (self && self->IsOpen) self->AnswerRight();
    });
  } else {
    // Stamina is taken in this branch alone, so a right answer costs nothing here, although both
    // outcomes had to pass CanPayForExpose.
    PlayerDataCtrl::Instance().ReleaseHP(riddles.GetExposeHp(), true);
    if (Animator* flash = _AnswerError.Get()) {
      flash->GetNode()->SetActive(true);
      flash->Play("Flash");
    }
    TimerManager::Instance().AddTimer(kTimerError, flashDuration, [self] {
      if (self && self->IsOpen) self->AnswerError();
    });
  }
}

void GameView_Riddle::AnswerRight() {
  RiddleGameData* data = _curData();
  if (!data || !data->IsWholeData()) {
    spdlog::warn("当前关卡 非完整数据");
    return;
  }
  // A saved step at or past the last one ends the level.
  if (_currentPlayIndex() + 1 >= data->LevelCount) {
    // In a five-step level, progress 4 ends here, while progress 3 goes on to the success page.
    AllRight();
    return;
  }
  Ref<GameView_Riddle> self = this;
  // Read now and captured by value, because closing the page moves the progress on and the text
  // must belong to the step just solved. In review mode it is empty.
  std::string answer =
      riddle::IsReviewMode() ? "" : riddle::TextOf(data->GetTextSafe(_currentPlayIndex()).TureTextID);
  PopWindowManager::Instance().OpenWindow(
      PopWindowName::Pop_Riddle_Suc, ExcuteOnPopCreate::Lambda([self, answer](PopWindowBase* pop) {
        SoundManager::Instance().PlayEffect(SoundName::right);
        if (!self) return;
        if (Animator* flash = self->_AnswerRight.Get()) flash->GetNode()->SetActive(false);
        // The step advances when the page closes, so the old picture stays behind it until then.
        pop->onCloseDoOnce.Add(Event<>::Listener(self.Get(), &GameView_Riddle::NextPlot));
        if (auto* page = dynamic_cast<Pop_Riddle_Suc*>(pop)) page->SetAnswer(answer);
      }));
}

// Unlike AnswerRight, this hooks nothing to the page's closing: the view sends no step-complete
// event for the last step and loads no further one.
void GameView_Riddle::AllRight() {
  Ref<GameView_Riddle> self = this;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Riddle_AllRight,
                                          ExcuteOnPopCreate::Lambda([self](PopWindowBase*) {
                                            SoundManager::Instance().PlayEffect(SoundName::right);
                                            if (self && self->_AnswerRight)
                                              self->_AnswerRight->GetNode()->SetActive(false);
                                          }));
}

void GameView_Riddle::AnswerError() {
  // Raised before the page is requested, so whatever reads the count as the page opens sees this
  // failure included.
  RiddleCtrl::Instance()._RiddleExposeFail_ContinuesTimes += 1;
  Ref<GameView_Riddle> self = this;
  PopWindowManager::Instance().OpenWindow(
      PopWindowName::Pop_Riddle_Fail, ExcuteOnPopCreate::Lambda([self](PopWindowBase* pop) {
        SoundManager::Instance().PlayEffect(SoundName::error);
        if (self) {
          if (Animator* flash = self->_AnswerError.Get()) flash->GetNode()->SetActive(false);
          pop->onCloseDoOnce.Add(Event<>::Listener(self.Get(), &GameView_Riddle::ReStarCurPlot));
        }
        EventCentre::Broadcast(GameEventType::OnRiddleStepFail_NoArgs);
      }));
}

void GameView_Riddle::NextPlot() {
  // A page closed after the view must not count a step.
  if (!IsOpen) return;
  // The recorder subscribed first: the step is counted and saved before the next line runs.
  EventCentre::Broadcast(GameEventType::OnRiddleStepComplete_NoArgs);
  // The progress is read again after the broadcast, so a step saved as 3 in place of 2 is the one
  // loaded.
  SetRiddleGamePlot(_currentPlayIndex());
}

void GameView_Riddle::ReStarCurPlot() {
  // Text, picture and target stay as they are. The marker was hidden on submission, so a new spot
  // must be chosen before the next try.
  if (IsOpen) _canExpose = true;
}

void GameView_Riddle::PopHint() {
  if (!IsOpen || opening_) return;
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Riddle_Hint, {});
}

void GameView_Riddle::CheckGuide() {
  RiddleGameData* data = _curData();
  // The help box is for level 1001 alone, and only while the guide manager still allows the riddle
  // guide.
  if (!data || data->ID != 1001 || !GuideManager::Instance().CheckCanGuide(GuideGroupID::Riddle)) return;
  if (Node* box = help.Get()) box->SetActive(true);
  if (UIButton* close = helpCloseBtn.Get())
    close->onClick.Add(Event<>::Listener(this, &GameView_Riddle::StartGuideCallBack));
}

void GameView_Riddle::StartGuideCallBack() {
  EventCentre::Broadcast(GameEventType::OnCloseRiddleHelpBox_NoArgs);
  // Undoes the listener added in CheckGuide, so a later showing of the box does not start the
  // guide twice on one click.
  if (UIButton* close = helpCloseBtn.Get())
    close->onClick.Remove(Event<>::Listener(this, &GameView_Riddle::StartGuideCallBack));
  if (Node* box = help.Get()) box->SetActive(false);
  GuideManager::Instance().StartGuide(GuideGroupID::Riddle);
}

void GameView_Riddle::PopEducateSuc() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Educate_Bonus, {});
}

void GameView_Riddle::PopEducateFail() {
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_Educate_Fail, {});
}

}  // namespace chalk
