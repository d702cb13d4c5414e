#pragma once
// The views of the items: the rows of the collection list (a complete item plays its recall story or
// unlocks student 1017), the drink counter with its use button, the item icon, the pop-up that announces
// newly completed items and flies them into the office's collection button, and the office's drink spawner.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/base/GameBase.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/tween/Tween.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {
class ExcavateItemsConfig;
struct CollectableItemsData;
struct UseableItemsData;
class OnAddItemArgs;
class OnUseItemSucArgs;
}  // namespace chalk

namespace chalk::ItemSystem {

CHALK_ENUM(CollectionItemsInfoRect_Style, Null = 0, Locked, CanUnlock, Unlocked);

class RecallItems_RenderItem;

// One of the two contents of a collection row (a plain record of the row, not a scene component).
class CollectionItemsInfoRect_ContentBase {
 public:
  virtual ~CollectionItemsInfoRect_ContentBase() = default;
  Ref<Node> _StyleNode;
  Ref<Image> _Icon, _IconBg;
  Ref<Text> _Name, _Introduce, _ProgressText;
  Ref<Image> _ProgressFill;
  Ref<UIButton> _Button;
  Ref<Text> _Button_Text;
  Ref<DisplayChildSwitchTool> _Lock_Unlock_Diff;
  Ref<Node> _Lock_Icon;
  FIELDS(_StyleNode, _Icon, _IconBg, _Name, _Introduce, _ProgressText, _ProgressFill, _Button, _Button_Text,
         _Lock_Unlock_Diff, _Lock_Icon)

  RecallItems_RenderItem* _Info = nullptr;
  DisplayChildSwitchTool* _DiffStyle() const;
  const ExcavateItemsConfig* _Config() const;
  bool _IsFullCollection() const;
  CollectableItemsData* _State() const;
  int _ItemType() const;

  void Init(RecallItems_RenderItem* info) {
    _Info = info;
    OnInit();
  }
  virtual void OnInit();
  virtual void SwitchOn() = 0;
  virtual void SwitchOff() = 0;
  virtual void UpdateRender_Common();
  virtual void SetButtonStyle(CollectionItemsInfoRect_Style style);
  virtual void OnClickButton() = 0;
  // The fragments found, shared by both contents.
  void UpdateProgress();
  // Both contents may be laid over the same nodes, one button among them: only the content switched on for
  // the row answers its press.
  bool _SwitchedOn = false;
};

class CollectionItemsInfoRect_Normal : public CollectionItemsInfoRect_ContentBase {
 public:
  void SwitchOn() override;
  void SwitchOff() override { _SwitchedOn = false; }
  void UpdateRender_Normal();
  void OnClickButton() override;
};

class CollectionItemsInfoRect_Character : public CollectionItemsInfoRect_ContentBase {
 public:
  void SwitchOn() override;
  void SwitchOff() override { _SwitchedOn = false; }
  void OnClickButton() override;
  void OnSucUnlock();
};

class RecallItems_RenderItem : public Component {
 public:
  Ref<DisplayChildSwitchTool> _DiffStyle;
  CollectionItemsInfoRect_Normal _Normal;
  CollectionItemsInfoRect_Character _Character;
  FIELDS(_DiffStyle, _Normal, _Character)
  const ExcavateItemsConfig* _Config = nullptr;
  CollectableItemsData* _State = nullptr;
  bool _IsFullCollection = false;

  void Awake() override;
  // The list hands the row one of the collection list's rows.
  void OnRenderer(const ExcavateItemsConfig* row);
  void RefreshRect();
  void AllSwitchOff();
};

class DrintItemUI : public Component {
 public:
  std::string _ItemID;
  Ref<Node> _RenderNode;
  Ref<UIButton> _Button;
  Ref<Image> _Icon;
  Ref<Text> _NumberText;
  FIELDS(_ItemID, _RenderNode, _Button, _Icon, _NumberText)
  UseableItemsData* _Data = nullptr;
  bool _Inited = false;

  void Start() override { Init(_ItemID); }
  void OnDestroy() override;
  void Init(const std::string& itemID);
  void UpdateInfo();
  void OnClickButton();
  void OnAddItem(OnAddItemArgs& args);
  void OnUseItemSuc(OnUseItemSucArgs& args);
};

class ItemIcon : public Component {
 public:
  Ref<DisplayChildSwitchTool> _OutlineDiff;
  Ref<Image> _Icon;
  FIELDS(_OutlineDiff, _Icon)
  void SetIcon(const std::string& iconName);
  void SetIcon(const Sprite* sprite, bool showOutLine);
};

struct Pop_ItemsCollectionComplete_Slot {
  Ref<Node> _Transform;
  Ref<Image> _Icon;
  Ref<Text> _Text;
  FIELDS(_Transform, _Icon, _Text)
};

class Pop_ItemsCollectionComplete : public PopWindowBase {
 public:
  Ref<Node> _View;
  Ref<UIButton> _Button;
  std::vector<Pop_ItemsCollectionComplete_Slot> _UI2Clone;
  FIELDS_WITH_BASE(PopWindowBase, _View, _Button, _UI2Clone)
  std::vector<Ref<Node>> _FlyingUI;
  std::vector<std::string> _BonusID;
  Ref<Node> _FakerButton;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void SetBonus(const std::vector<std::string>& bonusID);
  void UpdateIconWithData();
  void OnClickButton();
  void FlyUIEffect();
  Node* CreateFakeButton(Node* origin);
  void DestroyFakeButton();
  void DestroyFlyings();
  void OpenCollection();

 private:
  bool flying_ = false;
};

}  // namespace chalk::ItemSystem

namespace chalk::ItemSystem::Drink {

class DrinkItem : public Component {
 public:
  Ref<Image> _Icon;
  FIELDS(_Icon)
  std::string _ID;
  void SetData(const std::string&) {}
  void OnClick() {}
};

class DrinkItemsCreator : public Component {
 public:
  Ref<Node> _DrinkTemplate, _Parent, _RandPosZone;
  FIELDS(_DrinkTemplate, _Parent, _RandPosZone)
  void OnOpen() {}
  Node* CreateDrink(const std::string& itemID);
  void JumpTo(Node* go, glm::vec2 originPos, glm::vec2 targetPos);
  void SortLayer();
  void ClearInstances();
};

}  // namespace chalk::ItemSystem::Drink
