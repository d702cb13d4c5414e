#pragma once
// The shop: four pages (stamina, keys, stars, prepare points), each with two products for sale and one small
// reward for a watched ad, and the "owned" counter of its good. Each entry is an IAPGameItem set up in the
// screen template.

#include <string>
#include <vector>

#include "core/base/GameBase.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenBases.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class OnKeyCountChangedArgs;
class OnChangeStarPointArgs;

// The good of a shop entry that pays for a watched ad.
CHALK_ENUM(IAPAwardType, HP = 0, Key = 1, Star = 2, Bulb = 3);

struct ReawrdAwardInfo {
  IAPAwardType _AwardType = IAPAwardType::HP;
  std::string _AwardValue;  // the amount, as text
  FIELDS(_AwardType, _AwardValue)
};

// One shop entry: sells the product _IAPItemID, or, when _IsReward is set, gives _Info for a watched ad.
class IAPGameItem : public GameBase {
 public:
  int32_t _IAPItemID = 0;  // 0 or less: no product
  Ref<Image> _Icon;
  Ref<Text> _Number;
  Ref<Text> _Price;
  Ref<UIButton> _Button;
  Ref<DisplayChildSwitchTool> _RewardDiff;  // child 0 the paid look, child 1 the ad look
  bool _IsReward = false;
  ReawrdAwardInfo _Info;
  FIELDS(_IAPItemID, _Icon, _Number, _Price, _Button, _RewardDiff, _IsReward, _Info)

  void OnEnable() override;
  void OnDisable() override;
  void UpdateState();
  void OnClickButton();
  void GetAward();

 protected:
  void OnAwake() override;
};

class Pop_Shop : public PopWindowBase {
 public:
  CHALK_ENUM(Order, HP = 0, Key = 1, Star = 2, Bulb = 3);

  std::vector<Ref<UIToggle>> _Pages;  // the page tabs, by Order
  std::vector<Ref<Text>> _IAPBorads;  // the "owned" counters, by Order
  FIELDS_WITH_BASE(PopWindowBase, _Pages, _IAPBorads)

  // Queues the shop and turns it to the page of that good once it opens (nothing on a channel without it).
  static void OpenOnPage(Order order);

  bool CanOpen() override;
  void Open() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateTexts();
  void UpdateHp();
  void UpdateKey();
  void UpdateStar();
  void UpdatePreparePoint();
  void SetOrder(Order order);

 private:
  void OnKeyChanged(OnKeyCountChangedArgs& args);
  void OnStarChanged(OnChangeStarPointArgs& args);
  void SetCounter(Order order, int value);
};

}  // namespace chalk
