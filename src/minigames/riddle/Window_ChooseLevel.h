#pragma once
// The level map: the riddle levels in pages of six in a horizontally paged list, then one coming-soon page.
// Each tile shows the level's cover, number and title, whether it is locked, done or next, who joins there,
// what it unlocks and whether it carries a gift. An open tile enters the level; the first locked one can be
// unlocked by a rewarded ad. Half a second after the map opens it runs the first-time guides, or else the
// sign-in, version, supply, quiz-unlock and banner checks.

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/VirtualList.h"
#include "engine/tween/Tween.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {

CHALK_ENUM(PerLevelIcon_State, NONE = 0, AdButton, Done, Locked, Bonus, PlayNotice);

class LevelRenderNode : public Component {
 public:
  Ref<UIButton> button;
  Ref<Text> _LvText;
  Ref<Image> image, _CharIcon;
  Ref<DisplayChildSwitchTool> _IconDiff, _SwitchBonus;
  Ref<Text> textInfo;
  Ref<DisplayChildSwitchTool> lvState;
  Ref<Node> handTip, _GiftIcon;
  FIELDS(button, _LvText, image, _CharIcon, _IconDiff, _SwitchBonus, textInfo, lvState, handTip, _GiftIcon)

  std::string BindDataID;
  PerLevelIcon_State State() const { return state_; }

  void Reset();
  void UpdateLevelData(int32_t levelID);
  void SetLock(bool locked);
  void SetState(PerLevelIcon_State state);
  void ChangeCharacterIcon(const std::string& characterID);
  void ChangeTeacherIcon(const std::string& teacherID);
  void ToggleTextVisible(bool visible);
  void ChangeText(const std::string& text);
  void ToggleGift(bool visible);
  void ToggleCharacterNodeVisible(bool visible);

 private:
  PerLevelIcon_State state_ = PerLevelIcon_State::NONE;
  Tween pulse_;
};

class ChooseLevel_PageItemRender : public Component {
 public:
  Ref<DisplayChildSwitchTool> _Switch;
  FIELDS(_Switch)

  // The level tiles of the page rendered last.
  static inline std::vector<Ref<LevelRenderNode>> curLevelsRenders;
  std::vector<int32_t> RenderedData;
  // The list's selection handler (a tap on an open tile).
  std::function<void(ChooseLevel_PageItemRender*, int32_t)> onSelect;

  void OnRenderer(const std::vector<int32_t>& ids);
  void UpdateLevelPage(const std::vector<int32_t>& ids);
  void UpdateLevelPage() { UpdateLevelPage(RenderedData); }
  static LevelRenderNode* FindItem(const std::string& levelID);
};

class ChooseLvCommingSoonPage : public Component {
 public:
  Ref<DisplayChildSwitchTool> _DifChannelBtn;
  FIELDS(_DifChannelBtn)
  void Awake() override;
};

class Window_ChooseLevel : public WindowBase {
 public:
  Ref<UIButton> _Office, left, right, _Classroom;
  Ref<Text> page;
  Ref<Node> _RpStudent;
  Ref<Text> _RpStudent_Number;
  Ref<Node> _RpBook, bulb;
  Ref<VirtualList> _DyncListRender;
  Ref<UIDrag> handlerLsn;
  FIELDS_WITH_BASE(WindowBase, _Office, left, right, _Classroom, page, _RpStudent, _RpStudent_Number, _RpBook,
                   bulb, _DyncListRender, handlerLsn)

  static constexpr int LEVEL_PER_PAGE = 6;
  static constexpr const char* TIMER_KEY_CHECK = "ChooseLevelStart";
  int32_t _CurrentSelectIndex = -1;
  std::vector<std::vector<int32_t>> DataProvider;

  void Init(WindowName name) override;
  void Open() override;
  void Close() override;
  void OnEnable() override;
  void OnDisable() override;
  void CheckState();
  void OnNormalOpen();
  void SignCheck();
  void CheckAnswerGameUnlockPop();
  void UpdateNotice();
  void SelectPage(int index, float seconds);
  void UpdatePage();
  void OnSelectRightHandler();
  void OnSelectLeftHandler();
  void DragMap(PointerEvent& event);
  void DragBy(float pressMinusReleaseX);
  void OrderPageByLevel(int32_t levelID);
  int GetLocationPageIndex() const;
  int lastPageIndex() const;
  static void SetGreyStyle(Image* image, bool grey);
  void OnSelectRiddleLevelHandler(ChooseLevel_PageItemRender* item, int32_t levelID);
  void EnterLevel(int32_t levelID);
  void OnRiddleComplete() { _CurrentSelectIndex = -1; }
  static void JumpToPage(int32_t levelID, const std::function<void()>& onOpen = nullptr);

 private:
  void InitDataProvider();
  void AddListener();
  void BindPage(Node* row, int index);
  void ScrollToPage(int index, float seconds);
  void FitPages();
  Tween scroll_;
  float pageWidth_ = 0;
};

}  // namespace chalk
