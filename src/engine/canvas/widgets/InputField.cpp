/*
 * Turns key, text, IME and pointer events into edits of a decoded string, and draws the caret,
 * selection and composition over it. Typing, paste and deletion go through Replace, while SetText
 * filters and cuts a whole value; both lead to Refresh, which pushes the string to the Text
 * component. The decoded string and its UTF-8 copy in `text` are rewritten together before
 * listeners hear of a change. An uncommitted composition is kept apart and merged in for display.
 * Caret geometry is read back from the Text's layout, whose indices count the shown text,
 * composition included.
 */
#include "engine/canvas/widgets/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace chalk {

REGISTER_COMPONENT(InputField);
REGISTER_COMPONENT(InputCaret);

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
}  // namespace

// --- InputCaret

void InputCaret::Update() {
  InputField* field = field_.Get();
  if (!field || !field->focused_) {
    // Dirtied on the change from shown to hidden alone, so an idle field does not rebuild this
    // mesh at every update.
    if (shown_) SetDirty();
    shown_ = false;
    return;
  }
  clock_ += Scene::Current() ? Scene::Current()->GetTime().unscaled_delta : 0.0f;
  float rate = field->caretBlinkRate;
  // Lit for the first half of each period: at 0.85 blinks a second the period is about 1.18 s and
  // the caret shows for 0.59 s. A rate of 0 is caught before it can divide.
  bool shown = rate <= 0 || std::fmod(clock_, 1 / rate) < 0.5f / rate;
  if (shown != shown_) SetDirty();
  shown_ = shown;
}

void InputCaret::BuildMesh(Mesh& mesh) {
  InputField* field = field_.Get();
  if (!field || !field->focused_ || !field->textComponent) return;
  const TextLayout& layout = field->textComponent->Layout();
  glm::vec2 origin = GetNode()->LocalRect().min;
  auto band = [&](int from, int to, Color shade, bool underline) {
    // One rectangle per line over the glyphs in [from, to).
    for (const TextLine& line : layout.lines) {
      // The extents start inverted, so a line with no glyph in the range keeps x1 below x0 and is
      // skipped.
      float x0 = 1e30f, x1 = -1e30f;
      for (int g = line.glyph_begin; g < line.glyph_end; ++g) {
        const TextGlyph& glyph = layout.glyphs[g];
        if (glyph.index < from || glyph.index >= to) continue;
        x0 = std::min(x0, glyph.x0);
        x1 = std::max(x1, glyph.x1);
      }
      if (x1 < x0) continue;
      float y0 = line.baseline - line.descent, y1 = underline ? y0 + 2 : line.baseline + line.ascent;
      mesh.AddQuad(nullptr, Rect{origin + glm::vec2(x0, y0), origin + glm::vec2(x1, y1)}, {0, 0, 1, 1},
                   shade);
    }
  };
  glm::ivec2 selection = field->Selection();
  int composed = static_cast<int>(CodePointCount(field->composition_));
  if (composed > 0)
    band(field->caret_, field->caret_ + composed, field->caretColor, true);
  else if (selection.x != selection.y)
    band(selection.x, selection.y, field->selectionColor, false);
  // The caret gives way to a selection but stays during a composition, where DisplayCaret places
  // it.
  if (shown_ && (selection.x == selection.y || composed > 0) && !field->readOnly) {
    InputField::Spot spot = field->SpotAt(field->DisplayCaret());
    float half = field->caretWidth * 0.5f;
    mesh.AddQuad(nullptr,
                 Rect{origin + glm::vec2(spot.x - half, spot.y0), origin + glm::vec2(spot.x + half, spot.y1)},
                 {0, 0, 1, 1}, field->caretColor);
  }
}

// --- InputField

void InputField::Awake() {
  Selectable::Awake();
  if (!textComponent) textComponent = GetNode()->GetComponentInChildren<Text>(true);
  chars_ = DecodeUtf8(text);
  EnsureCaret();
  Refresh();
}

// Loading can replace `text` directly, so the decoded copy is rebuilt and the caret pulled back
// inside it. The text is taken as it stands: neither Filter nor characterLimit is applied here.
void InputField::OnFieldsLoaded() {
  Selectable::OnFieldsLoaded();
  chars_ = DecodeUtf8(text);
  caret_ = anchor_ = std::min(caret_, static_cast<int>(chars_.size()));
  if (GetNode()->ActiveInHierarchy()) Refresh();
}

void InputField::EnsureCaret() {
  Text* shown = textComponent.Get();
  if (!shown) return;
  shown->richText = false;  // typed text is shown as typed
  Node* holder = shown->GetNode();
  InputCaret* caret = nullptr;
  if (Node* existing = holder->Find("Caret")) caret = existing->GetComponent<InputCaret>();
  if (!caret) {
    Node* node = Node::Create("Caret", holder);
    // Stretched over the text node with the same pivot, so both local rectangles match and layout
    // positions can be drawn without conversion.
    node->SetAnchors({0, 0}, {1, 1});
    node->SetPivot(holder->Pivot());
    caret = node->AddComponent<InputCaret>();
  }
  caret->field_ = this;
  caret_graphic_ = caret;
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) Unfocus();
}

// Caret index in the shown text. With the caret at 3 and a two-character composition, the result
// lies between 3 and 5.
int InputField::DisplayCaret() const {
  if (composition_.empty()) return caret_;
  int length = static_cast<int>(CodePointCount(composition_));
  return caret_ + std::clamp(composition_cursor_, 0, length);
}

// Brings the display in line with the state; call it after changing characters, caret, selection
// or composition. The composition goes into a copy, so chars_ and `text` do not hold uncommitted
// input. caret_ must lie within chars_, as insert throws past the end.
void InputField::Refresh() {
  std::u32string shown = chars_;
  if (!composition_.empty()) shown.insert(static_cast<size_t>(caret_), DecodeUtf8(composition_));
  if (Text* target = textComponent.Get()) target->SetText(EncodeUtf8(shown));
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(shown.empty());
  if (InputCaret* caret = caret_graphic_.Get()) {
    // Restarting the blink keeps the caret lit right after an edit or a move.
    caret->clock_ = 0;
    caret->shown_ = true;
    caret->SetDirty();
  }
}

void InputField::SetText(const std::string& value) {
  std::string before = text;
  SetTextWithoutNotify(value);
  // Compared after filtering, so setting "12a" on an Integer field that holds "12" tells no one.
  if (text != before) onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  chars_ = Filter(DecodeUtf8(value), 0);
  // The limit comes after the filter, so dropped characters use up no room.
  if (characterLimit > 0 && chars_.size() > static_cast<size_t>(characterLimit))
    chars_.resize(characterLimit);
  text = EncodeUtf8(chars_);
  caret_ = anchor_ = std::min(caret_, static_cast<int>(chars_.size()));
  Refresh();
}

void InputField::Focus() {
  if (EventSystem* events = EventSystem::Current())
    events->SetSelected(GetNode());
  else
    OnSelect();
}

void InputField::Unfocus() {
  EventSystem* events = EventSystem::Current();
  // Another node's selection is left alone; a field still marked focused is then ended directly.
  if (events && events->Selected() == GetNode())
    events->SetSelected(nullptr);
  else if (focused_)
    OnDeselect();
}

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = static_cast<int>(chars_.size());
  Refresh();
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  Input::Instance().WantTextInput(!readOnly);
  // Focus gained without a press puts the caret at the end. After a press the flag keeps the place
  // OnPointerDown chose, and it is cleared at once so that it counts for one focus.
  if (!placed_by_pointer_) caret_ = anchor_ = static_cast<int>(chars_.size());
  placed_by_pointer_ = false;
  composition_.clear();
  Refresh();
}

void InputField::OnDeselect() {
  // This guard keeps onEndEdit to one call per edit.
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  anchor_ = caret_;
  Input::Instance().WantTextInput(false);
  Refresh();
  onEndEdit.Invoke(text);
}

std::u32string InputField::Filter(std::u32string_view typed, size_t at) const {
  // `at` is where the typed text goes among the characters outside the replaced range (chars_ without it
  // when called from Replace; the whole text is typed when called from SetText).
  std::u32string out;
  for (char32_t c : typed) {
    // Dropping the carriage return turns a pasted CR LF pair into one newline.
    if (c == U'\r') continue;
    if (c == U'\n' && lineType == LineType::SingleLine) continue;
    if (c < 0x20 && c != U'\n' && c != U'\t') continue;
    if (contentType != ContentType::Standard) {
      // Number fields drop what does not fit and keep the rest: "-1.5.2" becomes "-1.52" in a
      // Decimal field, and "1.5" becomes "15" in an Integer one. The position counts kept
      // characters, so a sign after dropped ones can still be first.
      size_t position = at + out.size();
      bool ok = IsDigit(c) || (c == U'-' && position == 0 && out.find(U'-') == std::u32string::npos);
      if (contentType == ContentType::Decimal && c == U'.') ok = out.find(U'.') == std::u32string::npos;
      if (!ok) continue;
    }
    out.push_back(c);
  }
  return out;
}

// Swaps the characters in [from, to) for the filtered input and leaves the caret after it;
// deletion passes an empty `with`. It needs 0 <= from <= to <= size, as substr throws when `to` is
// past the end.
void InputField::Replace(int from, int to, std::u32string_view with, bool notify) {
  std::u32string before = chars_.substr(0, static_cast<size_t>(from));
  std::u32string after = chars_.substr(static_cast<size_t>(to));
  std::u32string typed = Filter(with, before.size());
  if (contentType != ContentType::Standard) {
    // Numbers: one sign at the very start, one decimal point.
    std::u32string rest = before + after;
    // Filter knows just the length of the text before the input, so conflicts with the text around
    // it are settled here.
    if (!typed.empty() && typed.front() == U'-' &&
        (!before.empty() || (!after.empty() && after.front() == U'-')))
      typed.erase(0, 1);
    if (rest.find(U'.') != std::u32string::npos) std::erase(typed, U'.');
    // Typing 3 in front of "-5" ends here, before any member has changed.
    if (!after.empty() && after.front() == U'-' && !typed.empty()) return;  // nothing goes before the sign
  }
  if (characterLimit > 0) {
    // Room is counted without the replaced range: with a limit of 5, pasting "wxyz" over the "cd"
    // of "abcd" leaves 3 places and gives "abwxy". The max stops a text already over the limit
    // from producing a negative, and so huge, size.
    size_t room =
        static_cast<size_t>(std::max(0, characterLimit - static_cast<int>(before.size() + after.size())));
    if (typed.size() > room) typed.resize(room);
  }
  std::u32string next = before + typed + after;
  caret_ = anchor_ = static_cast<int>(before.size() + typed.size());
  bool changed = next != chars_;
  // Characters, `text` and display are all up to date before the event, so a listener reads the
  // new state.
  chars_ = std::move(next);
  text = EncodeUtf8(chars_);
  Refresh();
  if (changed && notify) onValueChanged.Invoke(text);
}

void InputField::Insert(const std::string& utf8) {
  if (readOnly) return;
  glm::ivec2 selection = Selection();
  Replace(selection.x, selection.y, DecodeUtf8(utf8), true);
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || readOnly) return;
  // Cleared first, so the Refresh reached through Insert does not show the composition beside its
  // committed text.
  composition_.clear();
  Insert(utf8);
}

void InputField::OnTextEditing(const std::string& utf8, int cursor) {
  if (!focused_ || readOnly) return;
  glm::ivec2 selection = Selection();
  // A composition is drawn at a single caret position, so the selection is deleted as soon as one
  // starts. That deletion is a real edit and is reported; the composition itself is not.
  if (!utf8.empty() && selection.x != selection.y) Replace(selection.x, selection.y, U"", true);
  composition_ = utf8;
  composition_cursor_ = cursor;
  Refresh();
}

void InputField::OnKey(const KeyEvent& key) {
  if (!focused_ || !IsInteractable()) return;
  int size = static_cast<int>(chars_.size());
  glm::ivec2 selection = Selection();
  bool selected = selection.x != selection.y;
  auto move = [&](int to) {
    caret_ = std::clamp(to, 0, size);
    if (!key.shift) anchor_ = caret_;
    Refresh();
  };
  switch (key.key) {
    case Key::kLeft:
      // A plain arrow on a selection goes to its edge without a further step: from 2 to 5, Left
      // gives 2 and Right gives 5.
      if (selected && !key.shift)
        move(selection.x);
      else
        move(caret_ - 1);
      break;
    case Key::kRight:
      if (selected && !key.shift)
        move(selection.y);
      else
        move(caret_ + 1);
      break;
    case Key::kUp:
    case Key::kDown:
      if (lineType == LineType::MultiLine) move(LineMove(key.key == Key::kUp ? -1 : 1));
      break;
    case Key::kHome:
      move(0);
      break;
    case Key::kEnd:
      move(size);
      break;
    case Key::kBackspace:
      if (readOnly) break;
      if (selected)
        Replace(selection.x, selection.y, U"", true);
      else if (caret_ > 0)
        Replace(caret_ - 1, caret_, U"", true);
      break;
    case Key::kDelete:
      if (readOnly) break;
      if (selected)
        Replace(selection.x, selection.y, U"", true);
      else if (caret_ < size)
        Replace(caret_, caret_ + 1, U"", true);
      break;
    case Key::kReturn:
      if (lineType == LineType::MultiLine && !key.ctrl)
        Insert("\n");
      else
        Unfocus();
      break;
    case Key::kEscape:
      Unfocus();
      break;
    case Key::kA:
      if (key.ctrl) SelectAll();
      break;
    case Key::kV:
      if (key.ctrl) Insert(Input::Instance().Clipboard());
      break;
    default:
      break;
  }
}

void InputField::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  Text* shown = textComponent.Get();
  if (!IsInteractable() || !shown) return;
  composition_.clear();
  glm::vec2 local = shown->GetNode()->WorldToLocal(event.world) - shown->GetNode()->LocalRect().min;
  caret_ = anchor_ = std::clamp(IndexAt(local), 0, static_cast<int>(chars_.size()));
  // Set when the focus has yet to come, for OnSelect to read. If the base call has already focused
  // the field, the caret placed above simply replaces the end position.
  placed_by_pointer_ = !focused_;
  Refresh();
}

// --- caret geometry

int InputField::LineOf(int index) {
  const TextLayout& layout = textComponent->Layout();
  int found = 0;
  for (size_t i = 0; i < layout.lines.size(); ++i)
    if (layout.lines[i].first_index <= index) found = static_cast<int>(i);
  return found;
}

InputField::Spot InputField::SpotAt(int index) {
  Text* shown = textComponent.Get();
  const TextLayout& layout = shown->Layout();
  if (layout.lines.empty()) {
    // Nothing typed: where the alignment would start a line.
    glm::vec2 size = shown->GetNode()->Size();
    // The alignment is read as a three-by-three grid, left to right and top to bottom. Value 4 in
    // a 200 by 40 box with font size 20 gives x 100 and a caret from 8 to 32.
    int align = static_cast<int>(shown->alignment);
    float x = size.x * static_cast<float>(align % 3) * 0.5f;
    float half = shown->fontSize * 0.6f;
    float middle = align / 3 == 0 ? size.y - half : align / 3 == 1 ? size.y * 0.5f : half;
    return {x, middle - half, middle + half};
  }
  const TextLine& line = layout.lines[LineOf(index)];
  Spot spot{line.x, line.baseline - line.descent, line.baseline + line.ascent};
  for (int g = line.glyph_begin; g < line.glyph_end; ++g) {
    const TextGlyph& glyph = layout.glyphs[g];
    // Accepting a later index covers a character without a glyph of its own: the caret takes the
    // next glyph's left edge. Past the last glyph it keeps that glyph's right edge, and on a line
    // without glyphs the line's x.
    if (glyph.index >= index) {
      spot.x = glyph.x0;
      return spot;
    }
    spot.x = glyph.x1;
  }
  return spot;
}

int InputField::IndexAt(glm::vec2 point) {
  const TextLayout& layout = textComponent->Layout();
  if (layout.lines.empty()) return 0;
  // The line under the point, or the nearest one.
  size_t best = 0;
  float best_distance = 1e30f;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    float y0 = line.baseline - line.descent, y1 = line.baseline + line.ascent;
    float distance = point.y < y0 ? y0 - point.y : point.y > y1 ? point.y - y1 : 0;
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  const TextLine& line = layout.lines[best];
  int index = line.first_index;
  for (int g = line.glyph_begin; g < line.glyph_end; ++g) {
    const TextGlyph& glyph = layout.glyphs[g];
    // The nearer side of the glyph wins: for one from 10 to 20, x 14 gives its index and x 16 the
    // one after.
    if (point.x < (glyph.x0 + glyph.x1) * 0.5f) return glyph.index;
    index = glyph.index + 1;
  }
  return index;
}

// Up from the first line goes to the start of the text, down from the last to its end. Otherwise
// the caret's x is looked up on the target line; it is taken afresh at each move, so passing
// through a short line loses the earlier column.
int InputField::LineMove(int delta) {
  const TextLayout& layout = textComponent->Layout();
  if (layout.lines.empty()) return caret_;
  int line = LineOf(caret_) + delta;
  if (line < 0) return 0;
  if (line >= static_cast<int>(layout.lines.size())) return static_cast<int>(chars_.size());
  Spot here = SpotAt(caret_);
  const TextLine& target = layout.lines[line];
  return IndexAt({here.x, target.baseline});
}

}  // namespace chalk
