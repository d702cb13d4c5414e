#pragma once
// Self-promotion: fetches which of the makers' other apps to advertise, from remote configuration (key
// "Self_AD") on the international channels or from the publisher's self-promotion endpoint elsewhere, and
// shows the pop-up only in the apps the entry names. Nothing starts it on its own; Init runs it once.

#include <string>
#include <tuple>
#include <vector>

namespace chalk {

struct SelfADInfo {
  std::string systemLanguage;  // the device language's name, "English" or "ChineseSimplified"
  std::string AppName;
  std::string ImageUrl;
};

struct SelfADCfg {
  std::string ID;
  std::string packageName;  // comma-separated package ids of the apps that show this entry
  std::string DownUrl;
  std::vector<SelfADInfo> I18N;
  // The texts for the device language, else the first; null without any.
  const SelfADInfo* GetInfo() const;
};

struct SelfADCfgs {
  std::vector<SelfADCfg> data;
  // (AppName, ImageUrl, DownUrl) for the running app; a later matching entry overrides an earlier one.
  std::tuple<std::string, std::string, std::string> GetInfo() const;
  // Null when the text is not such a document.
  static bool Parse(const std::string& text, SelfADCfgs& out);
};

class SelfADRequest {
 public:
  // Chooses the source by channel and starts the request.
  static void Init();
  // The endpoint request (GET "api/app_ad.php" on the publisher's host).
  static void UrlRequest();
  // True when one of the comma-separated ids equals the running app's package id.
  static bool NamesThisApp(const std::string& packageNames);
  // The device language's name as the platform names it ("English", "ChineseSimplified", "Japanese" ...),
  // from the locale; "Unknown" for a language without a name here.
  static std::string SystemLanguageName();

 private:
  static void RemoteConfigRequest();
};

}  // namespace chalk
