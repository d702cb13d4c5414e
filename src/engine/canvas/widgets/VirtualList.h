#pragma once
// A long list over a scroll view that keeps only the rows it shows, plus one spare line, and recycles them:
// a row that scrolls out is disabled and enabled again for the index coming in, never destroyed, so no row
// is made while scrolling once the list is warm. Rows are copies of a template child (kept hidden) and are
// filled by the bind delegate; the rows in use are the content's last children, in index order, so the
// visible page draws above anything else in the content.
//
// Vertical lists run top to bottom, horizontal ones left to right; with more than one cell per line the
// list is a grid. The list owns the content's size along the scroll axis and the rows' rectangles. A row
// size of 0 across the scroll axis stretches the rows over the content.

#include <vector>

#include "engine/canvas/widgets/ScrollView.h"  // the field's reflection needs the whole type
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Enum.h"
#include "engine/core/Node.h"

namespace chalk {

CHALK_ENUM(ListDirection, Vertical, Horizontal);

class VirtualList : public Component {
 public:
  Ref<ScrollView> scrollView;  // default: the one on this node
  Ref<Node> rowTemplate;       // a child used as the template; hidden at start
  ListDirection direction = ListDirection::Vertical;
  int cellsPerLine = 1;
  glm::vec2 cellSize{0, 0};  // 0: the template's size
  glm::vec2 spacing{0, 0};
  float paddingStart = 0, paddingEnd = 0;  // along the scroll axis
  float paddingSide = 0;                   // across it, on both sides
  FIELDS(scrollView, rowTemplate, direction, cellsPerLine, cellSize, spacing, paddingStart, paddingEnd,
         paddingSide)

  // Fills a row for an index.
  Delegate<void(Node*, int)> bindRow;

  void SetCount(int count);
  int Count() const { return count_; }
  // Scrolls so that the row's line is at the start of the view (as far as the content allows).
  void ScrollTo(int index);
  // Binds every shown row again (the data changed).
  void Refresh();
  // The row showing an index, or null when it is not shown.
  Node* RowFor(int index) const;
  // Rows made so far (shown and spare).
  int PoolSize() const { return static_cast<int>(rows_.size()); }
  int ShownCount() const;
  // Shown index range, first and one past the last.
  glm::ivec2 ShownRange() const { return {first_, last_}; }

  void Awake() override;
  void LateUpdate() override;
  void OnRectChanged() override { dirty_ = true; }

 private:
  struct Row {
    Ref<Node> node;
    int index = -1;  // -1: spare
  };
  void Layout(bool rebind_all);
  void PlaceContent();
  glm::vec2 Cell() const;
  int Lines() const;
  int Axis() const { return direction == ListDirection::Vertical ? 1 : 0; }
  float LineStep() const;
  float ScrollOffset() const;
  float ViewLength() const;
  void Place(Node* row, int index) const;

  std::vector<Row> rows_;
  int count_ = 0;
  int first_ = 0, last_ = 0;
  bool dirty_ = true;
  bool rebind_ = false;
};

}  // namespace chalk
