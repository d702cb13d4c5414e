/*
 * Collects raw events between frames and, in BeginFrame, folds them into state the game can poll.
 * One process-wide instance holds the queue and that state. BeginFrame should run once per frame,
 * since it also ends the one-frame values such as key presses and the wheel.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>

namespace chalk {
namespace {
Input* g_input = nullptr;
}

Input& Input::Instance() {
  if (!g_input) g_input = new Input();  // lives for the process
  return *g_input;
}

std::vector<RawEvent> Input::BeginFrame() {
  std::vector<RawEvent> events;
  // The swap leaves an empty queue, so an event pushed while these are being handled waits for the
  // next frame.
  events.swap(queue_);
  if (capture) std::erase_if(events, [this](const RawEvent& event) { return capture(event); });
  std::fill(std::begin(pressed_), std::end(pressed_), false);
  std::fill(std::begin(released_), std::end(released_), false);
  wheel_ = 0;
  glm::vec2 before = pointer_.position;
  // The phase of a finished touch lasts one frame. A held pointer starts as stationary and becomes
  // moved only if a move follows.
  if (pointer_.phase == PointerPhase::kEnded || pointer_.phase == PointerPhase::kCanceled)
    pointer_.phase = PointerPhase::kNone;
  else if (pointer_.down)
    pointer_.phase = PointerPhase::kStationary;
  for (const RawEvent& event : events) {
    switch (event.kind) {
      case RawEvent::kPointerDown:
        pointer_.down = true;
        pointer_.phase = PointerPhase::kBegan;
        pointer_.position = event.position;
        // The jump to the press point is not movement: from (10, 10), a press at (200, 80) and a
        // move to (203, 84) give a delta of (3, 4).
        before = event.position;
        break;
      case RawEvent::kPointerMove:
        pointer_.position = event.position;
        if (pointer_.down && pointer_.phase != PointerPhase::kBegan) pointer_.phase = PointerPhase::kMoved;
        break;
      case RawEvent::kPointerUp:
        pointer_.down = false;
        pointer_.position = event.position;
        pointer_.phase = PointerPhase::kEnded;
        break;
      case RawEvent::kWheel:
        wheel_ += event.wheel;
        break;
      case RawEvent::kKeyDown:
        held_[static_cast<int>(event.key)] = true;
        // A key tapped within one frame ends with pressed_ and released_ both true and held_
        // false.
        pressed_[static_cast<int>(event.key)] = true;
        ctrl_ = event.ctrl;
        break;
      case RawEvent::kKeyUp:
        held_[static_cast<int>(event.key)] = false;
        released_[static_cast<int>(event.key)] = true;
        ctrl_ = event.ctrl;
        break;
      default:
        break;
    }
  }
  pointer_.delta = pointer_.position - before;
  return events;
}

}  // namespace chalk
