/*
 * Gives the riddle screens thin access to the game's managers. IsReviewMode and Config use
 * Existing(), so a manager that is not there yet reads as false or null, and Toast does nothing
 * without a UI root.
 */
#include "minigames/riddle/RiddleShared.h"

#include "core/configs/GameConfig.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/game/GameManager.h"
#include "core/localization/LanguageManager.h"
#include "school/stamina/Stamina.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk::riddle {

bool IsReviewMode() {
  GameManager* manager = GameManager::Existing();
  return manager && manager->isTapTapCheck;
}

const GameConfig* Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}

std::string TextOf(int64_t id) { return LanguageManager::Instance().GetText(std::to_string(id)); }

void OpenStaminaShop(const std::string& openFrom, int need) {
  // Opened for lack of stamina: the ad is reported as such until the pop closes.
  Pop_AwardByAds_HP::_ShopOpenInfo = PopShopHpInfo(openFrom, need);
  // The pop-up takes no arguments here; the source and the need travel through the static
  // _ShopOpenInfo, so it must be filled first.
  PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_AwardByAds_HP, {});
}

void Toast(const std::string& text) {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter(text);
}

}  // namespace chalk::riddle
