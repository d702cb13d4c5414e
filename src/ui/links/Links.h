#pragma once
// Store links of the sales channel and how a link kind opens; the version check against the publisher's
// version endpoint; and the new-version notice.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/base/MonoSingleton.h"
#include "core/base/Singleton.h"
#include "engine/core/Enum.h"
#include "ui/screens/ScreenBases.h"

namespace chalk {

class WebRequest;

CHALK_ENUM(LinkType, Custom = 0, Sina = 100, MoreGame = 200, Channel_MainPage = 1000, Channel_RateUs = 1001,
           Channel_MoreGame1 = 2001, Channel_MoreGame2 = 2002, Channel_MoreGame3 = 2003, Channel_MoreGame4 = 2004,
           Channel_MoreGame5 = 2005, Channel_MoreGame6 = 2006, Channel_MoreGame7 = 2007, Channel_MoreGame8 = 2008);

struct ChannelUrlAssets {
  std::string type;
  std::string mainPage, rateUs;
  std::array<std::string, 8> moreGame;
};

class UrlManager : public Singleton<UrlManager> {
 public:
  // The link set of the channel: the table "Url_" + channel name in "gamedatas", else all links empty.
  void Init();
  bool OpenChannel(LinkType type);
  std::optional<ChannelUrlAssets> _CurrentChannelUrl;
};

class UrlHelper {
 public:
  static void OpenURL(LinkType type);
  static void OpenURL(const std::string& url);
  // Every link the game opened, newest last (the developer tools and tests read it).
  static inline std::vector<std::string> opened;
};

class UrlButtonHelper : public Component {
 public:
  LinkType _LinkType = LinkType::Custom;
  std::string url;
  FIELDS(_LinkType, url)
  void Awake() override;

 private:
  void OnClick();
};

struct GetVersionInfo {
  bool update = false;
  float version = 0;
  std::string title, content, url;
  int splash = 0;
  static std::optional<GetVersionInfo> Parse(const std::string& text);
};

class VersionUpdateManager : public MonoSingleton<VersionUpdateManager> {
 public:
  std::string _url;
  std::optional<GetVersionInfo> _info;
  bool IsVersionInfoReady = false;
  bool _hasTriggerThisLifeTime = false;
  static inline const std::string kSplashKey = "showSsplashProb";

  VersionUpdateManager();
  ~VersionUpdateManager() override;
  void Init();
  // Starts the GET of the version document; Update delivers it.
  void Request();
  void SetVersionInfo(const GetVersionInfo& info);
  void CheckVersionUpdate();
  static bool SimulateSplashProb();
  bool IsRequesting() const { return static_cast<bool>(request_); }
  void Update() override;

 private:
  std::unique_ptr<WebRequest> request_;
};

class Pop_NewVersion : public PopWindowBase {
 public:
  Ref<Text> _Topic, _Content;
  Ref<UIButton> _Download;
  FIELDS_WITH_BASE(PopWindowBase, _Topic, _Content, _Download)
  std::string _linkUrl;

  void Init(PopWindowName name) override;
  void SetWindow(const GetVersionInfo& info);
  void OnClickDownload();
};

}  // namespace chalk
