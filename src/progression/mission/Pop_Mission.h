#pragma once
// The missions pop-up: today's missions and the achievements on two tabs, one row each with a claim button,
// claimable rows first; and the pop-up that offers to double a claimed mission's bonus for an ad.

#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/VirtualList.h"
#include "progression/mission/DailyMissionCtrl.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/text/EmojiMessage.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class BaseAchieve;
class Icon;

class MissionRectRender_Bonus_Single : public Component {
 public:
  Ref<Node> _RenderNode;
  Ref<Icon> _Icon;
  Ref<Text> _Text;
  FIELDS(_RenderNode, _Icon, _Text)
  void ToggleVisible(bool isVisible);
  void Set(const std::string& ID, const std::string& text);
};

class MissionRectRender_Bonus : public Component {
 public:
  Ref<MissionRectRender_Bonus_Single> _HP, _Star;
  FIELDS(_HP, _Star)
  const DailyMissionConfig* _Confg = nullptr;
  void SetBonus(const DailyMissionConfig* confg);
};

// The drawing part of a mission row.
class MissionRectRender : public Component {
 public:
  Ref<Image> _Icon, _Button_Disable, _FillProgress;
  Ref<UIButton> _Button;
  Ref<DisplayChildSwitchTool> _Button_StyleSwitch;
  Ref<Text> _TextProgress, _Name;
  Ref<MissionRectRender_Bonus> _BonusRender;
  FIELDS(_Icon, _Button_Disable, _FillProgress, _Button, _Button_StyleSwitch, _TextProgress, _Name,
         _BonusRender)
  BaseDailyMissionInfo* _CurRenderInfo = nullptr;

  void Render(BaseDailyMissionInfo* data);
  void Render();
  void OnClickButton();
  void OnMissionProgressUpdate(OnMissionProgressUpdateArgs& args);
  void OnMissionComplete(OnMissionCompleteArgs& args);
  void OnResetRect() {}
  void OnEnable() override;
  void OnDisable() override;
};

class MissionRect : public Component {
 public:
  Ref<MissionRectRender> _Render;
  FIELDS(_Render)
  BaseDailyMissionInfo* _CurRenderInfo = nullptr;
  void Show(BaseDailyMissionInfo* info);
};

class AchieveRect : public Component {
 public:
  Ref<Text> _Name, _NameShadow, _Introduce, _ProgressText, _BonusText;
  Ref<Image> _ProgressFill;
  Ref<UIButton> _Butotn;
  Ref<Node> _ButtonDisable;
  Ref<DisplayChildSwitchTool> _DiffButtonStyle;
  FIELDS(_Name, _NameShadow, _Introduce, _ProgressText, _BonusText, _ProgressFill, _Butotn, _ButtonDisable,
         _DiffButtonStyle)
  BaseAchieve* _CurAchieve = nullptr;

  void Show(BaseAchieve* achieve);
  void UpdateRender();
  void OnClickButton();
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAchieveEvent(AchieveArgsBase& args);
  void OnComplete(AchieveCompleteArgs& args) { OnAchieveEvent(args); }
  void OnBonus(AchieveGetBonusArgs& args) { OnAchieveEvent(args); }
  void OnProgress(AchieveProgressUpdateArgs& args) { OnAchieveEvent(args); }
};

// The mission tab: the list of today's missions but 1001, which has its own fixed row.
class Mission_Page {
 public:
  Ref<VirtualList> _MissionList;
  Ref<MissionRectRender> _SpMissionItem;
  Ref<Text> _Hint;
  FIELDS(_MissionList, _SpMissionItem, _Hint)
  std::vector<BaseDailyMissionInfo*> rows;
  void Init();
  void Open() { OpenMissionPage(); }
  void OpenMissionPage();
};

class Achieve_Page {
 public:
  Ref<VirtualList> _AchieveList;
  FIELDS(_AchieveList)
  std::vector<BaseAchieve*> rows;
  void Init();
  void Open() { OpenAchievePage(); }
  void OpenAchievePage();
};

class Pop_Mission : public PopWindowBase {
 public:
  Mission_Page _SubPageMission;
  Achieve_Page _SubPageAchieve;
  Ref<UIToggle> _MissionToggleTag, _AchieveToggleTag;
  FIELDS_WITH_BASE(PopWindowBase, _SubPageMission, _SubPageAchieve, _MissionToggleTag, _AchieveToggleTag)

  void Init(PopWindowName name) override;
  void Open() override;
  void OpenMission();
  void OpenAchieve();
  void OpenMissionPage() { _SubPageMission.OpenMissionPage(); }
  void OpenAchievePage() { _SubPageAchieve.OpenAchievePage(); }
  // Queues the pop-up and picks its tab once it opens.
  static void Show(bool achievements);
};

// A button elsewhere (the level map's top bar) that opens the missions tab.
class OpenMissionsButton : public Component {
 public:
  FIELDS()
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick() { Pop_Mission::Show(false); }
};

class Pop_MissionBonusDouble : public PopWindowBase {
 public:
  Ref<UIButton> _BtnDouble, _BtnSingle;  // the single take closes it, as the close button does
  Ref<MissionRectRender_Bonus> _MissionRect;
  Ref<Text> _Topic;
  FIELDS_WITH_BASE(PopWindowBase, _BtnDouble, _BtnSingle, _MissionRect, _Topic)
  bool _IsDouble = false;
  std::string _MessageAD_ID;

  // Fills it for a claimed mission and registers the payout for its close.
  void Offer(const DailyMissionConfig& row);
  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void OnClickDouble();
  void OnClickSingle() { Close(); }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace chalk
