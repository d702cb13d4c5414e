#pragma once
// Shows a node only in the store builds it is flagged for: when created, it stays active when the current
// channel is one of the ten store channels below and that channel's flag is set; otherwise it is switched
// off. The ten flags after GooglePlay are kept for the scenes that set them but are not consulted.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace chalk {

class ChannelActive : public Component {
 public:
  bool Oppo = false, Vivo = false, HuaWei = false, Xiaomi = false, M4399 = false, TapTap = false,
       HYKB = false, IOS_EN = false, IOS_CN = false, GooglePlay = false, HRX = false, TX = false, UC = false,
       MZ = false, Samsung = false, Baidu = false, Nubia = false, Qihoo360 = false, YYH = false, YLH = false;
  FIELDS(Oppo, Vivo, HuaWei, Xiaomi, M4399, TapTap, HYKB, IOS_EN, IOS_CN, GooglePlay, HRX, TX, UC, MZ,
         Samsung, Baidu, Nubia, Qihoo360, YYH, YLH)

  void Awake() override;
  // Whether a node with these flags is shown on the channel.
  bool ShownOn(int channel) const;
};

}  // namespace chalk
