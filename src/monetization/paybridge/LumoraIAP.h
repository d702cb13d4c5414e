#pragma once
// A thin bridge to the makers' pay plugin class "com.lumora.paysdk.LumoraIAP", a payment channel apart from
// the store back ends: it starts the plugin with the pay platform's application id and the merchant's key,
// sends one payment request as JSON of fixed keys, and hands the plugin's answer to the caller. No flow of
// the game calls it; on the desktop a stand-in plugin asks to confirm and answers.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace chalk {

struct LumoraPayParams {
  std::string productId, productName, productDesc, price, buyNum, coinNum, serverId, serverName, roleId,
      roleName, roleLevel, payNotifyUrl, vip, extension;
};

// The plugin class as the bridge calls it.
class PayPlugin {
 public:
  virtual ~PayPlugin() = default;
  virtual void init(const std::string& appId, const std::string& unused, const std::string& privateKey) = 0;
  virtual void Pay(const std::string& requestJson) = 0;
  // The installed plugin (the desktop stand-in unless a test put another in place).
  static PayPlugin& Get();
  static void Install(std::unique_ptr<PayPlugin> plugin);
};

// On its own node "LumoraIAP", which receives the plugin's answer.
class LumoraIAP final : public Component {
 public:
  using PayCallback = std::function<void(bool, const std::string&)>;
  static inline Ref<LumoraIAP> Instance;
  static inline PayPlugin* androidCall = nullptr;
  static inline PayCallback onPaySuccess;
  static inline int32_t m_productID = 0;

  // Makes the node and takes the plugin class, once.
  static LumoraIAP* Get();
  // The key and id are the deployment's configuration, given by the caller; publicKey and acid are not sent.
  static void init(const std::string& appId, const std::string& privateKey, const std::string& publicKey,
                   const std::string& acid);
  // Pays for one product. s_ID and s_price must be whole numbers: anything else is refused (false) before
  // anything is sent. The callback hears (paid, product id).
  static bool BuyProduct(const std::string& s_ID, const std::string& productId, const std::string& s_price,
                         const std::string& des, PayCallback callback);
  static void Buy(const LumoraPayParams& params, PayCallback callback);
  static std::string encodePayParams(const LumoraPayParams& params);
  // The plugin's answer: {"payResult": 0 when paid, "productId": N, "orderID": ...}.
  void OnPaySuc(const std::string& result);
};

}  // namespace chalk
