#pragma once
// The player's input as the frame sees it. The mouse is also touch 0. The host feeds raw events; the frame's
// input stage turns them into this frame's state and hands pointer events to the event system.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace chalk {

enum class PointerPhase { kNone, kBegan, kMoved, kStationary, kEnded, kCanceled };

enum class Key {
  kUnknown,
  kEscape,
  kReturn,
  kBackspace,
  kDelete,
  kTab,
  kSpace,
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kA,
  kC,
  kV,
  kX,
  kZ,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kPeriod,
  kComma,
  kSlash,
  kM,
  kCount
};

struct PointerState {
  bool down = false;
  PointerPhase phase = PointerPhase::kNone;
  glm::vec2 position{0, 0};  // window pixels, y down
  glm::vec2 delta{0, 0};
};

struct RawEvent {
  enum Kind { kPointerDown, kPointerMove, kPointerUp, kWheel, kKeyDown, kKeyUp, kText, kEditing } kind;
  glm::vec2 position{0, 0};
  float wheel = 0;
  Key key = Key::kUnknown;
  bool ctrl = false, shift = false;
  std::string text;
  int cursor = 0;
};

class Input {
 public:
  static Input& Instance();

  // --- fed by the host (any time between frames)
  void Push(RawEvent event) { queue_.push_back(std::move(event)); }

  // --- polled by the game
  const PointerState& Pointer() const { return pointer_; }
  bool GetKey(Key key) const { return held_[static_cast<int>(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[static_cast<int>(key)]; }
  bool GetKeyUp(Key key) const { return released_[static_cast<int>(key)]; }
  float Wheel() const { return wheel_; }
  bool Ctrl() const { return ctrl_; }

  // A text field with the focus asks the host for text input (IME) and reads the clipboard through it.
  void WantTextInput(bool wanted) { wants_text_ = wanted; }
  bool WantsTextInput() const { return wants_text_; }
  std::string Clipboard() const { return clipboard_reader ? clipboard_reader() : std::string(); }
  std::function<std::string()> clipboard_reader;

  // An overlay drawn over the game (the developer menu) takes the events it answers true for: they reach
  // neither this frame's state nor the event system.
  std::function<bool(const RawEvent&)> capture;

  // --- the frame's input stage
  // Moves the queued events into this frame's state; returns them for the event system.
  std::vector<RawEvent> BeginFrame();

 private:
  Input() = default;
  std::vector<RawEvent> queue_;
  PointerState pointer_;
  bool held_[static_cast<int>(Key::kCount)]{};
  bool pressed_[static_cast<int>(Key::kCount)]{};
  bool released_[static_cast<int>(Key::kCount)]{};
  float wheel_ = 0;
  bool ctrl_ = false;
  bool wants_text_ = false;
};

}  // namespace chalk
