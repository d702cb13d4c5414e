#pragma once
// The pop-ups of the riddle view: the step's success page, the failure page (its text sharper with each
// failure in a row), the hint pop-up (the text hint for stamina, the marker hint for a key or an ad) and the
// level's all-right page, which offers the one-time gift, clears the level and leads back to the map or into
// the educate game.

#include <optional>
#include <string>

#include "core/routines/StepRoutine.h"
#include "engine/canvas/Text.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/hud/DataPannel.h"
#include "ui/progress/ProgressBars.h"
#include "ui/screens/ScreenBases.h"
#include "ui/text/EmojiMessage.h"

namespace chalk {

class Pop_Riddle_Suc : public PopWindowBase {
 public:
  Ref<Text> popSucText;
  FIELDS_WITH_BASE(PopWindowBase, popSucText)
  void SetAnswer(const std::string& text);
};

class Pop_Riddle_Fail : public PopWindowBase {
 public:
  Ref<UIButton> hint;
  Ref<Text> _ReleaseValue;
  Ref<DisplayChildSwitchTool> difStyleText;
  Ref<Text> _Content_NormalStyle, _Content_FreeStyle;
  FIELDS_WITH_BASE(PopWindowBase, hint, _ReleaseValue, difStyleText, _Content_NormalStyle, _Content_FreeStyle)

  void Open() override;
  void OnEnable() override;
  void OnDisable() override;
  void ClickHint();
  // The text id of the failure page for that many failures in a row.
  static std::string ContentID(int failuresInARow);
};

CHALK_ENUM(ADButtonStyle, Free = 0, AD, Key);

class Pop_Riddle_Hint : public PopWindowBase {
 public:
  Ref<UIButton> _NormalHintBtn, _AdHintBtn;
  Ref<Text> _NormalHintText;
  Ref<Node> _NormalHintShowOrigin;
  Ref<Text> _HpNeedValue;
  Ref<EmojiMessage> _CurKeyCountText;
  Ref<DisplayObjectGroup> _AdButtonStyle;
  FIELDS_WITH_BASE(PopWindowBase, _NormalHintBtn, _AdHintBtn, _NormalHintText, _NormalHintShowOrigin,
                   _HpNeedValue, _CurKeyCountText, _AdButtonStyle)

  bool _AlreadyGetTextHint = false;
  bool _AlreadyPayAdsHint = false;
  int32_t _CurKeyCount = 0;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateKeyCount();
  void UpdateNormalHint();
  void ReEnterCheck();
  void ShowHint();
  void OnClickNormalHint();
  void OnClickAdHint();
  void GetHintViaAds();
  void ShowMarker();

 private:
  void OnEnterRiddleGame(OnEnterRiddleGameArgs&) { _AlreadyPayAdsHint = false; }
  void ResetWatchAdFlag() { _AlreadyPayAdsHint = false; }
  void OnKeyCountChanged(OnKeyCountChangedArgs&) { UpdateKeyCount(); }
  void ShowStyle(ADButtonStyle style);
};

class Pop_Riddle_AllRight_MainPage : public GameBase {
 public:
  Ref<Text> _Txt_Show, _Txt_NormalBonus, _Txt_EducateBonus;
  Ref<UIButton> educate, nextLevel;
  Ref<Node> nextLevel_hp;
  Ref<UIProgressBar> _Progress;
  Ref<Text> _Txt_EducateNote;  // says which part of the lesson's stamina is free and which the ad adds
  FIELDS(_Txt_Show, _Txt_NormalBonus, _Txt_EducateBonus, educate, nextLevel, nextLevel_hp, _Progress,
         _Txt_EducateNote)

  bool _Interactive = false;
  int32_t _ProgressCurValue = 0, _ProgressMaxValue = 0;

  void Open();
  void Close() {}
  void ClickNextLv();
  void ClickEducate();
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override;
};

class Pop_Riddle_AllRight : public PopWindowBase {
 public:
  Ref<Pop_Riddle_AllRight_MainPage> _MainPage;
  Ref<UIGiftBox> _GiftBox;
  FIELDS_WITH_BASE(PopWindowBase, _MainPage, _GiftBox)

  void Open() override;
  void OnClose() override;
  std::string RoutineKey() const;

 private:
  StepRoutine MainSchedule();
  std::optional<bool> giftResult_;
};

}  // namespace chalk
