#pragma once
// The SDK's single entry for in-app purchases: it loads the product table of the store channel, makes the
// back end that fits the channel, buys a product by its table id for one waiting caller at a time, keeps
// successes that arrive with nobody waiting and hands them to the game's re-delivery handler, answers price
// queries and redeems gift codes against the publisher's gift-code endpoint.

#include <functional>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "monetization/iap/IAPTypes.h"
#include "sdk/corelib/Singleton.h"

namespace chalk {

namespace Lumora::IAP {
class IAP_Base;
struct SubscriptionInfo;
}  // namespace Lumora::IAP
class WebRequest;

class IAPManager final : public LumoraCore::MonoSingleton<IAPManager> {
 public:
  using ResultCallback = std::function<void(bool, const IAPResult&)>;

  bool IsInit = false;
  ResultCallback OnPayResult;
  ResultCallback OnExtraGameData;  // the game's re-delivery handler
  std::function<void(bool, const std::string&)> OnRestore;
  std::unique_ptr<Lumora::IAP::IAP_Base> iap;
  std::unique_ptr<IAP_Config> iapCfg;
  float IWaitCount = 0;

  IAPManager();
  ~IAPManager() override;
  static void Create();
  void Init();
  void RegisterIAP(std::unique_ptr<Lumora::IAP::IAP_Base> back);
  void BuyProduct(const std::string& id, ResultCallback callback);
  void RestoreTransactions(std::function<void(bool, const std::string&)> callback);
  bool IsIAPBuy() const;
  bool IsSubscriptionInfoReady() const { return IsInit; }
  std::string GetProdectPrice(const std::string& id) const;
  std::string GetPriceCurrencyCode(const std::string& id) const;
  int32_t GetBuyNumByID(const std::string& id) const;
  IAPItem* GetIAPItemByID(const std::string& id) const;
  IAPItem* GetIAPItemByProductID(const std::string& productId) const;
  Lumora::IAP::SubscriptionInfo* GetSubscriptionInfoByID(const std::string& id) const;
  std::vector<IAPItem*> GetSubscriptionItems() const;
  void RunSimulationRestore(const std::vector<int32_t>&) {}
  void RepairOrder(const std::string&, const std::string&) {}
  void GiftExchange(const std::string& giftCode, std::function<void(const GiftInfo*)> callback);
  void LumoraGiftExchange(const std::string& giftCode, const std::function<void(const GiftInfo*)>& callback);
  // The development editor's answer to any code: product 2's amount of golds.
  void EditorGift(const std::function<void(const GiftInfo*)>& callback) const;
  // The gift answer's body, decoded: the info, or none.
  std::unique_ptr<GiftInfo> ReadGiftAnswer(const std::string& body) const;

  void BuyResult(const IAPResult& result);
  size_t PendingResults() const { return buyResultStack.size(); }

  void OnSingletonInit() override;
  void Update() override;

 private:
  void SetIAPCallBack();
  void ILoopResult();
  std::stack<IAPResult> buyResultStack;
  float loopWait_ = 0;
};

}  // namespace chalk
