#pragma once
// An immediate-mode GUI (Dear ImGui) drawn over the frame, for developer tools. The engine owns its context,
// hands it the frame's input while it is shown (the game beneath then gets none of it) and draws it after
// the canvas, so it shows in screenshots too. The tool gives the function that builds the GUI each frame.
// Nothing is made until the overlay is first shown.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace chalk {

class DevOverlay {
 public:
  virtual ~DevOverlay() = default;
  // The running engine's overlay; null without an engine.
  static DevOverlay* Current();

  // The font for the GUI: a TrueType or collection file (face `face_index`) rasterised at `size` units for
  // the characters of `glyphs` (UTF-8) besides ASCII and the common Chinese set. Takes effect when the
  // overlay is next made or rebuilt.
  virtual void SetFont(std::vector<uint8_t> file, int face_index, float size, const std::string& glyphs) = 0;
  // The GUI's own size in units; the window shows that area scaled to fill it (each axis on its own).
  virtual void SetDesignSize(glm::vec2 size) = 0;
  // Builds the GUI; called once a frame while shown, between the GUI's frame start and its drawing.
  virtual void SetBuilder(std::function<void()> build) = 0;
  // A key that still reaches the game while the overlay is shown (its own toggle key).
  virtual void SetPassKey(Key key) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
};

}  // namespace chalk
