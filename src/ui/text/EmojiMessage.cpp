/*
 * Turns marked-up strings into rows of text and icon nodes, and plays rich text out over time.
 * EmojiMessage parses a string into pieces, lets each piece clone a sample node into the row, and
 * leaves the layout to LateUpdate. The typewriter works apart from it: UITypeWritter steps through
 * a list of MessageForWritter, each of which turns elapsed time into a count of visible characters
 * and cuts its text there. Finished messages are kept as history and shown above the one being
 * written.
 */
#include "ui/text/EmojiMessage.h"

#include <regex>

#include <spdlog/spdlog.h>

#include "engine/canvas/Layout.h"
#include "engine/canvas/Text.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/Prefab.h"
#include "engine/text/Utf8.h"
#include "ui/helpers/DisplayHelpers.h"

namespace chalk {

REGISTER_COMPONENT(Icon);
REGISTER_COMPONENT(EmojiMessage);
REGISTER_COMPONENT(UITypeWritter);

// ---- Icon ----

void Icon::Display(EmojiID id) {
  if (auto* tool = GetNode()->GetComponent<DisplayChildSwitchTool>()) tool->Display(static_cast<int>(id));
}

// Tries the member name first and then plain digits, so "Student" and "1" show the same icon. A
// sign or an empty string fails the digit test.
bool Icon::Display(const std::string& id) {
  if (auto parsed = EnumParse<EmojiID>(id)) {
    Display(*parsed);
    return true;
  }
  if (!id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Display(static_cast<EmojiID>(std::stoi(id)));
    return true;
  }
  return false;
}

// ---- EmojiMessage ----

void BaseMessageCreator::DisposeObject() {
  if (Node* node = renderObject.Get()) node->Destroy();
  // Clearing the Ref makes a second call do nothing.
  renderObject = Ref<Node>();
}

void TextMessageCreator::RenderObject() {
  Node* sample = _EmojiCtrl->_SampleText.Get();
  Node* content = _EmojiCtrl->_LayoutContent.Get();
  if (!sample || !content) return;
  Node* copy = CloneNode(*sample, content, true);
  // The sample is hidden once the message has woken; its copies are shown all the same.
  copy->SetActive(true);
  if (auto* label = copy->GetComponent<Text>()) {
    label->localize = false;
    label->SetText(_Message);
    // Each piece takes the width its text needs, so the row can lay the pieces side by side.
    copy->SetSizeDelta({label->GetPreferredSize().x, copy->SizeDelta().y});
  }
  renderObject = copy;
}

void EmojiMessageCreator::RenderObject() {
  Node* sample = _EmojiCtrl->_SampleIcon.Get();
  Node* content = _EmojiCtrl->_LayoutContent.Get();
  if (!sample || !content) return;
  Node* copy = CloneNode(*sample, content, true);
  copy->SetActive(true);
  if (auto* icon = copy->GetComponent<Icon>()) icon->Display(_Message);
  renderObject = copy;
}

EmojiMessage::~EmojiMessage() = default;

void EmojiMessage::Awake() {
  awake_ = true;
  // The samples serve as templates only; the creators clone them and switch the copies on.
  for (Node* sample : {_SampleText.Get(), _SampleIcon.Get()})
    if (sample) sample->SetActive(false);
}

// Splits at brackets and drops empty pieces: "Get [Key] now" gives text "Get ", icon "Key", text "
// now". A "]" outside a token stays ordinary text, while a "[" inside one ends that token and
// begins the next. A token left open at the end still counts as an icon.
std::vector<std::pair<bool, std::string>> EmojiMessage::Parse(const std::string& source) {
  std::vector<std::pair<bool, std::string>> pieces;
  bool inToken = false;
  std::string buffer;
  auto flush = [&](bool icon) {
    if (!buffer.empty()) pieces.emplace_back(icon, buffer);
    buffer.clear();
  };
  for (char c : source) {
    if (c == ']' && inToken) {
      flush(true);
      inToken = false;
    } else if (c == '[') {
      flush(inToken);
      inToken = true;
    } else {
      buffer += c;
    }
  }
  flush(inToken);
  return pieces;
}

void EmojiMessage::Dispose() {
  for (auto& piece : _ParseInfos) piece->DisposeObject();
  _ParseInfos.clear();
  if (Node* content = _LayoutContent.Get()) {
    for (size_t i = 0; i < content->ChildCount(); ++i) {
      Node* child = content->Child(i);
      // The samples live on, because later pieces are cloned from them.
      if (child != _SampleText.Get() && child != _SampleIcon.Get()) child->Destroy();
    }
  }
}

void EmojiMessage::SetMessage(const std::string& richText) {
  // Update calls this with the public text field, so an unchanged string must cost nothing; this
  // test is what prevents a rebuild in every frame.
  if (richText == _CatchText) return;
  // Keeps the field in step with the argument; otherwise the next Update would put the old text
  // back.
  text = richText;
  _CatchText = richText;
  Dispose();
  for (auto& [icon, content] : Parse(richText)) {
    std::unique_ptr<BaseMessageCreator> piece;
    if (icon)
      piece = std::make_unique<EmojiMessageCreator>(content, this);
    else
      piece = std::make_unique<TextMessageCreator>(content, this);
    piece->RenderObject();
    _ParseInfos.push_back(std::move(piece));
  }
  ++renders_;
  // Layout waits for LateUpdate, so several changes within a frame lead to one rebuild.
  _NeedRebuldFlag = true;
}

void EmojiMessage::LateUpdate() {
  if (!_NeedRebuldFlag) return;
  _NeedRebuldFlag = false;
  if (Node* content = _LayoutContent.Get()) LayoutRebuilder::ForceRebuild(content);
  // Goes from the inside out, since an outer group needs the new size of the groups within it.
  for (Node* node = GetNode(); node; node = node->Parent())
    if (node->GetComponent<LayoutGroup>()) LayoutRebuilder::ForceRebuild(node);
}

// ---- typewriter ----

namespace {

// Counts code points with the tags removed, so "<b>Hi</b>" has length 2 and a multi-byte character
// counts as one.
int VisibleLength(const std::string& text) {
  static const std::regex tags("<[^>]*>");
  return static_cast<int>(CodePointCount(std::regex_replace(text, tags, "")));
}

}  // namespace

// Has to run before Update, which otherwise returns an empty string and marks the message
// complete. It also puts the speed-up back to 1, so an acceleration does not carry over into the
// next message.
void MessageForWritter::Init(float writeSpeed, float perTextDelay) {
  changeValueStrippedLength = VisibleLength(_text);
  _isComplete = false;
  _writterTimer = 0;
  _delayTimer = 0;
  _accelMult = 1;
  _writeSpeed = writeSpeed;
  _waitForComplete = perTextDelay;
  inited_ = true;
}

std::string MessageForWritter::Update(float deltaTime) {
  if (_text.empty() || !inited_) {
    _isComplete = true;
    return {};
  }
  // The timer counts characters, not seconds: at speed 10 a frame of 0.05 adds 0.5, so a new
  // character appears every second frame.
  _writterTimer += deltaTime * _accelMult * _writeSpeed;
  int n = static_cast<int>(_writterTimer);
  int v = std::min(n, changeValueStrippedLength);
  if (n >= changeValueStrippedLength) {
    // The wait starts in the frame that shows the last character; with a delay of 0 the message is
    // complete in that same frame.
    _delayTimer += deltaTime * _accelMult;
    if (_delayTimer >= _waitForComplete) _isComplete = true;
  }
  return VisiblePrefix(_text, v);
}

// Copies characters up to a limit that grows by the length of each tag passed, so tags use up none
// of the visible count. For "<b>Hi</b>" and 1, the tag lifts the limit from 1 to 4, "H" is taken
// at position 3, and the closing tag is added afterwards, giving "<b>H</b>".
std::string MessageForWritter::VisiblePrefix(const std::string& source, int visible) {
  std::u32string text = DecodeUtf8(source);
  std::u32string out;
  std::vector<char32_t> stack;
  size_t limit = static_cast<size_t>(std::max(visible, 0));
  size_t position = 0;
  while (position < limit && position < text.size()) {
    char32_t c = text[position];
    if (c != U'<') {
      out += c;
      ++position;
      continue;
    }
    size_t close = text.find(U'>', position);
    if (close == std::u32string::npos) {
      // A "<" without its ">" is dropped and the walk goes on.
      ++position;
      ++limit;
      continue;
    }
    if (position + 1 < text.size() && text[position + 1] == U'/') {
      // Drops the innermost open tag without comparing names, so the tags are expected to be
      // properly nested.
      if (!stack.empty()) stack.pop_back();
    } else if (position + 1 < text.size()) {
      char32_t name = text[position + 1];
      // Tags are remembered by their first letter. The short colour form "<#...>" is stored as "c"
      // to match the closing tag "</color>".
      stack.push_back(name == U'#' ? U'c' : name);
    }
    size_t length = close - position + 1;
    out += text.substr(position, length);
    position = close + 1;
    limit += length;
  }
  // Close the tags still open with the closing tags that follow in the text.
  size_t search = position;
  // Closing tags whose opening tag is still hidden are passed over: "<b>a<i>b</i></b>" cut after
  // "a" skips "</i>" and takes "</b>".
  while (!stack.empty() && search + 1 < text.size()) {
    size_t open = text.find(U"</", search);
    if (open == std::u32string::npos) break;
    size_t close = text.find(U'>', open);
    if (close == std::u32string::npos) break;
    char32_t name = open + 2 < text.size() ? text[open + 2] : 0;
    if (name == stack.back()) {
      out += text.substr(open, close - open + 1);
      stack.pop_back();
    }
    search = close + 1;
  }
  return EncodeUtf8(out);
}

void UITypeWritter::SetMessage(const std::string& message) {
  _writterMessage.clear();
  _writterMessage.emplace_back(message);
}

void UITypeWritter::SetMessages(const std::vector<std::string>& messages) {
  _writterMessage.clear();
  for (const auto& message : messages) _writterMessage.emplace_back(message);
}

void UITypeWritter::Play() {
  if (_writterMessage.empty()) return;
  Reset();
  _isPlay = true;
  // Only the first message is prepared here; Step prepares each later one when its turn comes.
  _writterMessage[0].Init(_writeSpeed, _perTextDelay);
  _messageHistory.clear();
}

// Leaves the messages and _messageHistory in place, so Play can run the same list again; Clear
// drops both.
void UITypeWritter::Reset() {
  _isPlay = false;
  _isComplete = false;
  _currentMessageIndex = 0;
  _historyInBorad.clear();
  if (Text* label = _text.Get())
    label->SetText("");
  else
    spdlog::error("Null Txt In TypeWritter");
}

void UITypeWritter::Clear() {
  Reset();
  _writterMessage.clear();
  _messageHistory.clear();
}

// Affects only the message being written, and Init sets the factor back to 1 for the next.
void UITypeWritter::TextAccel(float mult) {
  if (_isPlay && _currentMessageIndex < static_cast<int>(_writterMessage.size()))
    _writterMessage[_currentMessageIndex]._accelMult = mult;
}

void UITypeWritter::Update() {
  Scene* scene = Scene::Current();
  Step(scene ? scene->GetTime().delta : 0);
}

void UITypeWritter::Step(float deltaTime) {
  if (!_isPlay) return;
  if (_currentMessageIndex >= static_cast<int>(_writterMessage.size())) {
    _isPlay = false;
    return;
  }
  MessageForWritter& current = _writterMessage[_currentMessageIndex];
  if (current._isComplete) {
    _messageHistory.push_back(current._text);
    // Rebuilt from every finished message, each followed by a line break: after "A" and "B" it is
    // "A\nB\n".
    _historyInBorad.clear();
    for (const auto& done : _messageHistory) _historyInBorad += done + "\n";
    ++_currentMessageIndex;
    if (_currentMessageIndex >= static_cast<int>(_writterMessage.size())) {
      // Both flags are set before the event, so a listener that calls Play starts a new run that
      // nothing here undoes.
      _isPlay = false;
      _isComplete = true;
      onComplete.Invoke();
      return;
    }
    _writterMessage[_currentMessageIndex].Init(_writeSpeed, _perTextDelay);
  }
  // A message prepared just above is already written in this step, so no frame is lost between two
  // messages.
  std::string shown = _writterMessage[_currentMessageIndex].Update(deltaTime);
  if (Text* label = _text.Get()) label->SetText(_historyInBorad + shown);
}

}  // namespace chalk
