#pragma once
// Automatic layout: rows, columns and grids that place their children, a fitter that sizes a node to its
// content, and the sizes a child asks for.
//
// A layout is recomputed only when marked dirty (a child added, removed, moved, shown or hidden, a rectangle
// or a preferred size changed), in the frame's layout stage before drawing, or at once with
// LayoutRebuilder::ForceRebuild. Each rebuild runs the horizontal pass (sizes bottom-up, then placement
// top-down) before the vertical one, so heights may depend on widths (wrapped text, flexible grids).
//
// Placement works like this: a group places its children from its top-left corner (y down inside the group,
// as a page reads), setting their anchors to the top-left corner. Children it does not control keep their
// own size along that axis.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace chalk {

class Node;
class Scene;

// What a node asks of the layout that places it. A value below 0 means "no opinion" (another element on the
// node, or 0, decides). Among the elements on one node the highest priority with an opinion wins, the largest
// value on a tie. The text component implements this with its preferred size.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual glm::vec2 GetPreferredSize() const = 0;
  virtual glm::vec2 GetMinSize() const { return {-1, -1}; }
  virtual glm::vec2 GetFlexibleSize() const { return {-1, -1}; }
  virtual int LayoutPriority() const { return 0; }
  // When true, the node is left out of its parent's layout altogether.
  virtual bool IgnoreLayout() const { return false; }
};

CHALK_ENUM(ChildAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
           LowerLeft, LowerCenter, LowerRight);
CHALK_ENUM(GridAxis, Horizontal, Vertical);
CHALK_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount);
CHALK_ENUM(FitMode, Unconstrained, PreferredSize);

// Space kept free inside a group's rectangle, in canvas pixels.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  FIELDS(left, right, top, bottom)
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

// Overrides the sizes a node asks for; -1 leaves a value to the node's other elements.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  FIELDS(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight)

  glm::vec2 GetPreferredSize() const override { return {preferredWidth, preferredHeight}; }
  glm::vec2 GetMinSize() const override { return {minWidth, minHeight}; }
  glm::vec2 GetFlexibleSize() const override { return {flexibleWidth, flexibleHeight}; }
  int LayoutPriority() const override { return 1; }
  bool IgnoreLayout() const override { return ignoreLayout; }

  // Changes made through these mark the layout dirty.
  void SetMinSize(glm::vec2 size);

  void OnEnable() override;
  void OnDisable() override;
  void OnFieldsLoaded() override;
};

// Base of the groups: padding, alignment of the children inside the free space, and the sizes the group
// asks for itself (its content plus padding), computed during a rebuild.
class LayoutGroup : public Component, public ILayoutElement {
 public:
  Padding padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;
  FIELDS(padding, childAlignment)

  glm::vec2 GetPreferredSize() const override { return {preferred_[0], preferred_[1]}; }
  glm::vec2 GetMinSize() const override { return {min_[0], min_[1]}; }
  glm::vec2 GetFlexibleSize() const override { return {flexible_[0], flexible_[1]}; }

  // Called by the rebuilder: the sizes along one axis (0 x, 1 y), then the children's placement along it.
  virtual void CalculateAlongAxis(int axis) = 0;
  virtual void SetChildrenAlongAxis(int axis) = 0;

  void SetDirty();
  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override { SetDirty(); }
  void OnChildrenChanged() override { SetDirty(); }
  void OnFieldsLoaded() override { SetDirty(); }

 protected:
  // The active children that take part, in sibling order.
  std::vector<Node*> LayoutChildren() const;
  // Where content of this size (without padding) starts along the axis, from the top-left, after alignment.
  float StartOffset(int axis, float required_without_padding) const;
  float AlignmentOnAxis(int axis) const;
  void SetSizes(int axis, float min, float preferred, float flexible);
  // Places a child along an axis at `position` from the group's top-left; `size` < 0 keeps its size.
  static void SetChildAlongAxis(Node* child, int axis, float position, float size = -1);

  float min_[2]{0, 0}, preferred_[2]{0, 0}, flexible_[2]{0, 0};
};

// A row (horizontal) or a column (vertical) of children.
class LinearLayout : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = false, controlChildHeight = false;
  bool forceExpandWidth = false, forceExpandHeight = false;
  FIELDS_WITH_BASE(LayoutGroup, spacing, controlChildWidth, controlChildHeight, forceExpandWidth,
                   forceExpandHeight)

  void CalculateAlongAxis(int axis) override;
  void SetChildrenAlongAxis(int axis) override;

 protected:
  explicit LinearLayout(bool vertical) : vertical_(vertical) {}

 private:
  void ChildSizes(Node* child, int axis, float& min, float& preferred, float& flexible) const;
  bool vertical_;
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(false) {}
};

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(true) {}
};

// Children in cells of one size, filled row by row (or column by column), from the top-left.
class GridLayout : public LayoutGroup {
 public:
  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  FIELDS_WITH_BASE(LayoutGroup, cellSize, spacing, startAxis, constraint, constraintCount)

  void CalculateAlongAxis(int axis) override;
  void SetChildrenAlongAxis(int axis) override;
  // Columns and rows for the current rectangle and child count.
  glm::ivec2 CellCounts() const;
};

// Sets the node's own size to what its content prefers, along the axes asked for.
class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  FIELDS(horizontalFit, verticalFit)

  void SetDirty();
  void OnEnable() override { SetDirty(); }
  void OnRectChanged() override { SetDirty(); }
  void OnChildrenChanged() override { SetDirty(); }
  void OnFieldsLoaded() override { SetDirty(); }
  // Called by the rebuilder.
  void FitAlongAxis(int axis);
};

// Sizes as the layout sees them, combined from every element on a node.
namespace LayoutUtil {
float MinSize(const Node* node, int axis);
float PreferredSize(const Node* node, int axis);  // never below the minimum
float FlexibleSize(const Node* node, int axis);
bool Ignored(const Node* node);
}  // namespace LayoutUtil

class LayoutRebuilder {
 public:
  // Schedules a rebuild of the layout that `node` takes part in, for this frame's layout stage. Call it when
  // a preferred size changed (the text component does).
  static void MarkDirty(Node* node);
  // Lays out the layout that `node` takes part in, now.
  static void ForceRebuild(Node* node);
  // Rebuilds everything marked dirty (the frame's layout stage).
  static void RebuildDirty();
  static bool IsDirty(const Node* node);
  // How many rebuilds ran since start: tests use it to see that a still layout costs nothing.
  static int RebuildCount();
};

// Plugs the layout into the frame's layout stage, before drawing. The engine host calls it once per scene.
namespace LayoutSystem {
void Install(Scene& scene);
}

}  // namespace chalk
