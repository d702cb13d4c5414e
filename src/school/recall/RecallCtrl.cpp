/*
 * Plays recall stories as a list of speech bubbles and fills the pop-up that lists the collectable
 * items. The config tables index their rows by ID after loading, and RecallCtrl looks up speakers
 * and head icons in them. RecallView runs a story as one routine ticked by its Update: each line
 * is cloned from a template into _Content, and a press brings the next. Closing the view destroys
 * the lines and stops the routine.
 */
#include "school/recall/RecallCtrl.h"

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/VirtualList.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/template/Prefab.h"
#include "engine/tween/Tween.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/items/ItemViews.h"
#include "school/common/School.h"

namespace chalk {

REGISTER_COMPONENT(RecallDialogue);
REGISTER_COMPONENT(RecallView);
REGISTER_COMPONENT(Pop_RecallItems);

// Maps each ID to its row's index. The first row wins: for IDs A, B, A the map holds A at 0 and B
// at 1, and the third row only logs a warning. Clearing first lets the method run again on
// reloaded rows.
void RecallConfigs::OnAfterDeserialize() {
  Dic.clear();
  for (size_t i = 0; i < recallConfigs.size(); ++i)
    if (!Dic.emplace(recallConfigs[i].ID, i).second)
      spdlog::warn("Convert Warning:转换List时遇到重复数据 ,ID = {}", recallConfigs[i].ID);
}

void RecallCharacterConfigs::OnAfterDeserialize() {
  _Dic.clear();
  for (size_t i = 0; i < recallCharacterConfigs.size(); ++i)
    if (!_Dic.emplace(recallCharacterConfigs[i].ID, i).second)
      spdlog::warn("Convert Warning:转换List时遇到重复数据 ,ID = {}", recallCharacterConfigs[i].ID);
}

// Null while the configs do not exist, so callers check the table before they search it.
const RecallConfigs* RecallCtrl::_Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_RecallConfigs.get() : nullptr;
}

const RecallCharacterConfigs* RecallCtrl::_CharConfig() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_RecallCharacterConfigs.get() : nullptr;
}

const RecallCharacterConfig* RecallCtrl::FindCharConfig(const std::string& charId) const {
  const RecallCharacterConfigs* table = _CharConfig();
  return table ? table->Find(charId) : nullptr;
}

const Sprite* RecallCtrl::GetHeadIcon(const std::string& recallSpeakerId) const {
  const RecallCharacterConfig* row = FindCharConfig(recallSpeakerId);
  return row ? Assets::Instance().FindSprite(row->ResName, "textures") : nullptr;
}

// ---- a bubble

void RecallDialogue::SetData(const DialogueConfig& config) {
  const RecallCharacterConfig* speaker = RecallCtrl::Instance().FindCharConfig(config.SpeakerNameID);
  // An unknown speaker leaves the bubble with the template's own texts and picture; the story
  // still goes on.
  if (!speaker) {
    spdlog::error("没有读取到回忆角色配置 ID={} ,speakerID = {}", config.ID, config.SpeakerNameID);
    return;
  }
  if (Image* head = _HeadIcon.Get())
    head->SetSprite(RecallCtrl::Instance().GetHeadIcon(config.SpeakerNameID));
  school::SetText(_Name.Get(), school::Lang(speaker->Name));
  // The line is a text; the language table may give it in the player's language.
  school::SetText(_DialogueContent.Get(), school::Lang(config.DialogueContentID));
  if (config.IsRight()) {
    if (Node* rect = _DialogueRect.Get())
      if (Image* bubble = rect->GetComponent<Image>()) bubble->SetSprite("widgets/bubble_right");
    // The order matters: each call moves its node to the front, so the empty part ends up before
    // the bubble. The left side is the template's own layout and needs no change.
    if (Node* bubble = _Right_Dialogue.Get()) bubble->SetAsFirstSibling();
    if (Node* empty = _Right_Empty.Get()) empty->SetAsFirstSibling();
  }
}

void RecallDialogue::OnEnable() {
  Node* rect = _DialogueRect.Get();
  if (!rect) return;
  // Two yoyo loops of 0.1 seconds, out and back, so the bubble ends at the scale it started with.
  tweens::ScaleTo(rect, glm::vec2(0.1f, 0.1f), 0.1f)
      .SetRelative()
      .SetLoops(2, LoopType::Yoyo)
      .SetTarget(rect);
}

// ---- the view

int RecallView::LineCount() const {
  Node* content = _Content.Get();
  if (!content) return 0;
  int count = 0;
  // Destroyed lines can still be among the children for a while, so they are skipped. Lines hidden
  // by KeepLatest do count.
  for (size_t i = 0; i < content->ChildCount(); ++i) count += content->Child(i)->IsDestroying() ? 0 : 1;
  return count;
}

void RecallView::StartRecall(const std::string& recallID) {
  GetNode()->SetActive(true);
  const RecallConfigs* table = RecallCtrl::_Config();
  // An unknown ID gives a null config; Recall then shows only its opening and closing narration.
  _CurrentConfig = table ? table->Find(recallID) : nullptr;
  recall_.Stop();  // a story already playing is replaced
  recall_ = routines_.Start(Recall(_CurrentConfig));
}

bool RecallView::PressedNow() const {
  const PointerState& pointer = Input::Instance().Pointer();
  return pointer.down && pointer.phase == PointerPhase::kBegan;
}

// The first line appears together with the opening narration. A story of two lines takes three
// presses: one for the second line, one for the closing narration and one to close. The config is
// read through a pointer between presses, so its table must stay loaded while the story plays.
StepRoutine RecallView::Recall(const RecallConfig* config) {
  AddNarration(school::Lang("UI_RecallDialogueText_StartRecall"));
  if (config) {
    for (const DialogueConfig& line : config->DiaConfig) {
      AddBubble(line);
      co_await WaitUntil{[this] { return PressedNow(); }};
      co_await WaitFrames{1};  // the same press does not also release the next line
    }
  }
  AddNarration(school::Lang("UI_RecallDialogueText_FinishRecall"));
  co_await WaitUntil{[this] { return PressedNow(); }};
  Close();
}

// The board shows the latest lines; older ones stay under the content, hidden.
void RecallView::KeepLatest() {
  Node* content = _Content.Get();
  if (!content) return;
  std::vector<Node*> shown;
  for (size_t i = 0; i < content->ChildCount(); ++i)
    if (Node* line = content->Child(i); line->ActiveSelf() && !line->IsDestroying()) shown.push_back(line);
  // With 7 visible lines, indexes 0 and 1 are hidden. Adding on the left, rather than subtracting
  // from the unsigned size, keeps the test right when there are fewer than five.
  for (size_t i = 0; i + kShownLines < shown.size(); ++i) shown[i]->SetActive(false);
}

void RecallView::AddNarration(const std::string& text) {
  Node* templ = _RecallDialogueOutTemplate.Get();
  Node* content = _Content.Get();
  if (!templ || !content) return;
  Node* line = CloneNode(*templ, content, true);
  line->SetActive(true);
  // The search includes inactive children, so a label that is switched off in the template is
  // found too.
  if (Text* label = line->GetComponentInChildren<Text>(true)) school::SetText(label, text);
  KeepLatest();
}

void RecallView::AddBubble(const DialogueConfig& config) {
  Node* templ = _RecallDialogueTemplate.Get();
  Node* content = _Content.Get();
  if (!templ || !content) return;
  Node* line = CloneNode(*templ, content, true);
  line->SetActive(true);
  if (auto* bubble = line->GetComponent<RecallDialogue>()) bubble->SetData(config);
  KeepLatest();
}

// Recall calls this as its last step, and it stops that very routine, so no work should follow the
// call there.
void RecallView::Close() {
  GetNode()->SetActive(false);
  if (Node* content = _Content.Get())
    for (size_t i = 0; i < content->ChildCount(); ++i) content->Child(i)->Destroy();
  recall_.Stop();
}

// ---- the collection pop

void Pop_RecallItems::Open() {
  PopWindowBase::Open();
  auto& collectables = CollectableItemsCtrl::Instance();
  // Rebuilds _PopList, which both the row count and the row binding read, so it has to come first.
  collectables.RefreshPopNeedList();
  Node* listNode = _DynamicList.Get();
  VirtualList* list = listNode ? listNode->GetComponent<VirtualList>() : nullptr;
  if (!list) return;
  // The rows are the display list's: fragments first, then complete and then incomplete collections.
  list->bindRow = Delegate<void(Node*, int)>::Lambda([](Node* row, int index) {
    const auto& rows = CollectableItemsCtrl::Instance()._PopList;
    auto* render = row ? row->GetComponent<ItemSystem::RecallItems_RenderItem>() : nullptr;
    if (render && index >= 0 && index < static_cast<int>(rows.size())) render->OnRenderer(rows[index]);
  });
  const int count = static_cast<int>(collectables._PopList.size());
  list->SetCount(count);
  list->Refresh();
  if (Node* frame = listNode->Parent())
    if (Node* empty = frame->Find("Empty")) empty->SetActive(count == 0);
}

}  // namespace chalk
