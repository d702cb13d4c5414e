#include "sdk/tools/ChannelTapTap.h"

#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"

namespace chalk {

void ChannelTapTap::Init() {}

bool ChannelTapTap::IsTapTapInstalled() {
  try {
    return AndroidJavaClassMgr::Instance().isAppInstalled("com.taptap");
  } catch (...) {
    return false;
  }
}

std::string ChannelTapTap::DeepLink() {
  const platform::Settings& settings = platform::Platform::GetSettings();
  if (appID.empty()) appID = settings.GetText("channels.taptap.appID");
  return "taptap://" + settings.GetText("channels.taptap.host") + "/app?app_id=" + appID +
         "&source=outer|update";
}

bool ChannelTapTap::Open() {
  if (!IsTapTapInstalled()) return false;
  platform::Platform::GetUrlOpener().Open(DeepLink());
  return true;
}

}  // namespace chalk
