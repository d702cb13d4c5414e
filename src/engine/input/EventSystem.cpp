/*
 * Turns the frame's raw input into handler calls on nodes. The constructor hooks Process into the
 * scene's input stage; Process drains Input and sends pointer events through Down, Move and Up,
 * and key and text events to the selected node. Down records which nodes may later get the
 * release, the click or the drag, and Move and Up act on those records until Up clears them.
 * Targets are kept as Refs and fetched again when needed, since a handler may cause a node to go
 * away between events.
 */
#include "engine/input/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/canvas/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk {

EventSystem* EventSystem::current_ = nullptr;

namespace {
// The first node from `node` up that has an enabled component of handler type H; calls it when asked.
template <class H, class F>
Node* Execute(Node* node, F&& call) {
  // A null start skips the loop and gives null, so callers can pass the result of a missed hit
  // test. Several handlers on the same node are called in turn, but the climb stops at that node.
  for (; node; node = node->Parent()) {
    if (!node->ActiveInHierarchy()) continue;
    bool found = false;
    // The size is read again on each turn because a handler may add components to this very node.
    for (size_t i = 0; i < node->Components().size(); ++i) {
      Component* component = node->Components()[i].get();
      auto* handler = dynamic_cast<H*>(component);
      if (!handler || !component->IsActiveAndEnabled()) continue;
      // Set before the call, so a handler that throws still counts as having taken the event, and
      // the parent does not get it too.
      found = true;
      Scene::Guard(component, "pointer handler", [&] { call(*handler); });
    }
    if (found) return node;
  }
  return nullptr;
}

// The same upward search as Execute without the call. Down uses it to remember who could take a
// click, a drag or the selection.
template <class H>
Node* FindHandler(Node* node) {
  for (; node; node = node->Parent())
    for (const auto& component : node->Components())
      if (dynamic_cast<H*>(component.get()) && component->IsActiveAndEnabled()) return node;
  return nullptr;
}
}  // namespace

EventSystem::EventSystem(Scene& scene, Canvas& canvas) : scene_(scene), canvas_(canvas) {
  current_ = this;
  // The scene keeps this step and it captures this object, so the event system must stay alive for
  // as long as the scene runs frames.
  scene.AddStage(Stage::kInput, [this] { Process(); });
}

EventSystem::~EventSystem() { current_ = nullptr; }

// Without covered the result holds at most one node.
std::vector<Node*> EventSystem::NodesAt(glm::vec2 window_point, bool covered) const {
  std::vector<Node*> nodes;
  for (Graphic* graphic : canvas_.Raycast(window_point, !covered)) {
    nodes.push_back(graphic->GetNode());
    if (!covered) break;
  }
  return nodes;
}

Node* EventSystem::TopAt(glm::vec2 window_point) const {
  auto hits = canvas_.Raycast(window_point, true);
  return hits.empty() ? nullptr : hits.front()->GetNode();
}

bool EventSystem::IsPointerOverUI() const { return TopAt(Input::Instance().Pointer().position) != nullptr; }

void EventSystem::SetSelected(Node* node) {
  Node* before = selected_.Get();
  if (before == node) return;
  // Changed before the callbacks, so Selected() already gives the new node inside OnDeselect, and
  // a nested request for that same node returns at once.
  selected_.Reset(node);
  if (before) Execute<ISelectHandler>(before, [](ISelectHandler& h) { h.OnDeselect(); });
  if (node) Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
  // BeginFrame applies the whole queue first, so Input shows the state after the frame's last
  // event even while the first one is being delivered here.
  auto events = Input::Instance().BeginFrame();
  for (const RawEvent& event : events) {
    switch (event.kind) {
      case RawEvent::kPointerDown:
        Down(event);
        break;
      case RawEvent::kPointerMove:
        Move(event);
        break;
      case RawEvent::kPointerUp:
        Up(event);
        break;
      case RawEvent::kWheel: {
        PointerEvent pointer;
        // The wheel goes to whatever lies under the last pointer event this class handled; the
        // wheel event's own position is not used.
        pointer.position = last_position_;
        pointer.scroll = event.wheel;
        Execute<IScrollHandler>(TopAt(last_position_), [&](IScrollHandler& h) { h.OnScroll(pointer); });
        break;
      }
      case RawEvent::kKeyDown:
        // Fetched anew for each event, because an earlier event in the same frame may have moved
        // the selection.
        if (Node* selected = selected_.Get())
          Execute<ISelectHandler>(selected, [&](ISelectHandler& h) {
            h.OnKey({event.key, event.ctrl, event.shift});
          });
        break;
      case RawEvent::kText:
        if (Node* selected = selected_.Get())
          Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnTextInput(event.text); });
        break;
      case RawEvent::kEditing:
        if (Node* selected = selected_.Get())
          Execute<ISelectHandler>(selected,
                                  [&](ISelectHandler& h) { h.OnTextEditing(event.text, event.cursor); });
        break;
      default:
        break;
    }
  }
}

// Going from button A to button B inside one panel, A exits and B enters while the panel hears
// nothing. Going from A to the bare panel only exits A. With a null target the old chain exits up
// to its top.
void EventSystem::Hover(Node* now, PointerEvent& event) {
  Node* before = hovered_.Get();
  if (before == now) return;
  hovered_.Reset(now);
  // Exit the part of the old chain that the new one does not share, then enter the new part.
  for (Node* node = before; node; node = node->Parent()) {
    if (now && (node == now || now->IsChildOf(node))) break;
    for (const auto& component : node->Components())
      if (auto* h = dynamic_cast<IPointerExitHandler*>(component.get()); h && component->IsActiveAndEnabled())
        Scene::Guard(component.get(), "OnPointerExit", [&] { h->OnPointerExit(event); });
  }
  for (Node* node = now; node; node = node->Parent()) {
    if (before && (node == before || before->IsChildOf(node))) break;
    for (const auto& component : node->Components())
      if (auto* h = dynamic_cast<IPointerEnterHandler*>(component.get());
          h && component->IsActiveAndEnabled())
        Scene::Guard(component.get(), "OnPointerEnter", [&] { h->OnPointerEnter(event); });
  }
}

void EventSystem::Down(const RawEvent& raw) {
  Node* hit = TopAt(raw.position);
  // An edit ends before the press that moved the focus is delivered.
  if (Node* selected = selected_.Get(); selected && (!hit || (hit != selected && !hit->IsChildOf(selected))))
    SetSelected(nullptr);
  PointerEvent event;
  event.position = event.press_position = raw.position;
  event.world = canvas_.WindowToWorld(raw.position);
  event.current_node = hit;
  last_position_ = press_position_ = raw.position;
  dragging_ = false;
  Hover(hit, event);
  Node* pressed = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
  Node* click = FindHandler<IPointerClickHandler>(hit);
  // A node that handles only clicks still counts as pressed, so press_ is set whenever either
  // handler is found.
  press_.Reset(pressed ? pressed : click);
  click_.Reset(click);
  drag_.Reset(FindHandler<IDragHandler>(hit));
  // Selection comes after the press is delivered, so OnPointerDown runs before OnSelect.
  if (Node* selectable = FindHandler<ISelectHandler>(hit)) SetSelected(selectable);
}

PointerEvent EventSystem::Follow(const RawEvent& raw) {
  PointerEvent event;
  event.position = raw.position;
  event.press_position = press_position_;
  // Taken before last_position_ is overwritten, so call this once per event. From (100, 50) to
  // (104, 47) the delta is (4, -3), and the next one counts from (104, 47).
  event.delta = raw.position - last_position_;
  event.world = canvas_.WindowToWorld(raw.position);
  last_position_ = raw.position;
  event.current_node = TopAt(raw.position);
  event.press_node = press_.Get();
  return event;
}

void EventSystem::Move(const RawEvent& raw) {
  PointerEvent event = Follow(raw);
  Node* hit = event.current_node;
  Hover(hit, event);
  // When press, move and release arrive in one frame, Pointer().down is already false here; a
  // recorded press_ still lets the move through.
  if (!Input::Instance().Pointer().down && !press_ && !dragging_) return;
  Node* drag = drag_.Get();
  if (!drag) return;
  // The distance is measured from the press point, not from the last move, so slow movement adds
  // up. With a threshold of 10, a press at (100, 100) and a move to (106, 108) is exactly 10 and
  // starts the drag.
  if (!dragging_ && glm::length(raw.position - press_position_) >= drag_threshold) {
    dragging_ = true;
    event.dragging = true;
    // The press belongs to the drag now: the button under it lets go without a click.
    if (Node* pressed = press_.Get(); pressed && pressed != drag) {
      Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    }
    press_.Reset();
    click_.Reset();
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
  }
  // Not an else branch: the move that starts the drag sends OnBeginDrag and then OnDrag, so the
  // first distance is not lost.
  if (dragging_) {
    event.dragging = true;
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(event); });
  }
}

void EventSystem::Up(const RawEvent& raw) {
  PointerEvent event = Follow(raw);
  Node* hit = event.current_node;
  if (dragging_) {
    event.dragging = true;
    if (Node* drag = drag_.Get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(event); });
  } else {
    // The release goes to the pressed node even if the pointer has left it. The click also needs
    // the pointer to be over the click node or one of its descendants.
    if (Node* pressed = press_.Get())
      Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    Node* click = click_.Get();
    if (click && hit && (hit == click || hit->IsChildOf(click)))
      Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
  }
  press_.Reset();
  click_.Reset();
  drag_.Reset();
  dragging_ = false;
}

}  // namespace chalk
