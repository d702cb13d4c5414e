#pragma once
// The analytics facade: the one static entry through which features send named events with parameters.
// Every event goes to the TalkingData service (through its plugin class, queued until the service reports
// its start) and to each back end registered through IAnalytics. AnalyzeInit starts the services once
// during the SDK's start.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "analytics/ConversionTrackers.h"

namespace chalk {

// A parameter's value: a text or a 32-bit integer.
using AnalyticsValue = std::variant<std::string, int32_t>;
// Parameters in the order they reach the service.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void Init() = 0;
  virtual void OnEvent(const std::string& actionId) = 0;
  virtual void OnEvent(const std::string& actionId, const std::string& value) = 0;
  virtual void OnEvent(const std::string& actionId, const AnalyticsParams& parameters) = 0;
};

class AnalyticsGA {
 public:
  static void OnEvent(const std::string& actionId, const AnalyticsParams& parameters);
  // {"触发条件": "1"}
  static void OnEvent(const std::string& eventId);
  // {"触发条件": value}
  static void OnEvent(const std::string& eventId, const std::string& value);
  static void Event(const std::string& eventId, const std::string& value) { OnEvent(eventId, value); }
  // {parameterKey: parameterVal}, to TalkingData and the dictionary form of the back ends only.
  static void OnEvent(const std::string& eventId, const std::string& parameterKey,
                      const std::string& parameterVal);
  // "等级" {"Level": level} straight to TalkingData, only above the last reported level (the preference
  // "talkingdatalevel"); true when reported.
  static bool SetLevel(int level);
  static void SkipGame(const std::string& eventID);
  static void BuyTip(const std::string& eventID);
  static void ChapterCompleted(const std::string& chapterID);
  static void OnEventReward(const std::string& parameter);
  static void OnWatchIntAds();
  static void OnStartWatchRewardAds(const std::string& parameterKey, const std::string& paramVal);
  static void OnWatchRewardAds(const std::string& parameterKey, const std::string& paramVal);
  static void RegisterAnalytics(std::shared_ptr<IAnalytics> analytics);

  static inline std::vector<std::shared_ptr<IAnalytics>> regList;
};

// --- TalkingData

// A value as the plugin receives it: a java.lang.String or a java.lang.Double built from the value's text.
struct JavaValue {
  std::string type;  // "java.lang.String" or "java.lang.Double"
  std::string text;
  double number = 0;
};

// The makers' plugin class "com.lumora.talkingdata.TalkingDataAG". On the desktop a stand-in that reports
// its start on a later frame and writes the events to a JSON-lines file; replace it in tests.
class TalkingDataPlugin {
 public:
  virtual ~TalkingDataPlugin() = default;
  virtual void init(const std::string& appId, const std::string& channelId) = 0;
  virtual std::string getDeviceId() = 0;
  virtual std::string getOAID() = 0;
  // The parameters as a java.util.HashMap built in their order.
  virtual void onEvent(const std::string& eventId,
                       const std::vector<std::pair<std::string, JavaValue>>& map) = 0;
  virtual void setGlobalKV(const std::string& key, const JavaValue& value) = 0;
  virtual void removeGlobalKV(const std::string& key) = 0;

  static void Install(std::unique_ptr<TalkingDataPlugin> plugin);
  // Makes the plugin object (the installed one, else the desktop stand-in) once; null until then.
  static TalkingDataPlugin* Make();
  static TalkingDataPlugin* Existing();
};
std::unique_ptr<TalkingDataPlugin> MakeDesktopTalkingData();

struct TalkingDataEvent {
  std::string eventID;
  AnalyticsParams parameters;
};

class TalkingData_Android {
 public:
  static constexpr const char* TALKINGDATA_CLASS = "com.lumora.talkingdata.TalkingDataAG";
  static void Init(const std::string& appId, const std::string& channelId);
  static std::string GetDeviceId();
  static std::string GetOAID();
  static void OnEvent(const std::string& eventId, const AnalyticsParams& parameters);
  static void SetGlobalKV(const std::string& key, const AnalyticsValue& val);
  static void RemoveGlobalKV(const std::string& key);
  // The value as the plugin takes it.
  static JavaValue ToJava(const AnalyticsValue& value);
  // The one plugin object of that class; null until first needed.
  static TalkingDataPlugin* talkingdataClass() { return TalkingDataPlugin::Existing(); }

  static inline std::string deviceId, oaid;
};

class TalkingData_iOS {
 public:
  static inline std::string deviceId;
};

class TalkingDataGA {
 public:
  static void Init(const std::string& appId, const std::string& channelId);
  static std::string GetDeviceId();
  static std::string GetOAID();
  // Delivered at once once the service has started; queued before.
  static void OnEvent(const std::string& eventId, const AnalyticsParams& parameters);
  static void SetGlobalKV(const std::string& key, const AnalyticsValue& val);
  static void RemoveGlobalKV(const std::string& key);
  // The service's start report: delivers the queue in order.
  static void onInitSuc();

  static inline std::vector<TalkingDataEvent> eventCache;
  static inline bool isInit = false;
  static inline bool td_android = false;  // the Android bridge has been made
  static inline bool td_ios = false;
  static inline std::string deviceId, oaid;
};

class TalkingDataInit {
 public:
  // Once per process: starts TalkingData on the channel named after the current ChannelID.
  static void Init();
  static void a(const std::string& channel);
  static inline bool isInit = false, isInita = false;
};

class UmengInit {
 public:
  static void Init();
};

class BeaconAction {
 public:
  static void Init();
  // Nothing while the service is off (always, in this build).
  static void Event(const std::string& actionId, const std::map<std::string, std::string>& parameters);
  static inline bool m_isInit = false;
};

class AnalyzeInit {
 public:
  // Once, from the SDK's start: the listener that reports the cloud-backup check, TalkingData when verified
  // or on Google Play and iOS, the other services' checks, then the crash reporter outside developer builds.
  static void Init();
  // Whether the player is verified; the compliance flow answers.
  static bool IsVerified();
};

// A scene component without behaviour.
class UmengAndroidLifeCycleCallBack {};

}  // namespace chalk
