/*
 * Layout works out from the scroll offset which lines touch the view, frees the rows outside that
 * range and gives them to the indices coming in, cloning the template only when no spare is left.
 * LateUpdate runs it after scrolling, and it returns early while the range is unchanged. SetCount
 * and Refresh force every shown row to be placed and bound again. A rectangle change only sets a
 * flag, which the next Layout answers by resizing the content.
 */
#include "engine/canvas/widgets/VirtualList.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/widgets/ScrollView.h"
#include "engine/template/Prefab.h"

namespace chalk {

REGISTER_COMPONENT(VirtualList);

void VirtualList::Awake() {
  if (!scrollView) scrollView = GetNode()->GetComponent<ScrollView>();
  if (Node* row = rowTemplate.Get()) row->SetActive(false);
  dirty_ = true;
}

// With one cell per line, a size of 0 across the scroll axis is left at 0 on purpose: Place then
// stretches the row. A grid needs both sizes, so there both fall back to the template.
glm::vec2 VirtualList::Cell() const {
  glm::vec2 cell = cellSize;
  if (Node* row = rowTemplate.Get()) {
    glm::vec2 own = row->Size();
    if (cell.x <= 0 && direction == ListDirection::Horizontal) cell.x = own.x;
    if (cell.y <= 0 && direction == ListDirection::Vertical) cell.y = own.y;
    if (cellsPerLine > 1) {
      if (cell.x <= 0) cell.x = own.x;
      if (cell.y <= 0) cell.y = own.y;
    }
  }
  return cell;
}

int VirtualList::Lines() const {
  int per_line = std::max(1, cellsPerLine);
  // Rounds up so that a partly filled line counts: 10 rows at 3 per line give 12 / 3 = 4 lines.
  return (count_ + per_line - 1) / per_line;
}

float VirtualList::LineStep() const {
  float step = Cell()[Axis()] + spacing[Axis()];
  // Layout divides by this step; a cell size and spacing near zero would otherwise divide by zero
  // or ask for a huge number of rows.
  return step > 0.5f ? step : 1.0f;
}

float VirtualList::ViewLength() const {
  ScrollView* view = scrollView.Get();
  return view ? view->Viewport()->Size()[Axis()] : 0.0f;
}

float VirtualList::ScrollOffset() const {
  ScrollView* view = scrollView.Get();
  Node* content = view ? view->content.Get() : nullptr;
  if (!content) return 0;
  glm::vec2 at = content->AnchoredPosition();
  // Content moves up or left as the list advances, so the sign is chosen to make the offset grow
  // towards the end on both axes.
  return direction == ListDirection::Vertical ? at.y : -at.x;
}

void VirtualList::PlaceContent() {
  ScrollView* view = scrollView.Get();
  Node* content = view ? view->content.Get() : nullptr;
  if (!content) return;
  int lines = Lines();
  float length = paddingStart + paddingEnd;
  // There is one gap fewer than lines: 4 lines of 50 with spacing 10 and padding 5 at both ends
  // give 10 + 200 + 30 = 240.
  if (lines > 0) length += lines * Cell()[Axis()] + (lines - 1) * spacing[Axis()];
  if (direction == ListDirection::Vertical) {
    content->SetAnchors({0, 1}, {1, 1});
    // Pivot and anchors sit at the start edge, so a position of 0 shows the first line and a
    // change of length grows the content at its far end.
    content->SetPivot({content->Pivot().x, 1});
    content->SetSizeDelta({0, length});
  } else {
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, content->Pivot().y});
    content->SetSizeDelta({length, 0});
  }
}

void VirtualList::Place(Node* row, int index) const {
  int per_line = std::max(1, cellsPerLine);
  int line = index / per_line, slot = index % per_line;
  glm::vec2 cell = Cell();
  glm::vec2 pivot = row->Pivot();
  float along = paddingStart + static_cast<float>(line) * LineStep();
  int cross_axis = 1 - Axis();
  bool stretch = per_line == 1 && cellSize[cross_axis] <= 0;
  float across = paddingSide + static_cast<float>(slot) * (cell[cross_axis] + spacing[cross_axis]);
  if (direction == ListDirection::Vertical) {
    if (stretch) {
      row->SetAnchors({0, 1}, {1, 1});
      row->SetSizeDelta({-2 * paddingSide, cell.y});
      // The width is already cut by both paddings; this shift only makes up for the pivot and is 0
      // for a centred one.
      row->SetAnchoredPosition({paddingSide * (1 - 2 * pivot.x), -along - (1 - pivot.y) * cell.y});
    } else {
      row->SetAnchors({0, 1}, {0, 1});
      row->SetSizeDelta(cell);
      row->SetAnchoredPosition({across + pivot.x * cell.x, -along - (1 - pivot.y) * cell.y});
    }
  } else {
    if (stretch) {
      row->SetAnchors({0, 0}, {0, 1});
      row->SetSizeDelta({cell.x, -2 * paddingSide});
      row->SetAnchoredPosition({along + pivot.x * cell.x, paddingSide * (1 - 2 * pivot.y)});
    } else {
      row->SetAnchors({0, 1}, {0, 1});
      row->SetSizeDelta(cell);
      row->SetAnchoredPosition({along + pivot.x * cell.x, -across - (1 - pivot.y) * cell.y});
    }
  }
}

Node* VirtualList::RowFor(int index) const {
  for (const Row& row : rows_)
    if (row.index == index && row.node) return row.node.Get();
  return nullptr;
}

int VirtualList::ShownCount() const {
  int shown = 0;
  for (const Row& row : rows_) shown += row.index >= 0 ? 1 : 0;
  return shown;
}

void VirtualList::SetCount(int count) {
  count_ = std::max(0, count);
  // The content is resized first because the clamp below reads its new size.
  PlaceContent();
  // A shorter list must not leave the view past its end.
  ScrollView* view = scrollView.Get();
  if (Node* content = view ? view->content.Get() : nullptr) {
    float most = std::max(0.0f, content->Size()[Axis()] - ViewLength());
    float offset = std::clamp(ScrollOffset(), 0.0f, most);
    glm::vec2 at = content->AnchoredPosition();
    at[Axis()] = direction == ListDirection::Vertical ? offset : -offset;
    content->SetAnchoredPosition(at);
  }
  Layout(true);
}

void VirtualList::ScrollTo(int index) {
  ScrollView* view = scrollView.Get();
  Node* content = view ? view->content.Get() : nullptr;
  if (!content) return;
  int per_line = std::max(1, cellsPerLine);
  const int line = std::clamp(index, 0, std::max(0, count_ - 1)) / per_line;
  // Start padding is left out, so it stays as a gap before the line, just as it does at offset 0.
  float target = static_cast<float>(line) * LineStep();
  float most = std::max(0.0f, content->Size()[Axis()] - ViewLength());
  target = std::clamp(target, 0.0f, most);
  glm::vec2 at = content->AnchoredPosition();
  at[Axis()] = direction == ListDirection::Vertical ? target : -target;
  content->SetAnchoredPosition(at);
  // Leftover drag speed would carry the list away from the target.
  view->StopMovement();
  Layout(false);
}

void VirtualList::Refresh() { Layout(true); }

void VirtualList::LateUpdate() {
  // Layout() compares the range itself; it is cheap when nothing moved.
  Layout(false);
}

void VirtualList::Layout(bool rebind_all) {
  ScrollView* view = scrollView.Get();
  Node* content = view ? view->content.Get() : nullptr;
  Node* source = rowTemplate.Get();
  if (!content || !source) return;
  if (source->ActiveSelf()) source->SetActive(false);
  if (dirty_) {
    dirty_ = false;
    PlaceContent();
    rebind_all = true;
  }
  int per_line = std::max(1, cellsPerLine);
  int lines = Lines();
  float step = LineStep();
  float cell = Cell()[Axis()];
  float offset = ScrollOffset(), length = ViewLength();
  int first_line = static_cast<int>(std::floor((offset - paddingStart - cell) / step)) + 1;
  int end_line = static_cast<int>(std::ceil((offset + length - paddingStart) / step));
  // An elastic pull past an edge gives lines below 0 or beyond the last one, and an empty list
  // must give an empty range.
  first_line = std::clamp(first_line, 0, lines);
  end_line = std::clamp(end_line, first_line, lines);
  int first = first_line * per_line, last = std::min(count_, end_line * per_line);
  if (first == first_ && last == last_ && !rebind_all) return;
  first_ = first;
  last_ = last;
  // Let go of the rows that left the range.
  for (Row& row : rows_)
    if (row.index >= 0 && (row.index < first || row.index >= last)) {
      // Rows are freed before the loop below looks for spares, so a scroll by one line can reuse
      // the line that just left.
      row.index = -1;
      if (Node* node = row.node.Get()) node->SetActive(false);
    }
  // Rows whose node was destroyed elsewhere go too, or the loop below could pick a slot without a
  // node.
  std::erase_if(rows_, [](const Row& row) { return !row.node; });
  bool order_changed = false;
  for (int index = first; index < last; ++index) {
    Row* slot = nullptr;
    for (Row& row : rows_)
      if (row.index == index) slot = &row;
    bool fresh = slot == nullptr;
    if (!slot) {
      for (Row& row : rows_)
        if (row.index < 0) {
          slot = &row;
          break;
        }
    }
    if (!slot) {
      // Grows only until the view is covered; later frames reuse these.
      Node* made = CloneNode(*source, content, false);
      made->SetName(source->Name());
      rows_.push_back({Ref<Node>(made), -1});
      // Taken after the push, since growing the vector may move its rows.
      slot = &rows_.back();
    }
    Node* node = slot->node.Get();
    slot->index = index;
    // A row that stays in range keeps its place and contents; only a new index or a forced pass
    // touches it.
    if (fresh || rebind_all) Place(node, index);
    if (fresh) {
      node->SetActive(true);
      order_changed = true;
    }
    if (fresh || rebind_all) bindRow(node, index);
  }
  // Reused rows sit at old sibling positions. Moving each to the end in rising index order leaves
  // them sorted after the spares.
  if (order_changed) {
    // The page in use goes last, in index order.
    for (int index = first; index < last; ++index)
      if (Node* node = RowFor(index)) node->SetAsLastSibling();
  }
}

}  // namespace chalk
