#pragma once
// Stamina: its arithmetic (maximum, recovery cycle, time until full), the HUD counter that adds the points
// regained while it is on screen, and the pop-ups that give stamina or keys for a rewarded ad.

#include <string>

#include "ui/hud/DataPannel.h"
#include "ui/screens/ScreenBases.h"
#include "ui/text/EmojiMessage.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class HPHelper {
 public:
  static int GetHP();
  static int GetMaxHP();
  static int GetRecoverCycle();
  static int GetRecoverTimeStampPassBy(int now);
  static void SetRecoverTimeStampFromCycle(int passCycle);
  static int GetRecoverTimeStamp();
  static int GetFullHpNeedSecond();
  static int Now();
};

class HpPanel : public DataPannel<HpPanel> {
 public:
  Ref<Text> txtHeartPoint, txtRecoverTime;
  Ref<UIButton> PlusHP;
  FIELDS(txtHeartPoint, txtRecoverTime, PlusHP)

  void OnEnable() override;
  void OnDisable() override;
  void UpdateHeartPoint();

 private:
  void OpenPop();
};

struct PopShopHpInfo {
  bool initiativeOpen = true;
  std::string openFrom;
  int need = 0;  // the stamina the feature that opened the pop asks for; 0 when none was named
  PopShopHpInfo() = default;
  explicit PopShopHpInfo(std::string from, int needed = 0)
      : initiativeOpen(false), openFrom(std::move(from)), need(needed) {}
  void Reset() {
    initiativeOpen = true;
    openFrom.clear();
    need = 0;
  }
};

class Pop_AwardByAds_HP : public PopWindowBase {
 public:
  Ref<UIButton> _Btn_Bonus_Ad, _Purchase;
  Ref<Text> _Txt_Bonus_Ad;
  // "This level needs ♥12, you have ♥3": shown while a feature asking for stamina opened the pop.
  Ref<Text> _Txt_Need;
  FIELDS_WITH_BASE(PopWindowBase, _Btn_Bonus_Ad, _Purchase, _Txt_Bonus_Ad, _Txt_Need)
  static inline PopShopHpInfo _ShopOpenInfo;

  void Init(PopWindowName name) override;
  void Open() override;
  void OnClose() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAd();
  void OnShop();
};

class Pop_AwardByAds_Key : public PopWindowBase {
 public:
  Ref<UIButton> _RewardButton, _Purchase;
  Ref<Text> _BonusValue;
  FIELDS_WITH_BASE(PopWindowBase, _RewardButton, _Purchase, _BonusValue)

  void Open() override;
  void OnClose() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAd();
  void OnShop();
};

}  // namespace chalk
