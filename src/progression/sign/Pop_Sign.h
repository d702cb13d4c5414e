#pragma once
// The sign-in calendar pop-up: seven cells, the next one in focus, the signed ones ticked; a plain and an ad
// button, or the signed note once today is done. A cell that names a still-locked character shows that
// character and opens its card when tapped.

#include <string>
#include <vector>

#include "core/routines/StepRoutine.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "progression/sign/SignBonusConfigs.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class ISignRectObserver {
 public:
  virtual ~ISignRectObserver() = default;
  virtual void OnCompleteSetStyle() = 0;
};

class ITagView {
 public:
  virtual ~ITagView() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

// The card of a character a cell offers.
class SignCharacterTag : public Component, public ITagView {
 public:
  Ref<UIButton> _Mask, _CloseButton;
  Ref<Image> _HeadIcon;
  Ref<Text> _Name, _Introduce_1, _Introduce_2;
  FIELDS(_Mask, _CloseButton, _HeadIcon, _Name, _Introduce_1, _Introduce_2)
  void Open() override { GetNode()->SetActive(true); }
  void Close() override { GetNode()->SetActive(false); }
  void SetStyle(const std::string& characterID);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCloseClick() { Close(); }
};

// The content of a cell: the reward line and, for a locked character, its picture.
class SignRectContent : public Component {
 public:
  Ref<Text> _BonusValue;
  Ref<Image> CharacterImage;
  FIELDS(_BonusValue, CharacterImage)
};

class SignRect : public Component {
 public:
  Ref<Node> Focus, HasGot;
  Ref<SignRectContent> ContentNormal, ContentCharacter;
  Ref<DisplayChildSwitchTool> _DiffStyle;
  Ref<Text> _DayLabel;
  FIELDS(Focus, HasGot, ContentNormal, ContentCharacter, _DiffStyle, _DayLabel)
  std::string ShownCharacterID;
  ISignRectObserver* observer = nullptr;
  void SetStyle(const SignBonusConfig* config, bool focus, bool hasGot);
};

class SignRectButton : public Component, public ISignRectObserver {
 public:
  Ref<SignCharacterTag> _TagView;
  FIELDS(_TagView)
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCompleteSetStyle() override;

 private:
  void OnClick();
  Ref<SignRect> rect_;
  Ref<UIButton> button_;
};

class Pop_Sign : public PopWindowBase {
 public:
  Ref<UIButton> btnSign, btnDoubleSign;
  Ref<DisplayChildSwitchTool> _Styles;
  std::vector<Ref<SignRect>> _SignRects;
  Ref<Text> _HasSignTextView;
  FIELDS_WITH_BASE(PopWindowBase, btnSign, btnDoubleSign, _Styles, _SignRects, _HasSignTextView)
  std::string _HasSignText;
  bool isDouble = false;
  Ref<SignRect> _Today;
  const SignBonusConfig* _TodayBonusConfig = nullptr;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void Refresh();
  void NormalSign();
  void AdSign();

 private:
  bool Attempt();
  static StepRoutine SignRoutine(Ref<Pop_Sign> self, bool doubled, const SignBonusConfig* row);
};

}  // namespace chalk
