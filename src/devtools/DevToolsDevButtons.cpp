// The developer tools' own entries in the developer menu: rating, store review, feedback, both version
// checks and remote configuration, each with a line that shows its last result.
#include "devtools/feedback/Pop_BugFeedback.h"
#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevMenu.h"
#include "devtools/rating/Pop_Rate.h"
#include "devtools/remote/RemoteConfig.h"
#include "devtools/version/CheckVersion.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "ui/links/Links.h"

namespace chalk {
namespace {

std::string Described(const std::optional<Lumora::VersionInfo>& info) {
  if (!info) return "无版本信息";
  return info->name + " 版本 " + std::to_string(static_cast<int64_t>(info->version)) +
         (info->update ? " 有更新: " + info->title : " 无更新");
}

class DevToolsDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "SDK工具"; }
  int index() const override { return 10; }
  void Init() override {
    AddDelegateButtonWithLabel(
        "评价/评分弹窗", [] { return "评分结果: " + rating_; },
        [] {
          DevMenu::SetOpen(false);
          Lumora::Pop_Rate::OpenRate([](int32_t stars) { rating_ = std::to_string(stars) + " 星"; });
        });
    AddDelegateButton("评价/商店评价", [] {
      DevMenu::SetOpen(false);
      if (auto* review = Lumora::RateMgr::Instance()) review->ShowReview("");
    });
    AddDelegateButton("反馈/问题反馈", [] {
      DevMenu::SetOpen(false);
      Lumora::Pop_BugFeedback::OpenBugFeedback();
    });
    AddDelegateButtonWithLabel(
        "版本/渠道版本信息", [] { return "结果: " + version_; },
        [] {
          version_ = "检查中…";
          std::string host = platform::Platform::GetSettings().GetText("hosts.publisher");
          std::string url = host.empty() ? std::string() : host + "/api/versioninfos.json";
          if (auto* check = Lumora::CheckVersion::Instance())
            check->StartCheck(
                [](const std::optional<Lumora::VersionInfo>& info) { version_ = Described(info); }, url);
        });
    AddDelegateButton("版本/新版本提示", [] {
      DevMenu::SetOpen(false);
      VersionUpdateManager& versions = VersionUpdateManager::Instance();
      if (!versions.IsVersionInfoReady && !versions.IsRequesting()) versions.Request();
      versions.CheckVersionUpdate();
    });
    AddDelegateButtonWithLabel(
        "远程配置/Version", [] { return "Version = " + remote_; },
        [] {
          remote_ = Lumora::RemoteConfig::isFetchComplete ? Lumora::RemoteConfig::GetVersion() : "(未拉取)";
        });
  }

 private:
  static inline std::string rating_ = "-", version_ = "-", remote_ = "-";
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::DevToolsDevButtons);
