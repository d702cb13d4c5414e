/*
 * Turns a finished purchase into what the player gets. Results arrive in two ways, through the
 * callback that Purchase gives to BuyProduct and through the re-delivery handler that OnGameStart
 * installs, and both end in the same grant code. That code works out the item from the result's
 * ID, credits or unlocks it in the player's data and then broadcasts OnIAPPurchaseSuc.
 */
#include "monetization/iap/IAPCtrl.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/iap/IAPTypes.h"

namespace chalk {

void IAPCtrl::OnGameStart() {
  if (IAPManager* manager = IAPManager::Instance())
    manager->OnExtraGameData = [](bool success, const IAPResult& result) {
      IAPCtrl::Instance().OnPurchaseSuc(success, result);
    };
}

void IAPCtrl::Purchase(int32_t id) {
  IAPManager* manager = IAPManager::Instance();
  if (!manager) return;
  manager->BuyProduct(std::to_string(id), [](bool success, const IAPResult& result) {
    IAPCtrl::Instance().OnPurchaseSuc(success, result);
  });
}

void IAPCtrl::OnPurchaseSuc(bool success, const IAPResult& result) {
  if (!success) return;
  spdlog::info("-----补单----购买成功! {}", result.ID);
  OnPurchaseSuc(result);
}

void IAPCtrl::OnPurchaseSuc(const IAPResult& result) {
  // The ID may be an enumerator's name or its number: "3" reads as Key_1. The number must fill the
  // whole text, so "3a" is refused, and the range check keeps the cast within the declared items.
  std::optional<IAPItemsID> item = EnumParse<IAPItemsID>(result.ID);
  if (!item) {
    int number = 0;
    auto [end, error] = std::from_chars(result.ID.data(), result.ID.data() + result.ID.size(), number);
    if (error == std::errc() && end == result.ID.data() + result.ID.size() && number >= 1 && number <= 10)
      item = static_cast<IAPItemsID>(number);
  }
  auto& economy = PlayerDataCtrl::Instance();
  auto& documents = LocalDataCtrl::Instance();
  if (item) {
    switch (*item) {
      case IAPItemsID::HP_1:
      case IAPItemsID::HP_2:
        economy.AppendHp(result.BuyNum);
        break;
      case IAPItemsID::Key_1:
      case IAPItemsID::Key_2:
        economy.AddKey(result.BuyNum, true);
        documents.SavePlayerData();  // keys do not save by themselves: a paid purchase must survive a kill
        break;
      case IAPItemsID::Star_1:
      case IAPItemsID::Star_2:
        economy.AppendStarPoint(result.BuyNum);
        break;
      case IAPItemsID::Bulb_1:
      case IAPItemsID::Bulb_2:
        economy.AppenPreparePoint(result.BuyNum, true);
        break;
      case IAPItemsID::ClassCommittee:
        if (documents._PlayerData) {
          documents._PlayerData->isClassCommitteeEternal = true;
          documents.SavePlayerData();
        }
        break;
      case IAPItemsID::SchoolMaster:
        if (documents._PlayState) {
          documents._PlayState->SchoolMasterState.IsEternalSchoolMaster = true;
          documents.SavePlayState();
        }
        break;
    }
  }
  // Sent even when the ID matched no item and nothing was granted. The argument is built from the
  // address of the caller's result, not from a copy made here.
  EventCentre::Broadcast(GameEventType::OnIAPPurchaseSuc, OnIAPPurchaseSucArgs(&result));
}

}  // namespace chalk
