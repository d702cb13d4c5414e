#pragma once
// Delivers pointer, key and text events to components. A component receives an event by implementing the
// matching handler interface; the event goes to the first node, from the one under the pointer up through its
// parents, that has a handler for it. A drag that starts on a button goes to the draggable parent and cancels
// the click. Key and text events go to the selected object (a text field with the focus); pressing elsewhere
// deselects it before the press is delivered, so an edit ends before the click that took the focus.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace chalk {

class Node;
class Scene;
class Canvas;

struct PointerEvent {
  glm::vec2 position{0, 0};  // window pixels
  glm::vec2 press_position{0, 0};
  glm::vec2 delta{0, 0};
  glm::vec2 world{0, 0};
  float scroll = 0;
  Node* press_node = nullptr;    // the node the press went to
  Node* current_node = nullptr;  // under the pointer now
  bool dragging = false;
  bool used = false;
};

struct KeyEvent {
  Key key;
  bool ctrl;
  bool shift;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent&) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent&) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent&) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent&) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent&) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent&) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEvent&) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent&) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEvent&) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
  virtual void OnKey(const KeyEvent&) {}
  virtual void OnTextInput(const std::string& /*utf8*/) {}
  virtual void OnTextEditing(const std::string& /*utf8*/, int /*cursor*/) {}
};

class EventSystem {
 public:
  EventSystem(Scene& scene, Canvas& canvas);
  ~EventSystem();
  static EventSystem* Current() { return current_; }

  // Drag starts after the pointer moved this far (window pixels) while pressed.
  float drag_threshold = 10;

  // Nodes under a window point, topmost first; with covered true also those hidden under others.
  std::vector<Node*> NodesAt(glm::vec2 window_point, bool covered = false) const;
  bool IsPointerOverUI() const;

  void SetSelected(Node* node);
  Node* Selected() const { return selected_.Get(); }

  // Runs this frame's events (the frame's input stage).
  void Process();

 private:
  void Down(const RawEvent& event);
  void Move(const RawEvent& event);
  void Up(const RawEvent& event);
  void Hover(Node* now, PointerEvent& event);
  // The event for a move or release, with the pointer's new position remembered.
  PointerEvent Follow(const RawEvent& raw);
  Node* TopAt(glm::vec2 window_point) const;

  static EventSystem* current_;
  Scene& scene_;
  Canvas& canvas_;
  Ref<Node> press_;  // receives up and click
  Ref<Node> click_;  // where the click handler sits
  Ref<Node> drag_;   // may receive a drag
  Ref<Node> hovered_;
  Ref<Node> selected_;
  bool dragging_ = false;
  glm::vec2 press_position_{0, 0};
  glm::vec2 last_position_{0, 0};
};

}  // namespace chalk
