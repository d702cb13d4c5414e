/*
 * Lets an author move, resize, number and delete rectangles on a level picture. Two statics are
 * shared by all items: the list of enabled items and the one selected item. Enabling an item
 * numbers it and adds it to the list, a press selects it and starts a drag, and Update then moves
 * a dragged item and hands wheel and keys to the selected one. Disabling, destroying or deleting
 * an item takes it out of both statics, so neither keeps a pointer to it.
 */
#include "minigames/riddle/editor/LevelEditorItems.h"

#include <algorithm>

#include "core/utils/NumberText.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"

namespace chalk {

REGISTER_COMPONENT(LevelEditorItems);

namespace {

int OrderOf(const LevelEditorItems* item) {
  int value = 0;
  return ReadInt(item->m_Order, value) ? value : 0;
}

// The world rotation of a node about z: its own and its parents'.
float WorldAngle(const Node* node) {
  float angle = 0;
  for (; node; node = node->Parent()) angle += node->LocalRotation();
  return angle;
}

}  // namespace

glm::vec2 LevelEditorItems::_Position() const { return GetNode()->AnchoredPosition(); }
void LevelEditorItems::_Position(glm::vec2 position) { GetNode()->SetAnchoredPosition(position); }
glm::vec2 LevelEditorItems::_Size() const { return GetNode()->SizeDelta(); }
void LevelEditorItems::_Size(glm::vec2 size) { GetNode()->SetSizeDelta(size); }
float LevelEditorItems::_AngleZ() const { return WorldAngle(GetNode()); }
// Takes a world angle and stores what the parents leave over: with parents summing to 30, a
// request for 90 sets a local rotation of 60.
void LevelEditorItems::_AngleZ(float degrees) {
  GetNode()->SetLocalRotation(degrees - WorldAngle(GetNode()->Parent()));
}

// The label counts from one and m_Order from zero, so order "2" shows as 3. Text that ReadInt
// refuses is still stored, but the label keeps its old number.
void LevelEditorItems::_Order(const std::string& order) {
  m_Order = order;
  int value = 0;
  if (Text* label = _Label.Get())
    if (ReadInt(order, value)) label->SetText(std::to_string(value + 1));
}

void LevelEditorItems::Awake() {
  _Image = GetNode()->GetComponent<Image>();
  if (Image* image = _Image.Get()) ColorNormal = image->GetColor();
}

void LevelEditorItems::OnEnable() {
  // Numbered before joining the list, so the item's own previous order does not count as taken.
  GenOrder();
  _ActiveItems.push_back(this);
}

void LevelEditorItems::Forget() {
  std::erase(_ActiveItems, this);
  if (_SelectedItem == this) _SelectedItem = nullptr;
}

void LevelEditorItems::OnDisable() { Forget(); }
void LevelEditorItems::OnDestroy() { Forget(); }

// Walks the enabled items by ascending order and stops at the first gap: 0, 1, 3 gives 2, and an
// empty list gives 0.
void LevelEditorItems::GenOrder() {
  std::vector<LevelEditorItems*> sorted = _ActiveItems;
  std::stable_sort(sorted.begin(), sorted.end(), [](const LevelEditorItems* a, const LevelEditorItems* b) {
    return OrderOf(a) < OrderOf(b);
  });
  int counter = 0;
  for (const LevelEditorItems* item : sorted) {
    if (item->m_Order != std::to_string(counter)) break;
    ++counter;
  }
  _Order(std::to_string(counter));
}

void LevelEditorItems::Update() {
  UpdateDrag();
  Input& input = Input::Instance();
  UpdateSelectedCtrl(input.Wheel(), input.GetKey(Key::kX), input.GetKey(Key::kZ),
                     input.GetKeyDown(Key::kDelete));
}

void LevelEditorItems::UpdateDrag() {
  if (!dragged_) return;
  if (Canvas* canvas = Canvas::Current())
    GetNode()->SetWorldPosition(canvas->WindowToWorld(Input::Instance().Pointer().position));
}

void LevelEditorItems::UpdateSelectedCtrl(float wheel, bool holdX, bool holdZ, bool deleteDown) {
  if (_SelectedItem != this) return;
  // Only the wheel's direction counts: a free side changes by 10 per frame of movement, however
  // far the wheel turned.
  int s = wheel > 0 ? 1 : wheel < 0 ? -1 : 0;
  if (s != 0) {
    glm::vec2 size = _Size();
    if (!holdX) size.x += 10.0f * static_cast<float>(s);
    if (!holdZ) size.y += 10.0f * static_cast<float>(s);
    _Size(size);
    glm::vec2 scale = GetNode()->LocalScale();
    GetNode()->SetLocalScale(glm::max(scale, glm::vec2(0.1f)));
  }
  if (deleteDown) Destroy();
}

void LevelEditorItems::OnPointerDown(PointerEvent& /*event*/) {
  dragged_ = true;
  Select();
}

void LevelEditorItems::OnPointerUp(PointerEvent& /*event*/) { dragged_ = false; }

void LevelEditorItems::Select() {
  CancelSelect();
  _SelectedItem = this;
  OnSelectIn();
}

void LevelEditorItems::CancelSelect() {
  if (!_SelectedItem) return;
  _SelectedItem->OnSelectOut();
  _SelectedItem = nullptr;
}

void LevelEditorItems::OnSelectIn() {
  if (Image* image = _Image.Get()) image->SetColor(ColorSelected);
}

void LevelEditorItems::OnSelectOut() {
  if (Image* image = _Image.Get()) image->SetColor(ColorNormal);
}

void LevelEditorItems::Destroy() {
  CancelSelect();
  Forget();
  GetNode()->Destroy();
}

void LevelEditorItems::DestroyAll() {
  // A copy, because each Destroy erases its item from _ActiveItems and would invalidate a loop
  // over the list itself.
  std::vector<LevelEditorItems*> all = _ActiveItems;
  for (LevelEditorItems* item : all) item->Destroy();
  _ActiveItems.clear();
}

}  // namespace chalk
