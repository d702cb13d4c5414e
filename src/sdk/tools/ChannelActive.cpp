/*
 * Hides its node on Awake unless the flag for the current channel is set.
 */
#include "sdk/tools/ChannelActive.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "sdk/tools/Tools.h"

namespace chalk {

REGISTER_COMPONENT(ChannelActive);

// Maps the channel number to its flag; a channel without a case gives false, so the node is hidden
// there.
bool ChannelActive::ShownOn(int channel) const {
  switch (static_cast<ChannelID>(channel)) {
    case ChannelID::Oppo:
      return Oppo;
    case ChannelID::Vivo:
      return Vivo;
    case ChannelID::HuaWei:
      return HuaWei;
    case ChannelID::Xiaomi:
      return Xiaomi;
    case ChannelID::M4399:
      return M4399;
    case ChannelID::TapTap:
      return TapTap;
    case ChannelID::HYKB:
      return HYKB;
    case ChannelID::IOS_EN:
      return IOS_EN;
    case ChannelID::IOS_CN:
      return IOS_CN;
    case ChannelID::GooglePlay:
      return GooglePlay;
    default:
      return false;
  }
}

void ChannelActive::Awake() {
  Node* node = GetNode();
  bool shown = ShownOn(L_SDK::Tools::GetChannelID());
  // Only ever switches the node off: on a matching channel its active state is left as it was.
  if (!shown && (node->ActiveSelf() || node->ActiveInHierarchy())) node->SetActive(false);
}

}  // namespace chalk
