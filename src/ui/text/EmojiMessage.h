#pragma once
// Text with inline icons: a token in square brackets ([Student], [LearnPoint]) becomes the icon of that
// EmojiID, laid out in a row with the text pieces around it. Also the icon itself, and the typewriter that
// reveals rich text character by character with its tags kept whole.

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Delegate.h"
#include "engine/core/Enum.h"

namespace chalk {


CHALK_ENUM(EmojiID, Null = 0, Student, LearnPoint, ClassCommittee, HeartPoint, StarPoint, AnswerTimes, PreparePoint,
           Time, Arrow, Key);
CHALK_ENUM(MessageCreatorType, Text = 0, Emoji);

// Shows one child per EmojiID through the node's child switch.
class Icon : public Component {
 public:
  void Display(EmojiID id);
  // A member name in exact case or a number; false (nothing shown) when it is neither.
  bool Display(const std::string& id);
};

class EmojiMessage;

class BaseMessageCreator {
 public:
  BaseMessageCreator(std::string message, EmojiMessage* owner) : _Message(std::move(message)), _EmojiCtrl(owner) {}
  virtual ~BaseMessageCreator() = default;
  virtual MessageCreatorType Type() const = 0;
  virtual void RenderObject() = 0;
  virtual void DisposeObject();
  std::string _Message;
  EmojiMessage* _EmojiCtrl;
  Ref<Node> renderObject;
};

class TextMessageCreator : public BaseMessageCreator {
 public:
  using BaseMessageCreator::BaseMessageCreator;
  MessageCreatorType Type() const override { return MessageCreatorType::Text; }
  void RenderObject() override;
};

class EmojiMessageCreator : public BaseMessageCreator {
 public:
  using BaseMessageCreator::BaseMessageCreator;
  MessageCreatorType Type() const override { return MessageCreatorType::Emoji; }
  void RenderObject() override;
};

class EmojiMessage : public Component {
 public:
  std::string text;
  Ref<Node> _SampleText, _SampleIcon, _LayoutContent;
  FIELDS(text, _SampleText, _SampleIcon, _LayoutContent)

  ~EmojiMessage() override;
  void Awake() override;
  void Update() override { SetMessage(text); }
  void LateUpdate() override;
  virtual void SetMessage(const std::string& richText);
  void UpdateMessage() { SetMessage(text); }
  // The pieces of a text: (is an icon, content).
  static std::vector<std::pair<bool, std::string>> Parse(const std::string& source);
  const std::vector<std::unique_ptr<BaseMessageCreator>>& Pieces() const { return _ParseInfos; }
  int RenderCount() const { return renders_; }

 private:
  void Dispose();
  std::string _CatchText;
  std::vector<std::unique_ptr<BaseMessageCreator>> _ParseInfos;
  bool _NeedRebuldFlag = false;
  bool awake_ = false;
  int renders_ = 0;
};

// One message being written.
class MessageForWritter {
 public:
  explicit MessageForWritter(std::string text) : _text(std::move(text)) {}
  std::string _text;
  float _writeSpeed = 10, _waitForComplete = 0;
  float _writterTimer = 0, _delayTimer = 0, _accelMult = 1;
  bool _isComplete = false;
  int changeValueStrippedLength = 0;

  void Init(float writeSpeed, float perTextDelay);
  // The text to show after this frame.
  std::string Update(float deltaTime);
  // The first `visible` visible characters of `text`, tags kept whole.
  static std::string VisiblePrefix(const std::string& text, int visible);

 private:
  bool inited_ = false;
};

class UITypeWritter : public Component {
 public:
  Ref<Text> _text;
  float _writeSpeed = 10;
  float _perTextDelay = 0;
  FIELDS(_text, _writeSpeed, _perTextDelay)

  Event<> onComplete;
  std::vector<MessageForWritter> _writterMessage;
  std::vector<std::string> _messageHistory;
  std::string _historyInBorad;
  int _currentMessageIndex = 0;
  bool _isPlay = false, _isComplete = false;

  void SetMessage(const std::string& message);
  void SetMessages(const std::vector<std::string>& messages);
  void Play();
  void Reset();
  void Clear();
  void TextAccel(float mult);
  void Update() override;
  // One frame of writing with a given frame time (Update uses the scene's).
  void Step(float deltaTime);
};

}  // namespace chalk
