/*
 * Runs purchases between the game and one store back end. Init reads the channel's product table,
 * builds its lookups, creates the back end, wires the callbacks and starts it, in that order; the
 * back end's success report sets IsInit, which buying and price queries need. BuyResult hands a
 * result to the caller waiting in OnPayResult, or stacks a success nobody waits for until Update
 * passes it to OnExtraGameData. Gift codes take their own path, by default a web request that the
 * scheduler polls and whose answer becomes a GiftInfo.
 */
#include "monetization/iap/IAPManager.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "assets/WebRequest.h"
#include "engine/core/Scene.h"
#include "monetization/common/LMLoading.h"
#include "monetization/common/Resources.h"
#include "monetization/iap/IAP_Base.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/events/EventCenter.h"
#include "sdk/tools/Tools.h"

namespace chalk {

using Lumora::IAP::IAPLog;

namespace {

// Percent-encodes every byte but letters, digits and - _ . ~, so an & or = in a code stays part of
// the value. A space, 0x20, becomes %20: the high half picks hex[2], the low half hex[0]. The
// bytes are unsigned because a negative char would index hex out of range.
std::string EscapeQueryValue(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string ProductIdOf(const IAPResult& result) {
  return result.iapItem ? result.iapItem->ProductId : result.ID;
}

}  // namespace

IAPManager::IAPManager() = default;
IAPManager::~IAPManager() = default;

void IAPManager::OnSingletonInit() { Init(); }

void IAPManager::Create() {
  if (IAPManager* manager = Instance()) manager->Init();
}

void IAPManager::Init() {
  // A table already held ends the call, so OnSingletonInit and Create can both come here. A
  // missing or unreadable table leaves iapCfg null, and the next call tries again.
  if (iapCfg) return;
  const std::string name = L_SDK::Tools::ChannelName();
  auto text = ReadResource("cfg_data/" + name + "_IAP");
  if (!text || text->empty()) text = ReadResource(name + "_IAP");
  if (!text || text->empty()) {
    IAPLog::i("渠道[" + name + "] 未发现内购配置跳过初始!");
    return;
  }
  iapCfg = IAP_Config::Parse(*text);
  if (!iapCfg || iapCfg->Datas.empty()) {
    IAPLog::i("渠道<color=#ff3f36>[" + name + "]</color> 内购配置加载失败!");
    return;
  }
  // Lookups by id find nothing until this has run, so it comes before the back end starts.
  iapCfg->AfterLoaded();
  iapCfg->cfgText = *text;
  IAPLog::i("渠道<color=#C71585>[" + name + "]</color> 内购配置加载成功!");
  iap = Lumora::IAP::IAP_Base::CreateIAP();
  if (!iap) return;
  // Must come before iap->Init: the simulated back end reports OnInitSuc from inside its Init, and
  // with no handler in place IsInit would stay false.
  SetIAPCallBack();
  iap->Init(iapCfg.get());
}

void IAPManager::RegisterIAP(std::unique_ptr<Lumora::IAP::IAP_Base> back) {
  iap = std::move(back);
  if (!iap) return;
  SetIAPCallBack();
  iap->Init(iapCfg.get());
}

void IAPManager::SetIAPCallBack() {
  Ref<IAPManager> self(this);
  iap->OnInitSuc = [self] {
    if (!self) return;
    self->IsInit = true;
    L_SDK::EventCenter::SendEvent(EventCenterName::IAPInitOk);
    IAPLog::i("内购 初始化成功!");
  };
  iap->OnInitFail = [](const std::string& reason) { IAPLog::i("内购 初始化失败->" + reason); };
  iap->OnPurchaseSuc = [self](const IAPResult& result) {
    IAPLog::i("内购 购买成功->[<color=#C71585>" + ProductIdOf(result) + "</color>]");
    if (self) self->BuyResult(result);
    LMLoading::Hide();
  };
  iap->OnPurchaseFail = [self](const IAPResult& result) {
    IAPLog::i("内购 购买失败->[<color=#C71585>" + ProductIdOf(result) + "</color>]-" + result.errorMsg);
    if (self) self->BuyResult(result);
    LMLoading::Hide();
  };
  iap->OnRestore = [self](bool success, const std::string& error) {
    IAPLog::i(success ? "内购 恢复成功!" : "内购 恢复失败!");
    if (self && self->OnRestore) std::exchange(self->OnRestore, nullptr)(success, error);
    LMLoading::Hide();
  };
}

void IAPManager::BuyProduct(const std::string& id, ResultCallback callback) {
  // A purchase that cannot start is answered at once and leaves OnPayResult alone, so a caller
  // already waiting keeps its place.
  if (!IsInit || id.empty()) {
    if (callback)
      callback(false, IAPResult::Failure(
                          id, id.empty() ? IAPResult::ErrorType::Other : IAPResult::ErrorType::Not_Init));
    return;
  }
  OnPayResult = std::move(callback);
  iap->Buy(id);
}

void IAPManager::RestoreTransactions(std::function<void(bool, const std::string&)> callback) {
  OnRestore = std::move(callback);
  if (iap) {
    iap->RestoreTransactions();
    return;
  }
  // Without a back end no restore can ever be reported: the caller hears the failure now.
  LMLoading::Hide();
  if (OnRestore) std::exchange(OnRestore, nullptr)(false, "内购未初始化成功");
}

// The result's own error fields decide, not the back end event that brought it: a success for an
// id the table lacks carries an error and takes the failure branch. A failure nobody waits for is
// dropped.
void IAPManager::BuyResult(const IAPResult& result) {
  if (result.isSuc()) {
    platform::Platform::GetPreferences().SetInt("IAPBuy", 1);
    if (!OnPayResult) {
      IAPLog::i("IAPManager OnPayResult is Null 进入补单流程");
      buyResultStack.push(result);
      return;
    }
    IAPLog::i(fmt::format("购买结果 productId:[<color=#C71585>{0}</color>]   isSuc:{1}", ProductIdOf(result),
                          "True"));
    // The member is emptied before the callback runs, so a callback that starts another purchase
    // can store its own waiting callback without losing it afterwards.
    std::exchange(OnPayResult, nullptr)(true, result);
    return;
  }
  if (OnPayResult) std::exchange(OnPayResult, nullptr)(false, result);
}

void IAPManager::Update() {
  Scene* scene = Scene::Current();
  loopWait_ += scene ? scene->GetTime().delta : 0.0f;
  // The stack is looked at no more than ten times a second of scene time; without a scene no time
  // is added.
  if (loopWait_ < 0.1f) return;
  loopWait_ = 0;
  ILoopResult();
}

void IAPManager::ILoopResult() {
  if (!IsInit || buyResultStack.empty()) return;
  if (OnExtraGameData) {
    // Copied and popped before the handler runs, so results pushed meanwhile do not disturb it.
    // Each pass delivers one result, the newest first.
    IAPResult result = buyResultStack.top();
    buyResultStack.pop();
    IAPLog::i("补单成功,等待前端处理!---:" + result.ID);
    OnExtraGameData(true, result);
    platform::Platform::GetPreferences().SetInt("IAPBuy", 1);
    return;
  }
  // Counts passes in steps that match the 0.1 second interval, so the reminder is logged after
  // about 300 passes, roughly every 30 seconds while a result waits without a handler.
  IWaitCount += 0.1f;
  if (IWaitCount >= 30) {
    IWaitCount = 0;
    spdlog::info("还没设置 补单回调函数--OnExtraGameData---");
  }
}

bool IAPManager::IsIAPBuy() const { return platform::Platform::GetPreferences().GetInt("IAPBuy", 0) > 0; }

std::string IAPManager::GetProdectPrice(const std::string& id) const {
  if (!IsInit || !iapCfg) return {};
  return iapCfg->GetProdectPrice(id);
}
std::string IAPManager::GetPriceCurrencyCode(const std::string& id) const {
  if (!IsInit || !iapCfg) return {};
  return iapCfg->GetPriceCurrencyCode(id);
}
// Needs only the table, unlike the price queries, so it answers before the store is ready. An
// unknown id gives 0.
int32_t IAPManager::GetBuyNumByID(const std::string& id) const {
  return iapCfg ? iapCfg->GetBuyNumByID(id) : 0;
}
IAPItem* IAPManager::GetIAPItemByID(const std::string& id) const {
  return iapCfg ? iapCfg->GetCfgByID(id) : nullptr;
}
IAPItem* IAPManager::GetIAPItemByProductID(const std::string& productId) const {
  return iapCfg ? iapCfg->GetCfgByProductID(productId) : nullptr;
}
Lumora::IAP::SubscriptionInfo* IAPManager::GetSubscriptionInfoByID(const std::string& id) const {
  return Lumora::IAP::IAP_ProductMgr::GetSubscriptionInfo(id);
}
std::vector<IAPItem*> IAPManager::GetSubscriptionItems() const {
  return iapCfg ? iapCfg->GetSubscriptionCfgs() : std::vector<IAPItem*>{};
}

// ---- gift codes ----

void IAPManager::EditorGift(const std::function<void(const GiftInfo*)>& callback) const {
  GiftInfo info;
  info.propType = "golds";
  info.value = std::to_string(GetBuyNumByID("2"));
  if (callback) callback(&info);
}

// The editor answers at once, an IsHxr platform leaves the code to the back end, and the rest ask
// the publisher's host.
void IAPManager::GiftExchange(const std::string& giftCode, std::function<void(const GiftInfo*)> callback) {
  if (L_SDK::Platform::IsEditor) {
    EditorGift(callback);
    return;
  }
  if (L_SDK::Platform::IsHxr) {
    if (iap) iap->GiftExchange(giftCode, std::move(callback));
    return;
  }
  LumoraGiftExchange(giftCode, callback);
}

// The answer's num is a product id, not an amount: 2 and "2" both yield product 2's BuyNum as
// text, since textOf writes non-strings out as JSON. A status of -1, as number or text, refuses
// the code, and an answer without num leaves value empty and counts as none.
std::unique_ptr<GiftInfo> IAPManager::ReadGiftAnswer(const std::string& body) const {
  auto decoded = crypto::Base64Decode(body);
  if (!decoded) spdlog::warn("gift answer: not Base64");
  std::string text = decoded.value_or("");
  if (text.empty()) return nullptr;
  auto answer = nlohmann::json::parse(text, nullptr, false);
  if (!answer.is_object()) return nullptr;
  auto info = std::make_unique<GiftInfo>();
  auto textOf = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
  bool refused = false;
  if (auto p = answer.find("propType"); p != answer.end()) info->propType = textOf(*p);
  if (auto n = answer.find("num"); n != answer.end()) info->value = std::to_string(GetBuyNumByID(textOf(*n)));
  if (auto s = answer.find("status"); s != answer.end()) refused = textOf(*s) == "-1";
  if (refused || info->value.empty()) return nullptr;
  return info;
}

void IAPManager::LumoraGiftExchange(const std::string& giftCode,
                                    const std::function<void(const GiftInfo*)>& callback) {
  if (!callback) return;
  if (L_SDK::Platform::IsEditor) {
    EditorGift(callback);
    return;
  }
  if (giftCode.empty()) {
    callback(nullptr);
    return;
  }
  std::string host = platform::Platform::GetSettings().GetText("hosts.publisher");
  if (host.empty()) {  // no publisher host: the service is off and nothing is sent
    callback(nullptr);
    return;
  }
  LMLoading::Show("Please Wait...");
  auto request = std::make_shared<WebRequest>(
      host + "/rerazuzeduzore.php?gameid=" + EscapeQueryValue(giftCode) + "&exchange=yes", 15);
  request->Send();
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  Ref<IAPManager> self(this);
  // Returning false asks for another poll and true ends the routine. The lambda shares ownership
  // of the request, which keeps it alive until the answer is read.
  scheduler->AddCoroutine("GiftExchange", [self, request, callback](float) {
    if (!request->IsDone()) return false;
    LMLoading::Hide();
    long status = request->ResponseCode();
    if (!self || request->IsError() || status < 200 || status > 299) {
      if (request->IsError()) spdlog::warn("gift code request failed: {}", request->Error());
      callback(nullptr);
      return true;
    }
    auto info = self->ReadGiftAnswer(request->Bytes());
    // The info is freed when this routine returns, so the callback must copy what it wants to
    // keep.
    callback(info.get());
    return true;
  });
}

}  // namespace chalk
