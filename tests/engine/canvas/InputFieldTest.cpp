/*
 * Tests text entry from raw input events through to the field's text, caret, selection and
 * callbacks. The fixture builds a field with a label child, and its callbacks append to one log,
 * so that the order of changes, ends of edit and clicks can be compared. Type, Compose and Press
 * push a single event and run Frames at once, so one step is handled before the next. Typing needs
 * the focus, so tests tap or focus the field first.
 */
#include <string>
#include <vector>

#include "engine/canvas/CanvasFixture.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/text/Font.h"

using namespace chalk;

namespace {

constexpr const char* kUiFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

class InputFieldTest : public test::CanvasFixture {
 protected:
  void SetUp() override {
    // The font registry outlives a single test, so the font is loaded only if an earlier test has
    // not added it.
    if (!Text::Fonts().Find("ui")) Text::Fonts().Add("ui", Font::LoadFile(kUiFont, "Noto Sans CJK SC"));
    Node* node = Box("Field", nullptr, {300, 50}, {0, 100});
    Node* label = Node::Create("Text", node);
    label->SetAnchors({0, 0}, {1, 1});
    auto* text = label->AddComponent<Text>();
    text->alignment = TextAnchor::MiddleLeft;
    text->localize = false;
    field = node->AddComponent<InputField>();
    field->textComponent = text;
    field->onValueChanged.Add(Event<const std::string&>::Listener::Lambda(
        [this](const std::string& value) { log.push_back("changed:" + value); }));
    field->onEndEdit.Add(Event<const std::string&>::Listener::Lambda(
        [this](const std::string& value) { log.push_back("end:" + value); }));
    Frames();
  }
  void Type(const std::string& utf8) {
    RawEvent event{RawEvent::kText};
    event.text = utf8;
    Input::Instance().Push(event);
    Frames();
  }
  void Compose(const std::string& utf8, int cursor) {
    RawEvent event{RawEvent::kEditing};
    event.text = utf8;
    event.cursor = cursor;
    Input::Instance().Push(event);
    Frames();
  }
  void Press(Key key, bool ctrl = false, bool shift = false) {
    RawEvent event{RawEvent::kKeyDown};
    event.key = key;
    event.ctrl = ctrl;
    event.shift = shift;
    Input::Instance().Push(event);
    Frames();
  }
  void FocusByTap() { Tap(Window(field->GetNode())); }
  // What the label displays. It differs from GetText during a composition, which is shown before
  // it belongs to the text.
  const std::string& Shown() { return field->textComponent->Shown(); }
  InputField* field;
  std::vector<std::string> log;
};

TEST_F(InputFieldTest, EndOfEditFiresBeforeTheClickThatTookTheFocus) {
  Node* other = Box("Ok", nullptr, {120, 60}, {0, -100});
  auto* button = other->AddComponent<Button>();
  button->onClick.Add(Event<>::Listener::Lambda([this] { log.push_back("click"); }));
  // Starts true so that the check below also fails if the listener never runs.
  bool pressed_at_end = true;
  // The log only shows that the click came after the end of the edit. This listener samples the
  // button at that moment, to show that even the press had not arrived.
  field->onEndEdit.Add(Event<const std::string&>::Listener::Lambda(
      [&](const std::string&) { pressed_at_end = button->IsPressed(); }));
  FocusByTap();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::Instance().WantsTextInput());
  Type("abc");
  Tap(Window(other));
  EXPECT_EQ(log, (std::vector<std::string>{"changed:abc", "end:abc", "click"}));
  EXPECT_FALSE(pressed_at_end) << "the edit ended before the press reached the button";
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::Instance().WantsTextInput());

  log.clear();
  FocusByTap();
  Tap({5, 5});  // nothing there
  // Ending an edit reports the text even when nothing was typed, and without a "changed" entry.
  EXPECT_EQ(log, (std::vector<std::string>{"end:abc"}));
  Type("ignored");
  EXPECT_EQ(field->GetText(), "abc") << "no typing without the focus";
}

TEST_F(InputFieldTest, CaretSelectionDeletionAndPaste) {
  Input::Instance().clipboard_reader = [] { return std::string("粉笔\n时光"); };
  FocusByTap();
  Type("hello");
  EXPECT_EQ(field->CaretPosition(), 5);
  Press(Key::kLeft);
  Press(Key::kLeft);
  // The caret stands at 3, "hel|lo". Backspace takes the l before it, giving "he|lo", and Delete
  // then takes the l after it, giving "he|o".
  Press(Key::kBackspace);
  EXPECT_EQ(field->GetText(), "helo");
  Press(Key::kDelete);
  EXPECT_EQ(field->GetText(), "heo");
  Press(Key::kHome);
  // Shift keeps the start of the selection at 0 while the caret moves to 2, so "he" is selected
  // and then replaced by "J".
  Press(Key::kRight, false, true);
  Press(Key::kRight, false, true);
  EXPECT_EQ(field->Selection(), glm::ivec2(0, 2));
  Type("J");
  EXPECT_EQ(field->GetText(), "Jo") << "typing replaces the selection";
  Press(Key::kA, true);
  Press(Key::kV, true);
  EXPECT_EQ(field->GetText(), "粉笔时光") << "a single line drops the line break";
  // The same four characters take 12 bytes in UTF-8, so a byte index would show up here.
  EXPECT_EQ(field->CaretPosition(), 4) << "counted in code points";
  Press(Key::kReturn);
  EXPECT_FALSE(field->IsFocused()) << "return ends a single-line edit";
  EXPECT_EQ(log.back(), "end:粉笔时光");
}

TEST_F(InputFieldTest, ImeCompositionShowsInPlaceUntilCommitted) {
  FocusByTap();
  Type("ab");
  // Puts the caret between a and b, so that text appended at the end could not pass for text
  // composed at the caret.
  Press(Key::kLeft);
  Compose("zhong", 5);
  EXPECT_EQ(Shown(), "azhongb");
  EXPECT_EQ(field->GetText(), "ab") << "not part of the text yet";
  Type("中");
  EXPECT_EQ(field->GetText(), "a中b");
  EXPECT_EQ(Shown(), "a中b");
  EXPECT_TRUE(field->Composition().empty());
  EXPECT_EQ(field->CaretPosition(), 2);
}

TEST_F(InputFieldTest, ContentTypesAndLimitFilterWhatIsTyped) {
  struct Case {
    ContentType type;
    int limit;
    std::vector<std::string> typed;
    std::string expected;
  };
  // A limit of 0 means no limit. Integer drops the letter and the second minus, which is not at
  // the start; Decimal drops the x and the second point. In the last case "-0.25" already has five
  // characters, sign and point included, so the 9 is refused.
  const Case cases[] = {
      {ContentType::Standard, 4, {"粉笔时光好"}, "粉笔时光"},
      {ContentType::Integer, 0, {"-12a3", "-", "4"}, "-1234"},
      {ContentType::Decimal, 0, {"3.1", ".4", "x5"}, "3.145"},
      {ContentType::Decimal, 5, {"-0.25", "9"}, "-0.25"},
  };
  for (const Case& c : cases) {
    field->SetTextWithoutNotify("");
    field->contentType = c.type;
    field->characterLimit = c.limit;
    field->Focus();
    for (const auto& typed : c.typed) Type(typed);
    EXPECT_EQ(field->GetText(), c.expected);
    field->Unfocus();
  }
  field->contentType = ContentType::Integer;
  field->characterLimit = 0;
  // With the x dropped the minus comes first and is kept; the point is dropped as well, leaving
  // "-45".
  field->SetText("x-4.5");
  EXPECT_EQ(field->GetText(), "-45") << "set text is filtered too";
}

TEST_F(InputFieldTest, MultiLineKeepsBreaksAndPointerPlacesTheCaret) {
  field->lineType = LineType::MultiLine;
  field->textComponent->alignment = TextAnchor::UpperLeft;
  FocusByTap();
  Type("one");
  Press(Key::kReturn);
  Type("two");
  EXPECT_EQ(field->GetText(), "one\ntwo");
  EXPECT_TRUE(field->IsFocused());
  // The caret goes from 7, after "two", to 3, which is just before the line break.
  Press(Key::kUp);
  EXPECT_EQ(field->CaretPosition(), 3) << "straight up to the end of the first line";
  Node* label = field->textComponent->GetNode();
  Rect rect = label->LocalRect();
  // Local y points up and the text is aligned to the top, so 5 below max.y falls on the first
  // line.
  Tap(Window(label, {rect.min.x + 1, rect.max.y - 5}));
  EXPECT_EQ(field->CaretPosition(), 0);
  Tap(Window(label, {rect.max.x - 2, rect.max.y - 5}));
  EXPECT_EQ(field->CaretPosition(), 3);
}

TEST_F(InputFieldTest, CaretIsDrawnAfterTheText) {
  FocusByTap();
  // The caret is the last quad drawn. The last vertex and the one two before it are opposite
  // corners, so their mean x is the caret's centre.
  auto caret_x = [&] {
    const auto& v = canvas_.LastDrawList().Vertices();
    return (v[v.size() - 1].position.x + v[v.size() - 3].position.x) * 0.5f;
  };
  float empty = caret_x();
  Type("chalk");
  float typed = caret_x();
  EXPECT_GT(typed, empty + 20) << "the caret follows the text";
  Press(Key::kHome);
  EXPECT_NEAR(caret_x(), empty, 1.5f);
  size_t before = canvas_.LastDrawList().Vertices().size();
  Press(Key::kA, true);
  // Band and caret are one quad each, so swapping them leaves the vertex count as it was.
  EXPECT_EQ(canvas_.LastDrawList().Vertices().size(), before) << "a selection band in place of the caret";
}

}  // namespace
