#pragma once
// A text box the player types into: one line or several, a caret and a selection, the IME's composition
// shown in place before it is committed, paste, a character limit and content types (any text, whole
// numbers, decimals). It takes the focus when pressed; pressing anywhere else ends the edit before that press
// is delivered, so onEndEdit fires before the click that took the focus away.
//
// The field shows its text through a Text component (rich tags off, so what is typed is what is shown) and
// draws the caret and the selection on a child of that text node. Positions are code point indices.

#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/core/Node.h"

namespace chalk {

CHALK_ENUM(ContentType, Standard, Integer, Decimal);
CHALK_ENUM(LineType, SingleLine, MultiLine);

class InputField;

// Draws the field's selection and its blinking caret over the text.
class InputCaret : public Graphic {
 public:
  InputCaret() { raycastTarget = false; }
  FIELDS()
  void Update() override;
  bool HitTest(glm::vec2) const override { return false; }

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  friend class InputField;
  Ref<InputField> field_;
  bool shown_ = true;
  float clock_ = 0;
};

class InputField : public Selectable, public ISelectHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the field is empty
  std::string text;
  int characterLimit = 0;  // code points; 0 for none
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;
  Color caretColor{0.2f, 0.16f, 0.14f, 1};
  Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
  float caretWidth = 2;
  float caretBlinkRate = 0.85f;  // blinks a second; 0 for a steady caret
  FIELDS_WITH_BASE(Selectable, textComponent, placeholder, text, characterLimit, contentType, lineType,
                   readOnly, caretColor, selectionColor, caretWidth, caretBlinkRate)

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return text; }
  // Replaces the text (filtered and cut to the limit); tells the listeners when it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool IsFocused() const { return focused_; }
  // Takes or gives up the focus through the event system.
  void Focus();
  void Unfocus();

  int CaretPosition() const { return caret_; }
  // Selected range, first and one past the last (equal when nothing is selected).
  glm::ivec2 Selection() const { return {std::min(anchor_, caret_), std::max(anchor_, caret_)}; }
  void SelectAll();
  const std::string& Composition() const { return composition_; }

  // Inserts text at the caret as typing would (filtered, limited, replacing the selection).
  void Insert(const std::string& utf8);

  void OnSelect() override;
  void OnDeselect() override;
  void OnKey(const KeyEvent& key) override;
  void OnTextInput(const std::string& utf8) override;
  void OnTextEditing(const std::string& utf8, int cursor) override;
  void OnPointerDown(PointerEvent& event) override;

  void Awake() override;
  void OnDisable() override;
  void OnFieldsLoaded() override;

 private:
  friend class InputCaret;
  std::u32string Filter(std::u32string_view typed, size_t at) const;
  void Replace(int from, int to, std::u32string_view with, bool notify);
  void Refresh();
  struct Spot {
    float x, y0, y1;  // in the text's layout space (origin at its rectangle's bottom-left)
  };
  // Where the caret goes before a character of the shown text (text with the composition in it).
  Spot SpotAt(int display_index);
  int LineOf(int display_index);
  int IndexAt(glm::vec2 layout_point);
  int LineMove(int delta);
  int DisplayCaret() const;
  void EnsureCaret();

  std::u32string chars_;  // the text, decoded
  int caret_ = 0, anchor_ = 0;
  std::string composition_;
  int composition_cursor_ = 0;
  bool focused_ = false;
  bool placed_by_pointer_ = false;
  Ref<InputCaret> caret_graphic_;
};

}  // namespace chalk
