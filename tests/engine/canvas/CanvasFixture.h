#pragma once
// A scene with a canvas of the reference size, the event system and the layout stage, driven by raw input
// events the way the host feeds them.

#include <memory>

#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"

namespace chalk::test {

class CanvasFixture : public ::testing::Test {
 protected:
  CanvasFixture() : device_({1136, 640}), canvas_(scene_, device_), events_(scene_, canvas_) {
    LayoutSystem::Install(scene_);
  }

  // A node with a plain image, `size` canvas pixels, centred at `at` in its parent.
  Node* Box(const char* name, Node* parent, glm::vec2 size, glm::vec2 at = {0, 0}) {
    Node* node = Node::Create(name, parent ? parent : canvas_.Root());
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(at);
    node->AddComponent<Image>();
    return node;
  }
  // Window pixels of a point in a node's local space.
  glm::vec2 Window(Node* node, glm::vec2 local = {0, 0}) {
    return canvas_.WorldToWindow(node->LocalToWorld(local));
  }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) scene_.Frame();
  }
  static void Push(RawEvent::Kind kind, glm::vec2 at, float wheel = 0) {
    RawEvent event{kind};
    event.position = at;
    event.wheel = wheel;
    Input::Instance().Push(event);
  }
  void Down(glm::vec2 at) {
    Push(RawEvent::kPointerDown, at);
    Frames();
  }
  void MoveTo(glm::vec2 at) {
    Push(RawEvent::kPointerMove, at);
    Frames();
  }
  void Up(glm::vec2 at) {
    Push(RawEvent::kPointerUp, at);
    Frames();
  }
  void Tap(glm::vec2 at) {
    Down(at);
    Up(at);
  }
  // Presses at `from`, moves to `to` in `steps` frames, and lets go there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 8, bool release = true) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    if (release) Up(to);
  }

  // The node's rectangle in its parent's space.
  static Rect InParent(const Node* node) {
    Rect r = node->LocalRect();
    glm::vec2 at = node->LocalPosition();
    return {r.min + at, r.max + at};
  }

  Scene scene_;
  NullRenderDevice device_;
  Canvas canvas_;
  EventSystem events_;
};

}  // namespace chalk::test
