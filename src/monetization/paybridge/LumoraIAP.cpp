/*
 * Sends a payment request to the installed plugin and passes the plugin's answer to the caller.
 * BuyProduct checks and fills the parameters, then Buy encodes them, stores the callback and calls
 * Pay; the answer comes back as JSON text through OnPaySuc. The desktop plugin takes the same path
 * with a dialog, posting its answer to the main queue. The callback is a single static slot, so
 * each Buy replaces the one before.
 */
#include "monetization/paybridge/LumoraIAP.h"

#include <charconv>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/threads/MainThreadQueue.h"
#include "monetization/iap/desktop/DesktopBilling.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

// The whole text must be read as one 64-bit number: "12" and "-3" pass, while "", "+3", " 3",
// "6.0" and a number too large for 64 bits fail. A text that passes can go to std::stoll without
// an exception.
bool IsWholeNumber(const std::string& text) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Accepts the number as 7 or as "7"; a missing key or any other value gives -1, which OnPaySuc
// reads as not paid.
int64_t NumberOf(const nlohmann::json& answer, const char* key) {
  auto found = answer.find(key);
  if (found == answer.end()) return -1;
  if (found->is_number_integer()) return found->get<int64_t>();
  if (found->is_string() && IsWholeNumber(found->get<std::string>()))
    return std::stoll(found->get<std::string>());
  return -1;
}

// The desktop's stand-in for the pay plugin: the stand-in payment dialog (no money moves), then the answer
// on the node "LumoraIAP" as the plugin would send it.
class DesktopPayPlugin final : public PayPlugin {
 public:
  void init(const std::string&, const std::string&, const std::string&) override {}
  void Pay(const std::string& requestJson) override {
    auto request = nlohmann::json::parse(requestJson, nullptr, false);
    std::string name = request.is_object() ? request.value("productName", "") : "";
    std::string price = request.is_object() ? request.value("price", "") : "";
    std::string productId = request.is_object() ? request.value("productId", "") : "";
    // Captures the product id by value, so the answer does not depend on Pay's local variables
    // when the dialog calls it.
    auto answer = [productId](bool paid) {
      nlohmann::json reply = {{"payResult", paid ? 0 : 1}, {"orderID", "desktop-order"}};
      // Only a numeric id is sent back: "7" returns as 7, while an id such as "com.app.item" is
      // left out and OnPaySuc then reports "-1".
      if (IsWholeNumber(productId)) reply["productId"] = std::stoll(productId);
      // The plugin's message to the node "LumoraIAP", on the main thread.
      SdkMainQueue().Post([text = reply.dump()] {
        // The bridge is looked up when the message runs, not when it is posted; with no bridge by
        // then the answer is dropped.
        if (LumoraIAP* bridge = LumoraIAP::Instance.Get()) bridge->OnPaySuc(text);
      });
    };
    // If the dialog cannot be shown, the request is answered as unpaid, so the caller is not left
    // waiting.
    if (!BillingStandInDialog::Show(name, "¥" + price, answer)) answer(false);
  }
};

std::unique_ptr<PayPlugin>& Installed() {
  static std::unique_ptr<PayPlugin> plugin;  // NOLINT: one per process, made on first use
  return plugin;
}

}  // namespace

PayPlugin& PayPlugin::Get() {
  if (!Installed()) Installed() = std::make_unique<DesktopPayPlugin>();
  return *Installed();
}
void PayPlugin::Install(std::unique_ptr<PayPlugin> plugin) {
  // The assignment destroys the previous plugin, so androidCall, which owns nothing, must be
  // pointed at the new one straight away.
  Installed() = std::move(plugin);
  LumoraIAP::androidCall = Installed().get();
}

LumoraIAP* LumoraIAP::Get() {
  if (LumoraIAP* made = Instance.Get()) return made;
  m_productID = -1;
  Node* node = Node::Create("LumoraIAP");
  auto* bridge = node->AddComponent<LumoraIAP>();
  // On this path neither Instance nor androidCall is set, which is why Buy and init check
  // androidCall instead of relying on Get.
  if (!bridge) {
    spdlog::warn("LumoraIAP: the component is already placed in the scene");
    return nullptr;
  }
  Instance = Ref<LumoraIAP>(bridge);
  AndroidJavaClassMgr::Instance();
  androidCall = &PayPlugin::Get();
  return bridge;
}

void LumoraIAP::init(const std::string& appId, const std::string& privateKey,
                     const std::string& /*publicKey*/, const std::string& /*acid*/) {
  Get();
  if (AndroidJavaClassMgr::IsAndroid() && androidCall) androidCall->init(appId, "", privateKey);
}

std::string LumoraIAP::encodePayParams(const LumoraPayParams& p) {
  // The ordered type keeps the keys in the order they are put; the plain JSON type would sort them
  // by name. Every value is sent as a string, numbers included.
  nlohmann::ordered_json request;
  auto put = [&request](const char* key, const std::string& value) { request[key] = value; };
  put("productId", p.productId);
  put("productName", p.productName);
  put("productDesc", p.productDesc);
  put("price", p.price);
  put("buyNum", p.buyNum);
  put("coinNum", p.coinNum);
  put("serverId", p.serverId);
  put("serverName", p.serverName);
  put("roleId", p.roleId);
  put("roleName", p.roleName);
  put("roleLevel", p.roleLevel);
  put("payNotifyUrl", p.payNotifyUrl);
  put("vip", p.vip);
  put("extension", p.extension);
  return request.dump();
}

bool LumoraIAP::BuyProduct(const std::string& s_ID, const std::string& productId, const std::string& s_price,
                           const std::string& des, PayCallback callback) {
  spdlog::info("ID:{},productId:{},s_price{}元,des{}", s_ID, productId, s_price, des);
  // s_ID is only checked and logged; the request carries productId.
  if (!IsWholeNumber(s_ID) || !IsWholeNumber(s_price)) {
    spdlog::warn("LumoraIAP: the id \"{}\" and the price \"{}\" must be whole numbers", s_ID, s_price);
    return false;
  }
  LumoraPayParams params;
  params.productId = productId;
  params.productName = des;
  params.productDesc = des;
  // The development price is put in after the whole-number check, which "0.01" itself would not
  // pass.
  params.price = L_SDK::Tools::IsDev() ? "0.01" : s_price;
  params.buyNum = "1";
  params.coinNum = "1";
  params.serverId = "1";
  params.serverName = "全平台";
  params.roleId = "ill_90863716";
  params.roleName = "角色1";
  params.roleLevel = platform::Platform::GetPreferences().GetText("LevelNow", "1");
  params.payNotifyUrl = "0";
  params.vip = "0";
  params.extension = "0";
  // The true returned below means that the request was handed on, not that it was paid; the
  // outcome reaches the callback alone.
  Buy(params, std::move(callback));
  spdlog::info("------发起支付");
  return true;
}

void LumoraIAP::Buy(const LumoraPayParams& params, PayCallback callback) {
  Get();
  const std::string request = encodePayParams(params);
  spdlog::info("{}", request);
  // Stored before Pay, since a plugin may answer before Pay returns.
  onPaySuccess = std::move(callback);
  if (androidCall) androidCall->Pay(request);
}

// Text that is no JSON object, or has no payResult, counts as unpaid with product "-1". For
// example, {"payResult": "0", "productId": 7} calls back with true and "7".
void LumoraIAP::OnPaySuc(const std::string& result) {
  auto answer = nlohmann::json::parse(result, nullptr, false);
  bool paid = false;
  std::string productId = "-1";
  if (answer.is_object()) {
    paid = NumberOf(answer, "payResult") == 0;
    productId = std::to_string(NumberOf(answer, "productId"));
  }
  if (onPaySuccess) onPaySuccess(paid, productId);
}

}  // namespace chalk
