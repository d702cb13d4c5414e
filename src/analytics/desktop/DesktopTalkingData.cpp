// The desktop stand-in of the TalkingData plugin class: it reports its start through the message receiver on
// a later frame, as the phone's plugin does, and writes every event as one JSON line to
// "standins/analytics_events.jsonl" in the data folder.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsGA.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/Log.h"

namespace chalk {
namespace {

constexpr const char* kEventsFile = "standins/analytics_events.jsonl";

nlohmann::ordered_json ToJson(const JavaValue& value) {
  if (value.type == "java.lang.Double") return value.number;
  return value.text;
}

class DesktopTalkingData final : public TalkingDataPlugin {
 public:
  void init(const std::string& appId, const std::string& channelId) override {
    Append({{"init", appId}, {"channel", channelId}});
    SendNativeMessage("NativeCallBack", "onTalkingDataIntSuc", "");
  }
  std::string getDeviceId() override { return {}; }
  std::string getOAID() override { return {}; }
  void onEvent(const std::string& eventId,
               const std::vector<std::pair<std::string, JavaValue>>& map) override {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map) params[key] = ToJson(value);
    Append({{"event", eventId}, {"params", params}});
  }
  void setGlobalKV(const std::string& key, const JavaValue& value) override {
    Append({{"setGlobalKV", key}, {"value", ToJson(value)}});
  }
  void removeGlobalKV(const std::string& key) override { Append({{"removeGlobalKV", key}}); }

 private:
  // One line a record, appended: the file is a log, read line by line.
  static void Append(const nlohmann::ordered_json& line) {
    std::filesystem::path file = platform::Platform::GetFileSystem().Resolve(kEventsFile);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    if (!out) Log::w("TalkingData", "the events file cannot be written: " + file.string());
  }
};

}  // namespace

std::unique_ptr<TalkingDataPlugin> MakeDesktopTalkingData() { return std::make_unique<DesktopTalkingData>(); }

}  // namespace chalk
