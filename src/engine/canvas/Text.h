#pragma once
// Text on the canvas. The text is a language text id unless `localize` is off (numbers, names): the
// translator the game installs turns ids into the current language, and an id it does not know is shown as it
// stands. Layout runs only when the text, its style or its rectangle changed; glyphs come from one shared
// atlas at the window's pixel density, so Chinese stays sharp at any window size.

#include <functional>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Enum.h"

namespace chalk {

class FontLibrary;
class GlyphAtlas;
struct TextLayout;

CHALK_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
           LowerCenter, LowerRight);

class Text : public Graphic, public ILayoutElement {
 public:
  Text();
  ~Text() override;

  std::string text;
  bool localize = true;
  std::string font = "ui";  // "ui" (the round bold face) or "hand" (handwriting)
  float fontSize = 24;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1;
  bool richText = true;
  bool wrap = true;
  bool ellipsis = false;
  bool bestFit = false;
  float minSize = 12;
  float maxSize = 40;
  Color outlineColor = Color::FromHex("#3b2a24").value();
  float outlineWidth = 0;
  bool bold = false;
  bool italic = false;
  FIELDS_WITH_BASE(Graphic, text, localize, font, fontSize, alignment, lineSpacing, richText, wrap, ellipsis,
                   bestFit, minSize, maxSize, outlineColor, outlineWidth, bold, italic)

  // Shows a finished text as it stands.
  void SetText(const std::string& value);
  // Shows the text of a language id.
  void SetTextId(const std::string& id);
  // What is on screen (after the language look-up).
  const std::string& Shown() const { return shown_; }
  void SetFontSize(float size);

  // Size the text wants: unwrapped width, and height at the rectangle's width.
  glm::vec2 GetPreferredSize() const override;
  // The layout of the last build (metrics of glyphs and lines); built on demand.
  const TextLayout& Layout();

  // --- shared by all texts
  static FontLibrary& Fonts();
  static GlyphAtlas& Atlas();
  // Turns a text id into the current language; installed by the game.
  static void SetTranslator(std::function<std::string(const std::string&)> translator);
  // Every live text looks its id up again (after a language change).
  static void RefreshAll();
  // Device pixels per canvas pixel; set by the canvas when the window changes.
  static void SetRenderScale(float scale);

  void OnFieldsLoaded() override;
  void OnRectChanged() override;

 protected:
  void BuildMesh(Mesh& mesh) override;
  uint32_t MeshKey() const override;

 private:
  void Refresh();
  struct Cache;
  std::string shown_;
  std::unique_ptr<TextLayout> layout_;
  bool layout_dirty_ = true;
};

}  // namespace chalk
