/*
 * Measures and places the children of layout groups, and resizes nodes that hold a fitter, in one
 * layout stage instead of at each change. MarkDirty finds the topmost node of the chain of groups
 * concerned and queues it once in a shared list; RebuildDirty works that list off in the stage,
 * while ForceRebuild lays out one chain at once. A rebuild finishes the widths before the heights.
 * On each axis it first measures from the deepest nodes up, then lets fitters and groups apply
 * sizes from the top down, using the totals kept by SetSizes.
 */
#include "engine/canvas/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk {

REGISTER_COMPONENT(LayoutElement);
REGISTER_COMPONENT(HorizontalLayout);
REGISTER_COMPONENT(VerticalLayout);
REGISTER_COMPONENT(GridLayout);
REGISTER_COMPONENT(ContentSizeFitter);

namespace {

struct RebuildState {
  std::vector<Ref<Node>> dirty;
  const Node* rebuilding = nullptr;
  int count = 0;
};
RebuildState g_layout;

bool Usable(const Component* c) { return c->Enabled() && !c->IsDestroying(); }

bool HasGroup(const Node* node) {
  for (const auto& c : node->Components())
    if (Usable(c.get()) && dynamic_cast<const LayoutGroup*>(c.get())) return true;
  return false;
}

bool IsController(const Node* node) {
  for (const auto& c : node->Components())
    if (Usable(c.get()) &&
        (dynamic_cast<const LayoutGroup*>(c.get()) || dynamic_cast<const ContentSizeFitter*>(c.get())))
      return true;
  return false;
}

// The topmost node of the chain of groups that `node` takes part in.
Node* FindRoot(Node* node) {
  // Null when the node lays nothing out and its parent is no group. With A a group, B a group
  // below it and C a plain child of B, C leads to A. A parent with just a fitter ends the climb.
  Node* root = IsController(node) ? node : nullptr;
  for (Node* parent = node->Parent(); parent && HasGroup(parent); parent = parent->Parent()) root = parent;
  return root;
}

// Lists parents before children; Rebuild walks the list backwards to measure and forwards to
// place. Plain nodes are passed through, while an inactive node hides its whole subtree.
void Collect(Node* node, std::vector<Node*>& out) {
  if (!node->ActiveInHierarchy()) return;
  if (IsController(node)) out.push_back(node);
  for (size_t i = 0; i < node->ChildCount(); ++i) Collect(node->Child(i), out);
}

void Rebuild(Node* root) {
  std::vector<Node*> nodes;
  Collect(root, nodes);
  if (nodes.empty()) return;
  ++g_layout.count;
  const Node* outer = g_layout.rebuilding;
  g_layout.rebuilding = root;
  // Widths are final before heights are measured, since a height can depend on a width, as in a
  // flexible grid.
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
      for (size_t i = 0; i < (*it)->Components().size(); ++i)
        if (auto* group = dynamic_cast<LayoutGroup*>((*it)->Components()[i].get()); group && Usable(group))
          Scene::Guard(group, "layout", [group, axis] { group->CalculateAlongAxis(axis); });
    // Top down, so a node has its size from its parent before it places its own children. On one
    // node the fitter goes first, as the group divides the size it sets.
    for (Node* node : nodes) {
      for (size_t i = 0; i < node->Components().size(); ++i)
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(node->Components()[i].get());
            fitter && Usable(fitter))
          Scene::Guard(fitter, "layout", [fitter, axis] { fitter->FitAlongAxis(axis); });
      for (size_t i = 0; i < node->Components().size(); ++i)
        if (auto* group = dynamic_cast<LayoutGroup*>(node->Components()[i].get()); group && Usable(group))
          Scene::Guard(group, "layout", [group, axis] { group->SetChildrenAlongAxis(axis); });
    }
  }
  g_layout.rebuilding = outer;
}

// Clamp that tolerates lo > hi (the low bound wins), as sizes may ask for that.
float ClampSize(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }

}  // namespace

// --- sizes

namespace LayoutUtil {
namespace {
// which picks the minimum (0), preferred (1) or flexible (2) size. The highest priority wins and
// equal priorities take the larger value; a negative value means no opinion, so a lower priority
// can count. Priority 1 with -1 and priority 0 with 80 and 120 give 120, and no answer at all
// gives 0.
float Combine(const Node* node, int axis, int which) {
  int best_priority = INT_MIN;
  float best = -1;
  for (const auto& c : node->Components()) {
    if (!Usable(c.get())) continue;
    auto* element = dynamic_cast<const ILayoutElement*>(c.get());
    if (!element) continue;
    glm::vec2 v = which == 0   ? element->GetMinSize()
                  : which == 1 ? element->GetPreferredSize()
                               : element->GetFlexibleSize();
    float value = v[axis];
    if (value < 0) continue;
    int priority = element->LayoutPriority();
    if (priority > best_priority) {
      best_priority = priority;
      best = value;
    } else if (priority == best_priority) {
      best = std::max(best, value);
    }
  }
  return std::max(best, 0.0f);
}
}  // namespace

float MinSize(const Node* node, int axis) { return Combine(node, axis, 0); }
float PreferredSize(const Node* node, int axis) {
  return std::max(Combine(node, axis, 0), Combine(node, axis, 1));
}
float FlexibleSize(const Node* node, int axis) { return Combine(node, axis, 2); }
bool Ignored(const Node* node) {
  for (const auto& c : node->Components())
    if (auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        element && Usable(c.get()) && element->IgnoreLayout())
      return true;
  return false;
}
}  // namespace LayoutUtil

// --- rebuilder

void LayoutRebuilder::MarkDirty(Node* node) {
  if (!node || !Scene::Current() || node->IsDestroying()) return;
  Node* root = FindRoot(node);
  // Marks for the root being rebuilt are dropped; the changes its own layout makes to children
  // could otherwise queue it again.
  if (!root || root == g_layout.rebuilding) return;
  for (const auto& ref : g_layout.dirty)
    if (ref.Get() == root) return;
  g_layout.dirty.emplace_back(root);
}

bool LayoutRebuilder::IsDirty(const Node* node) {
  Node* root = FindRoot(const_cast<Node*>(node));
  for (const auto& ref : g_layout.dirty)
    if (root && ref.Get() == root) return true;
  return false;
}

void LayoutRebuilder::ForceRebuild(Node* node) {
  if (!node) return;
  Node* root = FindRoot(node);
  if (!root) return;
  // Taken off the list so the layout stage does not repeat the work; entries of nodes that are
  // gone are removed too.
  std::erase_if(g_layout.dirty, [root](const Ref<Node>& ref) { return ref.Get() == root || !ref; });
  Rebuild(root);
}

void LayoutRebuilder::RebuildDirty() {
  // A rebuild can change sizes that other layouts depend on: a few rounds settle nested cases.
  for (int round = 0; round < 4 && !g_layout.dirty.empty(); ++round) {
    // Moved aside, so marks made during a rebuild go into an empty list for the next round and do
    // not disturb this loop. What is left after four rounds waits for the next call.
    auto marked = std::move(g_layout.dirty);
    g_layout.dirty.clear();
    std::vector<Node*> done;
    for (auto& ref : marked) {
      Node* node = ref.Get();
      if (!node) continue;
      // Looked up again, since the tree may have changed after the mark; two entries can now share
      // a root, which done keeps to one rebuild per round.
      Node* root = FindRoot(node);
      if (!root || !root->ActiveInHierarchy() || std::find(done.begin(), done.end(), root) != done.end())
        continue;
      done.push_back(root);
      Rebuild(root);
    }
  }
}

int LayoutRebuilder::RebuildCount() { return g_layout.count; }

void LayoutSystem::Install(Scene& scene) {
  scene.AddStage(Stage::kLayout, [] { LayoutRebuilder::RebuildDirty(); });
}

// --- LayoutElement

void LayoutElement::SetMinSize(glm::vec2 size) {
  minWidth = size.x;
  minHeight = size.y;
  LayoutRebuilder::MarkDirty(GetNode());
}
void LayoutElement::OnEnable() { LayoutRebuilder::MarkDirty(GetNode()); }
void LayoutElement::OnDisable() { LayoutRebuilder::MarkDirty(GetNode()); }
void LayoutElement::OnFieldsLoaded() { LayoutRebuilder::MarkDirty(GetNode()); }

// --- LayoutGroup

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkDirty(GetNode()); }
void LayoutGroup::OnEnable() { SetDirty(); }
void LayoutGroup::OnDisable() { SetDirty(); }

// Both measuring and placing use this list, so the totals match the children that get placed.
// Inactive, dying and ignored children take no room.
std::vector<Node*> LayoutGroup::LayoutChildren() const {
  std::vector<Node*> children;
  Node* node = GetNode();
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    Node* child = node->Child(i);
    if (child->ActiveSelf() && !child->IsDestroying() && !LayoutUtil::Ignored(child))
      children.push_back(child);
  }
  return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  const int column = a % 3, row = a / 3;  // the alignments run left to right, then top to bottom
  return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required_without_padding) const {
  float required = required_without_padding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  // With size 300, padding 10 on both sides and content of 180, the surplus is 100, and centred
  // content starts at 60. Content too large gives a negative surplus, so it spills out on both
  // sides when centred.
  float surplus = GetNode()->Size()[axis] - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetSizes(int axis, float min, float preferred, float flexible) {
  min_[axis] = min;
  preferred_[axis] = std::max(min, preferred);
  flexible_[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(Node* child, int axis, float position, float size) {
  // Both anchors sit at the parent's top-left corner, so positions are measured from there
  // whatever anchors the child had.
  child->SetAnchors({0, 1}, {0, 1});
  if (size >= 0) {
    glm::vec2 delta = child->SizeDelta();
    delta[axis] = size;
    child->SetSizeDelta(delta);
  } else {
    size = child->Size()[axis];
  }
  // position is the distance from the left or top to the child's edge, while the node wants its
  // pivot, with y up: position 20, size 50 and pivot 0.5 give x 45 or y -45.
  glm::vec2 at = child->AnchoredPosition();
  glm::vec2 pivot = child->Pivot();
  if (axis == 0)
    at.x = position + size * pivot.x;
  else
    at.y = -position - size * (1 - pivot.y);
  child->SetAnchoredPosition(at);
}

// --- rows and columns

void LinearLayout::ChildSizes(Node* child, int axis, float& min, float& preferred, float& flexible) const {
  bool control = axis == 0 ? controlChildWidth : controlChildHeight;
  bool expand = axis == 0 ? forceExpandWidth : forceExpandHeight;
  // A size the group does not control counts as both minimum and preferred, so the child's cell
  // never shrinks below it. Forced expansion still gives it a share of the spare room.
  if (!control) {
    min = preferred = child->Size()[axis];
    flexible = 0;
  } else {
    min = LayoutUtil::MinSize(child, axis);
    preferred = LayoutUtil::PreferredSize(child, axis);
    flexible = LayoutUtil::FlexibleSize(child, axis);
  }
  if (expand) flexible = std::max(flexible, 1.0f);
}

void LinearLayout::CalculateAlongAxis(int axis) {
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  float total_min = pad, total_preferred = pad, total_flexible = 0;
  // True when the axis runs across the line of children: heights in a row, widths in a column.
  // Across, the largest child counts; along, the sizes add up.
  bool across = vertical_ != (axis == 1);
  auto children = LayoutChildren();
  for (Node* child : children) {
    float min, preferred, flexible;
    ChildSizes(child, axis, min, preferred, flexible);
    if (across) {
      total_min = std::max(min + pad, total_min);
      total_preferred = std::max(preferred + pad, total_preferred);
      total_flexible = std::max(flexible, total_flexible);
    } else {
      total_min += min + spacing;
      total_preferred += preferred + spacing;
      total_flexible += flexible;
    }
  }
  if (!across && !children.empty()) {
    total_min -= spacing;
    total_preferred -= spacing;
  }
  SetSizes(axis, total_min, total_preferred, total_flexible);
}

void LinearLayout::SetChildrenAlongAxis(int axis) {
  float size = GetNode()->Size()[axis];
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  bool control = axis == 0 ? controlChildWidth : controlChildHeight;
  float alignment = AlignmentOnAxis(axis);
  bool across = vertical_ != (axis == 1);
  auto children = LayoutChildren();
  if (across) {
    float inner = size - pad;
    for (Node* child : children) {
      float min, preferred, flexible;
      ChildSizes(child, axis, min, preferred, flexible);
      float required = ClampSize(inner, min, flexible > 0 ? size : preferred);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float offset_in_cell = (required - child->Size()[axis]) * alignment;
        SetChildAlongAxis(child, axis, start + offset_in_cell);
      }
    }
    return;
  }
  float position = axis == 0 ? padding.left : padding.top;
  float flex_multiplier = 0, min_to_preferred = 0;
  float surplus = size - preferred_[axis];
  if (surplus > 0) {
    // Without flexible children the line moves as a block. preferred_ includes the padding, which
    // StartOffset adds itself, so it is taken off here.
    if (flexible_[axis] <= 0)
      position = StartOffset(axis, preferred_[axis] - pad);
    else
      flex_multiplier = surplus / flexible_[axis];
  }
  // Below the preferred total each child gives way by the same fraction of its range: a size of
  // 250 between 200 and 300 gives 0.5, so a child of 40 to 80 gets 60. Under the minimum total the
  // children stay at their minimum and overflow.
  if (min_[axis] != preferred_[axis])
    min_to_preferred = std::clamp((size - min_[axis]) / (preferred_[axis] - min_[axis]), 0.0f, 1.0f);
  for (Node* child : children) {
    float min, preferred, flexible;
    ChildSizes(child, axis, min, preferred, flexible);
    float child_size = min + (preferred - min) * min_to_preferred + flexible * flex_multiplier;
    if (control) {
      SetChildAlongAxis(child, axis, position, child_size);
    } else {
      float offset_in_cell = (child_size - child->Size()[axis]) * alignment;
      SetChildAlongAxis(child, axis, position + offset_in_cell);
    }
    position += child_size + spacing;
  }
}

// --- grid

glm::ivec2 GridLayout::CellCounts() const {
  int n = static_cast<int>(LayoutChildren().size());
  int count = std::max(1, constraintCount);
  glm::vec2 size = GetNode()->Size();
  auto fit = [](float space, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX / 2;
    // n cells need n - 1 gaps, hence the added gap: 320 with cells of 100 and gaps of 10 gives 330
    // / 110 = 3. The small extra keeps rounding from losing a cell.
    float cells = std::floor((space + gap + 0.001f) / (cell + gap));
    return std::max(1, static_cast<int>(std::clamp(cells, 1.0f, 1e6f)));
  };
  auto up = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 1; };
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return {count, std::max(1, up(n, count))};
    case GridConstraint::FixedRowCount:
      return {std::max(1, up(n, count)), count};
    case GridConstraint::Flexible:
      break;
  }
  return {fit(size.x - padding.Horizontal(), cellSize.x, spacing.x),
          fit(size.y - padding.Vertical(), cellSize.y, spacing.y)};
}

void GridLayout::CalculateAlongAxis(int axis) {
  int n = static_cast<int>(LayoutChildren().size());
  int count = std::max(1, constraintCount);
  auto up = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
  if (axis == 0) {
    int min_columns = 1, preferred_columns = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
      min_columns = preferred_columns = count;
    } else if (constraint == GridConstraint::FixedRowCount) {
      min_columns = preferred_columns = up(n, count);
    } else {
      preferred_columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    auto width = [&](int columns) {
      return padding.Horizontal() + std::max(0.0f, (cellSize.x + spacing.x) * columns - spacing.x);
    };
    SetSizes(0, width(min_columns), width(preferred_columns), 0);
    return;
  }
  // A flexible grid counts columns from the node's current width, so the width pass must have run.
  int rows;
  if (constraint == GridConstraint::FixedColumnCount)
    rows = up(n, count);
  else if (constraint == GridConstraint::FixedRowCount)
    rows = count;
  else
    rows = up(n, CellCounts().x);
  float height = padding.Vertical() + std::max(0.0f, (cellSize.y + spacing.y) * rows - spacing.y);
  SetSizes(1, height, height, 0);
}

void GridLayout::SetChildrenAlongAxis(int axis) {
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  if (axis == 0) {
    // Widths only; both positions are set in the vertical pass, when the cell counts are known.
    for (Node* child : children) SetChildAlongAxis(child, 0, 0, cellSize.x);
    return;
  }
  glm::ivec2 cells = CellCounts();
  auto up = [](int a, int b) { return (a + b - 1) / b; };
  int per_line, actual_x, actual_y;
  if (startAxis == GridAxis::Horizontal) {
    per_line = cells.x;
    // Only cells in use count for the alignment: 4 children where 6 columns fit make a block 4
    // wide.
    actual_x = std::clamp(cells.x, 1, n);
    actual_y = std::clamp(cells.y, 1, up(n, per_line));
  } else {
    per_line = cells.y;
    actual_y = std::clamp(cells.y, 1, n);
    actual_x = std::clamp(cells.x, 1, up(n, per_line));
  }
  glm::vec2 required{actual_x * cellSize.x + (actual_x - 1) * spacing.x,
                     actual_y * cellSize.y + (actual_y - 1) * spacing.y};
  glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    // Child 5 with 3 per line goes to column 2, row 1, or with a vertical start axis to column 1,
    // row 2.
    int x = startAxis == GridAxis::Horizontal ? i % per_line : i / per_line;
    int y = startAxis == GridAxis::Horizontal ? i / per_line : i % per_line;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

// --- fitter

void ContentSizeFitter::SetDirty() { LayoutRebuilder::MarkDirty(GetNode()); }

void ContentSizeFitter::FitAlongAxis(int axis) {
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  Node* node = GetNode();
  glm::vec2 size = node->Size();
  // PreferredSize reads what the node's components report, so the measuring pass for this axis has
  // to come first, as it does in Rebuild.
  size[axis] = LayoutUtil::PreferredSize(node, axis);
  node->SetSize(size);
}

}  // namespace chalk
